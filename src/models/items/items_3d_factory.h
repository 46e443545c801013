// Turns a catalogue entry into an object on the open field.
#pragma once

#include "engine/math/vector.h"
#include "models/items/special_items.h"

namespace Corvantis::Tessary {

class IItems3dFactory {
public:
    virtual ~IItems3dFactory() = default;

    /// Throws unless the item's assets are cached.
    virtual void CreateItem3d(const Item& item, Engine::Vec3 spawnPosition, Engine::Quat spawnRotation,
                              ItemReleaseCallback releaseCallback, bool isSpecial) = 0;
};

} // namespace Corvantis::Tessary
