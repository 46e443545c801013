// The backend under thousands of stores, and its server under crowds of slow or new clients for tens of seconds, on
// loopback addresses only.
#include "engine/scene/clock.h"
#include "helmsa/lifetime.h"
#include "platform/backend/protocol.h"
#include "support/host_test.h"
#include "support/player_crowd.h"
#include "support/small_disk.h"

#include <openssl/ssl.h>

#include <cstring>
#include <deque>
#include <fstream>
#include <future>
#include <random>

namespace Corvantis::Tessary {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;
namespace fs = std::filesystem;

/// A token, or the key of a first sign-in, that nobody has sent before.
std::string FreshKey(std::mt19937& random) {
    std::string key(BackendApi::TokenLength, ' ');
    for (char& each : key)
        each = BackendApi::TokenAlphabet[random() % BackendApi::TokenAlphabet.size()];
    return key;
}

/// Keeps that many connections open from each of the addresses and sends a byte on each every second, opening one
/// anew as soon as the server has shut it, until it is destroyed.
class SlowCrowd {
public:
    SlowCrowd(int port, int addresses, int perAddress, std::string request)
        : _running([=, this](std::stop_token stop) {
              std::vector<std::unique_ptr<SlowClient>> clients;
              const auto open = [&](int index) {
                  const int address = index / perAddress;
                  return std::make_unique<SlowClient>(
                      port, fmt::format("127.1.{}.{}", address / 200, address % 200 + 1), request);
              };
              for (int index = 0; index < addresses * perAddress && !stop.stop_requested(); ++index)
                  clients.push_back(open(index));
              for (Clock::time_point nextByte = Clock::now(); !stop.stop_requested();
                   std::this_thread::sleep_for(50ms)) {
                  const bool sendsByte = Clock::now() >= nextByte;
                  if (sendsByte)
                      nextByte += 1s;
                  for (std::size_t index = 0; index < clients.size(); ++index) {
                      if (clients[index]->IsShut()) {
                          clients[index] = open(int(index));
                          ++_reopened;
                      } else if (sendsByte) {
                          clients[index]->SendByte();
                      }
                  }
              }
          }) {}

    /// How many the server shut, and were opened again.
    int Reopened() const { return _reopened; }

private:
    std::atomic<int> _reopened = 0;
    std::jthread _running;
};

struct Answer {
    int Status = -1;
    Clock::duration Took{};
};

/// Asks for the leaderboards every `every` for `trial`, and expects each answer within `patience`.
void ExpectAnsweredInTime(const HostServer& server, const SeparateHost& remote, const std::string& token,
                          std::chrono::milliseconds trial, std::chrono::milliseconds every,
                          std::chrono::milliseconds patience) {
    std::vector<std::future<Answer>> asked;
    const Clock::time_point start = Clock::now();
    for (Clock::time_point next = start; next < start + trial; next += every) {
        std::this_thread::sleep_until(next);
        asked.push_back(std::async(std::launch::async, [&] {
            httplib::Client client(BaseOf(server));
            client.enable_server_certificate_verification(false);
            client.set_connection_timeout(patience + 2s);
            client.set_read_timeout(patience + 2s);
            const Clock::time_point sent = Clock::now();
            const httplib::Result answer =
                client.Get("/v1/lb?p&g&l", {{"Api-Key", remote.Settings.ApiKey}, {"token", token}});
            return Answer{answer ? answer->status : -1, Clock::now() - sent};
        }));
    }
    Clock::duration longest{};
    int late = 0;
    for (std::size_t index = 0; index < asked.size(); ++index) {
        const Answer answer = asked[index].get();
        EXPECT_EQ(answer.Status, 200) << server.Url() << " request " << index;
        EXPECT_LT(answer.Took, patience) << server.Url() << " request " << index;
        late += answer.Status != 200 || answer.Took >= patience;
        longest = std::max(longest, answer.Took);
    }
    std::cout << server.Url() << ": " << asked.size() - std::size_t(late) << " of " << asked.size()
              << " honest requests answered in time, the longest "
              << std::chrono::duration_cast<std::chrono::milliseconds>(longest).count() << " ms\n";
}

/// With a player who has signed in, and a certificate of its own.
struct PlayedHost : SeparateHost {
    std::string Certificate = WriteCertificate(Folder.Path() / "own.pem", "127.0.0.1");
    std::string Token = Json::parse(
        Routes
            .Serve(
                {.Url = "http://host/v1/auth/anonymous", .Method = "POST", .Headers = {{"Api-Key", Settings.ApiKey}}})
            .Body)["data"]["token"];

