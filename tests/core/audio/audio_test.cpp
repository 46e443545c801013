// Sound and vibration under the player's switches.
#include "core/audio/audio_service.h"
#include "core/audio/vibration_service.h"
#include "core/settings/settings_service.h"
#include "engine/storage/data_folder.h"
#include "platform/haptics.h"
#include "support/game_test.h"

#include <stdexcept>

namespace Corvantis::Tessary {
namespace {

using AudioTest = GameTest;

// Checks that sound effects and vibration follow the player's settings, and that vibration also
// needs a device with a motor. Sounds are observed through the names the driver collects and the
// mixer's looping state, pulses through the Played event of the haptics. Both tests change a
// setting halfway and compare the full list at the end, so anything played while switched off
// would show up as an extra entry.
TEST_F(AudioTest, EffectsObeyTheirSwitch) {
    Boot();
    auto& audio = Get<IAudioService>();
    GetDriver().TakeSounds();
    audio.PlayFX(AudioClipKeys::LightningBoltDestroy, true, true);
    audio.PlayFX(AudioClipKeys::ChimesLoop, true);
    EXPECT_TRUE(Get<Engine::AudioMixer>().IsLooping("Audio/ChimesLoop"));
    EXPECT_THROW(audio.PlayFX("NoSuchSound"), std::runtime_error);

    Get<ISettingsService>().SetEnableAudioFX(false);
    // The same unknown name threw while effects were on; with the switch off nothing is thrown.
    audio.PlayFX("NoSuchSound");
    // Stopping has to work while effects are off, or a loop could not be ended.
    audio.StopFX(AudioClipKeys::ChimesLoop);
    EXPECT_FALSE(Get<Engine::AudioMixer>().IsLooping("Audio/ChimesLoop"));
    EXPECT_EQ(GetDriver().TakeSounds(), (std::vector<std::string>{"LightningBoltDestroy", "ChimesLoop"}));
}

TEST_F(AudioTest, PulsesNeedAMotorAndTheSwitch) {
    std::vector<float> pulses;
    // Subscribes before it vibrates and is run again after the restart, so a pulse in the second
    // session would be recorded too.
    const auto start = [&] {
        Get<Haptics>().Played.Add({}, [&](HapticPulse pulse) { pulses.push_back(pulse.Seconds); });
        Get<ISettingsService>().Initialize();
        Get<IVibrationService>().VibrateButton(true);
    };
    // Unreadable settings must fall back to values that still allow vibration.
    Do(R"(set application_settings "{oops")");
    ExpectLog("stored settings are unreadable");
    start();
    auto& vibration = Get<IVibrationService>();
    vibration.IsCommonVibrationEnabled(true);
    vibration.VibrateEffect(true);
    Get<ISettingsService>().SetEnableHaptic(false);
    vibration.VibrateEffect();

    // Switched on again so that only the missing motor can silence the button after the restart.
    Get<ISettingsService>().SetEnableHaptic(true);
    Get<Engine::DataFolder>().Write("platform.json", R"({"hasHaptics":false})");
    Restart();
    start();
    EXPECT_EQ(pulses, (std::vector{0.001f, 0.002f}));
}

} // namespace

} // namespace Corvantis::Tessary
