// The scene of one arch, between its progress bar and its buttons.
#include "core/ui/decor/flourishes.h"
#include "core/view_management/view_names.h"
#include "engine/scene/templates.h"
#include "engine/tween/tweens.h"
#include "engine/ui/controls/slider.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/portal/arch_piece.h"
#include "views/portal/arch_screen_view_model.h"
#include "views/portal/portal_message.h"
#include "views/portal/repair_fly_out.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

// In seconds after a repair. The bar moves as the piece's glitter reaches it.
constexpr float BarMovesAt = 3.45f;
// The bar is full at 3.45 + 0.7 = 4.15 s, so it rests 0.35 s before the screen unblocks and a
// chest is asked for.
constexpr float UnblockAt = 4.5f;
constexpr float BarMoveTime = 0.7f;
constexpr float BarGlowTime = 1.2f;
/// Between the scene's highest piece and the counters, in screen heights.
constexpr float CountersGap = 0.01f;

// Control runs in a ring: a press asks the model to repair, a change in CompletedLevels starts
// PlayProgress, and its end unblocks the screen and asks the model for a reward. Once that chest
// is closed, OnAllJobFinished brings the completed look.
class PortalLevelScreenView final : public Plinthos::ViewBehaviour<PortalLevelScreenViewModel> {
    void OnViewModelSet() override {
        const PortalArchLevel& arch = Model().Arch();
        _resourceIcon->SetSprite(arch.ResourceId());
        _playText->SetText(Model().LevelTitle());
        _difficultyLook->SetStyle(std::to_string(Model().Difficulty()));
        _bar->SetValue(ShareOfBar(arch.CompletedLevels().Value()));
        // The scene comes before the tutorial targets and the bindings: FirstAffordableButton and
        // SetBlocked both walk `_pieces`, which is filled here.
        BuildScene();
        BuildRewardRow();
        ShowCompletion();
        Model().SetTutorialTargets({_resourceIcon->GetNode(), FirstAffordableButton(), _play->GetNode(), *_column});

        SmartBind(Model().ResourceCount(), [this](int count) { _resourceCount->SetText(std::to_string(count)); });
        SmartBind(arch.CompletedLevels(), &PortalLevelScreenView::PlayProgress, false);
        SmartBind(Model().IsInteractable(), [this](bool isInteractable) { SetBlocked(!isInteractable); });
        SmartBind(_play->Clicked, &PortalLevelScreenViewModel::PlayMatch);
        SmartBind(_back->Clicked, &PortalLevelScreenViewModel::BackToLobby);
        // The completed look waits for the chest to close, not for the last repair, so the bar
        // stays in sight while it fills.
        SmartBind(Model().OnAllJobFinished, [this] {
            ShowCompletion();
            if (Model().Arch().IsFinished())
                _glitterWipe->PlayAnimation();
        });
    }

    void BuildScene() {
        Node& scene = GetWorld().Get<Templates>().Instantiate(Model().Arch().ContentPrefab(), _sceneContainer);
        const std::vector<PortalLevelItemView*> views = scene.GetAllInChildren<PortalLevelItemView>();
        // Fitting must come before AddPiece, which places each button once over its piece's spot.
        // The buttons live in another container and would not follow a scene that moved later.
        FitScene(scene, views);
        for (PortalLevelItem* item : Model().Arch().Items()) {
            const auto view = std::ranges::find_if(views, [&](const auto* each) { return each->Shows(*item); });
            if (view != views.end())
                AddPiece(**view, *item);
            else
                item->MarkSeen(); // or the main screen would send the player here for ever
        }
    }