    /// The first bytes of a request or, over HTTPS, of a TLS record of 512 bytes, and then more of the same for ever.
    static std::string SlowRequest(const std::string& certificate) {
        return certificate.empty() ? "GET /v1/lb HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: a"
                                   : std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11) + "a";
    }
};

// Slow clients are shut and honest ones waiting behind them are not: a request sent whole is answered, however long it
// waited for a thread.
TEST(HostLoadTest, HonestRequestsAreAnsweredInTimeBesideSlowClientsOfManyAddresses) {
    constexpr int Addresses = 600, PerAddress = 2;
    constexpr std::chrono::milliseconds Trial = 25s, Every = 500ms, Patience = 3s;
    PlayedHost remote;
    for (const std::string& file : {std::string(), remote.Certificate}) {
        const HostServer server(remote.Routes, {.CertificateFile = file, .KeyFile = file});
        const SlowCrowd crowd(PortOf(server.Url()), Addresses, PerAddress, PlayedHost::SlowRequest(file));
        ExpectAnsweredInTime(server, remote, remote.Token, Trial, Every, Patience);
        EXPECT_GT(crowd.Reopened(), Addresses * PerAddress) << server.Url() << ": slow clients are still shut";
        std::cout << server.Url() << ": " << crowd.Reopened() << " slow connections shut\n";
    }
}

/// From each of the addresses and ports in turn, a request that is served whole and, from the same address and port
/// at once, one that sends a byte every two seconds until it is shut; and so again, until it is destroyed.
class ServedThenSlowCrowd {
public:
    ServedThenSlowCrowd(const HostServer& server, int addresses, int ports, std::string slowRequest) {
        for (int address = 0; address < addresses; ++address)
            for (int port = 0; port < ports; ++port)
                _running.emplace_back([&server, slowRequest, from = fmt::format("127.0.0.{}", address + 2),
                                       fromPort = 42000 + port, this](std::stop_token stop) {
                    while (!stop.stop_requested()) {
                        httplib::Client client(BaseOf(server));
                        client.enable_server_certificate_verification(false);
                        client.set_connection_timeout(2s);
                        client.set_read_timeout(2s);
                        client.set_socket_options([&](int socket) {
                            const int isOn = 1;
                            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &isOn, sizeof isOn);
                            sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::uint16_t(fromPort))};
                            inet_pton(AF_INET, from.c_str(), &address.sin_addr);
                            bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
                        });
                        if (!client.Get("/RemoteConfig.json")) {
                            std::this_thread::sleep_for(50ms);
                            continue;
                        }
                        ++_served;
                        SlowClient slow(PortOf(server.Url()), from, slowRequest, fromPort);
                        for (Clock::time_point nextByte = Clock::now() + 2s; !stop.stop_requested() && !slow.IsShut();
                             std::this_thread::sleep_for(50ms))
                            if (Clock::now() >= nextByte) {
                                slow.SendByte();
                                nextByte += 2s;
                            }
                    }
                });
    }

    ServedThenSlowCrowd(const ServedThenSlowCrowd&) = delete;
    ~ServedThenSlowCrowd() {
        for (std::jthread& each : _running)
            each.request_stop();
    }

    int Served() const { return _served; }

private:
    std::atomic<int> _served = 0;
    std::vector<std::jthread> _running;
};

