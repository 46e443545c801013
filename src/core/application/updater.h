// The per-frame hook of a service.
#pragma once

namespace Corvantis::Tessary {

/// A service bound under this contract is updated every frame, after the game clock and in the order of installation.
class IUpdater {
public:
    virtual ~IUpdater() = default;

    virtual void Update(float deltaTime) = 0;
};

} // namespace Corvantis::Tessary
