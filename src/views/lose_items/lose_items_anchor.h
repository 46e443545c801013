// The panel of special items collected in this level, as a place to fly to.
#pragma once

#include "engine/math/vector.h"

#include <string>

namespace Corvantis::Tessary {

/// For a component on the node that is registered as `ContainerType::LoseItems`.
class ILoseItemsAnchor {
public:
    /// The world position of the item's row, or of the panel's pointer while it has none.
    virtual Engine::Vec3 GetItemPosition(const std::string& id) const = 0;

protected:
    ~ILoseItemsAnchor() = default;
};

} // namespace Corvantis::Tessary
