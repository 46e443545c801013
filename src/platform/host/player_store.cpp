// The backend's tables. Of two players with one score, the one who joined first stands higher.
#include "platform/host/player_store.h"

#include "engine/net/secrets.h"
#include "engine/storage/database.h"
#include "platform/backend/protocol.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using Engine::Database;
using Engine::Statement;

constexpr std::size_t IdLength = 32;

std::string IdFrom(const std::string& seed) {
    return Engine::Sha256(seed).substr(0, IdLength);
}

/// A region's ranking is read along it in order, so that a region that few players share costs no walk of all.
constexpr const char* LocalRanking = "CREATE INDEX IF NOT EXISTS local_ranking ON players(locale, score DESC, number)";

const Database::Schema Schema{
    "CREATE TABLE IF NOT EXISTS users(number INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT UNIQUE,"
    " token_hash TEXT UNIQUE)",
    "CREATE TABLE IF NOT EXISTS players(number INTEGER PRIMARY KEY, uuid TEXT, user_id TEXT UNIQUE,"
    " score INTEGER, locale TEXT, nickname TEXT, avatar TEXT, level INTEGER,"
    " platform TEXT, device_id TEXT, push_token TEXT)",
    "CREATE INDEX IF NOT EXISTS ranking ON players(score DESC, number)",
    LocalRanking,
    // A signature holds no time and names no user, so every nonce taken is kept for good, with the user who sent it:
    // a store sent again is refused, whoever sends it and whether or not that user is still here.
    "CREATE TABLE IF NOT EXISTS nonces(nonce TEXT PRIMARY KEY, user_id TEXT)",
    "CREATE INDEX IF NOT EXISTS nonces_of_user ON nonces(user_id)",
    // The users who have not stored anything yet, with the second since the epoch at which they were made.
    "CREATE TABLE IF NOT EXISTS unstored(user_id TEXT PRIMARY KEY, since INTEGER)",
    "CREATE INDEX IF NOT EXISTS unstored_since ON unstored(since)",
};

void AddRivals(Database& database, const RawRanking& rivals) {
    for (const LeaderboardPlayerDataRaw& rival : rivals)
        database.Run("INSERT INTO players(uuid, score, locale, nickname, avatar, level) VALUES(?, ?, ?, ?, ?, ?)",
                     *rival.Uuid, rival.Score, rival.Locale, rival.Data.Nickname, rival.Data.Avatar, rival.Data.Level);
}

/// Where the rows carry their number as well, a player who has not chosen a name yet is given a stand-in.
RawRanking ReadPlayers(Statement rows, bool isRanked = false) {
    RawRanking players;
    while (rows.Step()) {
        std::string nickname = rows.Text(3);
        if (isRanked && nickname.empty())
            nickname = BackendApi::DefaultNickname(rows.Int(6));
        players.push_back({rows.Text(0), rows.Int(1), rows.Text(2), {std::move(nickname), rows.Text(4), rows.Int(5)}});
    }
    return players;
}

} // namespace

PlayerStore::PlayerStore(const std::filesystem::path& file, const std::function<RawRanking()>& makeRivals)
    : _file(file), _makeRivals(makeRivals) {
    const auto setUp = [this](Database& database) { SetUp(database); };
    try {
        _database = Database::Open(file, Schema, setUp);
    } catch (const Engine::DatabaseError& error) {
        if (error.IsDamage())
            throw;
        // A file made before the index of regions, on a disk with no room for it: the regions are ranked all the
        // same, only more slowly, until a start with room makes it.
        Database::Schema withoutIndex = Schema;
        std::erase(withoutIndex, LocalRanking);
        _database = Database::Open(file, withoutIndex, setUp);
    }
}

void PlayerStore::SetUp(Database& database) {
    database.Transact([&] {
        if (!database.Query("SELECT 1 FROM players").Step())
            AddRivals(database, _makeRivals());
    });
}

void PlayerStore::Recover(const std::string& reason) {
    _database =
        Database::Recover(std::move(_database), _file, Schema, reason, [this](Database& database) { SetUp(database); });
}

PlayerStore::~PlayerStore() = default;

