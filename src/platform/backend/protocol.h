// What the game and its backend say to each other. docs/backend.md shows it on the wire.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvantis::Tessary {

namespace BackendApi {

inline constexpr const char* SignInPath = "v1/auth/anonymous";
inline constexpr const char* UserPath = "v1/auth/user";
inline constexpr const char* PlayerPath = "v1/player";
inline constexpr const char* StorePath = "v1/player/store";
inline constexpr const char* LeaderboardsPath = "v1/lb";

inline constexpr const char* ApiKeyHeader = "Api-Key";
inline constexpr const char* TokenHeader = "token";
inline constexpr const char* SignatureHeader = "Sectoken";
inline constexpr const char* ContentTypeHeader = "Content-Type";
inline constexpr const char* JsonContentType = "application/json";

inline constexpr float TimeoutSec = 3;

inline constexpr std::string_view TokenAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
inline constexpr std::size_t TokenLength = 48;
/// Of the form of a token, and so of a key that a client makes before its first sign-in.
inline bool IsWellFormedToken(std::string_view token) {
    return token.size() == TokenLength && token.find_first_not_of(TokenAlphabet) == std::string_view::npos;
}

/// What the profile lets a player type into a nickname: Latin letters, and the digits of any script.
bool IsNicknameCharacter(char32_t character);
/// Typed characters; the censored words that the game sends in their place, as "***", count for none.
inline constexpr std::size_t MaxNicknameCharacters = 14;
/// Whether the backend takes it: what the profile's input lets through, censored or empty.
bool IsSoundNickname(std::string_view nickname);
/// What a player who has chosen no nickname is called, by the profile and on the leaderboards alike.
std::string DefaultNickname(int number);

/// A fresh nonce, ":" and the HMAC of the body followed by that nonce. Nothing in it tells who sends it, so it is
/// the backend that refuses a nonce it has taken before.
std::string GetSecToken(std::string_view signingKey, const std::string& body);
bool IsValidSecToken(std::string_view secToken, std::string_view signingKey, const std::string& body);
/// Of a valid one.
inline std::string NonceOf(std::string_view secToken) {
    return std::string(secToken.substr(0, secToken.find(':')));
}

} // namespace BackendApi

/// The envelope of every answer.
template <class Payload>
struct BackendResponse {
    bool Status = false;
    std::string Message;
    int ErrorCode = 0;
    std::optional<Payload> Data;

    void Keys(auto& key) {
        key("status", Status);
        key("message", Message);
        key("errorCode", ErrorCode);
        key("data", Data);
    }
};

struct AuthUser {
    std::string UserId;
    std::string Token;

    void Keys(auto& key) {
        key("userId", UserId);
        key("token", Token);
    }
};

struct PlayerMetaData {
    std::string Nickname;
    std::string Avatar;
    int Level = 0;

    void Keys(auto& key) {
        key("nickname", Nickname);
        key("avatar", Avatar);
        key("level", Level);
    }
};

/// Tells the backend to replace a value.
template <class T>
struct RawAssignment {
    std::optional<T> Set;

    void Keys(auto& key) { key("$set", Set); }
};

struct RawLeaderboardData {
    RawAssignment<int> Score;
    RawAssignment<std::string> Locale;

    void Keys(auto& key) {
        key("score", Score);
        key("locale", Locale);
    }
};

struct NotificationData {
    std::string Platform;
    std::string DeviceId;
    std::optional<std::string> Token;

    void Keys(auto& key) {
        key("platform", Platform);
        key("deviceId", DeviceId);
        key("token", Token);
    }
};

/// The body of a store. Only the push token may be absent.
struct RawPlayerData {
    std::optional<PlayerMetaData> Data;
    RawLeaderboardData Lb;
    std::optional<NotificationData> PushData;

    void Keys(auto& key) {
        key("data", Data);
        key("lb", Lb);
        key("pushData", PushData);
    }
};

struct PlayerStoreData {
    std::string Uuid;

    void Keys(auto& key) { key("uuid", Uuid); }
};

struct GetPlayerRawData {
    std::string Uuid;
    PlayerMetaData Data;

    void Keys(auto& key) {
        key("uuid", Uuid);
        key("data", Data);
    }
};

struct LeaderboardPlayerDataRaw {
    std::optional<std::string> Uuid;
    int Score = 0;
    std::string Locale;
    PlayerMetaData Data;

    void Keys(auto& key) {
        key("uuid", Uuid);
        key("score", Score);
        key("locale", Locale);
        key("data", Data);
    }
};

/// The best player first.
using RawRanking = std::vector<LeaderboardPlayerDataRaw>;

struct PlayersLeaderboardData {
    RawRanking Global;
    RawRanking Local;

    void Keys(auto& key) {
        key("global", Global);
        key("local", Local);
    }
};

struct LeaderboardsData {
    std::optional<PlayersLeaderboardData> Players;

    void Keys(auto& key) { key("players", Players); }
};

} // namespace Corvantis::Tessary
