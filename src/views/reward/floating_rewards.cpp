// Places floating rewards, and plays each one's bounce and rise.
#include "views/reward/floating_rewards.h"

#include "core/camera/camera_service.h"
#include "core/ui/fitting/rectangles.h"
#include "core/view_management/view_names.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "helmsa/logger.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"
#include "views/reward/reward_view.h"

#include <fmt/format.h>

namespace Corvantis::Tessary {
namespace {

// Turns a request for a reward into a view that plays one tween and closes itself. Both public
// entry points reduce their start to a viewport point, in shares of the screen, and meet in Show.
// Show fills a shared payload, which the view model holds and the item view reads when it is set
// up. The end of the tween travels back through the view model, which runs the caller's callback
// and then closes the view.
constexpr Engine::Vec2 ScreenCentre{0.5f};

struct FloatingRewardPayload : Plinthos::IPayload {
    FloatingReward Item;
    Engine::Vec2 ViewportPosition{0};
    /// Whose rectangle the item copies; without one the template's stays.
    Engine::Handle<Engine::Node> Reference;
};

class FloatingRewardsService final : public IFloatingRewardsService {
public:
    FloatingRewardsService(Plinthos::IViewManager& views, ICameraTransformPoints& camera, Engine::World& world)
        : _views(views), _camera(camera), _world(world) {}

    void ShowReward(FloatingReward reward, std::optional<Engine::Vec3> worldPosition) override {
        Show(std::move(reward), worldPosition ? _camera.ConvertWorldToViewportPoint(*worldPosition) : ScreenCentre, {});
    }

    void ShowReward(FloatingReward reward, Engine::Node& reference, Engine::Vec2 viewportOffset) override {
        const Engine::Vec2 pivot = Engine::ScreenPosition(reference);
        // The division turns screen units into shares, so the offset has to be added after it. A
        // pivot at (540, 480) on a screen of 1080 by 1920 gives (0.5, 0.25), and an offset of (0,
        // 0.1) makes that (0.5, 0.35).
        Show(std::move(reward), pivot / _world.ScreenSize() + viewportOffset, reference);
    }

private:
    void Show(FloatingReward reward, Engine::Vec2 viewportPosition, Engine::Handle<Engine::Node> reference) {
        const Plinthos::ViewLayer& layer = _views.GetLayer(reward.LayerId);
        // With no view on the layer there is no parent to create under. The reward is then dropped
        // after the log entry and its OnComplete does not run.
        const auto parent = layer.CurrentView().Value();
        if (!parent) {
            Helmsa::Logger::LogError("No view found at highest layer = " + reward.LayerId);
            return;
        }

        const auto payload = std::make_shared<FloatingRewardPayload>();
        // The reward is moved from here, so its LayerId has to be read above this line.
        payload->Item = std::move(reward);
        payload->ViewportPosition = viewportPosition;
        payload->Reference = std::move(reference);
        _views.Create(*parent, ViewNames::FloatingRewardItemView, layer.Container(), payload);
    }

    Plinthos::IViewManager& _views;
    ICameraTransformPoints& _camera;
    Engine::World& _world;
};

class FloatingRewardItemViewModel final : public Plinthos::ViewModel {
public:
    explicit FloatingRewardItemViewModel(std::shared_ptr<FloatingRewardPayload> payload)
        : _payload(std::move(payload)) {}

    const FloatingRewardPayload& Payload() const { return *_payload; }

