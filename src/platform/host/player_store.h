// The backend's users and their player records, in SQLite.
#pragma once

#include "platform/backend/protocol.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace Engine {
class Database;
}

namespace Corvantis::Tessary {

class PlayerStore {
public:
    /// A ranking lists this many, and then the caller if they stand lower.
    static constexpr int TopPlaces = 200;

    /// A new file starts with the players that `makeRivals` gives. One with no locale belongs to every region.
    PlayerStore(const std::filesystem::path& file, const std::function<RawRanking()>& makeRivals);
    ~PlayerStore();

    /// An anonymous user who has stored nothing by then is dropped, so that sign-ins alone cannot fill the disk.
    static constexpr std::chrono::hours UnstoredUsersKept{24};

    /// The file keeps only the token's hash. The id follows from `idSeed` and the user's number.
    /// Drops the users who have stored nothing for `UnstoredUsersKept` before `now`.
    AuthUser AddUser(const std::string& idSeed, std::string token, std::chrono::sys_seconds now);
    /// The id of the user who holds that token.
    std::optional<std::string> FindUser(std::string_view token) const;
    /// Takes the player record too.
    void DeleteUser(const std::string& userId);

    /// `player` must be whole. Answers the record's uuid, which never changes; or nothing, with nothing stored, when a
    /// store with that nonce was made before, by anyone.
    std::optional<std::string> Store(const std::string& userId, const RawPlayerData& player, const std::string& nonce);
    /// Whether a store with that nonce was taken, by anyone.
    bool IsNonceTaken(const std::string& nonce) const;
    std::optional<LeaderboardPlayerDataRaw> FindPlayer(const std::string& userId) const;
    PlayersLeaderboardData Rank(const std::string& userId) const;

    /// After an error that showed the file to be damaged: sets it aside and goes on with what can be saved of it.
    void Recover(const std::string& reason);

private:
    void SetUp(Engine::Database& database);

    std::filesystem::path _file;
    std::function<RawRanking()> _makeRivals;
    std::unique_ptr<Engine::Database> _database;
};

} // namespace Corvantis::Tessary
