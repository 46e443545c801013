// The number in the scene that a track writes.
#pragma once

#include "engine/clips/clip.h"
#include "engine/scene/node.h"

#include <functional>

namespace Engine {

struct Channel {
    std::function<float()> Get;
    std::function<void(float)> Set;
    /// On or off: it jumps from key to key and is never blended.
    bool IsSwitch = false;
};

/// Throws when `root` has no such node, or the node no such property.
Channel FindChannel(Node& root, const Track& track);

} // namespace Engine
