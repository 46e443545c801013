/*
 * Runs the same calls on a mixer with SDL's dummy audio driver and with one that does not exist,
 * expecting the same answers from both. The state that callers can ask for must therefore not
 * depend on an open device.
 */
#include "engine/audio/audio_mixer.h"
#include "support/bake_test.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

using AudioMixerTest = Bake::BakeTest;

TEST_F(AudioMixerTest, BehavesAlikeWithADeviceAndWithout) {
    Write("sounds/a.xml", R"(<sounds><sound name="Pop"><tone hz="400" length=".1"/></sound>
                                     <sound name="Pop"><tone hz="500" length=".1"/></sound></sounds>)");
    const AssetStore assets = Baked();

    for (const char* driver : {"dummy", "no such driver"}) {
        // The variable must be set before the mixer is built to affect it.
        setenv("SDL_AUDIODRIVER", driver, 1);
        std::vector<std::string> started;
        AudioMixer mixer(assets, AudioOutput::Speakers);
        mixer.SetEffectListener([&](const std::string& name) { started.push_back(name); });

        mixer.PlayOnce("Audio/Pop.2");
        mixer.PlayLoop("Audio/Pop");
        mixer.PlayMusic("Audio/Pop", true);
        mixer.SetEffectsVolume(0.5f);
        EXPECT_THROW(mixer.PlayOnce("Audio/Bang"), MissingAsset);
        // Three successful starts give two reports, named without folder or variant number, and
        // the missing sound gives none.
        EXPECT_THAT(started, testing::ElementsAre("Pop", "Pop"));
        EXPECT_TRUE(mixer.IsLooping("Audio/Pop"));

        mixer.Restart();
        EXPECT_FALSE(mixer.IsLooping("Audio/Pop") || mixer.IsMusicPlaying());
        // Restart ends the loop and the music but keeps the volume.
        EXPECT_EQ(mixer.EffectsVolume(), 0.5f);
        mixer.PlayOnce("Audio/Pop");
    }
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
} // namespace Engine