    // The callback runs while the view is still open. It is optional, and calling an empty
    // std::function would throw.
    void OnAnimationComplete() {
        if (_payload->Item.OnComplete)
            _payload->Item.OnComplete();
        Close();
    }

private:
    std::shared_ptr<FloatingRewardPayload> _payload;
};

class FloatingRewardItemView final : public Plinthos::ViewBehaviour<FloatingRewardItemViewModel> {
    void OnViewModelSet() override {
        const FloatingRewardPayload& payload = Model().Payload();
        // The nested reward view may not have its own view model yet. It keeps both values until
        // then, so the order of the two does not matter.
        _reward->SetReward(payload.Item.Reward);
        _reward->SetTextStyleName(payload.Item.TextStyle);

        if (!TrySetupByRefRectTransform(GetNode(), payload.Reference))
            Helmsa::Logger::LogError(fmt::format("Failed to setup rect of floating reward item {}, amount = {}",
                                                 payload.Item.Reward.Id, payload.Item.Reward.Value));
        // Placed after the rectangle setup, so that the position comes from the payload and not
        // from the copied rectangle. A failed setup is only logged, and the item still gets its
        // place and its animation.
        GetNode().SetAnchors(payload.ViewportPosition, payload.ViewportPosition);
        GetNode().SetAnchoredPosition({0, 0});
        // The delay holds back the whole sequence. Animate has already set alpha and scale to
        // zero, so the item stays unseen while it waits.
        Animate().SetDelay(payload.Item.Delay).OnComplete([this] { Model().OnAnimationComplete(); });
    }

    Engine::Tween Animate() {
        using Engine::Ease;
        _group->SetAlpha(0);
        _container->SetLocalScale(0);
        // With the defaults, the fade-in and scale-in end at 0.3 s, the dip at 0.5, the return to
        // full size at 0.7, the pause at 0.9 and the rise at 1.4. The particles are switched on
        // from inside the sequence, so they wait for the delay too.
        const Engine::Tween sequence =
            Sequence(*this)
                .AppendCallback([this] { _particles->SetActive(true); })
                .Append(FadeTo(*_group, 1, _fadeInTime))
                .Join(ScaleTo(*_container, _scaleInValue, _scaleInTime).SetEase(Ease::InQuad))
                .Append(ScaleTo(*_container, _scaleDownValue, _scaleDownTime).SetEase(Ease::InQuad))
                .Append(ScaleTo(*_container, 1, _scaleNormalTime).SetEase(Ease::InQuad))
                .AppendInterval(_moveDelay)
                .Append(AnchorYTo(*_container, _moveDistance, _moveDuration).SetEase(Ease::Linear));
        // Has to come last, since it counts back from the full length: 1.4 - 0.2 starts the
        // fade-out at 1.2 s, during the rise, and both end together.
        return sequence.Insert(sequence.Duration() - _fadeOutDuration, FadeTo(*_group, 0, _fadeOutDuration));
    }

    Engine::Ref<Engine::Node> _container{this, "container"};
    Engine::Ref<Engine::Node> _particles{this, "particles"};
    Engine::Ref<Engine::CanvasGroup> _group{this, "group"};
    Engine::Ref<RewardView> _reward{this, "reward"};
    // Runs alongside the scale-in; the longer of the two decides when the dip begins.
    Engine::Param<float> _fadeInTime{this, "fadeInTime", 0.3f};
    Engine::Param<float> _scaleInTime{this, "scaleInTime", 0.3f};
    Engine::Param<float> _scaleInValue{this, "scaleInValue", 1.3f};
    Engine::Param<float> _scaleDownValue{this, "scaleDownValue", 0.8f};
    Engine::Param<float> _scaleDownTime{this, "scaleDownTime", 0.2f};
    Engine::Param<float> _scaleNormalTime{this, "scaleNormalTime", 0.2f};
    Engine::Param<float> _moveDelay{this, "moveDelay", 0.2f};
    // The anchored y that the container ends at. The container moves inside the item, whose own
    // anchors keep the viewport position.
    Engine::Param<float> _moveDistance{this, "moveDistance", 150};
    Engine::Param<float> _moveDuration{this, "moveDuration", 0.5f};
    Engine::Param<float> _fadeOutDuration{this, "fadeOutDuration", 0.2f};
};

} // namespace

void InstallFloatingRewards(Plinthos::Installer& installer) {
    installer.FastBind<FloatingRewardsService, IFloatingRewardsService>();
    // The name must be the one that Show passes to Create.
    installer.InstallView<FloatingRewardItemView>(ViewNames::FloatingRewardItemView);
}

} // namespace Corvantis::Tessary
