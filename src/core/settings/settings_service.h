// The player's three switches: sound effects, music and haptics.
#pragma once

#include "helmsa/bindable.h"
#include "helmsa/event.h"

namespace Corvantis::Tessary {

/// A setter stores the record and raises its event even when the value is the same.
class ISettingsService {
public:
    virtual ~ISettingsService() = default;

    virtual void Initialize() = 0;

    virtual bool IsEnabledAudioFx() const = 0;
    virtual bool IsEnabledAudioMusic() const = 0;
    virtual bool IsEnabledHaptic() const = 0;
    /// Whether the device has haptics, and the switch is worth showing.
    virtual Helmsa::IBindable<bool> HapticConfigurable() const = 0;

    virtual void SetEnableAudioFX(bool enable) = 0;
    virtual void SetEnableAudioMusic(bool enable) = 0;
    virtual void SetEnableHaptic(bool enable) = 0;

    Helmsa::Event<bool> OnChangedAudioFx;
    Helmsa::Event<bool> OnChangedAudioMusic;
    Helmsa::Event<bool> OnChangedHaptic;
};

} // namespace Corvantis::Tessary
