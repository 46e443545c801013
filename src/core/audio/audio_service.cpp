// Finds a sound's clip by name and hands it to the mixer.
#include "core/audio/audio_service.h"

#include "core/assets/assets_model.h"
#include "core/settings/settings_service.h"
#include "core/time/time_debugger.h"
#include "engine/audio/audio_mixer.h"
#include "engine/json/json.h"
#include "engine/scene/random.h"
#include "plinthos/installer.h"

#include <algorithm>
#include <stdexcept>

namespace Corvantis::Tessary {
namespace {

constexpr const char* ClipsContainerPath = "Audio/MainAudioClipsContainer";
// Looked up in the same container as the effects, where its entry needs a single `clip`.
constexpr std::string_view MusicClipId = "Music";

// An entry may fill `Clip`, `Clips` or both. Which one it needs depends on how the sound is
// played, and a gap shows up only when that way of playing is asked for.
struct ClipElement {
    std::string Id;
    std::string Clip;
    std::vector<std::string> Clips;

    void Keys(auto& key) {
        key("id", Id);
        key("clip", Clip);
        key("clips", Clips);
    }
};

struct AudioClipsContainer {
    std::vector<ClipElement> Content;

    const std::string& GetSingle(std::string_view id) const {
        const ClipElement& element = Find(id);
        if (element.Clip.empty())
            throw std::runtime_error("Clip with id " + element.Id + " does not support single clip mode.");
        return element.Clip;
    }

    const std::string& GetRandom(std::string_view id, Engine::Random& random) const {
        const ClipElement& element = Find(id);
        if (element.Clips.empty())
            throw std::runtime_error("Clip with id " + element.Id + " does not support random clip mode.");
        return random.Pick(element.Clips);
    }

    // The match is exact and the first entry with the id wins, so a duplicate further down is not
    // reached.
    const ClipElement& Find(std::string_view id) const {
        const auto element = std::ranges::find(Content, id, &ClipElement::Id);
        if (element == Content.end())
            throw std::runtime_error("Audio clip with id: " + std::string(id) + " not contains in audio container");
        return *element;
    }

    void Keys(auto& key) { key("content", Content); }
};

class AudioService final : public IAudioService, public Helmsa::Owner {
public:
    AudioService(IAssetsModel& assets, ISettingsService& settings, ITimeDebugger& timeDebugger,
                 Engine::AudioMixer& mixer, Engine::Random& random)
        : _assets(assets), _settings(settings), _timeDebugger(timeDebugger), _mixer(mixer), _random(random) {
        // `StartMusic` and `PauseMusic` read the setting again themselves, so what happens depends
        // on the value that the settings hold at that moment as well as on `isOn`.
        _settings.OnChangedAudioMusic.Add(this, [this](bool isOn) { isOn ? StartMusic() : PauseMusic(); });
    }

    // Until this has finished `_clips` is empty, so every lookup throws, including the one that
    // `StartMusic` makes while music is switched on.
    Helmsa::Promise<> Initialize() override {
        const auto block = _timeDebugger.StartMeasure("Loading audio");
        const AssetPtr<std::string> text = co_await _assets.LoadAsset<std::string>(ClipsContainerPath);
        _clips = Engine::ReadJson<AudioClipsContainer>(*text);
    }

    void PlayFX(std::string_view id, bool isLoop, bool isRandom) override {
        // Checked before the lookup, so with effects switched off even an unknown name passes
        // without an exception.
        if (!_settings.IsEnabledAudioFx())
            return;
        // Random is tested first: with both flags set the effect plays once and `isLoop` has no
        // effect.
        if (isRandom)
            _mixer.PlayOnce(_clips.GetRandom(id, _random));
        else if (isLoop)
            _mixer.PlayLoop(_clips.GetSingle(id));
        else
            _mixer.PlayOnce(_clips.GetSingle(id));
    }

    // The effects switch is not consulted, so a loop begun before the player turned effects off
    // can still be stopped. The mixer gets the same clip name that `PlayLoop` got, not the id.
    void StopFX(std::string_view id) override { _mixer.StopLoop(_clips.GetSingle(id)); }
    void SetFxVolume(float volume) override { _mixer.SetEffectsVolume(volume); }
    void PlayMusic(std::string_view id, bool isLoop) override { _mixer.PlayMusic(_clips.GetSingle(id), isLoop); }

    void StartMusic() override {
        if (_settings.IsEnabledAudioMusic())
            PlayMusic(MusicClipId, true);
    }

    void PauseMusic() override {
        if (!_settings.IsEnabledAudioMusic())
            _mixer.PauseMusic();
    }

    void Reset() override {
        // The restart comes before the music, so that the music starts on the restarted mixer.
        // With music switched off, `StartMusic` then leaves it silent.
        _mixer.Restart();
        StartMusic();
    }

private:
    IAssetsModel& _assets;
    ISettingsService& _settings;
    ITimeDebugger& _timeDebugger;
    Engine::AudioMixer& _mixer;
    Engine::Random& _random;
    AudioClipsContainer _clips;
};

} // namespace

void InstallAudio(Plinthos::Installer& installer) {
    installer.FastBind<AudioService, IAudioService>().ForViews<IAudioService>().Eager();
}

} // namespace Corvantis::Tessary
