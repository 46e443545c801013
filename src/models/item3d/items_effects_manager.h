// The effects in which items vanish. They are loaded once, so that a level never waits for one.
#pragma once

#include "helmsa/promise.h"

#include <string>

namespace Engine {
struct Blueprint;
}

namespace Corvantis::Tessary {

class IItemsEffectsManager {
public:
    virtual ~IItemsEffectsManager() = default;

    /// Fails when any effect is missing. The others throw until it has succeeded.
    virtual Helmsa::Promise<> LoadEffects() = 0;

    /// A special item's own effect, or else the general one.
    virtual const Engine::Blueprint& GetReleaseEffect(const std::string& itemId) const = 0;
    virtual const Engine::Blueprint& GetReleaseEffect() const = 0;
    virtual const Engine::Blueprint& GetDestroyEffect() const = 0;
};

} // namespace Corvantis::Tessary
