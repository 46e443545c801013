// What every view of the weekly challenge starts from: the challenge, and a picture of the item of the week.
#pragma once

#include "core/assets/asset_paths.h"
#include "core/assets/assets_model.h"
#include "helmsa/mutable.h"
#include "models/weekly_challenge/weekly_challenge_service.h"
#include "plinthos/view_model.h"

namespace Corvantis::Tessary {

namespace ViewNames {
inline constexpr const char* WeeklyInfo = "WeeklyInfo";
inline constexpr const char* WeeklyProgress = "WeeklyProgress";
} // namespace ViewNames

class WeeklyViewModel : public Plinthos::ViewModel {
public:
    WeeklyViewModel(IWeeklyChallengeModel& challenge, IAssetsModel& assets) : _challenge(challenge), _assets(assets) {}

    const IWeeklyChallengeModel& Challenge() const { return _challenge; }
    Helmsa::IBindable<AssetPtr<Engine::Sprite>> RequiredItemSprite() const { return _itemSprite; }

private:
    void Initialize() override { _challenge.RequiredItemId().Bind(this, &WeeklyViewModel::LoadItemSprite); }

    Helmsa::Promise<> LoadItemSprite(std::string id) {
        if (!id.empty())
            _itemSprite.SetValue(co_await _assets.LoadAsset<Engine::Sprite>(AssetPaths::SpecialItemIcon(id)));
    }

    IWeeklyChallengeModel& _challenge;
    IAssetsModel& _assets;
    Helmsa::Mutable<AssetPtr<Engine::Sprite>> _itemSprite;
};

} // namespace Corvantis::Tessary