AuthUser PlayerStore::AddUser(const std::string& idSeed, std::string token, std::chrono::sys_seconds now) {
    Statement last = _database->Query("SELECT seq FROM sqlite_sequence WHERE name = 'users'");
    std::string number;
    while (last.Step())
        number = last.Text(0);
    const AuthUser user{IdFrom(idSeed + "/" + number), std::move(token)};
    const std::int64_t since = now.time_since_epoch().count();
    const std::int64_t dropBefore = (now - UnstoredUsersKept).time_since_epoch().count();
    _database->Transact([&] {
        _database->Run("DELETE FROM users WHERE id IN (SELECT user_id FROM unstored WHERE since < ?)", dropBefore);
        _database->Run("DELETE FROM unstored WHERE since < ?", dropBefore);
        _database->Run("INSERT INTO users(id, token_hash) VALUES(?, ?)", user.UserId, Engine::Sha256(user.Token));
        _database->Run("INSERT INTO unstored VALUES(?, ?)", user.UserId, since);
    });
    return user;
}

std::optional<std::string> PlayerStore::FindUser(std::string_view token) const {
    Statement user = _database->Query("SELECT id FROM users WHERE token_hash = ?", Engine::Sha256(token));
    return user.Step() ? std::optional(user.Text(0)) : std::nullopt;
}

void PlayerStore::DeleteUser(const std::string& userId) {
    _database->Transact([&] {
        _database->Run("DELETE FROM players WHERE user_id = ?", userId);
        _database->Run("DELETE FROM unstored WHERE user_id = ?", userId);
        _database->Run("DELETE FROM users WHERE id = ?", userId);
    });
}

std::optional<std::string> PlayerStore::Store(const std::string& userId, const RawPlayerData& player,
                                              const std::string& nonce) {
    const std::string uuid = IdFrom("player/" + userId);
    bool isFresh = false;
    _database->Transact([&] {
        isFresh = !IsNonceTaken(nonce);
        if (!isFresh)
            return;
        _database->Run("INSERT INTO nonces VALUES(?, ?)", nonce, userId);
        _database->Run("DELETE FROM unstored WHERE user_id = ?", userId);
        _database->Run("INSERT INTO players VALUES(NULL, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, NULLIF(?10, ''))"
                       " ON CONFLICT(user_id) DO UPDATE SET score = ?3, locale = ?4, nickname = ?5, avatar = ?6,"
                       " level = ?7, platform = ?8, device_id = ?9, push_token = NULLIF(?10, '')",
                       uuid, userId, *player.Lb.Score.Set, *player.Lb.Locale.Set, player.Data->Nickname,
                       player.Data->Avatar, player.Data->Level, player.PushData->Platform, player.PushData->DeviceId,
                       player.PushData->Token.value_or(""));
    });
    return isFresh ? std::optional(uuid) : std::nullopt;
}

bool PlayerStore::IsNonceTaken(const std::string& nonce) const {
    return _database->Query("SELECT 1 FROM nonces WHERE nonce = ?", nonce).Step();
}

std::optional<LeaderboardPlayerDataRaw> PlayerStore::FindPlayer(const std::string& userId) const {
    const RawRanking found = ReadPlayers(
        _database->Query("SELECT uuid, score, locale, nickname, avatar, level FROM players WHERE user_id = ?", userId));
    return found.empty() ? std::nullopt : std::optional(found.front());
}

// A player who has not chosen a name yet is ranked under a stand-in, so that a new player finds their own row.
PlayersLeaderboardData PlayerStore::Rank(const std::string& userId) const {
    const std::string select =
        "SELECT uuid, score, IIF(locale = '', ?1, locale), nickname, avatar, level, number FROM players";
    const RawRanking callers =
        ReadPlayers(_database->Query((select + " WHERE user_id = ?2").c_str(), std::string(), userId), true);
    const std::optional<LeaderboardPlayerDataRaw> caller =
        callers.empty() ? std::nullopt : std::optional(callers.front());
    const std::string best = " ORDER BY score DESC, number LIMIT ?2";
    // The best of every region and the best of the caller's, each read in order along an index, and then merged.
    const std::string local = "SELECT * FROM (" + select + " WHERE locale = ''" + best + ") UNION ALL SELECT * FROM (" +
                              select + " WHERE locale = ?1 AND ?1 <> ''" + best + ")" + best;
    const auto rank = [&](const std::string& ranked) {
        RawRanking ranking =
            ReadPlayers(_database->Query(ranked.c_str(), caller ? caller->Locale : "", TopPlaces), true);
        if (caller && std::ranges::count(ranking, caller->Uuid, &LeaderboardPlayerDataRaw::Uuid) == 0)
            ranking.push_back(*caller);
        return ranking;
    };
    return {.Global = rank(select + best), .Local = rank(local)};
}

} // namespace Corvantis::Tessary