// A connection that comes from the address and port of one that was served has not been served itself.
TEST(HostLoadTest, HonestRequestsAreAnsweredInTimeBesideSlowClientsOnThePortsOfServedOnes) {
    constexpr int Addresses = 17, Ports = 8;
    PlayedHost remote;
    for (const std::string& file : {std::string(), remote.Certificate}) {
        const HostServer server(remote.Routes, {.CertificateFile = file, .KeyFile = file});
        const ServedThenSlowCrowd crowd(server, Addresses, Ports, PlayedHost::SlowRequest(file));
        // Until the crowd holds the threads.
        std::this_thread::sleep_for(3s);
        ExpectAnsweredInTime(server, remote, remote.Token, 10s, 500ms, 3s);
        EXPECT_GT(crowd.Served(), Addresses * Ports) << server.Url() << ": the crowd was not served again";
    }
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSARY_ADDRESS_SANITIZER
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define TESSARY_ADDRESS_SANITIZER
#endif

#ifdef TESSARY_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>

/// What the process holds, in MiB: under the sanitizer, which keeps what was freed aside for a while, what it has
/// allocated and not freed.
long HeldMiB() {
    return long(__sanitizer_get_current_allocated_bytes() >> 20);
}
#else
/// What the process holds, in MiB: its resident memory.
long HeldMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6)) / 1024;
    return -1;
}
#endif

