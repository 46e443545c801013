// Keeps the profile in the key-value store, the portraits in the asset cache and the list of rivals' names.
#include "models/profile/profile.h"

#include "core/assets/asset_paths.h"
#include "core/assets/assets_model.h"
#include "core/censorship/censorship_service.h"
#include "core/config/profile_config.h"
#include "core/config/remote_config.h"
#include "core/storage/storage_model.h"
#include "engine/assets/asset_store.h"
#include "engine/json/json.h"
#include "helmsa/logger.h"
#include "helmsa/mutable.h"
#include "helmsa/promise_tool.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

constexpr const char* PlayerIdKey = "PlayerProfilePlayerId";
constexpr const char* PlayerNicknameKey = "PlayerNickname";
constexpr const char* PlayerAvatarIdKey = "PlayerAvatarId";
constexpr const char* ProfileHasBeenSetKey = "PlayerProfileHasBeenSet";

// Initialize restores the saved values into the bindables, and only then binds the handlers that
// write later changes back. The setters change a bindable, and those handlers do the saving for
// the nickname and the avatar; the id and the "has been set" flag are saved by their setters
// directly. Portraits go into the asset cache here and are read from there by the avatar service.
class PlayerProfileService final : public IPlayerProfileService, public Helmsa::Owner {
public:
    PlayerProfileService(IPlayerNicknameConfigModel& nicknameConfig, IRemoteConfigModel& remoteConfig,
                         IStorageModel& storage, IAssetsModel& assets, IPlayerAvatarConfigModel& avatarConfig,
                         IPlayerAvatarService& avatars, ICensorshipService& censorship)
        : _nicknameConfig(nicknameConfig), _remoteConfig(remoteConfig), _storage(storage), _assets(assets),
          _avatarConfig(avatarConfig), _avatars(avatars), _censorship(censorship) {}

    Helmsa::Promise<> Initialize() override {
        // The id and the unlock level are set before the first wait, so they are there while the
        // portraits still load.
        SetPlayerRemoteUuid(_storage.LoadString(PlayerIdKey));
        FollowUnlockLevel();
        // A portrait that fails to load is left out without a word: a later lookup of it warns.
        for (const std::string& id : _avatarConfig->Avatars)
            co_await Helmsa::Ended(
                _assets.CacheAsset<Engine::Sprite>(AssetPaths::Avatar(id)).OnFail([](const std::exception_ptr&) {}));

        // The fallback covers a missing entry, and the check two lines below covers an entry that
        // is stored but empty. Both are set after the portraits are cached, so whoever reacts to
        // the avatar id can already look its picture up.
        const std::string avatarId = _storage.LoadString(PlayerAvatarIdKey, DefaultBuiltinAvatar);
        SetNickname(_storage.LoadString(PlayerNicknameKey));
        SetAvatarId(avatarId.empty() ? DefaultBuiltinAvatar : avatarId);

        // The handler reads the flag back from storage, so it relies on SetNickname saving the
        // flag before it changes the nickname.
        _playerNickname.Bind(this,
                             [this](const std::string&) { _profileUpdateUnlocked.SetValue(ProfileHasBeenSet()); });
        SaveChanges(_playerNickname, PlayerNicknameKey);
        SaveChanges(_playerAvatarId, PlayerAvatarIdKey);
    }

    Helmsa::IBindable<int> UnlockLevel() const override { return _unlockLevel; }
    Helmsa::IBindable<std::string> PlayerNickname() const override { return _playerNickname; }
    Helmsa::IBindable<std::string> PlayerAvatarId() const override { return _playerAvatarId; }
    Helmsa::IBindable<std::string> PlayerUuid() const override { return _playerId; }
    // Read from storage on each call. No field holds a copy that would have to be kept in step.
    bool ProfileHasBeenSet() const override { return _storage.LoadBool(ProfileHasBeenSetKey); }
    Helmsa::IBindable<bool> ProfileUpdateUnlocked() const override { return _profileUpdateUnlocked; }

    void SetNickname(const std::string& nickname) override {
        // The flag is saved before the value changes, because the handler bound in Initialize
        // reads it during that change. Restoring an empty nickname at start leaves the flag alone.
        if (!nickname.empty())
            _storage.SaveBool(ProfileHasBeenSetKey, true);
        _playerNickname.SetValue(_censorship.Censor(nickname));
    }

    void SetAvatarId(const std::string& avatarId) override { _playerAvatarId.SetValue(avatarId); }

    // Saves by itself and not through SaveChanges, since Initialize calls it before those handlers
    // are bound.
    void SetPlayerRemoteUuid(const std::string& playerId) override {
        _playerId.SetValue(playerId);
        _storage.SaveString(PlayerIdKey, playerId);
    }

