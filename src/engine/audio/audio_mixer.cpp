// The mixer's bookkeeping, and the SDL2_mixer device under it.
#include "engine/audio/audio_mixer.h"

#include "engine/assets/asset_store.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr int SampleRate = 44100;
constexpr int Speakers = 2;
constexpr int BufferFrames = 512;
constexpr int Voices = 32;
constexpr int LoopFadeMilliseconds = 60;
constexpr int AnyVoice = -1;
constexpr int EveryVoice = -1;
constexpr int Forever = -1;

// Maps 0..1 to SDL_mixer's 0..128: 0.5 becomes 64.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

// Owns the audio subsystem, the open mixer and every sound loaded through it. One exists only
// after opening has succeeded, so a null _device is all that the mixer has to check.
class AudioMixer::Device {
public:
    /// Empty when the machine has nothing to play on.
    static std::unique_ptr<Device> Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return nullptr;
        if (Mix_OpenAudio(SampleRate, MIX_DEFAULT_FORMAT, Speakers, BufferFrames) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Mix_AllocateChannels(Voices);
        return std::make_unique<Device>();
    }

    ~Device() {
        // The order matters: voices stop before the chunks they read are freed, and chunks and
        // music are freed while SDL_mixer is still open.
        Mix_HaltChannel(EveryVoice);
        _music.reset();
        _chunks.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void PlayEffect(const fs::path& file, bool isLoop) {
        // A loaded chunk is kept for later plays. A failed load leaves an empty entry, so the next
        // play tries the file again.
        Chunk& chunk = _chunks[file];
        if (!chunk)
            chunk.reset(Mix_LoadWAV(file.c_str()));
        if (!chunk)
            return;

        // With every voice busy the effect is dropped; nobody would hear it among so many.
        const int voice = Mix_PlayChannel(AnyVoice, chunk.get(), isLoop ? Forever : 0);
        // A looping voice does not end by itself, so the remembered number stays this loop's own
        // until it is stopped.
        if (isLoop && voice >= 0)
            _loopVoices[file] = voice;
    }

    // The entry is taken out at once, while the voice stays busy until its fade ends. A loop that
    // starts over therefore gets another voice, and the two overlap for up to 60 ms.
    void StopLoop(const fs::path& file) {
        if (const auto loop = _loopVoices.extract(file))
            Mix_FadeOutChannel(loop.mapped(), LoopFadeMilliseconds);
    }

    void PlayMusic(const fs::path& file, bool isLoop) {
        // The new file is loaded before the old music is freed. If loading fails, the old music is
        // gone all the same and nothing plays.
        _music.reset(Mix_LoadMUS(file.c_str()));
        // Music counts plays where Mix_PlayChannel counts repeats, so once is 1 here and 0 there.
        if (_music)
            Mix_PlayMusic(_music.get(), isLoop ? Forever : 1);
    }

private:
    struct Free {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    using Chunk = std::unique_ptr<Mix_Chunk, Free>;

    std::map<fs::path, Chunk> _chunks;
    std::map<fs::path, int> _loopVoices;
    std::unique_ptr<Mix_Music, Free> _music;
};

AudioMixer::AudioMixer(const AssetStore& assets, AudioOutput output) : _assets(assets), _output(output) {
    OpenDevice();
}

AudioMixer::~AudioMixer() = default;

void AudioMixer::PlayOnce(const std::string& key) {
    // The path is looked up even without a device, so an unknown key throws in a silent mixer too,
    // before anything is played or reported.
    const fs::path file = _assets.PathOf(AssetKind::Sound, key);
    if (_device)
        _device->PlayEffect(file, false);
    ReportEffect(key);
}

void AudioMixer::PlayLoop(const std::string& key) {
    const fs::path file = _assets.PathOf(AssetKind::Sound, key);
    StopLoop(key);
    // Loops are noted by key, apart from the device's voices, so IsLooping answers the same
    // without a device.
    _loops.insert(key);
    if (_device)
        _device->PlayEffect(file, true);
    ReportEffect(key);
}

void AudioMixer::StopLoop(const std::string& key) {
    if (_loops.erase(key) > 0 && _device)
        _device->StopLoop(_assets.PathOf(AssetKind::Sound, key));
}

void AudioMixer::PlayMusic(const std::string& key, bool isLoop) {
    const fs::path file = _assets.PathOf(AssetKind::Sound, key);
    _isMusicPlaying = true;
    if (_device)
        _device->PlayMusic(file, isLoop);
}

void AudioMixer::PauseMusic() {
    _isMusicPlaying = false;
    if (_device)
        Mix_PauseMusic();
}

void AudioMixer::SetEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_device)
        Mix_MasterVolume(MixerVolume(_effectsVolume));
}

void AudioMixer::SetMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_device)
        Mix_VolumeMusic(MixerVolume(_musicVolume));
}

void AudioMixer::Restart() {
    _loops.clear();
    _isMusicPlaying = false;
    // The old device must be gone before OpenDevice. A plain assignment there would open the new
    // one first and run the old one's destructor, which closes the audio, after it.
    _device.reset();
    OpenDevice();
}

void AudioMixer::SetEffectListener(std::function<void(const std::string&)> listener) {
    _effectListener = std::move(listener);
}

void AudioMixer::OpenDevice() {
    if (_output == AudioOutput::Speakers)
        _device = Device::Open();
    // A fresh device knows nothing of the volumes set earlier, so both are applied again after
    // each opening.
    SetEffectsVolume(_effectsVolume);
    SetMusicVolume(_musicVolume);
}

void AudioMixer::ReportEffect(const std::string& key) const {
    if (_effectListener)
        _effectListener(fs::path(key).stem());
}

} // namespace Engine