/// Sends header lines of 8,000 bytes from one address as fast as it can, over TLS when asked, connecting again each
/// time the server shuts it, until `most` bytes have gone or `end` has come.
void SendHeaderLines(int port, bool overTls, std::size_t most, Clock::time_point end) {
    const std::string line = "X-Padding: " + std::string(8000, 'a') + "\r\n";
    const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
    for (std::size_t sent = 0; sent < most && Clock::now() < end;) {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        // A server that has shut it may leave it no room to send, and no answer.
        const timeval patience{.tv_sec = 1};
        setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        sockaddr_in address{.sin_family = AF_INET};
        inet_pton(AF_INET, "127.0.0.3", &address.sin_addr);
        bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        address.sin_port = htons(std::uint16_t(port));
        const std::unique_ptr<SSL, decltype(&SSL_free)> tls(overTls ? SSL_new(context.get()) : nullptr, SSL_free);
        bool isOpen = connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (isOpen && tls) {
            SSL_set_fd(tls.get(), socket);
            isOpen = SSL_connect(tls.get()) == 1;
        }
        const auto write = [&](const std::string& bytes) {
            sent += bytes.size();
            return tls ? SSL_write(tls.get(), bytes.data(), int(bytes.size())) == int(bytes.size())
                       : send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
        };
        isOpen = isOpen && write("GET /RemoteConfig.json HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        while (isOpen && sent < most && Clock::now() < end)
            isOpen = write(line);
        close(socket);
    }
}

// What a request's head may hold is bounded, and what it held is given back when its connection ends: endless header
// lines from several connections at once cost the host little memory, and it answers after.
TEST(HostLoadTest, EndlessHeaderLinesCostTheHostLittleMemory) {
    constexpr int Connections = 8;
    // Enough to show a fault, and few enough that a host that keeps them all still fits the machine.
    constexpr std::size_t MostEach = 48 << 20;
    constexpr long MostGrowthMiB = 100;
    SeparateHost remote;
    const std::string certificate = WriteCertificate(remote.Folder.Path() / "own.pem", "127.0.0.1");
    for (const std::string& file : {std::string(), certificate}) {
        const HostServer server(remote.Routes, {.CertificateFile = file, .KeyFile = file});
        const long before = HeldMiB();
        std::atomic<long> most = before;
        {
            const std::jthread watching([&](std::stop_token stop) {
                for (; !stop.stop_requested(); std::this_thread::sleep_for(10ms))
                    most = std::max(most.load(), HeldMiB());
            });
            std::vector<std::jthread> flood;
            for (int connection = 0; connection < Connections; ++connection)
                flood.emplace_back([&, end = Clock::now() + 3s] {
                    SendHeaderLines(PortOf(server.Url()), !file.empty(), MostEach, end);
                });
        }
        std::this_thread::sleep_for(500ms);
        const long after = HeldMiB();
        EXPECT_LT(most - before, MostGrowthMiB) << server.Url();
        EXPECT_LT(after - before, MostGrowthMiB) << server.Url();
        httplib::Client client(BaseOf(server));
        client.enable_server_certificate_verification(false);
        const httplib::Result answer = client.Get("/RemoteConfig.json");
        EXPECT_TRUE(answer && answer->status == 200) << server.Url() << " answers after";
        std::cout << server.Url() << ": holding " << before << " MiB before, at most " << most << " MiB, " << after
                  << " MiB after\n";
    }
}

/// Keeps asking for a large picture from each of the addresses and never reads the answer: every second, each of
/// its places opens another connection, and keeps the old one open for longer than a server would wait for it on its
/// own, until it is destroyed.
class NonReadingCrowd {
public:
    NonReadingCrowd(int port, bool overTls, int addresses, int perAddress) {
        for (int address = 0; address < addresses; ++address)
            _running.emplace_back([=, this, from = fmt::format("127.5.0.{}", address + 1)](std::stop_token stop) {
                const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> tls(
                    overTls ? SSL_CTX_new(TLS_client_method()) : nullptr, SSL_CTX_free);
                std::deque<std::pair<Clock::time_point, std::unique_ptr<NarrowConnection>>> open;
                for (Clock::time_point next = Clock::now(); !stop.stop_requested(); next += 1s) {
                    for (int place = 0; place < perAddress && !stop.stop_requested(); ++place) {
                        // A server whose threads are all held keeps it waiting for its handshake.
                        auto connection = std::make_unique<NarrowConnection>(port, from, tls.get(), 4096, 1s);
                        _asked += connection->Ask(LargePicture);
                        open.emplace_back(Clock::now(), std::move(connection));
                    }
                    while (!open.empty() && open.front().first < Clock::now() - 12s)
                        open.pop_front();
                    std::this_thread::sleep_until(next + 1s);
                }
            });
    }
    NonReadingCrowd(const NonReadingCrowd&) = delete;
    ~NonReadingCrowd() {
        for (std::jthread& each : _running)
            each.request_stop();
    }

    int Asked() const { return _asked; }

private:
    std::atomic<int> _asked = 0;
    std::vector<std::jthread> _running;
};

/// Asks for the picture on a slow link, taking 8 KiB of it each 100 ms, and answers the bytes of its body.
std::size_t FetchOnASlowLink(int port, bool overTls, const std::string& path) {
    const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> tls(overTls ? SSL_CTX_new(TLS_client_method()) : nullptr,
                                                                SSL_CTX_free);
    NarrowConnection connection(port, "127.0.0.9", tls.get(), 16 << 10, 5s);
    return connection.Ask(path) ? BodyBytesOf(connection.ReadAll(100ms)) : 0;
}

// A connection whose answer does not go is slow too: clients that ask for a large picture and never read it hold no
// thread for long, honest requests beside them are answered in time, what their answers took is given back, and a
// client on a slow link that takes its answer at a steady pace gets it whole.
TEST(HostLoadTest, HonestRequestsAreAnsweredInTimeBesideClientsThatNeverRead) {
    constexpr int Addresses = 32, PerAddress = 8;
    constexpr long MostGrowthMiB = 100;
    PlayedHost remote;
    const std::size_t pictureBytes = remote.Assets.ReadFile(std::string("host") + LargePicture).value().size();
    for (const std::string& file : {std::string(), remote.Certificate}) {
        const HostServer server(remote.Routes, {.CertificateFile = file, .KeyFile = file});
        const long before = HeldMiB();
        {
            const NonReadingCrowd crowd(PortOf(server.Url()), !file.empty(), Addresses, PerAddress);
            // Until the crowd holds the threads.
            std::this_thread::sleep_for(3s);
            auto slowLink = std::async(std::launch::async, [&] {
                return FetchOnASlowLink(PortOf(server.Url()), !file.empty(), LargePicture);
            });
            ExpectAnsweredInTime(server, remote, remote.Token, 15s, 500ms, 3s);
            EXPECT_EQ(slowLink.get(), pictureBytes) << server.Url() << ": the picture on a slow link";
            EXPECT_GT(crowd.Asked(), Addresses * PerAddress) << server.Url();
        }
        std::this_thread::sleep_for(2s);
        const long after = HeldMiB();
        EXPECT_LT(after - before, MostGrowthMiB) << server.Url();
        std::cout << server.Url() << ": holding " << before << " MiB before, " << after << " MiB after\n";
    }
}

class BackendLoadTest : public BackendTest {};

// A signature holds no time, so a store sent again is refused however long after, and however many came since at
// the pace that a user may store.
TEST_F(BackendLoadTest, AStoreSentAgainIsRefusedHoweverManyCameSince) {
    const std::string token = SignIn();
    const Engine::HttpRequest captured = Request("POST", "player/store", token, Body("Fern", 14));
    ASSERT_EQ(Routes.Serve(captured).Status, 200);
    for (int level = 15; level < 4200; ++level, Clock.Advance(double(Backend::StoreEvery.count())))
        ASSERT_EQ(Routes.Serve(Request("POST", "player/store", token, Body("Fern", level))).Status, 200);
    EXPECT_EQ(Routes.Serve(captured).Status, 401);
}

/// The bytes of the backend's file, its log and the log's shared memory.
std::uintmax_t BackendBytes(const std::filesystem::path& folder) {
    std::uintmax_t bytes = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        if (file.path().filename().string().starts_with("backend.db"))
            bytes += file.file_size();
    return bytes;
}

struct SignedStore {
    httplib::Headers Headers;
    std::string Body;
};

int Send(const HostServer& server, const std::string& from, const SignedStore& store) {
    httplib::Client client(BaseOf(server));
    client.set_interface(from);
    const httplib::Result answer = client.Post("/v1/player/store", store.Headers, store.Body, "application/json");
    return answer ? answer->status : -1;
}

// Every store taken keeps its nonce for good: users who store as fast as they can, as many as one address may make,
// grow the host's files only at the pace that each user is allowed, and beside them an honest player's stores are
// taken and a replay is still refused.
TEST_F(BackendLoadTest, UsersStoringAsFastAsTheyCanGrowTheHostOnlyAtTheirPace) {
    constexpr int Flooders = 10;
    constexpr auto Trial = 20s, HonestEvery = 5s;
    constexpr std::uintmax_t MostGrown = 64 << 10;
    // The pace is of real time here, on a folder that nothing else uses.
    const Engine::SystemClock clock;
    const TempFolder folder;
    Host routes{Assets, clock};
    Backend backend{routes, folder.Path(), Settings, Assets, clock};
    const HostServer server(routes, {});
    const auto signIn = [&](const std::string& address) {
        const auto [status, token] = SignInFrom(server, *this, address, "");
        EXPECT_EQ(status, 200) << address;
        return token;
    };
    const auto signedStore = [&](const std::string& token, int level) {
        const std::string body = Body("Fern", level);
        return SignedStore{{{"Sectoken", BackendApi::GetSecToken(Settings.SigningKey, body)},
                            {"Api-Key", Settings.ApiKey},
                            {"token", token}},
                           body};
    };
    std::vector<std::string> flooders;
    for (int flooder = 0; flooder < Flooders; ++flooder)
        flooders.push_back(signIn("127.4.0.1"));
    const std::string honest = signIn("127.4.0.2");
    const SignedStore captured = signedStore(flooders.front(), 1);
    ASSERT_EQ(Send(server, "127.4.1.1", captured), 200);

    std::atomic<int> taken = 1, turnedAway = 0, otherwise = 0;
    std::uintmax_t bytesAtHalf = 0;
    const Clock::time_point start = Clock::now();
    {
        std::vector<std::jthread> flood;
        for (int flooder = 0; flooder < Flooders; ++flooder)
            flood.emplace_back([&, flooder] {
                const std::string from = fmt::format("127.4.1.{}", flooder + 1);
                for (int level = 2; Clock::now() < start + Trial; ++level) {
                    const int status = Send(server, from, signedStore(flooders[flooder], level));
                    ++(status == 200 ? taken : status == 429 ? turnedAway : otherwise);
                }
            });
        for (Clock::time_point next = start; next < start + Trial; next += HonestEvery) {
            std::this_thread::sleep_until(next);
            if (next == start + Trial / 2)
                bytesAtHalf = BackendBytes(folder.Path());
            EXPECT_EQ(Send(server, "127.4.0.2", signedStore(honest, int((next - start) / 1s))), 200)
                << "the honest player at " << (next - start) / 1s << " s";
        }
    }
    // A checkpoint may leave the files smaller than at the half, which is no growth.
    const std::uintmax_t bytesAtEnd = BackendBytes(folder.Path());
    const std::uintmax_t grown = bytesAtEnd > bytesAtHalf ? bytesAtEnd - bytesAtHalf : 0;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start);
    EXPECT_LT(grown, MostGrown);
    EXPECT_LE(taken, Flooders * (Backend::StoreBurst + seconds / Backend::StoreEvery + 1));
    EXPECT_GT(turnedAway, 0);
    EXPECT_EQ(otherwise, 0);

    const std::string newcomer = signIn("127.4.0.3");
    EXPECT_EQ(Send(server, "127.4.0.3", signedStore(newcomer, 3)), 200);
    EXPECT_EQ(Send(server, "127.4.1.1", captured), 401);
    SignedStore forNewcomer = captured;
    forNewcomer.Headers.find("token")->second = newcomer;
    EXPECT_EQ(Send(server, "127.4.0.3", forNewcomer), 401);
    std::cout << taken + turnedAway + otherwise << " stores in " << seconds.count() << " s, " << taken << " taken and "
              << turnedAway << " turned away; the files grew by " << grown << " bytes in the second half\n";
}

