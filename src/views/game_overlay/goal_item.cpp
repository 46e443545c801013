// The counter of one goal: its toy and how many are still wanted. A met goal shrinks away.
#include "views/game_overlay/goal_item.h"

#include "core/assets/asset_paths.h"
#include "core/assets/assets_model.h"
#include "core/view_management/view_names.h"
#include "engine/particles/particles.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "helmsa/mutable.h"
#include "models/game_field/game_field_model.h"
#include "models/items/items_model.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

// Follows one goal of the field and reduces its count to what the counter shows: an icon, a text
// and whether it is met.
class GoalItemViewModel final : public Plinthos::ViewModel {
public:
    GoalItemViewModel(std::shared_ptr<GoalItemPayload> payload, IGameFieldModel& field, IItemsModel& items,
                      IAssetsModel& assets)
        : _goal(field.GoalItems().at(payload->PositionIndex)), _items(items), _assets(assets) {}

    Helmsa::IBindable<SpritePtr> Icon() const { return _icon; }
    Helmsa::IBindable<std::string> CountText() const { return _countText; }
    Helmsa::IBindable<bool> Completed() const { return _completed; }

private:
    void Initialize() override { Load(); }

    Helmsa::Promise<> Load() {
        // The count is bound after the icon has arrived, so the number and the completed state are
        // not filled in while the picture is still loading.
        _icon.SetValue(co_await _assets.LoadAsset<Sprite>(AssetPaths::ItemIconPath(_items.GetItem(_goal.Id))));
        _goal.Count.Bind(this, &GoalItemViewModel::OnCountToCollectChanged);
    }

    // A count of 3 gives the text "3"; a count of 0 gives an empty text and marks the goal as met.
    void OnCountToCollectChanged(int count) {
        _completed.SetValue(count == 0);
        _countText.SetValue(count == 0 ? "" : std::to_string(count));
    }

    GoalItem _goal;
    IItemsModel& _items;
    IAssetsModel& _assets;
    Helmsa::Mutable<SpritePtr> _icon;
    Helmsa::Mutable<std::string> _countText;
    Helmsa::Mutable<bool> _completed;
};

class GoalItemView final : public Plinthos::ViewBehaviour<GoalItemViewModel> {
    /// Time for the burst to play before the other counters close the gap.
    static constexpr float HideDelay = 1;

    void OnViewModelSet() override {
        SmartBind(Model().CountText(), [this](const std::string& text) { _count->SetText(text); });
        SmartBind(Model().Icon(), [this](const SpritePtr& icon) { _icon->SetSprite(icon); });
        SmartBind(Model().Completed(), &GoalItemView::OnCompletedChanged);
    }

    // Puts the card back to its full, visible state in both cases, then plays the exit from there
    // if the goal is met.
    void OnCompletedChanged(bool isCompleted) {
        _border->SetSprite(isCompleted ? *_completedBorder : *_incompleteBorder);
        _check->SetActive(isCompleted);

        // An undo can reopen a met goal at any point of its exit.
        _exit.Kill();
        _card->SetLocalScale(1);
        // Killing the exit is not enough when it has already run to its end, since its last step
        // switched this view off.
        SetActive(true);
        if (!isCompleted)
            return;

        // The steps run one after another. With an animation time of 0.3, the card is gone at 0.3
        // seconds, the burst starts then, and the view switches off at 1.3.
        _exit = Sequence(*this)
                    .Append(ScaleTo(*_card, 0, _animationTime).SetEase(_scaleCurve))
                    .AppendCallback([this] { _completedFx->Play(); })
                    .AppendInterval(HideDelay)
                    .AppendCallback([this] { SetActive(false); });
    }

    Ref<Node> _card{this, "card"};
    // Shares its name with the node above, so the image whose sprite changes shrinks along with
    // the card.
    Ref<Image> _border{this, "card"};
    Ref<Image> _icon{this, "icon"};
    Ref<Label> _count{this, "count"};
    Ref<Node> _check{this, "check"};
    Ref<Particles> _completedFx{this, "completedFx"};
    Param<SpritePtr> _completedBorder{this, "completedBorder"};
    Param<SpritePtr> _incompleteBorder{this, "incompleteBorder"};
    Param<float> _animationTime{this, "animationTime"};
    Param<Ease> _scaleCurve{this, "scaleCurve"};

    // Kept so that a change of the goal can stop an exit that is still under way.
    Tween _exit;
};

} // namespace

void InstallGoalItem(Plinthos::Installer& installer) {
    installer.InstallView<GoalItemView>(ViewNames::GoalItem);
}

} // namespace Corvantis::Tessary
