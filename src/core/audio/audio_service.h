// Sound effects and music, by name and subject to the player's switches.
#pragma once

#include "core/audio/audio_clip_keys.h"
#include "helmsa/promise.h"

#include <string_view>

namespace Corvantis::Tessary {

/// Playing a name that the clip container lacks throws.
class IAudioService {
public:
    virtual ~IAudioService() = default;

    virtual Helmsa::Promise<> Initialize() = 0;

    /// A random effect takes one of the name's several clips and never loops.
    virtual void PlayFX(std::string_view id, bool isLoop = false, bool isRandom = false) = 0;
    /// Stops the loop of that name.
    virtual void StopFX(std::string_view id) = 0;
    virtual void SetFxVolume(float volume) = 0;

    /// Plays from the start, whatever the settings say.
    virtual void PlayMusic(std::string_view id, bool isLoop) = 0;
    /// Does nothing while music is switched off.
    virtual void StartMusic() = 0;
    /// Does nothing while music is switched on.
    virtual void PauseMusic() = 0;

    /// Takes the output back after an advertisement, and starts the music again.
    virtual void Reset() = 0;
};

} // namespace Corvantis::Tessary
