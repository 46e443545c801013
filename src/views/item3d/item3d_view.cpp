// The view of every field item but the disco ball: its flights, and all the ways in which it leaves the field.
#include "core/audio/audio_clip_keys.h"
#include "engine/particles/particles.h"
#include "engine/scene/world.h"
#include "models/disco_ball/disco_ball_timing.h"
#include "plinthos/installer.h"
#include "views/game_overlay/stash_view.h"
#include "views/item3d/base_item3d_view.h"
#include "views/item3d/effects/follow_the_object.h"
#include "views/item3d/item_animations.h"
#include "views/item3d/special_flight.h"
#include "views/item3d/stash_motion.h"
#include "views/lose_items/lose_items_anchor.h"

namespace Corvantis::Tessary {
namespace {

using ItemAnimations::CollectSpecial;
using ItemAnimations::Released;

/// Where an item that leaves the stash shows its pop: over the stash row, at the height of the heap.
constexpr float PopEffectHeight = 10;
constexpr float PopEffectDepth = -30;
constexpr float LingerAfterEndOfLevel = 0.1f;
/// An item that the disco ball has chosen floats at this height, and keeps clear of the goals at the top.
constexpr float ChosenHeight = 30;
constexpr float ChosenTooFarUp = 10;
constexpr float ChosenFallbackZ = 8;

// The steps that an item waits for on its release token: Announced before anything else, Arrived
// once its travel to the slot is over. An item on a special flight skips Arrived.
enum ReleaseStep { Announced, Arrived };

// Turns the view model's events into movements of the item node. Three members share that work:
// `_stashMotion` moves it to, along and out of the stash, `_specialFlight` takes it past the
// stash, and `_vanishing` holds the shrinking or growing at the end, so that it can be awaited or
// killed.
class Item3dView final : public BaseItem3dView {
public:
    explicit Item3dView(IVibrationService& vibrationService) : BaseItem3dView(vibrationService) {}

private:
    void OnViewModelSet() override {
        BaseItem3dView::OnViewModelSet();
        Item3dViewModel& model = Model();
        // The handlers bound below dereference this optional, so it has to be filled before any of
        // them can run.
        _stashMotion.emplace(*this, ItemObject(), model.ItemPrefab(), FieldScale());
        if (model.IsSpecial())
            _glow = _glowVFX.Instantiate(ItemObject());

        SmartBind(model.Pushed, [this](Engine::Vec3 impulse) { Body().AddImpulse(impulse); });
        SmartBind(model.PlayPoppedVFX, &Item3dView::OnPlayPoppedVFX);
        SmartBind(model.MoveToTimer, &Item3dView::MoveToTimer);
        SmartBind(model.MoveToIcon, &Item3dView::MoveToIcon);
        SmartBind(model.ChangeStash, &Item3dView::ChangeStash);
        SmartBind(model.OnLightning, &Item3dView::ShowLightningEffect);
        SmartBind(model.OnDestroyByLightning, &Item3dView::DestroyByLightning);
        SmartBind(model.OnDestroyInTheEnd, &Item3dView::DestroyInTheEnd);
        SmartBind(model.OnSetItemSelectedByDiscoBall, &Item3dView::OnSetItemSelectedByDiscoBall);
        SmartBind(model.OnItemFlyToDiscoBall, &Item3dView::OnSetBeDiscoBallTarget);
        GetWorld().ScreenChanged.Add(Bound(), [this] { KeepToSlot(); });
    }

    // Hides the item at once but holds the view open for `_closingDelay`, which is 0 unless
    // Release has set it.
    Helmsa::Promise<> Close() override {
        _stashMotion->Stop();
        _vanishing.Kill();
        ItemObject().SetActive(false);
        co_await Delay(_closingDelay);
    }

    void OnPointerItemClick() override { Model().HandleClick(true); }

    // In the stash.

    void MoveToStash(Engine::Handle<StashView> stashView, OnFinished onFinished) override {
        // The view model raises MoveToStash for every pick, even after it has sent the item to the
        // timer or a panel. Such an item is already on its way and its flight holds the finishing
        // callback, so the request is dropped here.
        if (!_specialFlight.IsActive())
            _stashMotion->FlyInto(stashView, std::move(onFinished));
    }

    // The slots stand where the resized screen has them by the next frame.
    Helmsa::Promise<> KeepToSlot() {
        co_await NextFrame();
        _stashMotion->KeepToSlot();
    }

    void ChangeStash(const StashRoute& route) {
        // An empty route stands for leaving the stash. A swap of slots never sends one.
        if (route.empty())
            _stashMotion->ReturnToField();
        else
            _stashMotion->Follow(route);
    }

    void OnPlayPoppedVFX() {
        SpawnEffect(_poppedVFX.GetBlueprint(), {ItemObject().WorldPosition().x, PopEffectHeight, PopEffectDepth});
    }

    // Past the stash.

