// Keeps the player's switches as one record in the key-value store.
#include "core/settings/settings_service.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/settings_events.h"
#include "core/audio/vibration_service.h"
#include "core/storage/storage_model.h"
#include "engine/json/json.h"
#include "helmsa/logger.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// Three switches live in one JSON record under this key. Initialize reads the record and passes it
// on to vibration and analytics; later each setter goes through Set, which rewrites the whole
// record. Initialize has to come first: before it the getters return the defaults, and a setter
// would store those defaults over the player's other two choices.
constexpr std::string_view StorageKey = "application_settings";

struct SettingsData {
    bool AudioFxEnabled = true;
    bool AudioMusicEnabled = true;
    bool HapticEnabled = true;

    // These names are the stored format: under a changed name, the value a player has already
    // saved would no longer be found.
    void Keys(auto& key) {
        key("_audioFxEnabled", AudioFxEnabled);
        key("_audioMusicEnabled", AudioMusicEnabled);
        key("_hapticEnabled", HapticEnabled);
    }
};

class SettingsService final : public ISettingsService {
public:
    SettingsService(IStorageModel& storage, IVibrationService& vibration, IAnalyticsService& analytics)
        : _storage(storage), _vibration(vibration), _analytics(analytics) {}

    void Initialize() override {
        _data = Load();
        _vibration.SetEnabled(_data.HapticEnabled);
        // Reported as on only if the player wants haptics and the vibration service is initialized
        // at this moment. The stored switch itself is left alone.
        _analytics.SetProperty("haptic", Events::SwitchText(_data.HapticEnabled && HapticConfigurable().Value()));
        _analytics.SetProperty("sound", Events::SwitchText(_data.AudioFxEnabled));
        _analytics.SetProperty("music", Events::SwitchText(_data.AudioMusicEnabled));
    }

    bool IsEnabledAudioFx() const override { return _data.AudioFxEnabled; }
    bool IsEnabledAudioMusic() const override { return _data.AudioMusicEnabled; }
    bool IsEnabledHaptic() const override { return _data.HapticEnabled; }
    Helmsa::IBindable<bool> HapticConfigurable() const override { return _vibration.Initialized(); }

    void SetEnableAudioFX(bool enable) override { Set(_data.AudioFxEnabled, enable, OnChangedAudioFx); }
    void SetEnableAudioMusic(bool enable) override { Set(_data.AudioMusicEnabled, enable, OnChangedAudioMusic); }
    void SetEnableHaptic(bool enable) override { Set(_data.HapticEnabled, enable, OnChangedHaptic); }

private:
    SettingsData Load() const {
        try {
            // On a first launch the key is missing, so LoadString stores the serialized defaults
            // and returns them, and they are parsed like any other record.
            return Engine::ReadJson<SettingsData>(_storage.LoadString(StorageKey, Engine::WriteJson(SettingsData{})));
        } catch (const Engine::JsonError& error) {
            Helmsa::Logger::LogWarning(std::string("The stored settings are unreadable; using the defaults. ") +
                                       error.what());
            // The unreadable text stays in the store until the next setter overwrites it.
            return {};
        }
    }

    void Set(bool& flag, bool enable, const Helmsa::Event<bool>& changed) {
        // The flag is a reference into _data, so it must be assigned before the record is written.
        // Saving comes before the event, so a listener finds the new value both in the getters and
        // in the store.
        flag = enable;
        _storage.SaveString(StorageKey, Engine::WriteJson(_data));
        changed(enable);
        // Runs for all three switches; for sound and music it just repeats the current haptic
        // value. Listeners of OnChangedHaptic run before vibration is switched.
        _vibration.SetEnabled(_data.HapticEnabled);
    }

    IStorageModel& _storage;
    IVibrationService& _vibration;
    IAnalyticsService& _analytics;
    SettingsData _data;
};

} // namespace

void InstallSettings(Plinthos::Installer& installer) {
    installer.FastBind<SettingsService, ISettingsService>();
}

} // namespace Corvantis::Tessary
