// The server under crowds of slow or new clients, for tens of seconds, on loopback addresses only.
#include "platform/backend/protocol.h"
#include "support/host_test.h"

#include <future>
#include <random>

namespace Corvantis::Tessary {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

/// A token, or the key of a first sign-in, that nobody has sent before.
std::string FreshKey(std::mt19937& random) {
    std::string key(BackendApi::TokenLength, ' ');
    for (char& each : key)
        each = BackendApi::TokenAlphabet[random() % BackendApi::TokenAlphabet.size()];
    return key;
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
