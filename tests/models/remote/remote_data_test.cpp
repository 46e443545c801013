// Signing in, and keeping the player's record on the backend.
#include "engine/storage/database.h"
#include "models/auth/auth.h"
#include "models/levels/levels.h"
#include "models/profile/profile.h"
#include "platform/device.h"
#include "platform/host/host.h"
#include "support/level_test.h"

#include <csignal>

namespace Corvantis::Tessary {
namespace {

// Seconds that the offline test lets pass after the network is switched, so that the change has
// been noticed before anything is checked.
constexpr double ReachabilityPoll = 10;

class RemoteDataTest : public LevelTest {
protected:
    IPlayerProfileService& Profile() { return Get<IPlayerProfileService>(); }

    // Returns once the player has an avatar id, which is early enough for a test to see the first
    // store still to come.
    void Start() {
        StandAt(QuietLevel);
        SetLevel({{"apple", 3}});
        Boot();
        ASSERT_TRUE(RunUntil([&] { return !Profile().PlayerAvatarId().Value().empty(); }));
    }

    /// Of the requests to that path in the next seconds, or since the last call.
    std::vector<std::string> BodiesAfter(double seconds, std::string_view path = "/v1/player/store") {
        Run(seconds);
        std::vector<std::string> bodies;
        const Json answer = Do("requests");
        for (const Json& request : answer["requests"]) {
            // A request without a token passes too, since the default is the masked text itself.
            EXPECT_EQ(request["headers"].value("token", "***"), "***");
            // Only the end of the address is compared: "/v1/player" leaves out "/v1/player/store",
            // and an empty path takes in every request.
            if (request["url"].get<std::string>().ends_with(path))
                bodies.push_back(request["body"]);
        }
        return bodies;
    }

    /// The `data` of the one store that the next seconds bring.
    Json OnlyStoreAfter(double seconds) {
        const std::vector<std::string> bodies = BodiesAfter(seconds);
        EXPECT_EQ(bodies.size(), 1u);
        // A wrong count above does not stop the test, so at() is needed: with no store it throws
        // instead of reading past the end.
        return Json::parse(bodies.at(0))["data"];
    }
};

TEST_F(RemoteDataTest, AFirstLaunchStoresOnceAndEveryLaunchIsTheSamePlayer) {
    Do("notifications deny");
    Start();
    EXPECT_EQ(Do("get PlayerNickname")["value"], "");
    EXPECT_EQ(Do("get PlayerProfileHasBeenSet")["value"], 0);
    EXPECT_TRUE(BodiesAfter(0.8).empty());
    // The body is compared as text, so the order of its keys counts as well. The null token
    // belongs to the notifications denied before the start.
    EXPECT_EQ(
        BodiesAfter(3),
        std::vector{
            R"({"data":{"nickname":"","avatar":"Portrait1","level":1},"lb":{"score":{"$set":1},"locale":{"$set":")" +
            Get<Device>().Region() + R"("}},"pushData":{"platform":"unknown","deviceId":")" + Get<Device>().Id() +
            R"(","token":null}})"});
    const Json uuid = Do("get PlayerProfilePlayerId")["value"];
    const auto userId = Get<IAuthModel>().UserId().Value();
    EXPECT_NE(uuid, "");

    Restart(60);
    using enum std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(Options.DataFolder / "sign_in.json").permissions(), owner_read | owner_write);
    Start();
    OnlyStoreAfter(2);
    EXPECT_EQ(Get<IAuthModel>().UserId().Value(), userId);
    EXPECT_EQ(Do("get PlayerProfilePlayerId")["value"], uuid);
}