    /// The pieces lie between the counters and the band over the play button where an arch's story is told: the scene
    /// rises, and shrinks, only as far as it must for that. Its backdrop still fills the screen.
    void FitScene(Node& scene, const std::vector<PortalLevelItemView*>& pieces) {
        if (pieces.empty())
            return;
        // Starts from a real piece, since a union with an empty rectangle could stretch the span
        // to a corner of the screen.
        Rect span = ScreenRect(pieces.front()->GetNode());
        for (const PortalLevelItemView* piece : pieces)
            span = span.Union(ScreenRect(piece->GetNode()));
        const Vec2 screen = GetWorld().ScreenSize();
        const float floor = ScreenRect(_play->GetNode()).Max.y + StoryBand * screen.y;
        const float ceiling = ScreenRect(*_counters).Min.y - CountersGap * screen.y;
        if (span.Min.y >= floor && span.Max.y <= ceiling)
            return;
        // With a floor of 700, a ceiling of 1700 and pieces from 460 to 1710, the scale is 1000 /
        // 1250 = 0.8. A span that is short enough keeps 1 and is only moved.
        const float scale = std::min(1.0f, (ceiling - floor) / span.Height());
        const Vec2 origin = ScreenPosition(scene);
        // Scaling moves the lowest piece towards the origin, so the rise is counted from where it
        // will then be. With the origin at 960 it goes from 460 to 960 - 500 * 0.8 = 560, and the
        // rise is 140: the pieces end at 700 and 1700. The result is negative when the scene has
        // to come down.
        const float rise = floor - (origin.y + (span.Min.y - origin.y) * scale);
        // Both points are converted before the scene is touched, so a failure leaves it unscaled
        // and unmoved.
        const std::optional<Vec2> from = ScreenToLocal(*_sceneContainer, origin);
        const std::optional<Vec2> to = ScreenToLocal(*_sceneContainer, origin + Vec2{0, rise});
        if (!from || !to)
            return;
        scene.SetLocalScale(scale);
        scene.SetLocalPosition(scene.LocalPosition() + Vec3{*to - *from, 0});

        if (scene.ChildCount() == 0)
            return;
        // Every scene draws its backdrop first.
        Node& backdrop = scene.Child(0);
        const Rect drawn = ScreenRect(backdrop);
        // The larger ratio covers both sides, and the 1 keeps the backdrop from ever shrinking.
        // Drawn at 864 x 1536 on a screen of 1080 x 1920, it grows by 1.25.
        const float cover = std::max({1.0f, screen.x / drawn.Size().x, screen.y / drawn.Size().y});
        backdrop.SetLocalScale(backdrop.LocalScale() * cover);
        const Rect covering = ScreenRect(backdrop);
        // The backdrop is now at least as tall as the screen, so at most one of the two terms
        // differs from zero. Lying from 140 to 2060 it goes down by 140; from -200 to 1720 the
        // result is -200 and it goes up.
        const float down = std::max(0.0f, covering.Min.y) + std::min(0.0f, covering.Max.y - screen.y);
        const Vec2 at = ScreenPosition(backdrop);
        // The shift is measured in the scene's own space, where the backdrop's local position
        // lies, so it allows for the scale just set.
        if (const auto here = ScreenToLocal(scene, at), there = ScreenToLocal(scene, at - Vec2{0, down}); here && there)
            backdrop.SetLocalPosition(backdrop.LocalPosition() + Vec3{*there - *here, 0});
    }

    void AddPiece(PortalLevelItemView& piece, PortalLevelItem& item) {
        auto& button = _openButton.Instantiate<PortalLevelOpenButton>(_buttonContainer);
        button.Init(item, _resourceIcon->GetSprite());
        piece.Init(item, button, _barTip);
        _pieces.push_back(&piece);
        // Bound after button.Init, whose handler marks the press; SetBlocked then finds the mark
        // and leaves this button up during its repair. When TryOpen refuses, the model opens the
        // popup itself and nothing flies.
        SmartBind(button.Clicked(), [this, &item, &button] {
            if (Model().TryOpen(item))
                _flyOut->PlayAnimation(item.ResourcePrice(), &button.GetNode(), _resourceIcon->GetSprite());
        });
    }

    /// The last step has no marker: its chest stands at the end of the bar.
    void BuildRewardRow() {
        for (const PortalRewardContainer& step : Model().Arch().PortalRewards()) {
            // On a scale of 10, step 5 stands at 0.5 of the row and step 10 is left out.
            if (step.Queue() < 1 || step.Queue() >= Model().ProgressScale())
                continue;
            auto& marker = _rewardMarker.Instantiate<CanvasGroup>(_rewardContainer);
            const Vec2 place{ShareOfBar(step.Queue()), 0.5f};
            marker.GetNode().SetAnchors(place, place);
            // An opened step's marker only turns transparent; its node stays active.
            SmartBind(step.IsOpened(), [&marker](bool isOpened) { marker.SetAlpha(isOpened ? 0 : 1); });
        }
    }

