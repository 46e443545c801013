// Decides whether a pulse is played, and how long it is.
#include "core/audio/vibration_service.h"

#include "helmsa/mutable.h"
#include "platform/haptics.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

constexpr HapticPulse DefaultPulse{.Amplitude = 0.7f, .Frequency = 0.5f, .Seconds = 0.002f};
// Half the default length of 0.002 seconds.
constexpr float ShortPulseSeconds = 0.001f;

class VibrationService final : public IVibrationService {
public:
    // Support is asked for once, here; nothing in the class changes the answer later.
    explicit VibrationService(Haptics& haptics) : _haptics(haptics), _initialized(haptics.IsSupported()) {}

    Helmsa::IBindable<bool> Initialized() const override { return _initialized; }
    Helmsa::IBindable<bool> Enabled() const override { return _enabled; }
    void SetEnabled(bool isEnabled) override { _enabled.SetValue(isEnabled); }

    void VibrateEffect(bool isShort) override {
        if (!_initialized.Value() || !_enabled.Value())
            return;
        // A copy, so that shortening this pulse leaves `_pulse` as it is for the next one.
        HapticPulse pulse = _pulse;
        // Only the length is replaced: after `SetVibrationParams(1, 1, 0.05f)` a short pulse keeps
        // amplitude 1 but lasts 0.001 seconds, or the full 0.05 with common vibration on.
        if (isShort && !_isCommonVibration)
            pulse.Seconds = ShortPulseSeconds;
        _haptics.Play(pulse);
    }

    void VibrateButton(bool isShort) override { VibrateEffect(isShort); }

    void IsCommonVibrationEnabled(bool isCommonVibration) override { _isCommonVibration = isCommonVibration; }
    // Holds for effects and buttons alike until the next call or the reset.
    void SetVibrationParams(float amplitude, float frequency, float seconds) override {
        _pulse = {amplitude, frequency, seconds};
    }
    // The common vibration flag is no part of the pulse and keeps its value.
    void ResetVibrationParamsToDefault() override { _pulse = DefaultPulse; }

private:
    Haptics& _haptics;
    Helmsa::Mutable<bool> _initialized;
    Helmsa::Mutable<bool> _enabled;
    HapticPulse _pulse = DefaultPulse;
    bool _isCommonVibration = false;
};

} // namespace

void InstallVibration(Plinthos::Installer& installer) {
    installer.FastBind<VibrationService, IVibrationService>().ForViews<IVibrationService>();
}

} // namespace Corvantis::Tessary