// A board is read along an index, at the same cost whatever the caller's region: one address reading, on as many
// connections as it may hold, the board of a region that nobody else shares among three hundred thousand players keeps
// no honest player waiting.
TEST_F(BackendLoadTest, HonestRequestsAreAnsweredInTimeBesideOneAddressReadingTheBoardOfARareRegion) {
    constexpr int Readers = 8;
    constexpr std::chrono::milliseconds Trial = 10s, Every = 250ms, Patience = 3s;
    const std::string honest = SignIn(), reader = SignIn();
    ASSERT_EQ(Routes.Serve(Request("POST", "player/store", reader, Body("Fern", 40, "ZZ"))).Status, 200);
    AddCrowd(Folder.Path() / "backend.db", 300'000);
    const HostServer server(Routes, {});
    std::atomic<int> read = 0;
    {
        std::vector<std::jthread> readers;
        for (int each = 0; each < Readers; ++each)
            readers.emplace_back([&](std::stop_token stop) {
                while (!stop.stop_requested()) {
                    httplib::Client client(BaseOf(server));
                    client.set_interface("127.7.0.1");
                    const httplib::Result answer =
                        client.Get("/v1/lb?p&g&l", {{"Api-Key", Settings.ApiKey}, {"token", reader}});
                    read += answer && answer->status == 200;
                }
            });
        ExpectAnsweredInTime(server, *this, honest, Trial, Every, Patience);
    }
    EXPECT_GT(read, 0);
    std::cout << read << " boards of a rare region read beside them\n";
}

/// Runs so many times as fast as the real clock.
class FastClock final : public Engine::Clock {
public:
    static constexpr int Factor = 10;

    TimePoint UtcNow() const override { return _real.UtcNow() + Elapsed() - _real.Elapsed(); }
    Duration Elapsed() const override { return _real.Elapsed() * Factor; }

private:
    Engine::SystemClock _real;
};

// Many addresses making users as fast as sign-in lets them, each user storing as fast as it may, take only what the
// addresses' pace allows: on a small disk, for minutes of the host's time, an honest player's stores and a newcomer's
// sign-in are taken beside them and a replay is still refused.
TEST_F(BackendLoadTest, ManyAddressesMakingUsersWhoStoreLeaveASmallDiskRoomForHonestPlayers) {
    constexpr int Addresses = 12;
    constexpr auto Trial = 20s, HonestEvery = 2s;
    const fs::path disk = Folder.Path() / "disk";
    fs::create_directories(disk);
    ASSERT_TRUE(MountSmallDisk(disk)) << "no file system of its own can be made here: " << std::strerror(errno);
    const Helmsa::ScopeExit unmount([&] { umount2(disk.c_str(), MNT_DETACH); });
    // The host's time runs faster, and the sign-ins' pace with it.
    const FastClock clock;
    Host routes{Assets, clock};
    Backend backend{routes, disk, Settings, Assets, clock};
    HostServerOptions options;
    options.SignInEvery /= FastClock::Factor;
    options.AllSignInsEvery /= FastClock::Factor;
    const HostServer server(routes, options);
    const auto signedStore = [&](const std::string& token, int level) {
        const std::string body = Body("Fern", level);
        return SignedStore{{{"Sectoken", BackendApi::GetSecToken(Settings.SigningKey, body)},
                            {"Api-Key", Settings.ApiKey},
                            {"token", token}},
                           body};
    };
    const std::string honest = SignInFrom(server, *this, "127.9.0.1", "").second;
    const SignedStore captured = signedStore(honest, 1);
    ASSERT_EQ(Send(server, "127.9.0.1", captured), 200);

    std::atomic<int> made = 0, taken = 0, turnedAway = 0, otherwise = 0;
    const Clock::time_point start = Clock::now();
    {
        std::vector<std::jthread> flood;
        for (int address = 1; address <= Addresses; ++address)
            flood.emplace_back([&, address] {
                const std::string from = fmt::format("127.9.1.{}", address);
                std::mt19937 random(address);
                std::vector<std::string> users;
                for (int level = 1; Clock::now() < start + Trial; ++level) {
                    if (const auto [status, token] = SignInFrom(server, *this, from, FreshKey(random)); status == 200)
                        users.push_back(token);
                    for (const std::string& user : users) {
                        const int status = Send(server, from, signedStore(user, level));
                        ++(status == 200 ? taken : status == 429 ? turnedAway : otherwise);
                    }
                }
                made += int(users.size());
            });
        for (Clock::time_point next = start + HonestEvery; next < start + Trial; next += HonestEvery) {
            std::this_thread::sleep_until(next);
            EXPECT_EQ(Send(server, "127.9.0.1", signedStore(honest, int((next - start) / 1s))), 200)
                << "the honest player at " << (next - start) / 1s << " s";
        }
    }
    const auto hostSeconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start) * FastClock::Factor;
    EXPECT_LE(taken, Addresses * (Backend::AddressStoreBurst + hostSeconds / Backend::AddressStoreEvery + 1));
    EXPECT_GT(turnedAway, 0);
    EXPECT_EQ(otherwise, 0);

    std::this_thread::sleep_for(options.AllSignInsEvery);
    const auto [status, newcomer] = SignInFrom(server, *this, "127.9.0.2", "");
    EXPECT_EQ(status, 200) << "a newcomer";
    EXPECT_EQ(Send(server, "127.9.0.2", signedStore(newcomer, 3)), 200);
    EXPECT_EQ(Send(server, "127.9.0.1", captured), 401);
    const std::uintmax_t bytes = BackendBytes(disk);
    std::cout << made << " users made and " << taken + turnedAway + otherwise << " stores sent in "
              << hostSeconds.count() << " s of the host's time, " << taken << " taken and " << turnedAway
              << " turned away; the files hold " << bytes << " bytes\n";
}

