// The short haptic pulse of taps and effects.
#pragma once

#include "helmsa/bindable.h"

namespace Corvantis::Tessary {

class IVibrationService {
public:
    virtual ~IVibrationService() = default;

    /// False on a device without haptics.
    virtual Helmsa::IBindable<bool> Initialized() const = 0;
    /// Follows the player's switch; the settings set it.
    virtual Helmsa::IBindable<bool> Enabled() const = 0;
    virtual void SetEnabled(bool isEnabled) = 0;

    virtual void VibrateEffect(bool isShort = false) = 0;
    virtual void VibrateButton(bool isShort = false) = 0;

    /// While on, short pulses last as long as the others.
    virtual void IsCommonVibrationEnabled(bool isCommonVibration) = 0;
    virtual void SetVibrationParams(float amplitude, float frequency, float seconds) = 0;
    virtual void ResetVibrationParamsToDefault() = 0;
};

} // namespace Corvantis::Tessary