    // Goes in the order of the arch's items. Null means that no repair can be paid for now, and
    // the model then holds its repair lesson back.
    Node* FirstAffordableButton() const {
        for (const PortalLevelItemView* piece : _pieces)
            if (piece->Item().State().Value() == PortalLevelItemState::CanOpen)
                return &piece->ButtonNode();
        return nullptr;
    }

    // ProgressScale is at least 1, so this never divides by zero. The casts keep the fraction: 3
    // repairs of 12 give 0.25, where whole numbers would give 0.
    float ShareOfBar(int repairs) const {
        return static_cast<float>(repairs) / static_cast<float>(Model().ProgressScale());
    }

    void PlayProgress(int repairs) {
        SetBlocked(true);
        // A further repair replaces the running sequence, and with it the pending unblock and
        // reward request. The new one fills from wherever the bar stands now.
        _sequence.Kill();
        const auto fill = [this](float value) { _bar->SetValue(value); };
        _sequence =
            Sequence(*this)
                .TiedTo(Bound())
                .Insert(BarMovesAt,
                        TweenValue(*this, _bar->Value(), ShareOfBar(repairs), BarMoveTime, fill).SetEase(Ease::Linear))
                .InsertCallback(BarMovesAt, [this] { _barFlash->PlayAnim(BarGlowTime); })
                .InsertCallback(UnblockAt, [this] {
                    // Unblocks before asking for the reward, as there may be none and then nothing
                    // else would free the screen.
                    SetBlocked(false);
                    Model().TryGetReward();
                });
    }

    // Pieces decide for themselves what a block hides: a button just pressed stays until its
    // repair takes it away.
    void SetBlocked(bool isBlocked) {
        _play->SetInteractable(!isBlocked);
        _back->SetInteractable(!isBlocked);
        for (PortalLevelItemView* piece : _pieces)
            piece->SetBlocked(isBlocked);
    }

    void ShowCompletion() {
        const bool isCompleted = Model().Arch().IsFinished();
        _resourcePanel->SetActive(!isCompleted);
        _bar->SetActive(!isCompleted);
        _completed->SetActive(isCompleted);
    }

    Ref<Node> _sceneContainer{this, "scene"};
    Ref<Node> _buttonContainer{this, "buttons"};
    Prefab _openButton{this, "openButton"};
    Ref<Node> _resourcePanel{this, "resources"};
    Ref<Node> _column{this, "column"};
    Ref<Node> _counters{this, "counters"};
    Ref<Image> _resourceIcon{this, "resourceIcon"};
    Ref<Label> _resourceCount{this, "resources"};
    Ref<ProceduralPortalItemController> _flyOut{this, "flyOut"};
    Ref<Slider> _bar{this, "progress"};
    Ref<Node> _barTip{this, "handle"};
    Ref<PortalProgressBarAnimation> _barFlash{this, "flash"};
    Ref<Node> _rewardContainer{this, "markers"};
    Prefab _rewardMarker{this, "marker"};
    Ref<Node> _completed{this, "completed"};
    Ref<PortalLevelGlitterWipeAnim> _glitterWipe{this, "wipe"};
    Ref<Button> _play{this, "play"};
    Ref<Label> _playText{this, "play"};
    Ref<StyleSetter> _difficultyLook{this, "difficultyLook"};
    Ref<Button> _back{this, "back"};

    // Only items that have a view in the scene, in the arch's order. The pointers do not own the
    // views.
    std::vector<PortalLevelItemView*> _pieces;
    Tween _sequence;
};

} // namespace

void InstallPortalLevelScreen(Plinthos::Installer& installer) {
    installer.InstallComponent<PortalLevelOpenButton>();
    installer.InstallComponent<PortalLevelItemView>();
    installer.InstallComponent<ProceduralPortalItemController>();
    installer.InstallComponent<ProceduralOpenPortalItem>();
    installer.InstallView<PortalLevelScreenView>(ViewNames::PortalLevelWindow);
}

} // namespace Corvantis::Tessary
