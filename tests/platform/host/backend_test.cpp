// The backend's routes, asked directly and over a real port.
#include "engine/assets/asset_store.h"
#include "engine/assets/find_assets.h"
#include "engine/net/secrets.h"
#include "engine/regex/regex.h"
#include "engine/storage/database.h"
#include "engine/storage/files.h"
#include "models/leaderboards/leaderboards.h"
#include "models/profile/profile.h"
#include "platform/backend/protocol.h"
#include "platform/host/backend.h"
#include "platform/host/host.h"
#include "platform/host/host_server.h"
#include "platform/platform_settings.h"
#include "support/level_test.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <openssl/pem.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Corvantis::Tessary {
namespace {

using Engine::HttpRequest;
namespace fs = std::filesystem;

struct SeparateHost {
    TempFolder Folder;
    PlatformSettings Settings;
    Engine::AssetStore Assets{Engine::FindAssets()};
    Engine::VirtualClock Clock{{}};
    Host Routes{Assets, Clock};
    Backend Players{Routes, Folder.Path(), Settings, Assets, Clock};
};

class BackendTest : public testing::Test, protected SeparateHost {
protected:
    HttpRequest Request(std::string method, const std::string& path, const std::string& token, std::string body = {}) {
        return {"https://host/v1/" + path,
                std::move(method),
                {{"api-key", Settings.ApiKey},
                 {"token", token},
                 {"Content-Type", "application/json"},
                 {"Sectoken", BackendApi::GetSecToken(Settings.SigningKey, body, token)}},
                body};
    }
    Json DataOf(const HttpRequest& request) { return Json::parse(Routes.Serve(request).Body).at("data"); }
    std::string SignIn() { return DataOf(Request("POST", "auth/anonymous", ""))["token"]; }