// The folder's writes are refused, so that the kill comes before the first start's sign-in could have been kept.
TEST_F(RemoteDataTest, AKillAtTheFirstSignInLeavesOneUser) {
    // Runs in the child process of the death test, so the refused writes and the kill do not reach
    // this process, whose own start then plays the next launch.
    const auto signInAndDie = [this] {
        StandAt(QuietLevel);
        SetLevel({{"apple", 3}});
        Do("disk full");
        Boot();
        RunUntil([this] { return Get<IAuthModel>().UserId().Value().has_value(); });
        // This signal cannot be caught, so no destructor or handler gets a chance to save
        // anything.
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(signInAndDie(), testing::KilledBySignal(SIGKILL), "");
    Start();
    const std::optional<std::string> userId = Get<IAuthModel>().UserId().Value();
    ASSERT_TRUE(userId.has_value());
    Restart();
    Engine::Database backend(Options.DataFolder / "backend.db");
    // With a count of one, the highest id is the id of that only user.
    Engine::Statement users = backend.Query("SELECT count(*), max(id) FROM users");
    ASSERT_TRUE(users.Step());
    EXPECT_EQ(users.Int64(0), 1);
    EXPECT_EQ(users.Text(1), *userId);
}

TEST_F(RemoteDataTest, ChangesWaitForAQuietSecondAndForTheStoreUnderWay) {
    Start();
    OnlyStoreAfter(2);
    // The changes come at 0, 0.6 and 1.2 seconds, each before the last has been quiet for a
    // second. The one store is due at about 2.2, between the checks at 1.8 and 2.4.
    for (const char* nickname : {"A", "B", "C"}) {
        Profile().SetNickname(nickname);
        EXPECT_TRUE(BodiesAfter(0.6).empty());
    }
    EXPECT_EQ(OnlyStoreAfter(0.6)["nickname"], "C");
    // The same nickname again is no change and must bring no store.
    Profile().SetNickname("C");
    EXPECT_TRUE(BodiesAfter(1.5).empty());

    Do("latency 2");
    Profile().SetNickname("D");
    // The store of "D" leaves after about one second and is answered two seconds later, so the
    // avatar changes while it is under way.
    Run(1.2);
    Profile().SetAvatarId("Portrait5");
    Do("latency 0");
    // Covers the time up to about 3.8 seconds after "D": the avatar's own quiet second is over by
    // 2.2, yet its store must still be held back.
    EXPECT_EQ(OnlyStoreAfter(2.6)["avatar"], "Portrait1");
    EXPECT_EQ(OnlyStoreAfter(0.5)["avatar"], "Portrait5");
}

TEST_F(RemoteDataTest, ALevelPassedOfflineIsStoredAtTheReconnection) {
    Start();
    OnlyStoreAfter(2);
    Await(Get<ILevelService>().SwitchToNextLevel());
    EXPECT_EQ(OnlyStoreAfter(1.5)["level"], 2);
    Do("net off");
    Run(ReachabilityPoll);
    Await(Get<ILevelService>().SwitchToNextLevel());
    EXPECT_TRUE(BodiesAfter(2).empty());
    Do("net on");
    EXPECT_EQ(OnlyStoreAfter(ReachabilityPoll + 2)["level"], 3);
}

TEST_F(RemoteDataTest, NoFailureKeepsLaterStoresFromBeingSent) {
    Start();
    const std::pair<const char*, const char*> failures[] = {
        {"backend error", "Failed to send player update request. Error = "},
        {"backend refuse", "Failed to update remote player data.\n Error code: 503 \n Message: Closed"},
        {"backend garble", "parse error"},
        {"latency 4", "Timeout"},
    };
    for (const auto& [command, warning] : failures) {
        Do(command);
        ExpectLog(warning);
        // Each command serves as a nickname of its own, so every round has a change to store.
        Profile().SetNickname(command);
        // With a latency of 4 the answer could not arrive before about 5 seconds, so the warning
        // within 4.2 has to come from the timeout.
        Run(4.2);
    }
    Do("latency 0");
    Do("backend no-uuid");
    // The read that follows a store without an id gets none either, so the id stays empty.
    Get<Host>().Override("v1/player", Engine::HttpResponse::Answer(200, R"({"status":true})"));
    ExpectLog("Fail to get remote player UUID");
    Profile().SetNickname("Nameless");
    Run(1.5);
    EXPECT_EQ(Profile().PlayerUuid().Value(), "");

    Do("backend ok");
    Profile().SetNickname("Fern");
    Run(1.5);
    EXPECT_NE(Profile().PlayerUuid().Value(), "");
}

TEST_F(RemoteDataTest, AStoreThatGivesNoIdIsFollowedByARead) {
    Do("backend no-uuid");
    Start();
    // Counts the read alone, as the store's address ends differently.
    EXPECT_EQ(BodiesAfter(2, "/v1/player").size(), 1u);
    EXPECT_NE(Profile().PlayerUuid().Value(), "");
}

TEST_F(RemoteDataTest, AFailedSignInIsNotTriedAgainInThatRun) {
    Do("backend no-sign-in");
    Start();
    // Every request since the boot is counted, so the failed sign-in was the only one and no store
    // followed it.
    EXPECT_EQ(BodiesAfter(2, "").size(), 1u);
    Do("backend ok");
    // The backend would answer now, but the failure stands for the rest of the run and no request
    // goes out.
    EXPECT_FALSE(Await(Get<IAuthService>().Authorize()));
    EXPECT_EQ(Await(Get<IAuthService>().GetUserToken()), std::nullopt);
    EXPECT_TRUE(BodiesAfter(0.1, "").empty());
}

} // namespace
} // namespace Corvantis::Tessary
