// Plays sound effects and music.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace Engine {

class AssetStore;

enum class AudioOutput { Speakers, Silent };

/// Plays sounds by asset key and throws `MissingAsset` for an unknown one. When it is silent, or finds no device, it
/// behaves the same and is only not heard. At most one mixer of a process may use the speakers.
class AudioMixer {
public:
    AudioMixer(const AssetStore& assets, AudioOutput output);
    ~AudioMixer();

    /// Effects overlap freely.
    void PlayOnce(const std::string& key);
    /// A sound has one loop at most: playing it again starts that loop over.
    void PlayLoop(const std::string& key);
    void StopLoop(const std::string& key);
    bool IsLooping(const std::string& key) const { return _loops.contains(key); }

    /// Replaces the music and plays it from its start.
    void PlayMusic(const std::string& key, bool isLoop);
    void PauseMusic();
    bool IsMusicPlaying() const { return _isMusicPlaying; }

    /// Volumes are clamped to 0..1.
    void SetEffectsVolume(float volume);
    void SetMusicVolume(float volume);
    float EffectsVolume() const { return _effectsVolume; }
    float MusicVolume() const { return _musicVolume; }

    /// Stops everything and opens the device afresh.
    void Restart();

    /// The listener hears of each effect that starts, by name: "Audio/Merge" and its take "Audio/Merge.2" are "Merge".
    void SetEffectListener(std::function<void(const std::string& name)> listener);

private:
    class Device;

    void OpenDevice();
    void ReportEffect(const std::string& key) const;

    const AssetStore& _assets;
    AudioOutput _output;
    std::unique_ptr<Device> _device;
    std::function<void(const std::string&)> _effectListener;
    std::set<std::string> _loops;
    float _effectsVolume = 1;
    float _musicVolume = 1;
    bool _isMusicPlaying = false;
};

} // namespace Engine