    static std::string Body(const std::string& nickname, const Json& level, const std::string& locale = "GB",
                            const std::string& avatar = "Portrait2") {
        return Json{{"data", {{"nickname", nickname}, {"avatar", avatar}, {"level", level}}},
                    {"lb", {{"score", {{"$set", level}}}, {"locale", {{"$set", locale}}}}},
                    {"pushData", {{"platform", "unknown"}, {"deviceId", "d"}, {"token", nullptr}}}}
            .dump();
    }
};

TEST_F(BackendTest, ASignatureIsTheHmacOfTheBodyAFreshNonceAndTheUsersToken) {
    EXPECT_EQ(Engine::HmacSha1("key", "The quick brown fox jumps over the lazy dog"),
              "de7c9b85b8b78aa6bc8a7a36f70a90701c9db4d9");
    const std::string signature = BackendApi::GetSecToken("key", "body", "token");
    const std::string nonce = signature.substr(0, 16);
    EXPECT_EQ(signature, nonce + ":" + Engine::HmacSha1("key", "body" + nonce + "token"));
    EXPECT_NE(signature, BackendApi::GetSecToken("key", "body", "token"));
}

TEST_F(BackendTest, UnsoundStoresAreRefusedAndChangeNothing) {
    const std::string token = SignIn();
    const auto store = [&](const std::string& body) { return Request("POST", "player/store", token, body); };
    const auto withHeader = [&](const char* name, const std::string& value) {
        HttpRequest request = store(Body("Thief", 9));
        request.Headers[name] = value;
        return request;
    };
    const std::string avatar = "x'); DROP TABLE players;--";
    ASSERT_EQ(Routes.Serve(store(Body("Fern", 3, "GB", avatar))).Status, 200);

    const std::pair<HttpRequest, int> cases[] = {
        {withHeader("api-key", "00000000000000000000"), 401},
        {withHeader("token", ""), 401},
        {withHeader("token", Engine::Sha256(token)), 401},
        {withHeader("Sectoken", ""), 401},
        {withHeader("Sectoken", BackendApi::GetSecToken(Settings.SigningKey, Body("Thief", 8), token)), 401},
        {withHeader("Sectoken", BackendApi::GetSecToken("0123456789", Body("Thief", 9), token)), 401},
        {withHeader("Sectoken", BackendApi::GetSecToken(Settings.SigningKey, Body("Thief", 9), "")), 401},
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
    for (const auto& file : fs::directory_iterator(Folder.Path()))
        EXPECT_EQ(Engine::ReadWholeFile(file)->find(token), std::string::npos) << file;
}

// Every other player is shown it, so it is what the profile lets a player type, or the censored form of that.
TEST_F(BackendTest, ANicknameIsOnlyWhatTheProfileLetsAPlayerType) {
    const std::string token = SignIn();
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
    Clock.Advance(24 * 3600 - 60);
    SignIn();
    EXPECT_EQ(Routes.Serve(Request("GET", "player", idler)).Status, 404);
    Clock.Advance(120);
    SignIn();
    EXPECT_EQ(Routes.Serve(Request("GET", "player", idler)).Status, 401);
    EXPECT_NE(DataOf(Request("POST", "auth/anonymous", idler))["token"], idler);
    EXPECT_EQ(DataOf(Request("GET", "player", keeper))["data"]["nickname"], "Fern");
}

// A client keeps a key of its own before it first asks, so that the next sign-in finishes one whose answer a kill
// lost, as the same user.
TEST_F(BackendTest, ASignInSentAgainWithItsKeyIsTheSameUser) {
    const std::string key(BackendApi::TokenLength, 'k');
    const Json first = DataOf(Request("POST", "auth/anonymous", key));
    EXPECT_EQ(DataOf(Request("POST", "auth/anonymous", key)), first);
    EXPECT_NE(first["token"], key) << "the key is no token";
    EXPECT_EQ(Routes.Serve(Request("GET", "player", key)).Status, 401);
    EXPECT_EQ(Routes.Serve(Request("GET", "player", first["token"])).Status, 404) << "a user with no record yet";
    const std::string otherKey(BackendApi::TokenLength, 'j');
    EXPECT_NE(DataOf(Request("POST", "auth/anonymous", otherKey))["userId"], first["userId"]);
}

TEST_F(BackendTest, AStoreSentAgainIsRefusedEvenAfterARestart) {
    const std::string token = SignIn();
    const HttpRequest captured = Request("POST", "player/store", token, Body("Fern", 14));
    ASSERT_EQ(Routes.Serve(captured).Status, 200);
    ASSERT_EQ(Routes.Serve(Request("POST", "player/store", token, Body("Fern", 99))).Status, 200);
    EXPECT_EQ(Routes.Serve(captured).Status, 401);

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
    replayed.Headers["token"] = bob;
    EXPECT_EQ(Routes.Serve(replayed).Status, 401);
    ASSERT_EQ(Routes.Serve(Request("DELETE", "auth/user", alice)).Status, 200);
    EXPECT_EQ(Routes.Serve(replayed).Status, 401);
    EXPECT_EQ(DataOf(Request("GET", "player", bob))["data"]["nickname"], "Bob");
}

/// Runs SQL on the backend's file beside the backend itself, with everything in the file proper.
void Tamper(const fs::path& file, const std::function<void(Engine::Database&)>& change) {
    Engine::Database database(file);
    database.Run("PRAGMA wal_checkpoint(TRUNCATE)");
    change(database);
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
        database.Run("ALTER TABLE players RENAME TO hidden");
        database.Run("CREATE VIEW players AS SELECT * FROM hidden");
    });
    EXPECT_EQ(Routes.Serve(Request("POST", "player/store", token, Body("Fern", 41))).Status, 200);
    EXPECT_EQ(level(Routes), 41);

    // A zeroed page of the index by which tokens are found shows when the file is opened.
    int page = 0;
    Tamper(file, [&](Engine::Database& database) {
        Engine::Statement root =
            database.Query("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_users_2'");
        ASSERT_TRUE(root.Step());
        page = root.Int(0);
    });
    std::string contents = *Engine::ReadWholeFile(file);
    std::fill_n(contents.begin() + (page - 1) * 4096, 4096, '\0');
    Engine::ReplaceFile(file, contents);
    Host routes{Assets, Clock};
    Backend restarted{routes, Folder.Path(), Settings, Assets, Clock};
    EXPECT_EQ(level(routes), 41);
    EXPECT_TRUE(fs::exists(Folder.Path() / "backend.db.bad.2"));
}