    std::vector<std::string> GetAvatars() const override {
        std::vector<std::string> ids = _avatarConfig->Avatars;
        // The lookup is told not to fall back. With the default portrait in place of a missing
        // one, every id would seem to have a picture. If one of four configured portraits failed
        // to load, three ids remain in their old order, and each call logs a warning for the
        // missing one. The list is a copy, so the configuration keeps all four.
        std::erase_if(ids, [this](const std::string& id) { return !_avatars.GetAvatarSprite(id, false); });
        return ids;
    }

private:
    void FollowUnlockLevel() {
        // The built-in level holds until a remote one arrives. A remote level of 0 counts as not
        // given: with 5 built in, a remote 8 gives 8, while a remote 0 or no remote section leaves
        // 5. A later remote 0 does not bring the built-in level back either.
        _unlockLevel.SetValue(_nicknameConfig->UnlockLevel);
        _remoteConfig.RemoteConfig().Bind(this, [this](const auto& remote) {
            if (remote && remote->PlayerNicknameConfig && remote->PlayerNicknameConfig->UnlockLevel != 0)
                _unlockLevel.SetValue(remote->PlayerNicknameConfig->UnlockLevel);
        });
    }

    // The handler keeps the key as a bare pointer, so it must outlive this service, as the
    // constants above do.
    void SaveChanges(Helmsa::IBindable<std::string> value, const char* key) {
        const auto save = [this, key](const std::string& text) {
            // An empty text changes only the live value. What was stored before stays, and the
            // next start restores it.
            if (!text.empty())
                _storage.SaveString(key, text);
        };
        value.Bind(this, save, false);
    }

    IPlayerNicknameConfigModel& _nicknameConfig;
    IRemoteConfigModel& _remoteConfig;
    IStorageModel& _storage;
    IAssetsModel& _assets;
    IPlayerAvatarConfigModel& _avatarConfig;
    IPlayerAvatarService& _avatars;
    ICensorshipService& _censorship;
    Helmsa::Mutable<int> _unlockLevel;
    Helmsa::Mutable<std::string> _playerNickname;
    Helmsa::Mutable<std::string> _playerAvatarId;
    Helmsa::Mutable<std::string> _playerId;
    Helmsa::Mutable<bool> _profileUpdateUnlocked;
};

// Loads nothing itself. It finds a portrait only under the path that Initialize of the profile
// service used for caching, so both must build that path with AssetPaths::Avatar.
class PlayerAvatarService final : public IPlayerAvatarService {
public:
    explicit PlayerAvatarService(IAssetsModel& assets) : _assets(assets) {}

    // The result can be null even with the fallback, when the default portrait is not cached
    // either. That case logs a warning for the id and then an error for the default.
    Engine::SpritePtr GetAvatarSprite(const std::string& id, bool fallbackToDefault) const override {
        if (Engine::SpritePtr sprite = Cached(id))
            return sprite;
        const std::string warning = "Can't find avatar with id '" + id + "'";
        Helmsa::Logger::LogWarning(fallbackToDefault ? warning + ". Using default one." : warning);
        return fallbackToDefault ? DefaultAvatar() : nullptr;
    }

private:
    Engine::SpritePtr Cached(const std::string& id) const {
        return _assets.TryGetCachedAsset<Engine::Sprite>(AssetPaths::Avatar(id));
    }

    Engine::SpritePtr DefaultAvatar() const {
        Engine::SpritePtr sprite = Cached(DefaultBuiltinAvatar);
        if (!sprite)
            Helmsa::Logger::LogError("Can't find default avatar.");
        return sprite;
    }

    IAssetsModel& _assets;
};

struct NamesData {
    std::vector<std::string> Names;

    void Keys(auto& key) { key("Names", Names); }
};

// Names returns a reference to the list held here, so a caller that keeps it sees the contents
// change when Init runs again.
class NickNamesService final : public INickNamesService {
public:
    explicit NickNamesService(Engine::AssetStore& assets) : _assets(assets) {}

    void Init() override { _data = Engine::ReadJson<NamesData>(_assets.LoadText("Names/Names")); }
    const std::vector<std::string>& Names() const override { return _data.Names; }

private:
    Engine::AssetStore& _assets;
    NamesData _data;
};

} // namespace

// The profile service takes the avatar service in its constructor, so the first two bindings
// belong together.
void InstallPlayerProfile(Plinthos::Installer& installer) {
    installer.FastBind<PlayerProfileService, IPlayerProfileService>();
    installer.FastBind<PlayerAvatarService, IPlayerAvatarService>();
    installer.FastBind<NickNamesService, INickNamesService>();
}

} // namespace Corvantis::Tessary