    void MoveToTimer(Engine::Handle<Engine::Node> timer, OnFinished onFinished) {
        FlyTo(timer->WorldPosition(), Swing::Left, std::move(onFinished));
    }

    void MoveToIcon(const ILoseItemsAnchor& panel, OnFinished onFinished) {
        FlyTo(panel.GetItemPosition(Model().ItemId()), Swing::Right, std::move(onFinished));
    }

    // Flies the item past the stash: the glow goes out, the trail starts after EnableVfxDelay, and
    // at the end the trail is let go, the item bursts and the caller is told. `onFinished` may be
    // empty.
    void FlyTo(Engine::Vec3 target, Swing swing, OnFinished onFinished) {
        if (_glow)
            _glow->SetActive(false);
        _specialFlight = FlySpecialItem(*this, ItemObject(), target, swing)
                             .InsertCallback(CollectSpecial.EnableVfxDelay, [this] { StartTrail(); })
                             .OnComplete([this, onFinished = std::move(onFinished)] {
                                 LeaveTrailBehind();
                                 Burst(Model().ReleaseEffectPrefab());
                                 if (onFinished)
                                     onFinished();
                             });
    }

    void StartTrail() { _trail = _trailVFX.Instantiate(ItemObject()); }

    void LeaveTrailBehind() {
        // Detached with its world placement kept, the trail stays behind when the item goes, and
        // is destroyed RemoveVfxDelay later. It needs the trail that StartTrail made earlier in
        // the same flight.
        _trail->SetParent(GetWorld().Root(), Engine::Keep::World);
        _trail->Destroy(CollectSpecial.RemoveVfxDelay);
    }

    // Released.

    void OnReleased(const ItemRelease& release) override { Release(release); }

    // Takes the release by value, because the coroutine suspends and a reference to the event's
    // argument could be gone when it resumes.
    Helmsa::Promise<> Release(ItemRelease release) {
        co_await release.Token.AwaitStartStep(Announced);
        // An item bound for the timer or a panel has no slot to land in: it waits for that flight
        // to end and skips the closing animation below.
        if (_specialFlight.IsActive()) {
            co_await _specialFlight;
        } else {
            // Travel is looked up again after each wait, so that a travel which has replaced the
            // awaited one is waited for too.
            while (_stashMotion->Travel().IsActive())
                co_await _stashMotion->Travel();
            co_await release.Token.AwaitStartStep(Arrived);
            _stashMotion->FinishLanding();
            _vanishing = release.Side == ItemSideInStash::Middle ? RiseAndBurst() : JoinMiddle(release);
            // Takes the longest of the three delays whatever side this item is on, so that the
            // views of one run are all held open equally long by Close.
            _closingDelay = Released.StartDuration +
                            std::max({Released.DelayForMiddle, Released.DelayForLeft, Released.DelayForRight});
            co_await _vanishing;
        }
        // Done comes before Close, since it passes the view model to the payload's callback, which
        // should find it still open.
        release.Done();
        Model().Close();
    }

    // The way out for the middle item: after its delay it rises, shifts in depth and shrinks to
    // nothing, all at the same time, and bursts part of the way through. The ends of the moves are
    // worked out when the sequence is built, so the item must have landed by then; that is why
    // Release calls FinishLanding first.
    Engine::Tween RiseAndBurst() {
        Engine::Node& item = ItemObject();
        const float time = Released.StartDuration;
        return Sequence(*this)
            .AppendInterval(Released.DelayForMiddle)
            .Append(MoveYTo(item, item.WorldPosition().y + Released.YAmount, time).SetEase(Engine::Ease::OutQuint))
            .Join(MoveZTo(item, item.WorldPosition().z + Released.ZAmount, time))
            .Join(ScaleTo(item, 0.0f, time).SetEase(Released.MiddleItemScaleCurve))
            .InsertCallback(BurstTime(), [this] { Burst(Model().ReleaseEffectPrefab()); });
    }

    // The way out for an item left or right of the middle: it slides to the x of the middle slot
    // while it shrinks. It has no burst of its own, so a run shows a single one, from its middle
    // item.
    Engine::Tween JoinMiddle(const ItemRelease& release) {
        Engine::Node& item = ItemObject();
        const float time = Released.StartDuration;
        return Sequence(*this)
            .AppendInterval(release.Side == ItemSideInStash::Left ? Released.DelayForLeft : Released.DelayForRight)
            .Append(MoveYTo(item, item.WorldPosition().y + Released.YAmount, time).SetEase(Released.YCurve))
            .Join(MoveZTo(item, item.WorldPosition().z + Released.ZAmount, time).SetEase(Released.ZCurve))
            .Join(MoveXTo(item, release.MiddleStash->Transform().WorldPosition().x, time).SetEase(Released.XCurve))
            .Join(ScaleTo(item, 0.0f, time).SetEase(Released.ScaleCurve));
    }

    static float BurstTime() {
        // Counted from the start of the sequence, hence the added delay: with a delay of 0.1, a
        // share of 0.5 and a duration of 0.4, the burst comes at 0.3.
        return Released.DelayForMiddle + Released.ParticleDelayPercentage * Released.StartDuration;
    }

