// The routes of the host that sign players in, keep their records and rank them.
#pragma once

#include "engine/net/http.h"
#include "platform/backend/protocol.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace Engine {
class AssetStore;
class Clock;
} // namespace Engine

namespace Corvantis::Tessary {

class Host;
class PlayerStore;
struct PlatformSettings;

/// What a backend can be told to do wrong. Only `SignIn` touches the sign-in.
enum class BackendFault { None, SignIn, ServerError, Refusal, Garbage, EmptyUuid };

class Backend {
public:
    static constexpr std::size_t MaxBodyBytes = 8 << 10;
    /// Every store taken keeps its nonce for good, so a user's stores are taken only this many at once, and then one
    /// more each `StoreEvery`. The game stores a second after a change and at a level's end, which is far less often.
    static constexpr int StoreBurst = 20;
    static constexpr std::chrono::seconds StoreEvery{10};
    /// The same for all the users of one address together, as two players at the game's fastest pace would store, so
    /// that making users makes no room for more stores.
    static constexpr int AddressStoreBurst = 2 * StoreBurst;
    static constexpr std::chrono::seconds AddressStoreEvery{StoreEvery / 2};
    /// The same for all addresses together, so that what the host keeps grows only so fast however many a client has.
    /// Its burst is that of 25 addresses, and its pace that of 20, so that a client of a few cannot take it all.
    static constexpr int AllStoresBurst = 1000;
    static constexpr std::chrono::milliseconds AllStoresEvery{250};

    /// Adds its routes to the host. The players are kept in `folder`, in a file that the first request makes.
    Backend(Host& host, const std::filesystem::path& folder, const PlatformSettings& settings,
            const Engine::AssetStore& assets, const Engine::Clock& clock);
    ~Backend();

    void SetFault(BackendFault fault) { _fault = fault; }
    /// The latest requests since the last time of asking, with their keys and tokens masked.
    std::deque<Engine::HttpRequest> TakeRequests() { return std::exchange(_requests, {}); }

private:
    using Request = Engine::HttpRequest;
    using Response = Engine::HttpResponse;
    using UserRoute = Response (Backend::*)(const std::string& userId, const Request& request);

    void Record(Request request);
    /// Serves again once after setting aside a file that showed itself damaged.
    Response Mended(const std::function<Response()>& serve);
    bool HasApiKey(const Request& request) const;
    PlayerStore& Players();

    /// Of a token, or of the key that a client sent before it had one.
    std::optional<AuthUser> KnownUser(const std::string& token);
    /// Whether a sign-in would make a user, rather than be refused or confirm one.
    bool MakesUser(const Request& request);
    Response SignIn(const Request& request);
    Response ServeUser(UserRoute route, const Request& request);
    Response DeleteUser(const std::string& userId, const Request& request);
    Response StorePlayer(const std::string& userId, const Request& request);
    Response GetPlayer(const std::string& userId, const Request& request);
    Response GetLeaderboards(const std::string& userId, const Request& request);
    /// When the bursts of stores of the user, of the address and of all would each be whole again after one more.
    struct StoresFull {
        std::chrono::nanoseconds User, Address, All;
    };
    /// Nothing when one of them has no room now. An empty address is of a request from within the process, which has
    /// no burst of its own.
    std::optional<StoresFull> StoresFullAfterOneMore(const std::string& userId, const std::string& address);

    std::filesystem::path _file;
    const PlatformSettings& _settings;
    const Engine::AssetStore& _assets;
    const Engine::Clock& _clock;
    std::unique_ptr<PlayerStore> _players;
    std::deque<Request> _requests;
    /// By the clock's elapsed time.
    std::map<std::string, std::chrono::nanoseconds> _storesFullAt;
    std::map<std::string, std::chrono::nanoseconds> _addressStoresFullAt;
    std::chrono::nanoseconds _allStoresFullAt{};
    BackendFault _fault = BackendFault::None;
};

} // namespace Corvantis::Tessary
