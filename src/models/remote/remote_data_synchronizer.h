// Keeps the player's record on the backend in step with the game.
#pragma once

namespace Corvantis::Tessary {

class IRemoteDataSynchronizer {
public:
    virtual ~IRemoteDataSynchronizer() = default;

    /// Needs the profile initialised. From then on every change, and every return of the connection, is stored.
    virtual void Initialize() = 0;
};

} // namespace Corvantis::Tessary