TEST_F(BackendTest, RanksTheBestAndThenTheCallerUnderAStandInNameAndKeepsRegionsApart) {
    const std::string champion = SignIn(), newcomer = SignIn();
    const Json firstUuid = DataOf(Request("POST", "player/store", champion, Body("Champion", 1, "PE")))["uuid"];
    EXPECT_EQ(DataOf(Request("POST", "player/store", champion, Body("Champion", 5000, "PE")))["uuid"], firstUuid);
    // A newcomer who has not chosen a name yet.
    const Json uuid = DataOf(Request("POST", "player/store", newcomer, Body("", 0)))["uuid"];

    const Json boards = DataOf(Request("GET", "lb?p&g&l", newcomer))["players"];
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

    ASSERT_EQ(Routes.Serve(Request("DELETE", "auth/user", champion)).Status, 200);
    EXPECT_EQ(Routes.Serve(Request("GET", "player", champion)).Status, 401);
    EXPECT_NE(DataOf(Request("GET", "lb?p&g&l", newcomer))["players"]["global"][0]["uuid"], firstUuid);
}

TEST_F(BackendTest, TheServerBoundsWhatItReadsAndServesOnlyTheHostsFiles) {
    const HostServer server(Routes, {});
    httplib::Client client(server.Url().substr(0, server.Url().size() - 1));
    EXPECT_EQ(client.Get("/RemoteConfig.json")->status, 200);
    for (const char* missing : {"/%2e%2e/Config/GlobalConfig.json", "/WinXEvent/v2/Production/Refs/",
                                "/WinXEvent/v2/Production/Refs", "/WinXEvent/v2/Production/Refs/Gone.json"})
        EXPECT_EQ(client.Get(missing)->status, 404) << missing;
    EXPECT_EQ(client.Get("/" + std::string(2000, 'a'))->status, 414);
    EXPECT_EQ(client.Post("/v1/player/store", std::string(Backend::MaxBodyBytes + 1, ' '), "application/json")->status,
              413);
    EXPECT_EQ(client.Get("/v1/player", {{"Transfer-Encoding", "chunked"}})->status, 411);
}

/// Writes a self-signed certificate for that host name, and its key, into one file.
std::string WriteCertificate(const fs::path& file, const char* hostName) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(hostName), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    const std::unique_ptr<BIO, decltype(&BIO_free)> output(BIO_new_file(file.c_str(), "w"), BIO_free);
    PEM_write_bio_X509(output.get(), certificate.get());
    PEM_write_bio_PrivateKey(output.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    return file;
}

/// A client on an address of its own that sends one byte and then nothing.
class SlowClient {
public:
    explicit SlowClient(int port, const std::string& from = "127.0.0.2") : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET};
        inet_pton(AF_INET, from.c_str(), &address.sin_addr);
        EXPECT_EQ(bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        address.sin_port = htons(std::uint16_t(port));
        EXPECT_EQ(connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(send(_socket, "G", 1, 0), 1);
    }
    SlowClient(const SlowClient&) = delete;
    ~SlowClient() { close(_socket); }

    bool IsShut() const {
        pollfd waiting{.fd = _socket, .events = POLLIN};
        char byte = 0;
        return poll(&waiting, 1, 0) == 1 && recv(_socket, &byte, 1, MSG_DONTWAIT) <= 0;
    }

private:
    int _socket;
};

