// The backend's routes, asked directly and over a real port.
#include "engine/net/secrets.h"
#include "engine/regex/regex.h"
#include "engine/storage/database.h"
#include "engine/storage/files.h"
#include "models/auth/auth.h"
#include "models/leaderboards/leaderboards.h"
#include "models/profile/profile.h"
#include "platform/backend/protocol.h"
#include "platform/host/host_server.h"
#include "support/host_test.h"
#include "support/level_test.h"
#include "support/small_disk.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <future>
#include <set>

namespace Corvantis::Tessary {
namespace {

using Engine::HttpRequest;
namespace fs = std::filesystem;

// Exercises the backend that signs players in, stores their records and ranks them, first by
// handing requests straight to its routes and then through HostServer over real sockets, plain and
// with TLS. The direct tests share the fixture's Routes, Settings, Clock and Folder, and move the
// limits on by advancing that clock; the server tests set up a SeparateHost and wait in real time.
// A restart is played by a second Backend on the same folder with a Host of its own. The last
// fixture boots the game itself against such a server and looks at what goes over the wire and
// what stays on disk.
TEST_F(BackendTest, ASignatureIsTheHmacOfTheBodyAndThenAFreshNonce) {
    EXPECT_EQ(Engine::HmacSha1("key", "The quick brown fox jumps over the lazy dog"),
              "de7c9b85b8b78aa6bc8a7a36f70a90701c9db4d9");
    const std::string signature = BackendApi::GetSecToken("key", "body");
    // 16 characters of nonce, a colon and the 40 hex digits of a SHA-1 make 57. The digest is
    // taken over the body with the nonce after it, so a client that puts the nonce first is
    // refused.
    ASSERT_EQ(signature.size(), 57u);
    const std::string nonce = signature.substr(0, 16);
    EXPECT_EQ(nonce.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
    EXPECT_EQ(signature, nonce + ":" + Engine::HmacSha1("key", "body" + nonce));
    EXPECT_NE(signature, BackendApi::GetSecToken("key", "body"));

    // As any client signs it, whatever made its nonce.
    const std::string token = SignIn(), body = Body("Fern", 3), chosen = "NONCE0123456789Z";
    HttpRequest store = Request("POST", "player/store", token, body);
    store.Headers.Set("Sectoken", chosen + ":" + Engine::HmacSha1(Settings.SigningKey, body + chosen));
    EXPECT_EQ(Routes.Serve(store).Status, 200);
}

TEST_F(BackendTest, UnsoundStoresAreRefusedAndChangeNothing) {
    const std::string token = SignIn();
    const auto store = [&](const std::string& body) { return Request("POST", "player/store", token, body); };
    // Starts from a store that is sound in everything and overwrites one header, so a refusal can
    // come from that header alone.
    const auto withHeader = [&](const char* name, const std::string& value) {
        HttpRequest request = store(Body("Thief", 9));
        request.Headers.Set(name, value);
        return request;
    };
    // The quote and the SQL must be kept as plain text. That the same avatar is read back at the
    // end shows both that the table still stands and that no refused store has replaced the
    // record.
    const std::string avatar = "x'); DROP TABLE players;--";
    ASSERT_EQ(Routes.Serve(store(Body("Fern", 3, "GB", avatar))).Status, 200);

    // The answers fall into groups: 401 for a wrong key, token or signature, 415 for the type, 400
    // for a body that does not parse or holds a bad value, and 413 for length. The signatures
    // tried are one made for another body, one made with another key, and one that also covers the
    // token. The last body is sound JSON followed by blanks, so nothing but its length is wrong.
    const std::pair<HttpRequest, int> cases[] = {
        {withHeader("api-key", "00000000000000000000"), 401},
        {withHeader("token", ""), 401},
        {withHeader("token", Engine::Sha256(token)), 401},
        {withHeader("Sectoken", ""), 401},
        {withHeader("Sectoken", BackendApi::GetSecToken(Settings.SigningKey, Body("Thief", 8))), 401},
        {withHeader("Sectoken", BackendApi::GetSecToken("0123456789", Body("Thief", 9))), 401},
        {withHeader("Sectoken", "NONCE0123456789Z:" + Engine::HmacSha1(Settings.SigningKey,
                                                                       Body("Thief", 9) + "NONCE0123456789Z" + token)),
         401},
        {withHeader("Content-Type", "text/plain"), 415},
        {store("{\"data\":"), 400},
        {store("{}"), 400},
        {store(Body("Thief", "nine")), 400},
        {store(Body("Thief", -1)), 400},
        {store(Body(std::string(100, 'a'), 9)), 400},
        {store(Body("Thief", 9) + std::string(Backend::MaxBodyBytes, ' ')), 413},
    };
    for (const auto& [request, status] : cases)
        EXPECT_EQ(Routes.Serve(request).Status, status) << &request - &cases->first;
    EXPECT_EQ(DataOf(Request("GET", "player", token))["data"]["avatar"], avatar);
    // A token must not stand in plain text in any file of the folder, the database's log included
    // if there is one.
    for (const auto& file : fs::directory_iterator(Folder.Path()))
        EXPECT_EQ(Engine::ReadWholeFile(file)->find(token), std::string::npos) << file;
}

// Every other player is shown it, so it is what the profile lets a player type, or the censored form of that.
TEST_F(BackendTest, ANicknameIsOnlyWhatTheProfileLetsAPlayerType) {
    const std::string token = SignIn();
    // Fourteen letters are taken and fifteen are not. Digits of another script pass, while an
    // accented letter, a space, a control character and the mark that turns the direction of text
    // do not. The name with a zero byte is built with its length given, as it would otherwise end
    // at that byte.
    const std::pair<std::string, int> cases[] = {
        {"Fern", 200},
        {"Player042", 200},
        {"", 200},
        {"Abcdefghijklmn", 200},
        {"Fern\u0663\u0661", 200},
        {"***Fern******", 200},
        {"Abcdefghijklmno", 400},
        {std::string("Fe\0rn", 5), 400},
        {"Fe\x01rn", 400},
        {"Fe\u202Ern", 400},
        {"Fern Glade", 400},
        {"F\u00E9rn", 400},
    };
    for (const auto& [nickname, status] : cases) {
        EXPECT_EQ(Routes.Serve(Request("POST", "player/store", token, Body(nickname, 5))).Status, status) << nickname;
        if (status == 200)
            EXPECT_EQ(DataOf(Request("GET", "player", token))["data"]["nickname"], nickname);
    }
}

TEST_F(BackendTest, AnAnonymousUserWhoStoresNothingIsDroppedAfterADay) {
    const std::string keeper = SignIn(), idler = SignIn();
    ASSERT_EQ(Routes.Serve(Request("POST", "player/store", keeper, Body("Fern", 14))).Status, 200);
    // One minute short of a day. The idler's read then answers 404, a known user with no record;
    // after two minutes more it answers 401, as the token itself is no longer known. The keeper,
    // who stored once, outlives both.
    Clock.Advance(24 * 3600 - 60);
    SignIn();
    EXPECT_EQ(Routes.Serve(Request("GET", "player", idler)).Status, 404);
    Clock.Advance(120);
    SignIn();
    EXPECT_EQ(Routes.Serve(Request("GET", "player", idler)).Status, 401);
    // Signing in with the dropped token does not bring the old user back but makes one with
    // another token.
    EXPECT_NE(DataOf(Request("POST", "auth/anonymous", idler))["token"], idler);
    EXPECT_EQ(DataOf(Request("GET", "player", keeper))["data"]["nickname"], "Fern");
}

// A client keeps a key of its own before it first asks, so that the next sign-in finishes one whose answer a kill
// lost, as the same user.
TEST_F(BackendTest, ASignInSentAgainWithItsKeyIsTheSameUser) {
    // The client's own key goes where a token would go. Sent twice it must bring the same answer
    // whole, token and user id alike.
    const std::string key(BackendApi::TokenLength, 'k');
    const Json first = DataOf(Request("POST", "auth/anonymous", key));
    EXPECT_EQ(DataOf(Request("POST", "auth/anonymous", key)), first);
    EXPECT_NE(first["token"], key) << "the key is no token";
    // The key is good for signing in only: a read with it is refused as unknown, while the token
    // that it brought is known and merely has no record.
    EXPECT_EQ(Routes.Serve(Request("GET", "player", key)).Status, 401);
    EXPECT_EQ(Routes.Serve(Request("GET", "player", first["token"])).Status, 404) << "a user with no record yet";
    const std::string otherKey(BackendApi::TokenLength, 'j');
    EXPECT_NE(DataOf(Request("POST", "auth/anonymous", otherKey))["userId"], first["userId"]);
}

TEST_F(BackendTest, AStoreSentAgainIsRefusedEvenAfterARestart) {
    const std::string token = SignIn();
    const HttpRequest captured = Request("POST", "player/store", token, Body("Fern", 14));
    ASSERT_EQ(Routes.Serve(captured).Status, 200);
    // A later store at level 99 makes a replay show: were the captured one taken again, the level
    // would fall back to 14.
    ASSERT_EQ(Routes.Serve(Request("POST", "player/store", token, Body("Fern", 99))).Status, 200);
    EXPECT_EQ(Routes.Serve(captured).Status, 401);

    // The fixture's own backend is still open, so the new one can know of the used nonce only from
    // what the file already holds, not from anything written on closing.
    Host routes{Assets, Clock};
    Backend restarted{routes, Folder.Path(), Settings, Assets, Clock};
    EXPECT_EQ(routes.Serve(captured).Status, 401);
    EXPECT_EQ(Json::parse(routes.Serve(Request("GET", "player", token)).Body)["data"]["data"]["level"], 99);
}

TEST_F(BackendTest, AStoreSignedForOneUserIsNeverTakenForAnother) {
    const std::string alice = SignIn(), bob = SignIn();
    ASSERT_EQ(Routes.Serve(Request("POST", "player/store", bob, Body("Bob", 12))).Status, 200);
    const HttpRequest captured = Request("POST", "player/store", alice, Body("Alice", 900));
    ASSERT_EQ(Routes.Serve(captured).Status, 200);
    HttpRequest replayed = captured;
    // The signature covers the body and the nonce but not the token, so it still fits after the
    // swap. The refusal has to come from the nonce having been used, whoever used it.
    replayed.Headers.Set("token", bob);
    EXPECT_EQ(Routes.Serve(replayed).Status, 401);
    // Deleting the user must not free the nonces that they used, or Alice's store could then be
    // sent in Bob's name.
    ASSERT_EQ(Routes.Serve(Request("DELETE", "auth/user", alice)).Status, 200);
    EXPECT_EQ(Routes.Serve(replayed).Status, 401);

    Host routes{Assets, Clock};
    Backend restarted{routes, Folder.Path(), Settings, Assets, Clock};
    EXPECT_EQ(routes.Serve(replayed).Status, 401);
    EXPECT_EQ(DataOf(Request("GET", "player", bob))["data"]["nickname"], "Bob");
}

/// The backend's file and its log, as they stand.
std::map<std::string, std::optional<std::string>> BackendFiles(const fs::path& folder) {
    // The contents are optional so that a file that is not there compares equal to itself, and one
    // that appears or goes counts as a change.
    std::map<std::string, std::optional<std::string>> files;
    for (const char* name : {"backend.db", "backend.db-wal"})
        files[name] = Engine::ReadWholeFile(folder / name);
    return files;
}

// Every store taken keeps its nonce for good, so a user's stores are taken only so often. One refused so writes
// nothing and is not taken: the same request is taken once there is room, and only once.
TEST_F(BackendTest, AUserStoresOnlySoOftenAndARefusedStoreWritesNothing) {
    const std::string token = SignIn(), other = SignIn();
    const auto store = [&](const std::string& user, int level) {
        return Request("POST", "player/store", user, Body("Fern", level));
    };
    const HttpRequest first = store(token, 1);
    ASSERT_EQ(Routes.Serve(first).Status, 200);
    // Together with the first store this makes exactly StoreBurst of them, which uses up the
    // user's burst.
    for (int level = 2; level <= Backend::StoreBurst; ++level)
        ASSERT_EQ(Routes.Serve(store(token, level)).Status, 200) << level;

    // Taken once the burst is spent and compared byte by byte below, so that neither the store
    // refused for its pace nor the replay may leave a trace, not even in the log.
    const auto files = BackendFiles(Folder.Path());
    const HttpRequest refused = store(token, 99);
    EXPECT_EQ(Routes.Serve(refused).Status, 429);
    // With the burst spent a replay still gets 401 and not 429, so the nonce has to be looked up
    // before the pace is judged.
    EXPECT_EQ(Routes.Serve(first).Status, 401) << "a replay is told as one";
    EXPECT_EQ(BackendFiles(Folder.Path()), files);
    EXPECT_EQ(DataOf(Request("GET", "player", token))["data"]["level"], Backend::StoreBurst);
    EXPECT_EQ(Routes.Serve(store(other, 5)).Status, 200) << "each user has a pace of their own";

    const double every = std::chrono::duration<double>(Backend::StoreEvery).count();
    // A tenth of a second before StoreEvery has passed there is still no room. At the full time
    // there is room for one: the refused request goes through, its repeat is a replay, and another
    // store must wait again.
    Clock.Advance(every - 0.1);
    EXPECT_EQ(Routes.Serve(refused).Status, 429);
    Clock.Advance(0.1);
    EXPECT_EQ(Routes.Serve(refused).Status, 200);
    EXPECT_EQ(Routes.Serve(refused).Status, 401);
    EXPECT_EQ(Routes.Serve(store(token, 100)).Status, 429);
    // StoreBurst times StoreEvery without a store brings the whole burst back.
    Clock.Advance(every * Backend::StoreBurst);
    for (int level = 101; level <= 100 + Backend::StoreBurst; ++level)
        EXPECT_EQ(Routes.Serve(store(token, level)).Status, 200) << "a whole burst again, " << level;
}

// Making users makes no room for more stores: all the users of an address share a burst, and all addresses together
// share one more. A replay is told as one all the same, and a store from within the process has no address's burst.
TEST_F(BackendTest, AnAddressAndAllAddressesTogetherStoreOnlySoOften) {
    // The routes learn a store's address from the REMOTE_ADDR header. An empty address leaves the
    // header out, which stands for a store from within the process.
    const auto from = [&](const std::string& address, const std::string& token, int level) {
        HttpRequest store = Request("POST", "player/store", token, Body("Fern", level));
        if (!address.empty())
            store.Headers.Set("REMOTE_ADDR", address);
        return store;
    };
    // Signs in that many new users, has each try one whole burst of their own and answers how many
    // stores were taken. No user goes beyond their own pace, so whatever falls short was turned
    // away by a limit that users share.
    const auto fullBursts = [&](int users, const std::function<std::string(int)>& addressOf) {
        int taken = 0;
        for (int user = 0; user < users; ++user) {
            const std::string token = SignIn();
            for (int level = 1; level <= Backend::StoreBurst; ++level)
                taken += Routes.Serve(from(addressOf(user), token, level)).Status == 200;
        }
        return taken;
    };
    // Just enough users to spend the burst of all addresses, each from an address of its own so
    // that no address's limit is met. The expected count holds only while AllStoresBurst is a
    // multiple of StoreBurst; otherwise the division would leave some room over.
    constexpr int Users = Backend::AllStoresBurst / Backend::StoreBurst;
    EXPECT_EQ(fullBursts(Users, [](int user) { return fmt::format("10.1.0.{}", user); }), Backend::AllStoresBurst);
    // A new user from a new address has spent nothing, so only the limit on all addresses together
    // can refuse them.
    const std::string late = SignIn();
    EXPECT_EQ(Routes.Serve(from("10.2.0.1", late, 1)).Status, 429) << "all addresses together";
    EXPECT_EQ(Routes.Serve(from("", late, 1)).Status, 429) << "within the process too";
    // One AllStoresEvery gives back one store, so the first is taken and the next is refused.
    Clock.Advance(std::chrono::duration<double>(Backend::AllStoresEvery).count());
    EXPECT_EQ(Routes.Serve(from("10.2.0.1", late, 2)).Status, 200);
    EXPECT_EQ(Routes.Serve(from("10.2.0.1", late, 3)).Status, 429);

    // Brings the burst of all addresses back whole, so that the three users of one address below
    // are stopped by the address's limit. That needs AddressStoreBurst to be no more than three
    // times StoreBurst.
    Clock.Advance(std::chrono::duration<double>(Backend::AllStoresBurst * Backend::AllStoresEvery).count());
    EXPECT_EQ(fullBursts(3, [](int) { return "10.3.0.1"; }), Backend::AddressStoreBurst);
    const std::string other = SignIn();
    // Kept to be sent again: it is refused while the address has no room, taken once
    // AddressStoreEvery has passed, and told as a replay after that. The stores in between, from
    // another address and from none, show that neither the user nor the total was what stopped it.
    const HttpRequest first = from("10.3.0.1", other, 1);
    EXPECT_EQ(Routes.Serve(first).Status, 429) << "the users of one address together";
    EXPECT_EQ(Routes.Serve(from("10.3.0.2", other, 1)).Status, 200) << "each address has a burst of its own";
    EXPECT_EQ(Routes.Serve(from("", other, 2)).Status, 200);
    EXPECT_EQ(Routes.Serve(from("10.3.0.2", late, 4)).Status, 200);
    Clock.Advance(std::chrono::duration<double>(Backend::AddressStoreEvery).count() - 0.1);
    EXPECT_EQ(Routes.Serve(first).Status, 429);
    Clock.Advance(0.1);
    EXPECT_EQ(Routes.Serve(first).Status, 200);
    EXPECT_EQ(Routes.Serve(first).Status, 401) << "a replay is told as one";
    EXPECT_EQ(Routes.Serve(from("10.3.0.1", late, 5)).Status, 429);
}

// The address of a store is the one that it came from, whatever its headers say.
TEST_F(BackendTest, AStoreOverTheWireCannotNameAnotherAddressForItself) {
    const HostServer server(Routes, {});
    int taken = 0, turnedAway = 0;
    for (int user = 0; user < 3; ++user) {
        const auto [status, token] = SignInFrom(server, *this, "127.5.0.1", "");
        ASSERT_EQ(status, 200);
        for (int level = 1; level <= Backend::StoreBurst; ++level) {
            const std::string body = Body("Fern", level);
            httplib::Client client(BaseOf(server));
            // Binds the connection to one loopback address, so all three users really come from
            // the same place while each request claims another in its header. Were the claim
            // believed, each store would count against an address of its own and none would be
            // turned away by the address's limit.
            client.set_interface("127.5.0.1");
            const httplib::Result answer =
                client.Post("/v1/player/store",
                            {{"Sectoken", BackendApi::GetSecToken(Settings.SigningKey, body)},
                             {"Api-Key", Settings.ApiKey},
                             {"token", token},
                             {"REMOTE_ADDR", fmt::format("10.4.{}.{}", user, level)}},
                            body, "application/json");
            ASSERT_TRUE(answer);
            EXPECT_THAT(answer->status, testing::AnyOf(200, 429));
            ++(answer->status == 200 ? taken : turnedAway);
        }
    }
    // The clock is not advanced during the test, so no room comes back and the two counts must be
    // exact.
    EXPECT_EQ(taken, Backend::AddressStoreBurst);
    EXPECT_EQ(turnedAway, 3 * Backend::StoreBurst - Backend::AddressStoreBurst);
}

// The game stores a second after the last change and at each level's end and reconnection: a first launch's burst of
// changes a second apart, and then hours of levels won as fast as a player can, are all taken.
TEST_F(BackendTest, AnHonestGameIsNeverRefusedAStore) {
    const std::string token = SignIn();
    // Fifteen stores a second apart are followed by 998 levels twelve seconds apart, which is
    // 11976 seconds or over three hours. Whoever changes StoreBurst or StoreEvery has to keep both
    // loops free of a 429: the first leans on the burst, the second on the steady pace.
    constexpr int Changes = 15, Levels = 1000;
    constexpr double FastestLevel = 12;
    for (int change = 0; change < Changes; ++change, Clock.Advance(1))
        ASSERT_EQ(Routes.Serve(Request("POST", "player/store", token, Body("Fern", 1))).Status, 200) << change;
    for (int level = 2; level < Levels; ++level, Clock.Advance(FastestLevel))
        ASSERT_EQ(Routes.Serve(Request("POST", "player/store", token, Body("Fern", level))).Status, 200) << level;
}

/// The backend with its file on a disk of its own, small enough to fill; `Start` starts it anew there.
class BackendOnASmallDiskTest : public BackendTest {
protected:
    // A failed mount ends this method before IsMounted is set. GoogleTest still calls TearDown
    // then, and the flag keeps it from unmounting what was not mounted.
    void SetUp() override {
        fs::create_directories(Disk);
        ASSERT_TRUE(MountSmallDisk(Disk)) << "no file system of its own can be made here: " << std::strerror(errno);
        IsMounted = true;
        Start();
    }
    void TearDown() override {
        // The backend goes first, since its file lies on the disk that is about to go. The lazy
        // unmount works even when a test stopped half-way and left its ballast file open.
        DiskPlayers.reset();
        if (IsMounted)
            umount2(Disk.c_str(), MNT_DETACH);
    }
    void Start() {
        // The old backend is gone before its Host is replaced and before a new one opens the same
        // file. Leaving this to the emplace below would destroy the Host while a backend made on
        // it still lives.
        DiskPlayers.reset();
        DiskRoutes.emplace(Assets, Clock);
        DiskPlayers.emplace(*DiskRoutes, Disk, Settings, Assets, Clock);
    }

    const fs::path Disk = Folder.Path() / "disk";
    bool IsMounted = false;
    std::optional<Host> DiskRoutes;
    std::optional<Backend> DiskPlayers;
};

// A full disk refuses what must be written as an error, and nothing else: known players sign in and read, a replay
// and a store beyond its user's pace are refused as ever, a start goes on, and once there is room again what the disk
// refused is taken and nothing was lost or damaged.
TEST_F(BackendOnASmallDiskTest, AFullDiskRefusesOnlyWhatMustBeWrittenAndDamagesNothing) {
    const auto signIn = [&](const std::string& token) {
        return DiskRoutes->Serve(Request("POST", "auth/anonymous", token));
    };
    const auto store = [&](const std::string& token, int level) {
        return Request("POST", "player/store", token, Body("Fern", level));
    };
    const std::string alice = Json::parse(signIn("").Body)["data"]["token"];
    const HttpRequest captured = store(alice, 1);
    ASSERT_EQ(DiskRoutes->Serve(captured).Status, 200);
    // Alice spends her whole burst while there is room, so that on the full disk her next store is
    // one beyond her pace.
    for (int level = 2; level <= Backend::StoreBurst; ++level)
        ASSERT_EQ(DiskRoutes->Serve(store(alice, level)).Status, 200);

    std::vector<std::string> waiting;
    // These users are made beforehand because a full disk keeps no new ones. None of them has
    // stored yet, so their pace cannot be what refuses them.
    for (int user = 0; user < 40; ++user)
        waiting.push_back(Json::parse(signIn("").Body)["data"]["token"]);

    const int ballast = FillDisk(Disk / "ballast");
    std::optional<HttpRequest> refused;
    // Goes from user to user until the first store fails for want of room, and keeps that very
    // request to send again later. If all forty found room, the assertion after the loop fails.
    for (const std::string& token : waiting) {
        const HttpRequest attempt = store(token, 3);
        const int status = DiskRoutes->Serve(attempt).Status;
        ASSERT_THAT(status, testing::AnyOf(200, 500)) << "the log may have room for a few";
        if (status == 500) {
            refused = attempt;
            break;
        }
    }
    ASSERT_TRUE(refused);
    int signInStatus = 200;
    for (int tries = 0; tries < 100 && signInStatus == 200; ++tries)
        signInStatus = signIn("").Status;
    EXPECT_EQ(signInStatus, 500) << "new users cannot be kept";
    // The answer is 429 and not 500: a refusal for pace must be reached without writing anything.
    EXPECT_EQ(DiskRoutes->Serve(store(alice, 50)).Status, 429);
    // The same reads, sign-in and replay are checked twice, with the backend that met the full
    // disk and then with one that starts on it.
    for (const bool isRestarted : {false, true}) {
        if (isRestarted)
            Start();
        EXPECT_EQ(Json::parse(signIn(alice).Body)["data"]["token"], alice) << isRestarted;
        EXPECT_EQ(Json::parse(DiskRoutes->Serve(Request("GET", "player", alice)).Body)["data"]["data"]["level"],
                  Backend::StoreBurst)
            << isRestarted;
        EXPECT_EQ(DiskRoutes->Serve(Request("GET", "lb?p&g&l", alice)).Status, 200) << isRestarted;
        EXPECT_EQ(DiskRoutes->Serve(captured).Status, 401) << isRestarted;
    }

    // A removed file keeps its blocks for as long as it is open, so the room comes back only once
    // the ballast is both closed and removed.
    close(ballast);
    fs::remove(Disk / "ballast");
    EXPECT_EQ(signIn("").Status, 200);
    // A 200 here, and not 401, shows that the store which failed on the full disk did not leave
    // its nonce behind as used.
    EXPECT_EQ(DiskRoutes->Serve(*refused).Status, 200);
    Start();
    EXPECT_EQ(DiskRoutes->Serve(captured).Status, 401);
    EXPECT_EQ(DiskRoutes->Serve(store(alice, 51)).Status, 200);
    // A damaged database is set aside under this name; a full disk must not be mistaken for
    // damage.
    EXPECT_FALSE(fs::exists(Disk / "backend.db.bad"));
}

/// Runs SQL on the backend's file beside the backend itself, with everything in the file proper.
void Tamper(const fs::path& file, const std::function<void(Engine::Database&)>& change) {
    // Opens a connection of its own. The checkpoint first moves the whole log into the main file
    // and empties it, so that the change, and a test that then edits the file's bytes, work on all
    // of the data.
    Engine::Database database(file);
    database.Run("PRAGMA wal_checkpoint(TRUNCATE)");
    change(database);
}

// A file made before the index by which a region's board is read starts on a disk with no room for that index, and
// serves its players as before; the next start with room makes it.
TEST_F(BackendOnASmallDiskTest, AFileFromBeforeTheIndexOfRegionsStartsOnAFullDisk) {
    const std::string alice =
        Json::parse(DiskRoutes->Serve(Request("POST", "auth/anonymous", "")).Body)["data"]["token"];
    ASSERT_EQ(DiskRoutes->Serve(Request("POST", "player/store", alice, Body("Alice", 30, "ZZ"))).Status, 200);
    DiskPlayers.reset();
    const auto hasIndex = [&] {
        Engine::Database database(Disk / "backend.db");
        return database.Query("SELECT 1 FROM sqlite_master WHERE name = 'local_ranking'").Step();
    };
    Tamper(Disk / "backend.db", [](Engine::Database& database) {
        database.Run("DROP INDEX local_ranking");
        // A dropped index leaves its pages free within the file, and a new index could be built in
        // them even on a full disk. Rewriting the file gives those pages back, so that there
        // really is no room.
        database.Run("VACUUM");
    });
    ASSERT_FALSE(hasIndex());

    const int ballast = FillDisk(Disk / "ballast");
    Start();
    EXPECT_EQ(Json::parse(DiskRoutes->Serve(Request("POST", "auth/anonymous", alice)).Body)["data"]["token"], alice);
    const Json boards = Json::parse(DiskRoutes->Serve(Request("GET", "lb?p&g&l", alice)).Body)["data"]["players"];
    // The region's board is the query that the index serves; without the index it must still hold
    // Alice, and once only.
    EXPECT_EQ(std::ranges::count(boards["local"], "Alice", [](const Json& entry) { return entry["data"]["nickname"]; }),
              1);
    EXPECT_EQ(Json::parse(DiskRoutes->Serve(Request("GET", "player", alice)).Body)["data"]["data"]["level"], 30);

    close(ballast);
    fs::remove(Disk / "ballast");
    Start();
    EXPECT_EQ(DiskRoutes->Serve(Request("GET", "lb?p&g&l", alice)).Status, 200);
    // The backend is closed before the file is looked into, so the index has to be in the file and
    // not merely in use.
    DiskPlayers.reset();
    EXPECT_TRUE(hasIndex());
    EXPECT_FALSE(fs::exists(Disk / "backend.db.bad"));
}

TEST_F(BackendTest, ADamagedFileIsSetAsideAndItsUsersAndPlayersGoOn) {
    const fs::path file = Folder.Path() / "backend.db";
    const std::string token = SignIn();
    ASSERT_EQ(Routes.Serve(Request("POST", "player/store", token, Body("Fern", 40))).Status, 200);
    const auto level = [&](Host& routes) {
        return Json::parse(routes.Serve(Request("GET", "player", token)).Body)["data"]["data"]["level"];
    };

    // A write into a table that has become a view fails while the file is open.
    Tamper(file, [](Engine::Database& database) {
        // SQLite refuses to insert into a plain view, so the next store fails although the file
        // opens and reads well. The backend must set the file aside, carry the users and players
        // over and still take that store, hence the 200 and the level 41.
        database.Run("ALTER TABLE players RENAME TO hidden");
        database.Run("CREATE VIEW players AS SELECT * FROM hidden");
    });
    EXPECT_EQ(Routes.Serve(Request("POST", "player/store", token, Body("Fern", 41))).Status, 200);
    EXPECT_EQ(level(Routes), 41);

    // A zeroed page of the index by which tokens are found shows when the file is opened.
    int page = 0;
    // The page's number is asked of the database, as it depends on how the file was laid out and
    // the file has been made anew since the damage above.
    Tamper(file, [&](Engine::Database& database) {
        Engine::Statement root =
            database.Query("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_users_2'");
        ASSERT_TRUE(root.Step());
        page = root.Int(0);
    });
    std::string contents = *Engine::ReadWholeFile(file);
    // SQLite counts pages from 1, so page 5 starts at byte 16384. The arithmetic holds for pages
    // of 4096 bytes, SQLite's default size.
    std::fill_n(contents.begin() + (page - 1) * 4096, 4096, '\0');
    Engine::ReplaceFile(file, contents);
    Host routes{Assets, Clock};
    Backend restarted{routes, Folder.Path(), Settings, Assets, Clock};
    EXPECT_EQ(level(routes), 41);
    // The first damaged file already has the plain .bad name, so the second must get one of its
    // own and not overwrite it.
    EXPECT_TRUE(fs::exists(Folder.Path() / "backend.db.bad.2"));
}

TEST_F(BackendTest, RanksTheBestAndThenTheCallerUnderAStandInNameAndKeepsRegionsApart) {
    const std::string champion = SignIn(), newcomer = SignIn();
    // The uuid must stay the same from one store to the next, as the board's entries are told
    // apart by it.
    const Json firstUuid = DataOf(Request("POST", "player/store", champion, Body("Champion", 1, "PE")))["uuid"];
    EXPECT_EQ(DataOf(Request("POST", "player/store", champion, Body("Champion", 5000, "PE")))["uuid"], firstUuid);
    // A newcomer who has not chosen a name yet.
    const Json uuid = DataOf(Request("POST", "player/store", newcomer, Body("", 0)))["uuid"];

    const Json boards = DataOf(Request("GET", "lb?p&g&l", newcomer))["players"];
    // The 200 best, and then the caller at index 200: a newcomer of level 0 is not among the best
    // and is added after them.
    ASSERT_EQ(boards["global"].size(), 201u);
    EXPECT_EQ(boards["global"][0]["uuid"], firstUuid);
    EXPECT_EQ(boards["global"][200]["uuid"], uuid);
    // Spelt as the profile spells the name that it offers, and one that the backend would take.
    const std::string standIn = boards["global"][200]["data"]["nickname"];
    EXPECT_TRUE(Engine::Regex(R"(^Player\d{3,}$)").IsFoundIn(standIn)) << standIn;
    EXPECT_TRUE(BackendApi::IsSoundNickname(standIn)) << standIn;
    EXPECT_EQ(DataOf(Request("GET", "player", newcomer))["data"]["nickname"], "");
    EXPECT_TRUE(
        std::ranges::is_sorted(boards["global"], std::greater{}, [](const Json& entry) { return entry["score"]; }));
    EXPECT_GT(boards["local"].size(), 11u);
    for (const Json& entry : boards["local"])
        EXPECT_EQ(entry["locale"], "GB");

    // Deleting a user takes away both the token, hence 401 and not 404, and the place on the board
    // of every other caller.
    ASSERT_EQ(Routes.Serve(Request("DELETE", "auth/user", champion)).Status, 200);
    EXPECT_EQ(Routes.Serve(Request("GET", "player", champion)).Status, 401);
    EXPECT_NE(DataOf(Request("GET", "lb?p&g&l", newcomer))["players"]["global"][0]["uuid"], firstUuid);
}

// A region's board holds the players of every region and those of the caller's, each once, the best first and of one
// score the one who joined first, whether few share the region or nobody does; a caller of no region, or with no record
// yet, sees only those of every region.
TEST_F(BackendTest, RanksARegionThatFewShareAndOneThatNobodyDoes) {
    const auto stored = [&](const std::string& nickname, int level, const std::string& region) {
        const std::string token = SignIn();
        EXPECT_EQ(Routes.Serve(Request("POST", "player/store", token, Body(nickname, level, region))).Status, 200);
        return token;
    };
    // The order of these calls matters: First and Second have the same score, and First must be
    // listed ahead for having joined earlier. Elsewhere has the best score of all but belongs to
    // another region, so it must not appear on any board below.
    stored("First", 9000, "ZZ");
    stored("Second", 9000, "ZZ");
    const std::string everywhere = stored("Everywhere", 8000, "");
    const std::string last = stored("Last", 0, "ZZ");
    stored("Elsewhere", 9500, "PE");
    const auto localOf = [&](const std::string& token) {
        return DataOf(Request("GET", "lb?p&g&l", token))["players"]["local"];
    };
    const auto isRival = [](const Json& entry) { return entry["uuid"].get<std::string>().starts_with("rival-"); };
    // A new caller with no record sees only the rivals that belong to every region, so their
    // number is the base to which each case adds its own players.
    const auto rivalsOfEveryRegion = std::size_t(std::ranges::count_if(localOf(SignIn()), isRival));
    ASSERT_GT(rivalsOfEveryRegion, 40u);

    struct Case {
        std::string Caller, Region;
        std::vector<std::string> Ours;
    };
    for (const auto& [caller, region, ours] :
         {Case{last, "ZZ", {"First", "Second", "Everywhere", "Last"}}, Case{everywhere, "", {"Everywhere"}},
          Case{SignIn(), "", {"Everywhere"}}}) {
        const Json board = localOf(caller);
        ASSERT_EQ(board.size(), rivalsOfEveryRegion + ours.size()) << region;
        std::set<std::string> uuids;
        std::vector<std::string> found;
        for (const Json& entry : board) {
            // Each entry carries the caller's region, even one like Everywhere that was stored
            // with none.
            EXPECT_EQ(entry["locale"], region);
            EXPECT_TRUE(uuids.insert(entry["uuid"]).second) << region << ": " << entry["uuid"] << " twice";
            if (!isRival(entry))
                found.push_back(entry["data"]["nickname"]);
        }
        EXPECT_EQ(found, ours) << region;
        EXPECT_TRUE(std::ranges::is_sorted(board, std::greater{}, [](const Json& entry) { return entry["score"]; }))
            << region;
    }
}

TEST_F(BackendTest, TheServerBoundsWhatItReadsAndServesOnlyTheHostsFiles) {
    const HostServer server(Routes, {});
    // The server's URL ends in a slash, while the HTTP client wants the scheme, host and port
    // alone, so the last character is cut off.
    httplib::Client client(server.Url().substr(0, server.Url().size() - 1));
    EXPECT_EQ(client.Get("/RemoteConfig.json")->status, 200);
    // A path that climbs out of the folder by encoded dots, a folder with and without its slash,
    // and a file that does not exist all get the same 404.
    for (const char* missing : {"/%2e%2e/Config/GlobalConfig.json", "/WinXEvent/v2/Production/Refs/",
                                "/WinXEvent/v2/Production/Refs", "/WinXEvent/v2/Production/Refs/Gone.json"})
        EXPECT_EQ(client.Get(missing)->status, 404) << missing;
    EXPECT_EQ(client.Get("/" + std::string(2000, 'a'))->status, 414);
    EXPECT_EQ(client.Post("/v1/player/store", std::string(Backend::MaxBodyBytes + 1, ' '), "application/json")->status,
              413);
    // A chunked request does not tell its length beforehand, so it is turned away with 411 before
    // there is a body to measure.
    EXPECT_EQ(client.Get("/v1/player", {{"Transfer-Encoding", "chunked"}})->status, 411);
}

// An address of IPv6 stands in brackets in a URL, which a client then takes as it is printed.
TEST(HostServerTest, ServesAtTheUrlItTellsOnAnIpv6Address) {
    SeparateHost remote;
    const HostServer server(remote.Routes, {.Address = "::1"});
    // The port is read back from the URL itself, so the comparison is about the brackets and the
    // form around it.
    EXPECT_EQ(server.Url(), fmt::format("http://[::1]:{}/", PortOf(server.Url())));
    httplib::Client client(BaseOf(server));
    const httplib::Result answer = client.Get("/RemoteConfig.json");
    ASSERT_TRUE(answer) << server.Url();
    EXPECT_EQ(answer->status, 200);
}

/// Waits until that many are shut, or for that long, and answers how many are.
std::size_t AwaitShut(const std::vector<std::unique_ptr<SlowClient>>& clients, std::size_t count,
                      std::chrono::milliseconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    std::vector<bool> isShut(clients.size());
    while (true) {
        // Each client once seen shut is remembered and not asked again. The time is looked at only
        // after a full round, so even with no patience every client is asked once.
        for (std::size_t index = 0; index < clients.size(); ++index)
            isShut[index] = isShut[index] || clients[index]->IsShut();
        const auto shut = std::size_t(std::ranges::count(isShut, true));
        if (shut >= count || std::chrono::steady_clock::now() > end)
            return shut;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TEST(HostServerTest, SlowOrCrowdingClientsAreShutAndKeepNobodyWaiting) {
    using namespace std::chrono_literals;
    SeparateHost remote;
    const std::string certificate = WriteCertificate(remote.Folder.Path() / "own.pem", "127.0.0.1");
    // Each check is made twice: an empty file name leaves the server on plain HTTP, the
    // certificate puts it on TLS.
    for (const std::string& file : {std::string(), certificate}) {
        const HostServer server(
            remote.Routes,
            {.CertificateFile = file, .KeyFile = file, .Connections = {.RequestTime = 4000ms, .PerAddress = 4}});
        const std::string url = server.Url().substr(0, server.Url().size() - 1);
        std::vector<std::unique_ptr<SlowClient>> slow;
        // Fourteen connections against a limit of four leave ten too many. Those must be shut
        // within 2 seconds, well before the 4 seconds that a request may take, so the limit and
        // not the time has shut them.
        for (int count = 0; count < 14; ++count)
            slow.push_back(std::make_unique<SlowClient>(PortOf(url)));

        EXPECT_EQ(AwaitShut(slow, 10, 2000ms), 10u) << url << ": four from one address are let be";
        httplib::Client client(url);
        client.enable_server_certificate_verification(false);
        // The fetch is given one second while slow clients still hold their connections, so it
        // cannot have been waiting for their time to run out.
        const auto start = std::chrono::steady_clock::now();
        const httplib::Result answer = client.Get("/RemoteConfig.json");
        ASSERT_TRUE(answer) << url;
        EXPECT_EQ(answer->status, 200);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms) << url;
        // The patience of 6 seconds is longer than RequestTime, so by its end the four that were
        // let be must have run out of time too.
        EXPECT_EQ(AwaitShut(slow, 14, 6000ms), 14u) << url << ": none sent a request in time";
    }
}

/// The time that a request for a file takes, or none when it fails.
std::optional<std::chrono::steady_clock::duration> TimeToFetch(const std::string& url) {
    // A new client each time, so the measure takes in the connection and any TLS handshake, which
    // is where a server with no free thread would keep it waiting.
    httplib::Client client(url);
    client.enable_server_certificate_verification(false);
    const auto start = std::chrono::steady_clock::now();
    const httplib::Result answer = client.Get("/RemoteConfig.json");
    if (!answer || answer->status != 200)
        return std::nullopt;
    return std::chrono::steady_clock::now() - start;
}

// Each address at its limit is let be, and a few of them together hold no more than some of the threads. When there
// are so many that they hold half of them, each must send its request within the shorter time.
TEST(HostServerTest, SlowClientsOfSomeAddressesAtTheirLimitKeepNobodyWaiting) {
    using namespace std::chrono_literals;
    SeparateHost remote;
    const std::string certificate = WriteCertificate(remote.Folder.Path() / "own.pem", "127.0.0.1");
    for (const std::string& file : {std::string(), certificate}) {
        // The default number of threads is tried first, then 16 as a crowded server on which the
        // slow clients may outnumber the threads.
        for (const int threads : {ConnectionLimits{}.Threads, 16}) {
            HostServerOptions options{.CertificateFile = file, .KeyFile = file};
            options.Connections.RequestTime = 2500ms;
            options.Connections.Threads = threads;
            const HostServer server(remote.Routes, options);
            const std::string url = server.Url().substr(0, server.Url().size() - 1);
            std::vector<std::unique_ptr<SlowClient>> slow;
            // Five addresses with exactly PerAddress connections each: none is over its limit, so
            // no connection may be shut on that ground.
            for (int address = 2; address < 7; ++address)
                for (int count = 0; count < ConnectionLimits{}.PerAddress; ++count)
                    slow.push_back(std::make_unique<SlowClient>(PortOf(url), fmt::format("127.0.0.{}", address)));
            // So many must go for the slow ones to hold at most half of the threads: on 16
            // threads, eight may stay. The numbers are unsigned and would wrap if there were fewer
            // clients than that half, but the value is used only when the clients outnumber the
            // threads.
            const std::size_t toFree = slow.size() - std::size_t(threads) / 2;
            if (threads < std::ssize(slow))
                EXPECT_GE(AwaitShut(slow, toFree, 2000ms), toFree) << url << " on " << threads;
            const auto took = TimeToFetch(url);
            ASSERT_TRUE(took) << url << " on " << threads;
            EXPECT_LT(*took, 1000ms) << url << " on " << threads;
        }
    }
}

TEST(HostServerTest, AnAddressMaySignInOnlySoOften) {
    using namespace std::chrono_literals;
    SeparateHost remote;
    // Three sign-ins at once and then one more every 500 ms: the fourth is refused, and after 600
    // ms there is room for one and not for two.
    const HostServer server(remote.Routes, {.SignInBurst = 3, .SignInEvery = 500ms});
    httplib::Client client(server.Url().substr(0, server.Url().size() - 1));
    const httplib::Headers key{{"Api-Key", remote.Settings.ApiKey}};
    const auto signIn = [&] { return client.Post("/v1/auth/anonymous", key, "", "application/json")->status; };
    for (int count = 0; count < 3; ++count)
        EXPECT_EQ(signIn(), 200);
    EXPECT_EQ(signIn(), 429);
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(signIn(), 200);
    EXPECT_EQ(signIn(), 429);
}

TEST(HostServerTest, ManyAddressesTogetherMaySignInOnlySoOften) {
    using namespace std::chrono_literals;
    SeparateHost remote;
    const HostServer server(remote.Routes, {.AllSignInsBurst = 5, .AllSignInsEvery = 500ms});
    const httplib::Headers key{{"Api-Key", remote.Settings.ApiKey}};
    const auto signInFrom = [&](int address) {
        httplib::Client client(server.Url().substr(0, server.Url().size() - 1));
        client.set_interface(fmt::format("127.0.0.{}", address));
        const httplib::Result answer = client.Post("/v1/auth/anonymous", key, "", "application/json");
        return answer ? answer->status : -1;
    };
    for (int address = 2; address < 7; ++address)
        EXPECT_EQ(signInFrom(address), 200) << address;
    EXPECT_EQ(signInFrom(7), 429);
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(signInFrom(8), 200);
    EXPECT_EQ(signInFrom(9), 429);
}

// The sign-ins that the limits count are those that make a user: a known player, by their token or by the key that
// made it, signs in however many new users are turned away.
TEST(HostServerTest, KnownPlayersSignInWhileNewUsersAreTurnedAway) {
    using namespace std::chrono_literals;
    SeparateHost remote;
    // At one sign-in a minute no room comes back while the test runs, so the counts below depend
    // on the bursts alone.
    const HostServer server(remote.Routes,
                            {.SignInBurst = 2, .SignInEvery = 60s, .AllSignInsBurst = 4, .AllSignInsEvery = 60s});
    const auto signInFrom = [&](int address, const std::string& token) {
        return SignInFrom(server, remote, fmt::format("127.0.0.{}", address), token);
    };
    const std::string key(BackendApi::TokenLength, 'k');
    const auto [madeAlice, alice] = signInFrom(2, "");
    const auto [madeBob, bob] = signInFrom(3, key);
    ASSERT_EQ(madeAlice, 200);
    ASSERT_EQ(madeBob, 200);

    int made = 0;
    // Each address sends a key of its own, made of one repeated digit, so each would make a
    // different user. Alice and Bob have used two of the four sign-ins allowed in all, so two of
    // these ten succeed.
    for (int address = 10; address < 20; ++address)
        made += signInFrom(address, std::string(BackendApi::TokenLength, char('0' + address - 10))).first == 200;
    EXPECT_EQ(made, 2) << "the limit on all addresses still holds";
    // Address 2 has used only one of its own two sign-ins, so it is the limit on all addresses
    // that refuses this one.
    EXPECT_EQ(signInFrom(2, "").first, 429);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(signInFrom(2, alice), std::pair(200, alice)) << round;
        EXPECT_EQ(signInFrom(3, bob), std::pair(200, bob)) << round;
        EXPECT_EQ(signInFrom(3, key), std::pair(200, bob)) << "finishing the sign-in that made them, " << round;
    }
}

/// A listening socket on a loopback address, with any free port.
int Listen(int& port) {
    const int listening = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), size), 0);
    EXPECT_EQ(listen(listening, 16), 0);
    // The port was left at zero for the system to choose, so the choice has to be read back from
    // the bound socket.
    getsockname(listening, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    return listening;
}

int ConnectTo(int port) {
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::uint16_t(port))};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    EXPECT_EQ(connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return connection;
}

