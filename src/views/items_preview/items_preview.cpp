// Before play starts, a panel slides in with the events' items that this level holds, and leaves by itself.
#include "core/assets/asset_paths.h"
#include "core/assets/assets_model.h"
#include "core/audio/audio_clip_keys.h"
#include "core/audio/audio_service.h"
#include "core/ui/decor/racoon_animation.h"
#include "core/view_management/view_names.h"
#include "engine/tween/tweens.h"
#include "models/game/level_views.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/lose_items/item_display_component.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

constexpr float YPosition = -197;
// Holds back the panel and its sound; the backdrop begins to fade in at 0.
constexpr float DelayShowBlackScreen = 0.7f;
// Added to the panel's sliding time and counted from the start of the sequence, not from the
// panel's arrival.
constexpr float DelayHideBlackScreen = 2.6f;
constexpr float TimeOnShow = 1.7f;
constexpr float BackdropAlpha = 0.8f;
constexpr float BackdropFadeTime = 0.3f;

struct PreviewItemData {
    std::string Id;
    int Count;
    SpritePtr Icon;
};

// The entries are worked out in the constructor, so the payload is not kept and the list stays the
// same for as long as the panel is open.
class ItemsPreviewViewModel final : public Plinthos::ViewModel {
public:
    ItemsPreviewViewModel(IAudioService& audio, std::shared_ptr<ItemsPreviewPayload> payload, IAssetsModel& assets)
        : _audio(audio) {
        for (const ItemCount& item : MergeColoredHammers(payload->ItemsToPreview))
            _items.push_back(
                {item.Id, item.Count, assets.GetCachedAsset<Sprite>(AssetPaths::SpecialItemIcon(item.Id))});
    }

    /// Hammers of all colours are one entry.
    const std::vector<PreviewItemData>& ItemsData() const { return _items; }
    IAudioService& AudioService() const { return _audio; }

private:
    IAudioService& _audio;
    std::vector<PreviewItemData> _items;
};

class ItemsPreviewView final : public Plinthos::ViewBehaviour<ItemsPreviewViewModel> {
    void OnViewModelSet() override {
        // With no items the panel is empty but still slides in and out, and the view closes as
        // usual.
        for (const PreviewItemData& item : Model().ItemsData())
            _itemPrefab.Instantiate<ItemDisplayComponent>(_items).SetData(item.Id, item.Icon, item.Count);
        InitAnimation();
    }

    void InitAnimation() {
        // Appended steps run one after another, while the two inserted fades have start times of
        // their own. With an `animationTime` of 0.5 the panel slides in from 0.7 to 1.2, waits
        // until 2.9 and is gone at 3.4; the backdrop fades out from 3.1 to 3.4. The way back ends
        // where the panel stood at first, since that position is read here, before it has moved.
        // Closing waits for whichever step ends last.
        Sequence(*this)
            .AppendInterval(DelayShowBlackScreen)
            .AppendCallback([this] { Model().AudioService().PlayFX(AudioClipKeys::TaskAppear); })
            .Append(AnchorYTo(*_panel, YPosition, _animationTime).SetEase(Ease::OutBack))
            .AppendCallback([this] { _mascot->SetAnimation(*_animationName, false); })
            .AppendInterval(TimeOnShow)
            .AppendCallback([this] { Model().AudioService().PlayFX(AudioClipKeys::TaskDisappear); })
            .Append(AnchorYTo(*_panel, _panel->AnchoredPosition().y, _animationTime))
            .Insert(0, FadeTo(*_backdrop, BackdropAlpha, BackdropFadeTime).From(0))
            .Insert(_animationTime + DelayHideBlackScreen, FadeTo(*_backdrop, 0, BackdropFadeTime))
            .OnComplete([this] { Model().Close(); });
    }

    Ref<Image> _backdrop{this, "backdrop"};
    Ref<Node> _panel{this, "panel"};
    Ref<Node> _items{this, "items"};
    Prefab _itemPrefab{this, "item"};
    Ref<RacoonAnimationComponent> _mascot{this, "mascot"};
    // The length of each slide. It also moves the start of the backdrop's last fade.
    Param<float> _animationTime{this, "animationTime"};
    Param<std::string> _animationName{this, "animationName"};
};

} // namespace

// The way in for other code, since the classes above are local to this file.
void InstallItemsPreview(Plinthos::Installer& installer) {
    installer.InstallView<ItemsPreviewView>(ViewNames::ItemsPreviewView);
}

} // namespace Corvantis::Tessary