/// Waits until that many are shut, or for that long, and answers how many are.
std::size_t AwaitShut(const std::vector<std::unique_ptr<SlowClient>>& clients, std::size_t count,
                      std::chrono::milliseconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    std::vector<bool> isShut(clients.size());
    while (true) {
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
    for (const std::string& file : {std::string(), certificate}) {
        const HostServer server(
            remote.Routes,
            {.CertificateFile = file, .KeyFile = file, .Connections = {.RequestTime = 4000ms, .PerAddress = 4}});
        const std::string url = server.Url().substr(0, server.Url().size() - 1);
        std::vector<std::unique_ptr<SlowClient>> slow;
        for (int count = 0; count < 14; ++count)
            slow.push_back(std::make_unique<SlowClient>(std::stoi(url.substr(url.rfind(':') + 1))));

        EXPECT_EQ(AwaitShut(slow, 10, 2000ms), 10u) << url << ": four from one address are let be";
        httplib::Client client(url);
        client.enable_server_certificate_verification(false);
        const auto start = std::chrono::steady_clock::now();
        const httplib::Result answer = client.Get("/RemoteConfig.json");
        ASSERT_TRUE(answer) << url;
        EXPECT_EQ(answer->status, 200);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms) << url;
        EXPECT_EQ(AwaitShut(slow, 14, 6000ms), 14u) << url << ": none sent a request in time";
    }
}

/// The time that a request for a file takes, or none when it fails.
std::optional<std::chrono::steady_clock::duration> TimeToFetch(const std::string& url) {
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
        for (const int threads : {ConnectionLimits{}.Threads, 16}) {
            HostServerOptions options{.CertificateFile = file, .KeyFile = file};
            options.Connections.RequestTime = 2500ms;
            options.Connections.Threads = threads;
            const HostServer server(remote.Routes, options);
            const std::string url = server.Url().substr(0, server.Url().size() - 1);
            std::vector<std::unique_ptr<SlowClient>> slow;
            for (int address = 2; address < 7; ++address)
                for (int count = 0; count < ConnectionLimits{}.PerAddress; ++count)
                    slow.push_back(std::make_unique<SlowClient>(std::stoi(url.substr(url.rfind(':') + 1)),
                                                                fmt::format("127.0.0.{}", address)));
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

class BackendOverTlsTest : public LevelTest {
protected:
    std::string Certificate(const char* file, const char* hostName) {
        return WriteCertificate(Remote.Folder.Path() / file, hostName);
    }

    void BootAgainst(const std::string& shownCertificate, const std::string& trustedCertificate) {
        Server.emplace(Remote.Routes,
                       HostServerOptions{.CertificateFile = shownCertificate, .KeyFile = shownCertificate});
        Engine::ReplaceFile(Options.DataFolder / "platform.json",
                            Json{{"backendHost", Server->Url()}, {"caFile", trustedCertificate}}.dump());
        StandAt(QuietLevel);
        Do(R"(set PlayerNickname "Fern")");
        Boot();
    }

    void ExpectRefusal() {
        ExpectLog("The cloud sign-in failed.\nSSL peer certificate");
        ExpectLog("Nobody is signed in.");
        Ready();
        Run(2);
        Server.reset();
        EXPECT_TRUE(Remote.Players.TakeRequests().empty());
        EXPECT_FALSE(Get<ILeaderboardsModel>().LeaderboardsAvailable().Value());
    }

    SeparateHost Remote;
    std::optional<HostServer> Server;
};

TEST_F(BackendOverTlsTest, TheGameSignsInStoresAndIsRanked) {
    const std::string certificate = Certificate("own.pem", "127.0.0.1");
    BootAgainst(certificate, certificate);
    ASSERT_TRUE(RunUntil([&] { return !Get<IPlayerProfileService>().PlayerUuid().Value().empty(); }));
    Await(Get<ILeaderboardService>().UpdateLeaderboards());
    EXPECT_EQ(Get<ILeaderboardsModel>().PlayersGlobal().CurrentPlayer().Value(),
              (LeaderboardPlayerData{201, "Fern", "Portrait1", QuietLevel}));
    EXPECT_TRUE(Do("requests")["requests"].empty()) << "the host within the process was not asked";
}

TEST_F(BackendOverTlsTest, AnUntrustedCertificateIsRefused) {
    BootAgainst(Certificate("forged.pem", "127.0.0.1"), Certificate("own.pem", "127.0.0.1"));
    ExpectRefusal();
}

TEST_F(BackendOverTlsTest, ATrustedCertificateOfAnotherHostIsRefused) {
    const std::string certificate = Certificate("other.pem", "other.example");
    BootAgainst(certificate, certificate);
    ExpectRefusal();
}

} // namespace
} // namespace Corvantis::Tessary
