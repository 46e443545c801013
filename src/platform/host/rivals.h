// The made-up players who fill a new leaderboard, so that the first real one has somebody to overtake.
#pragma once

#include "platform/backend/protocol.h"

namespace Engine {
class AssetStore;
}

namespace Corvantis::Tessary {

/// Always the same, from the game's own names and avatars. Some have no locale: they are everybody's neighbours.
RawRanking MakeRivals(const Engine::AssetStore& assets);

} // namespace Corvantis::Tessary