/// Sends the bytes as they stand and answers the status that comes back, or 0.
int SendRaw(int port, const std::string& bytes) {
    const int connection = ConnectTo(port);
    EXPECT_EQ(send(connection, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
    // Zeroed, and filled with at most one byte less than its size, so that the text always ends
    // where atoi needs it to.
    char answer[64] = {};
    pollfd waiting{.fd = connection, .events = POLLIN};
    // In "HTTP/1.1 200" the status starts at byte 9 and ends at byte 11, so more than 12 bytes
    // must have come. Silence for 3 seconds, or a connection closed with no answer, gives 0.
    const bool isAnswered = poll(&waiting, 1, 3000) == 1 && recv(connection, answer, sizeof answer - 1, 0) > 12;
    close(connection);
    return isAnswered ? std::atoi(answer + 9) : 0;
}

// A head is bounded in its lines and in its bytes, within what the library takes of each line: one that never ends is
// refused once it has sent more than a head and a body may hold, and one that ends beyond the bounds when it ends.
TEST(HostServerTest, WhatAHeadMayHoldIsBounded) {
    SeparateHost remote;
    const std::string certificate = WriteCertificate(remote.Folder.Path() / "own.pem", "127.0.0.1");
    const auto linesOf = [](int count, std::size_t bytes) {
        httplib::Headers lines;
        for (int line = 0; line < count; ++line)
            lines.emplace(fmt::format("X-Line-{}", line), std::string(bytes, 'a'));
        return lines;
    };
    // Ninety lines of 150 bytes, some 13500 in all, pass. Of the refused heads one has too many
    // lines though they are tiny, and the other has three lines that are together too large.
    const struct {
        int Lines;
        std::size_t Bytes;
        int Status;
    } heads[] = {{90, 150, 200}, {101, 1, 431}, {3, 6000, 431}};
    for (const std::string& file : {std::string(), certificate}) {
        const HostServer server(remote.Routes, {.CertificateFile = file, .KeyFile = file});
        httplib::Client client(BaseOf(server));
        client.enable_server_certificate_verification(false);
        for (const auto& head : heads) {
            const httplib::Result answer = client.Get("/RemoteConfig.json", linesOf(head.Lines, head.Bytes));
            ASSERT_TRUE(answer) << server.Url() << " " << head.Lines << " lines of " << head.Bytes;
            EXPECT_EQ(answer->status, head.Status) << server.Url() << " " << head.Lines << " lines of " << head.Bytes;
        }
    }
    const HostServer server(remote.Routes, {});
    // There is no blank line at the end, so the head never ends. Its 40000 bytes and more must
    // bring the 431 while the server is still reading.
    std::string endless = "GET /RemoteConfig.json HTTP/1.1\r\n";
    for (int line = 0; line < 5; ++line)
        endless += fmt::format("X-Line-{}: {}\r\n", line, std::string(8000, 'a'));
    EXPECT_EQ(SendRaw(PortOf(server.Url()), endless), 431);
}

// Its request read whole, a connection is let be however long its answer takes.
TEST(HostServerTest, ARequestReadWholeMayTakeItsTimeOverTheAnswer) {
    using namespace std::chrono_literals;
    SeparateHost remote;
    // The route takes 1500 ms to answer, three times the RequestTime set below, so a server that
    // counted the answer's time as the request's would cut it off.
    remote.Routes.AddRoute("GET", "slowly", [](const Engine::HttpRequest&) {
        std::this_thread::sleep_for(1500ms);
        return Engine::HttpResponse::Answer(200);
    });
    const std::string certificate = WriteCertificate(remote.Folder.Path() / "own.pem", "127.0.0.1");
    for (const std::string& file : {std::string(), certificate}) {
        const HostServer server(remote.Routes,
                                {.CertificateFile = file, .KeyFile = file, .Connections = {.RequestTime = 500ms}});
        httplib::Client client(BaseOf(server));
        client.enable_server_certificate_verification(false);
        const httplib::Result answer = client.Get("/slowly");
        ASSERT_TRUE(answer) << server.Url();
        EXPECT_EQ(answer->status, 200) << server.Url();
    }
}

// A client that does not take its answer holds its thread only for the time that a request may take, and is cut short;
// one that takes it at a steady pace gets it whole, however long that takes. The answer is larger than the system
// would hold for them.
TEST(HostServerTest, AnAnswerThatItsClientDoesNotTakeIsCutShort) {
    using namespace std::chrono_literals;
    constexpr std::size_t AnswerBytes = 6 << 20;
    SeparateHost remote;
    remote.Routes.AddRoute("GET", "large", [](const Engine::HttpRequest&) {
        return Engine::HttpResponse::Answer(200, std::string(AnswerBytes, 'a'));
    });
    const std::string certificate = WriteCertificate(remote.Folder.Path() / "own.pem", "127.0.0.1");
    for (const std::string& file : {std::string(), certificate}) {
        const HostServer server(remote.Routes,
                                {.CertificateFile = file, .KeyFile = file, .Connections = {.RequestTime = 500ms}});
        // A null context stands for plain HTTP; the pointer does not call its deleter on null, so
        // both rounds can share this line.
        const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> tls(
            file.empty() ? nullptr : SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
        NarrowConnection stalling(PortOf(server.Url()), "127.0.0.2", tls.get(), 4096, 5s);
        NarrowConnection steady(PortOf(server.Url()), "127.0.0.3", tls.get(), 64 << 10, 5s);
        ASSERT_TRUE(stalling.Ask("/large") && steady.Ask("/large")) << server.Url();
        // Runs on a thread of its own so that it reads while the other connection stalls. 6 MiB
        // are 192 pieces of 32 KiB, and at 20 ms apiece that is about 3.8 seconds, far beyond the
        // 500 ms RequestTime.
        auto steadily = std::async(std::launch::async, [&] { return steady.ReadAll(20ms, 32 << 10); });
        // Four times RequestTime passes before the stalled client reads its first byte. It can
        // then get only what was already on its way, which must be less than the whole body.
        std::this_thread::sleep_for(2s);
        EXPECT_LT(BodyBytesOf(stalling.ReadAll(0ms)), AnswerBytes) << server.Url();
        EXPECT_EQ(BodyBytesOf(steadily.get()), AnswerBytes) << server.Url();
    }
}

/// Passes every connection on to a port and keeps the bytes that its clients send, as they went over the wire. The
/// answers may be held back for a while.
class CapturingProxy {
public:
    explicit CapturingProxy(int upstream, std::chrono::milliseconds delay = {})
        : _upstream(upstream), _delay(delay), _listening(Listen(_port)) {
        // Waits for clients 50 ms at a time, so that a request to stop is noticed soon. The client
        // is accepted while the relay's lambda is being made, on this thread, so the next poll
        // does not see the same client again.
        _accepting = std::jthread([this](std::stop_token stop) {
            while (!stop.stop_requested()) {
                pollfd waiting{.fd = _listening, .events = POLLIN};
                if (poll(&waiting, 1, 50) == 1)
                    _relays.emplace_back([this, client = accept(_listening, nullptr, nullptr)](std::stop_token stop) {
                        Relay(client, stop);
                    });
            }
        });
    }
    CapturingProxy(const CapturingProxy&) = delete;
    ~CapturingProxy() {
        // Assigning an empty thread asks the old one to stop and joins it. It must come first, as
        // that thread adds to the relays; then the relays are stopped and joined, and only then is
        // the socket closed that the accepting thread was polling.
        _accepting = {};
        _relays.clear();
        close(_listening);
    }

    std::string Url() const { return fmt::format("http://127.0.0.1:{}/", _port); }
    /// What each connection's client sent.
    std::vector<std::string> Sent() {
        const std::scoped_lock lock(_mutex);
        return _sent;
    }

private:
    void Relay(int client, const std::stop_token& stop) {
        const int server = ConnectTo(_upstream);
        std::size_t index = 0;
        {
            const std::scoped_lock lock(_mutex);
            // Its place is kept as an index and not as a reference, since another connection may
            // make the vector grow and move its strings.
            index = _sent.size();
            _sent.emplace_back();
        }
        pollfd ends[] = {{.fd = client, .events = POLLIN}, {.fd = server, .events = POLLIN}};
        char buffer[4096];
        for (bool isOpen = true; isOpen && !stop.stop_requested();) {
            if (poll(ends, 2, 50) <= 0)
                continue;
            for (int from = 0; from < 2 && isOpen; ++from) {
                if (ends[from].revents == 0)
                    continue;
                // Only the way back from the server is held up. The relay sleeps before it reads,
                // so the answer is still unread in the meantime.
                if (from == 1)
                    std::this_thread::sleep_for(_delay);
                const ssize_t size = recv(ends[from].fd, buffer, sizeof buffer, 0);
                // An end that closes, an error or a send that falls short ends the relay for both
                // sides. MSG_NOSIGNAL turns a write to a closed peer into an error where SIGPIPE
                // would end the whole test program.
                isOpen = size > 0 && send(ends[1 - from].fd, buffer, std::size_t(size), MSG_NOSIGNAL) == size;
                if (isOpen && from == 0) {
                    const std::scoped_lock lock(_mutex);
                    _sent[index].append(buffer, std::size_t(size));
                }
            }
        }
        close(client);
        close(server);
    }

    int _upstream;
    std::chrono::milliseconds _delay;
    // Must stay declared before the listening socket: Listen fills it in while that member is
    // being initialized, and in the other order the zero given here would overwrite the port.
    int _port = 0;
    int _listening;
    std::mutex _mutex;
    std::vector<std::string> _sent;
    std::vector<std::jthread> _relays;
    std::jthread _accepting;
};

/// The names of a request's header lines, in the order in which they came, and its body.
std::pair<std::vector<std::string>, std::string> HeadersAndBody(const std::string& request) {
    const std::size_t end = request.find("\r\n\r\n");
    std::vector<std::string> names;
    // Starts after the request line. In "GET / HTTP/1.1\r\nHost: a\r\n\r\n" the first name starts
    // at 16 and the blank line is found from 23; the next start would be 25, so the loop ends with
    // "Host" alone.
    for (std::size_t line = request.find("\r\n") + 2; line < end; line = request.find("\r\n", line) + 2)
        names.push_back(request.substr(line, request.find(':', line) - line));
    return {names, request.substr(end + 4)};
}

class BackendOverTlsTest : public LevelTest {
protected:
    std::string Certificate(const char* file, const char* hostName) {
        return WriteCertificate(Remote.Folder.Path() / file, hostName);
    }

    void BootAgainst(const std::string& shownCertificate, const std::string& trustedCertificate) {
        Server.emplace(Remote.Routes,
                       HostServerOptions{.CertificateFile = shownCertificate, .KeyFile = shownCertificate});
        BootWith(Server->Url(), trustedCertificate);
    }

    void BootWith(const std::string& backendHost, const std::string& trustedCertificate = {}) {
        // Written before Boot, so that the game starts with this backend and this list of trusted
        // certificates. The tests over plain HTTP leave the certificate's path empty.
        Engine::ReplaceFile(Options.DataFolder / "platform.json",
                            Json{{"backendHost", backendHost}, {"caFile", trustedCertificate}}.dump());
        StandAt(QuietLevel);
        // The name is chosen beforehand so that the stores and the rank hold a value that the
        // tests can look for.
        Do(R"(set PlayerNickname "Fern")");
        Boot();
    }

    void ExpectRefusal() {
        ExpectLog("The cloud sign-in failed.\nSSL peer certificate");
        ExpectLog("Nobody is signed in.");
        Ready();
        Run(2);
        // Stopping the server first leaves nothing under way when the requests are counted. There
        // must be none: the game has to break off at the handshake, before it sends a key or a
        // token.
        Server.reset();
        EXPECT_TRUE(Remote.Players.TakeRequests().empty());
        EXPECT_FALSE(Get<ILeaderboardsModel>().LeaderboardsAvailable().Value());
    }

    SeparateHost Remote;
    // Declared after Remote, so it is destroyed before the routes on which it was made. It is
    // optional so that a test can stop it early or choose its options.
    std::optional<HostServer> Server;
};

TEST_F(BackendOverTlsTest, TheGameSignsInStoresAndIsRanked) {
    const std::string certificate = Certificate("own.pem", "127.0.0.1");
    BootAgainst(certificate, certificate);
    // The backend hands out a uuid in its answer to a store, so once there is one, the sign-in and
    // the first store have both been through.
    ASSERT_TRUE(RunUntil([&] { return !Get<IPlayerProfileService>().PlayerUuid().Value().empty(); }));
    Await(Get<ILeaderboardService>().UpdateLeaderboards());
    EXPECT_EQ(Get<ILeaderboardsModel>().PlayersGlobal().CurrentPlayer().Value(),
              (LeaderboardPlayerData{201, "Fern", "Portrait1", QuietLevel}));
    EXPECT_TRUE(Do("requests")["requests"].empty()) << "the host within the process was not asked";
}

// What the game sends is signed and ordered as any backend may read it, and the backend takes a store only once.
TEST_F(BackendOverTlsTest, AStoreGoesOverTheWireSignedAndInOrderAndIsTakenOnlyOnce) {
    Server.emplace(Remote.Routes, HostServerOptions{});
    const int port = PortOf(Server->Url());
    CapturingProxy proxy(port);
    BootWith(proxy.Url());
    ASSERT_TRUE(RunUntil([&] { return !Get<IPlayerProfileService>().PlayerUuid().Value().empty(); }));
    std::vector<std::string> stores;
    // A connection is picked by the first request on it; the check below then demands that exactly
    // one began with a store.
    std::ranges::copy_if(proxy.Sent(), std::back_inserter(stores),
                         [](const std::string& sent) { return sent.starts_with("POST /v1/player/store "); });
    ASSERT_EQ(stores.size(), 1u);
    const std::string& captured = stores.front();

    const auto [names, body] = HeadersAndBody(captured);
    std::vector<std::string> signedNames;
    // Headers that the HTTP library adds are left out, so the order is demanded of these four
    // alone.
    std::ranges::copy_if(names, std::back_inserter(signedNames), [](const std::string& name) {
        return name == "Sectoken" || name == "Content-Type" || name == "Api-Key" || name == "token";
    });
    EXPECT_EQ(signedNames, (std::vector<std::string>{"Sectoken", "Content-Type", "Api-Key", "token"}));
    // Twelve is the length of the line break, the name, the colon and the blank, so this is where
    // the value starts.
    const std::size_t signatureAt = captured.find("\r\nSectoken: ") + 12;
    const std::string signature = captured.substr(signatureAt, captured.find("\r\n", signatureAt) - signatureAt);
    ASSERT_EQ(signature.size(), 57u);
    const std::string nonce = signature.substr(0, 16);
    EXPECT_EQ(signature, nonce + ":" + Engine::HmacSha1(Remote.Settings.SigningKey, body + nonce));
    EXPECT_NE(body.find(R"("nickname":"Fern")"), std::string::npos);

    // The line break in front is needed: without it and with case ignored, the search could stop
    // inside Sectoken.
    const std::size_t tokenAt = captured.find("\r\ntoken: ") + 9;
    const std::string token = captured.substr(tokenAt, captured.find("\r\n", tokenAt) - tokenAt);
    httplib::Client client(BaseOf(*Server));
    const std::string other =
        Json::parse(client.Post("/v1/auth/anonymous", {{"Api-Key", Remote.Settings.ApiKey}}, "", "application/json")
                        ->body)["data"]["token"];
    std::string forOther = captured;
    // The signature does not cover the token, so the request stays soundly signed for the other
    // user and must be refused for its used nonce.
    forOther.replace(tokenAt, token.size(), other);
    EXPECT_EQ(SendRaw(port, captured), 401);
    EXPECT_EQ(SendRaw(port, forOther), 401);

    Server.reset();
    Host routes{Remote.Assets, Remote.Clock};
    Backend restarted{routes, Remote.Folder.Path(), Remote.Settings, Remote.Assets, Remote.Clock};
    const HostServer again(routes, {});
    const int portAgain = PortOf(again.Url());
    EXPECT_EQ(SendRaw(portAgain, captured), 401);
    EXPECT_EQ(SendRaw(portAgain, forOther), 401);
    std::string fresh = captured;
    // The new nonce has 16 characters like the old one. That this request is taken shows that the
    // refusals before it were due to the nonce and not to the way in which the raw bytes are sent.
    fresh.replace(signatureAt, signature.size(),
                  "FRESH0NONCE12345:" + Engine::HmacSha1(Remote.Settings.SigningKey, body + "FRESH0NONCE12345"));
    EXPECT_EQ(SendRaw(portAgain, fresh), 200) << "the same store signed anew";
}

// The backend has forgotten the user, and the sign-in that makes another is refused by the disk half-way through
// keeping it, as a full disk or a kill would leave it: the file still holds the user before, whole.
TEST_F(BackendOverTlsTest, ASignInThatTheDiskRefusesHalfWayLeavesTheFileBeforeWhole) {
    using namespace std::chrono_literals;
    Server.emplace(Remote.Routes, HostServerOptions{});
    // Holding each answer back for 1.5 seconds leaves time, after the game has booted, to set the
    // file limit before the sign-in's answer arrives and has to be kept.
    CapturingProxy proxy(PortOf(Server->Url()), 1500ms);
    BootWith(proxy.Url());
    ASSERT_TRUE(RunUntil([&] { return Get<IAuthModel>().UserId().Value().has_value(); }));
    const fs::path file = Options.DataFolder / "sign_in.json";
    const std::string kept = Engine::ReadWholeFile(file).value();
    httplib::Client client(BaseOf(*Server));
    const std::string token = Json::parse(kept).begin()->at("token");
    // With the user deleted, the token on disk is no longer known, so the next sign-in brings a
    // new user and the game has to write its file anew.
    ASSERT_EQ(
        client
            .Delete("/v1/auth/user", {{"Api-Key", Remote.Settings.ApiKey}, {"token", token}}, "{}", "application/json")
            ->status,
        200);
    Restart();

    // The answer comes once the game has started, and from then on no file may grow past half of the old one.
    const auto signInAndRefuseHalf = [&] {
        BootWith(proxy.Url());
        // Going beyond the file size limit raises this signal, which by default ends the process.
        // Ignored, it lets the write fail with an error, as a write to a full disk would.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kept.size() / 2, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        // A forked game on a busy machine may need a retry or two of the sign-in before the proxy lets it through.
        RunUntil([&] { return Get<IAuthModel>().UserId().Value().has_value(); }, 5 * Driver::DefaultPatience);
        // Leaves at once with no destructors run, much as a kill would. The code is 0 only if the
        // sign-in did come through; without that the file would be unchanged merely because nobody
        // tried to write it.
        std::_Exit(Get<IAuthModel>().UserId().Value().has_value() ? 0 : 1);
    };
    // The death test runs this in a child process, so the file limit and the ignored signal end
    // with it, and the parent can compare the file that the child left.
    EXPECT_EXIT(signInAndRefuseHalf(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(Engine::ReadWholeFile(file), kept);
}

TEST_F(BackendOverTlsTest, AnUntrustedCertificateIsRefused) {
    // The certificate shown names the right host but is not the one that the game was told to
    // trust, so only the trust can fail here.
    BootAgainst(Certificate("forged.pem", "127.0.0.1"), Certificate("own.pem", "127.0.0.1"));
    ExpectRefusal();
}

TEST_F(BackendOverTlsTest, ATrustedCertificateOfAnotherHostIsRefused) {
    // The other way round: the game trusts this very certificate, and nothing but the host name in
    // it is wrong.
    const std::string certificate = Certificate("other.pem", "other.example");
    BootAgainst(certificate, certificate);
    ExpectRefusal();
}

} // namespace
} // namespace Corvantis::Tessary
