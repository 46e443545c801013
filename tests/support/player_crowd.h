// A backend with as many players as a busy host has, put straight into its file.
#pragma once

#include "engine/storage/database.h"

#include <filesystem>
#include <string>

namespace Corvantis::Tessary {

/// The region that a third of the crowd shares; each of the others is shared by only a few.
inline constexpr const char* CommonRegion = "GB";

/// Adds `players` to a backend's file that its first request has made, beside the backend itself. They score below the
/// rivals' best, and none of them lives in every region.
inline void AddCrowd(const std::filesystem::path& file, int players) {
    Engine::Database database(file);
    database.Transact([&] {
        database.Run("WITH RECURSIVE crowd(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM crowd WHERE n < ?1)"
                     " INSERT INTO players(uuid, user_id, score, locale, nickname, avatar, level)"
                     " SELECT 'crowd' || n, 'crowd' || n, n * 7919 % 3000, IIF(n % 3 = 0, ?2, 'R' || n % 20000),"
                     " 'Crowd' || n, 'Portrait2', n * 7919 % 3000 FROM crowd",
                     std::int64_t(players), std::string(CommonRegion));
    });
}

} // namespace Corvantis::Tessary