    void Burst(const Engine::Blueprint& effect) const {
        SpawnEffect(effect, ItemObject().WorldPosition());
        Vibrate();
    }

    // Destroyed on the field.

    void ShowLightningEffect() {
        Highlight().ShowLightning();
        ItemObject().SetLocalScale(HeldScale());
    }

    // Shows two effects: the destroy effect at once, and the item's own release effect at
    // BurstTime while it shrinks.
    void DestroyByLightning() {
        SpawnEffect(*Model().DestroyEffectPrefab(), ItemObject().WorldPosition());
        _vanishing =
            Sequence(*this)
                .Append(ScaleTo(ItemObject(), 0.0f, Released.StartDuration).SetEase(Released.MiddleItemScaleCurve))
                .InsertCallback(BurstTime(), [this] { Burst(Model().ReleaseEffectPrefab()); })
                .OnComplete([this] { Model().Close(); });
    }

    // The delay serves twice, as the wait before the item grows and as the length of the growth:
    // with 0.5 it bursts after 1 second and closes after 1.1.
    Helmsa::Promise<> DestroyInTheEnd(float delay) {
        Highlight().ShowLightning();
        co_await Delay(delay);
        // An animation that is still shrinking the item would work against the growth that starts
        // next.
        _vanishing.Kill();
        co_await (_vanishing = ScaleTo(ItemObject(), HeldScale(), delay));
        Burst(*Model().DestroyEffectPrefab());
        Model().PlaySound(AudioClipKeys::CollectOnlyPop);
        co_await Delay(LingerAfterEndOfLevel);
        Model().Close();
    }

    // Taken by the disco ball.

    void OnSetItemSelectedByDiscoBall(Engine::Vec3, Engine::Color color, const DiscoBallTimingModel& timing) {
        // A kinematic body ignores gravity and forces, which would otherwise disturb the item
        // while the tween carries it.
        Body().SetKinematic(true);
        // It floats above the shade that the ball casts over the field.
        ItemObject().SetLayer(std::string(Engine::RenderLayers::Collected));
        Highlight().ShowDiscoBallLightning(color);
        // Kept for OnSetBeDiscoBallTarget, whose event brings no colour.
        _lightningColor = color;
        const Engine::Vec3 from = ItemObject().WorldPosition();
        // Keeps x and lifts the item to the chosen height. An item at z 12 is brought down to 8,
        // while one at z 9 stays where it is.
        const Engine::Vec3 afloat{from.x, ChosenHeight, from.z >= ChosenTooFarUp ? ChosenFallbackZ : from.z};
        MoveTo(ItemObject(), afloat, timing.ItemsFlyAnimationTime).SetEase(timing.ItemsFlyAnimationEase);
    }

    void OnSetBeDiscoBallTarget(Engine::Handle<Engine::Node> discoBall, const DiscoBallTimingModel& timing) {
        // Made under the view's own node and not under the item's, so that hiding the item halfway
        // doesn't hide the light as well.
        auto& lightSpot = _itemLightningSpot.Instantiate<FollowTheObjectParticle>(GetNode());
        lightSpot.SetParticleColor(_lightningColor);
        lightSpot.SetTarget(ItemObject());
        lightSpot.Play();

        const float time = timing.ItemsFlyToDiscoBallAnimationTime;
        // The item disappears at half time, but the sequence runs to its end before the view model
        // closes: with a flight of 0.6 that is 0.3 and 0.6.
        Sequence(*this)
            .Append(
                MoveTo(ItemObject(), discoBall->WorldPosition(), time).SetEase(timing.ItemsFlyToDiscoBallAnimationEase))
            .InsertCallback(time / 2, [this] { ItemObject().SetActive(false); })
            .OnComplete([this] { Model().Close(); });
    }

    Engine::Prefab _glowVFX{this, "glowVFX"};
    Engine::Prefab _trailVFX{this, "trailVFX"};
    Engine::Prefab _poppedVFX{this, "poppedVFX"};
    Engine::Prefab _itemLightningSpot{this, "itemLightningSpot"};

    // Empty until a view model is set.
    std::optional<StashMotion> _stashMotion;
    Engine::Tween _specialFlight;
    Engine::Tween _vanishing;
    // Null for an item that isn't special.
    Engine::Handle<Engine::Node> _glow;
    Engine::Handle<Engine::Node> _trail;
    Engine::Color _lightningColor;
    float _closingDelay = 0;
};

} // namespace

void InstallItem3d(Plinthos::Installer& installer) {
    installer.InstallComponent<Engine::MeshRenderer>();
    installer.InstallComponent<Engine::RigidBody>();
    installer.InstallComponent<Outline>();
    installer.InstallComponent<FollowTheObjectParticle>();
    installer.InstallView<Item3dView>("Item3d");
}

} // namespace Corvantis::Tessary
