// The vibration motor. A desktop has none to feel, so its pulses are announced instead.
#pragma once

#include "helmsa/event.h"
#include "platform/platform_settings.h"

namespace Corvantis::Tessary {

struct HapticPulse {
    float Amplitude = 0;
    float Frequency = 0;
    float Seconds = 0;

    bool operator==(const HapticPulse&) const = default;
};

class Haptics {
public:
    explicit Haptics(const PlatformSettings& settings) : _isSupported(settings.HasHaptics) {}

    bool IsSupported() const { return _isSupported; }
    void Play(const HapticPulse& pulse) const { Played(pulse); }

    Helmsa::Event<HapticPulse> Played;

private:
    bool _isSupported;
};

} // namespace Corvantis::Tessary
