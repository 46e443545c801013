/*
 * Unlocks boosts by the current level, puts them on the field as special items and carries out
 * their effect. InitBoostsData comes first, since it fills the table that the queries and the
 * level handler work on. An item from CreateBoost carries a callback into Activate, which acts on
 * the game field and then raises IngameBoostActivated.
 */
#include "models/ingame_boosts/ingame_boosts.h"

#include "core/audio/audio_clip_keys.h"
#include "core/audio/audio_service.h"
#include "helmsa/enum_names.h"
#include "models/game_field/game_field_service.h"
#include "models/items/special_items.h"
#include "models/items/special_items_loader.h"
#include "models/levels/levels.h"
#include "plinthos/installer.h"

#include <fmt/format.h>

#include <map>

namespace Corvantis::Tessary {
namespace {

class IngameBoostsService final : public IIngameBoostsModel, public IIngameBoostsService, public Helmsa::Owner {
public:
    IngameBoostsService(IIngameBoostsConfigModel& config, ISpecialItemsService& specialItemsService,
                        ISpecialItemsLoader& specialItemsLoader, IGameFieldService& gameFieldService,
                        ILevelModel& levelModel, IAudioService& audioService)
        : _config(config), _specialItemsService(specialItemsService), _specialItemsLoader(specialItemsLoader),
          _gameFieldService(gameFieldService), _levelModel(levelModel), _audioService(audioService) {
        _provider.SpecialItemsToLoad = {LightningItemId, ClockItemId};
    }

    void InitBoostsData() override {
        _specialItemsLoader.RegisterSpecialItemsProvider(_provider);
        // Creates an entry for each boost type, and from then on the two queries below stop
        // throwing.
        for (const IngameBoostType type : Helmsa::EnumValues<IngameBoostType>())
            _boosts[type].UnlockLevel = _config->GetConfig(type).UnlockedLevel;
        // Bound after the loop, because the handler compares the level with the unlock levels
        // stored there.
        _levelModel.CurrentLevel().Bind(this, &IngameBoostsService::OnLevelChanged);
    }

    Helmsa::IBindable<bool> BoostUnlocked(IngameBoostType type) const override {
        // The check comes before at(), whose own exception would not say which boost was asked
        // for.
        if (!_boosts.contains(type))
            throw std::logic_error(fmt::format("Boost locked state is not initialized for {}", Helmsa::NameOf(type)));
        return _boosts.at(type).IsUnlocked;
    }

    int BoostUnlockLevel(IngameBoostType type) const override {
        if (!_boosts.contains(type))
            throw std::logic_error(fmt::format("Boost level is not initialized for {}", Helmsa::NameOf(type)));
        return _boosts.at(type).UnlockLevel;
    }

    void CreateBoost(IngameBoostType type, int count) override {
        // The callback keeps a plain pointer to this service, so the service must outlive the
        // items it creates. The type is copied, as the callback runs long after this call.
        const auto activate = [this, type](IItem3dViewModel&) { Activate(type); };
        // A count of zero or less creates nothing.
        for (int i = 0; i < count; ++i)
            _specialItemsService.CreateSpecialItem(IngameBoostItemId(type), false, activate, std::nullopt);
    }

private:
    struct Boost {
        int UnlockLevel = 0;
        Helmsa::Mutable<bool> IsUnlocked;
    };

    void OnLevelChanged(const LevelTuplePtr& level) {
        for (auto& [type, boost] : _boosts)
            boost.IsUnlocked.SetValue(level && level->LevelCorrectNumber >= boost.UnlockLevel);
    }

    void Activate(IngameBoostType type) {
        // The one configured number means time to add for the clock and a number of items for the
        // lightning, where the fraction is cut: 3.9 asks for 3 items.
        const float value = _config->GetConfig(type).Value;
        if (type == IngameBoostType::Clock) {
            _gameFieldService.AddTime(value, true);
        } else {
            _audioService.PlayFX(AudioClipKeys::LightningBoltCollect);
            _gameFieldService.DestroyNonGoalItems(static_cast<int>(value));
        }
        // Raised last, so listeners find the effect already requested from the field.
        IngameBoostActivated(type);
    }

    IIngameBoostsConfigModel& _config;
    ISpecialItemsService& _specialItemsService;
    ISpecialItemsLoader& _specialItemsLoader;
    IGameFieldService& _gameFieldService;
    ILevelModel& _levelModel;
    IAudioService& _audioService;
    SpecialItemsProvider _provider;
    std::map<IngameBoostType, Boost> _boosts;
};

} // namespace

void InstallIngameBoosts(Plinthos::Installer& installer) {
    installer.FastBind<IngameBoostsService, IIngameBoostsModel, IIngameBoostsService>();
}

} // namespace Corvantis::Tessary
