// The backend's users and their player records, in SQLite.
#pragma once

#include "platform/backend/protocol.h"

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

    /// The token is told only this once: the file keeps its hash. The id follows from `idSeed` and the user's number.
    AuthUser AddUser(const std::string& idSeed);
    /// The id of the user who holds that token.
    std::optional<std::string> FindUser(std::string_view token) const;
    /// Takes the player record too.
    void DeleteUser(const std::string& userId);

    /// `player` must be whole. Answers the record's uuid, which never changes.
    std::string Store(const std::string& userId, const RawPlayerData& player);
    std::optional<LeaderboardPlayerDataRaw> FindPlayer(const std::string& userId) const;
    PlayersLeaderboardData Rank(const std::string& userId) const;

private:
    std::unique_ptr<Engine::Database> _database;
};

} // namespace Corvantis::Tessary
