// Checks who is asking and what they send, and only then goes to the tables.
#include "platform/host/backend.h"

#include "engine/json/json.h"
#include "engine/net/secrets.h"
#include "engine/regex/regex.h"
#include "engine/scene/clock.h"
#include "engine/storage/database.h"
#include "platform/host/host.h"
#include "platform/host/player_store.h"
#include "platform/host/rivals.h"
#include "platform/platform_settings.h"

namespace Corvantis::Tessary {
namespace {

using namespace BackendApi;
using Engine::HttpRequest;
using Engine::HttpResponse;

constexpr std::size_t RequestsKept = 64;
constexpr std::size_t MaxNameBytes = 64;
/// Users and addresses whose burst of stores is whole again are forgotten once there are more than this of them.
constexpr std::size_t StoringUsersRemembered = 4096;
/// The server's own line among a request's headers, which no client can set for it.
constexpr const char* PeerAddressHeader = "REMOTE_ADDR";
constexpr const char* Mask = "***";

enum Status {
    Ok = 200,
    BadRequest = 400,
    Unauthorized = 401,
    NotFound = 404,
    TooLarge = 413,
    UnsupportedType = 415,
    TooManyRequests = 429,
    ServerError = 500,
    Unavailable = 503
};

template <class Payload>
HttpResponse Success(Payload data) {
    return HttpResponse::Answer(Ok,
                                Engine::WriteJson(BackendResponse<Payload>{.Status = true, .Data = std::move(data)}));
}

std::string RefusalText(Status code, std::string message) {
    return Engine::WriteJson(BackendResponse<bool>{.Message = std::move(message), .ErrorCode = code});
}

HttpResponse Refusal(Status code, std::string message) {
    return HttpResponse::Answer(code, RefusalText(code, std::move(message)));
}

std::optional<HttpResponse> AnswerOf(BackendFault fault) {
    switch (fault) {
    case BackendFault::ServerError: return HttpResponse::Answer(ServerError);
    case BackendFault::Refusal: return HttpResponse::Answer(Ok, RefusalText(Unavailable, "Closed for the day."));
    case BackendFault::Garbage: return HttpResponse::Answer(Ok, "<html>Welcome to the hotel's network</html>");
    default: return std::nullopt;
    }
}

/// Only the client that made the key knows it, and nobody can tell it from the token.
std::string TokenFromKey(std::string_view key) {
    return Engine::Sha256("sign-in key " + std::string(key)).substr(0, TokenLength);
}

/// Names are short because every other player downloads them, and a nickname is one that the profile lets a player
/// type, since every other player is shown it.
bool IsSound(const RawPlayerData& player) {
    if (!player.Data || !player.Lb.Score.Set || !player.Lb.Locale.Set || !player.PushData)
        return false;
    return player.Data->Level >= 0 && *player.Lb.Score.Set >= 0 && player.Data->Nickname.size() <= MaxNameBytes &&
           IsSoundNickname(player.Data->Nickname) && player.Data->Avatar.size() <= MaxNameBytes &&
           player.Lb.Locale.Set->size() <= MaxNameBytes;
}

/// A burst that refills at a steady pace, kept as the moment at which it would be whole again: when that would be
/// after one more, or nothing when it has no room now.
std::optional<std::chrono::nanoseconds> FullAfterOneMore(std::chrono::nanoseconds fullAt, std::chrono::nanoseconds now,
                                                         int burst, std::chrono::nanoseconds every) {
    const std::chrono::nanoseconds fullAfterThis = std::max(fullAt, now) + every;
    return fullAfterThis - now > burst * every ? std::nullopt : std::optional(fullAfterThis);
}

std::optional<RawPlayerData> ReadPlayer(const std::string& body) {
    try {
        const auto player = Engine::ReadJson<RawPlayerData>(body);
        return IsSound(player) ? std::optional(player) : std::nullopt;
    } catch (const Engine::JsonError&) {
        return std::nullopt;
    }
}

} // namespace

Backend::Backend(Host& host, const std::filesystem::path& folder, const PlatformSettings& settings,
                 const Engine::AssetStore& assets, const Engine::Clock& clock)
    : _file(folder / "backend.db"), _settings(settings), _assets(assets), _clock(clock) {
    const auto serve = [this](auto route) {
        return [this, route](const Request& request) {
            Record(request);
            return Mended([&] { return route(request); });
        };
    };
    const auto forUser = [&](UserRoute route) { return serve(std::bind_front(&Backend::ServeUser, this, route)); };
    host.AddRoute("POST", SignInPath, serve(std::bind_front(&Backend::SignIn, this)),
                  [this](const Request& request) { return MakesUser(request); });
    host.AddRoute("DELETE", UserPath, forUser(&Backend::DeleteUser));
    host.AddRoute("POST", StorePath, forUser(&Backend::StorePlayer));
    host.AddRoute("GET", PlayerPath, forUser(&Backend::GetPlayer));
    host.AddRoute("GET", LeaderboardsPath, forUser(&Backend::GetLeaderboards));
}

Backend::~Backend() = default;

void Backend::Record(Request request) {
    for (auto& [name, value] : request.Headers)
        if (Helmsa::EqualsIgnoringCase(name, TokenHeader) || Helmsa::EqualsIgnoringCase(name, ApiKeyHeader))
            value = Mask;
    request.Body = Engine::Regex(R"("token":"\K[^"]+)").ReplaceAll(request.Body, Mask);
    _requests.push_back(std::move(request));
    if (_requests.size() > RequestsKept)
        _requests.pop_front();
}

bool Backend::HasApiKey(const Request& request) const {
    return Engine::IsSameSecret(request.Headers.Get(ApiKeyHeader), _settings.ApiKey);
}

PlayerStore& Backend::Players() {
    if (!_players)
        _players = std::make_unique<PlayerStore>(_file, [this] { return MakeRivals(_assets); });
    return *_players;
}

HttpResponse Backend::Mended(const std::function<Response()>& serve) {
    try {
        return serve();
    } catch (const Engine::DatabaseError& error) {
        if (!error.IsDamage())
            throw;
        Players().Recover(error.what());
        return serve();
    }
}

// A client that has no user yet sends a key of its own, which it keeps on its disk before it asks: the user's token
// follows from it, so that the next sign-in finishes one that a kill cut short, as the same user, instead of making a
// second.
std::optional<AuthUser> Backend::KnownUser(const std::string& token) {
    if (const std::optional<std::string> userId = Players().FindUser(token))
        return AuthUser{*userId, token};
    if (!IsWellFormedToken(token))
        return std::nullopt;
    const std::string madeToken = TokenFromKey(token);
    if (const std::optional<std::string> userId = Players().FindUser(madeToken))
        return AuthUser{*userId, madeToken};
    return std::nullopt;
}

bool Backend::MakesUser(const Request& request) {
    return HasApiKey(request) && _fault != BackendFault::SignIn && !KnownUser(request.Headers.Get(TokenHeader));
}

HttpResponse Backend::SignIn(const Request& request) {
    if (!HasApiKey(request))
        return Refusal(Unauthorized, "Unknown API key.");
    if (_fault == BackendFault::SignIn)
        return Refusal(Unavailable, "Nobody can sign in.");
    const std::string token = request.Headers.Get(TokenHeader);
    if (const std::optional<AuthUser> known = KnownUser(token))
        return Success(*known);
    // A token that names nobody, as one of a user dropped since, makes a user with a new token. The id comes from the
    // clock and not from chance, so that a run on a virtual clock repeats.
    const std::string madeToken =
        IsWellFormedToken(token) ? TokenFromKey(token) : Engine::UnguessableText(TokenAlphabet, TokenLength);
    const Engine::Clock::TimePoint now = _clock.UtcNow();
    return Success(Players().AddUser(std::to_string(now.time_since_epoch().count()), madeToken,
                                     std::chrono::floor<std::chrono::seconds>(now)));
}

HttpResponse Backend::ServeUser(UserRoute route, const Request& request) {
    if (!HasApiKey(request))
        return Refusal(Unauthorized, "Unknown API key.");
    const std::optional<std::string> userId = Players().FindUser(request.Headers.Get(TokenHeader));
    if (!userId)
        return Refusal(Unauthorized, "Unknown token.");
    const std::optional<Response> faulty = AnswerOf(_fault);
    return faulty ? *faulty : (this->*route)(*userId, request);
}

HttpResponse Backend::DeleteUser(const std::string& userId, const Request&) {
    Players().DeleteUser(userId);
    return Success(AuthUser{.UserId = userId});
}

HttpResponse Backend::StorePlayer(const std::string& userId, const Request& request) {
    if (request.Body.size() > MaxBodyBytes)
        return Refusal(TooLarge, "The body is too large.");
    const std::string signature = request.Headers.Get(SignatureHeader);
    if (!IsValidSecToken(signature, _settings.SigningKey, request.Body))
        return Refusal(Unauthorized, "Wrong signature.");
    if (!request.Headers.Get(ContentTypeHeader).starts_with(JsonContentType))
        return Refusal(UnsupportedType, "The body must be JSON.");
    const std::optional<RawPlayerData> player = ReadPlayer(request.Body);
    if (!player)
        return Refusal(BadRequest, "The body is no player record.");
    // A replay is told as one whatever the user's pace; neither refusal writes anything.
    const std::string nonce = NonceOf(signature);
    if (Players().IsNonceTaken(nonce))
        return Refusal(Unauthorized, "This request was sent before.");
    const std::string address = request.Headers.Get(PeerAddressHeader);
    const std::optional<StoresFull> fullAt = StoresFullAfterOneMore(userId, address);
    if (!fullAt)
        return Refusal(TooManyRequests, "Too many stores: send the latest again later.");
    const std::optional<std::string> uuid = Players().Store(userId, *player, nonce);
    if (!uuid)
        return Refusal(Unauthorized, "This request was sent before.");
    _storesFullAt[userId] = fullAt->User;
    if (!address.empty())
        _addressStoresFullAt[address] = fullAt->Address;
    _allStoresFullAt = fullAt->All;
    return Success(PlayerStoreData{_fault == BackendFault::EmptyUuid ? "" : *uuid});
}

// A refused store takes from none of the bursts, and is not taken: the same request may be sent again once there is
// room.
std::optional<Backend::StoresFull> Backend::StoresFullAfterOneMore(const std::string& userId,
                                                                   const std::string& address) {
    const std::chrono::nanoseconds now = _clock.Elapsed();
    const auto fullAfterOneMore = [&](std::map<std::string, std::chrono::nanoseconds>& fullAt, const std::string& key,
                                      int burst, std::chrono::nanoseconds every) {
        if (fullAt.size() > StoringUsersRemembered)
            std::erase_if(fullAt, [&](const auto& each) { return each.second <= now; });
        const auto known = fullAt.find(key);
        return FullAfterOneMore(known != fullAt.end() ? known->second : now, now, burst, every);
    };
    const auto user = fullAfterOneMore(_storesFullAt, userId, StoreBurst, StoreEvery);
    const auto ofAddress = address.empty()
                               ? std::optional(now)
                               : fullAfterOneMore(_addressStoresFullAt, address, AddressStoreBurst, AddressStoreEvery);
    const auto all = FullAfterOneMore(_allStoresFullAt, now, AllStoresBurst, AllStoresEvery);
    if (!user || !ofAddress || !all)
        return std::nullopt;
    return StoresFull{*user, *ofAddress, *all};
}

HttpResponse Backend::GetPlayer(const std::string& userId, const Request&) {
    const std::optional<LeaderboardPlayerDataRaw> player = Players().FindPlayer(userId);
    return player ? Success(GetPlayerRawData{*player->Uuid, player->Data}) : Refusal(NotFound, "Nothing is stored.");
}

HttpResponse Backend::GetLeaderboards(const std::string& userId, const Request&) {
    return Success(LeaderboardsData{Players().Rank(userId)});
}

} // namespace Corvantis::Tessary