TEST(HostLoadTest, KnownPlayersSignInWhileManyAddressesFloodTheHostWithNewUsers) {
    constexpr int Players = 5, Flooders = 50;
    constexpr auto Trial = 20s, Every = 3s;
    SeparateHost remote;
    const HostServer server(remote.Routes, {});
    const HostServerOptions limits;
    std::vector<std::string> tokens;
    for (int player = 1; player <= Players; ++player) {
        std::mt19937 random(player);
        const auto [status, token] = SignInFrom(server, remote, fmt::format("127.2.0.{}", player), FreshKey(random));
        ASSERT_EQ(status, 200);
        tokens.push_back(token);
    }

    std::atomic<int> made = 0, turnedAway = 0;
    const Clock::time_point start = Clock::now();
    {
        std::vector<std::jthread> flood;
        for (int flooder = 1; flooder <= Flooders; ++flooder)
            flood.emplace_back([&, flooder] {
                std::mt19937 random(100 + flooder);
                while (Clock::now() < start + Trial) {
                    const int status =
                        SignInFrom(server, remote, fmt::format("127.3.0.{}", flooder), FreshKey(random)).first;
                    ++(status == 200 ? made : turnedAway);
                    std::this_thread::sleep_for(50ms);
                }
            });
        for (Clock::time_point next = start; next < start + Trial; next += Every) {
            std::this_thread::sleep_until(next);
            for (int player = 1; player <= Players; ++player)
                EXPECT_EQ(SignInFrom(server, remote, fmt::format("127.2.0.{}", player), tokens[player - 1]),
                          std::pair(200, tokens[player - 1]))
                    << "player " << player << " at " << (next - start) / 1s << " s";
        }
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start);
    EXPECT_LE(made, limits.AllSignInsBurst + seconds / limits.AllSignInsEvery + 1);
    EXPECT_GT(turnedAway, 0);
    std::cout << made << " new users made and " << turnedAway << " turned away in " << seconds.count() << " s\n";
}

} // namespace
} // namespace Corvantis::Tessary
