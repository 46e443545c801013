// The disco ball on the field. Tapped, it flies to the middle of the screen, strikes the items that the rules choose,
// swallows them and explodes.
#include "core/audio/audio_clip_keys.h"
#include "engine/camera/camera.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "models/disco_ball/disco_ball_timing.h"
#include "plinthos/installer.h"
#include "views/item3d/base_item3d_view.h"
#include "views/item3d/effects/lightning_line.h"
#include "views/item3d/item_animations.h"

namespace Corvantis::Tessary {
namespace {

/// It arrives heavy, so that it makes itself a place on top of the heap.
constexpr float ArrivalMass = 2;
constexpr Engine::Vec3 ArrivalImpulse{0, 40, 0};
constexpr float ArrivalGrowTime = 0.5f;
constexpr float HeavyAfterGrowing = 1;

constexpr Engine::Vec3 FlightAngles{60, 0, 0};
constexpr float FlightRise = 30;
/// Coloured light shows on the heap only once that is dimmed.
constexpr float ShadeOpacity = 0.62f;

const ScalePunchAnimation SwallowPulse{{0.2f, 0.2f, 0}, 0.18f, 6, 0.3f};
const ScalePunchAnimation FirstDyingPulse{{0.16f, 0.16f, 0}, 0.14f, 7, 0.3f};
constexpr int DyingPulseCount = 4;
// Multiplies the strength after each pulse while the duration stays the same. From 0.16 the four
// pulses run about 0.16, 0.23, 0.34 and 0.49.
constexpr float DyingPulseGrowth = 1.45f;

constexpr float DelayForExplosionEffects = 0.5f;
constexpr float ExplosionImpulse = 15;
constexpr float ExplosionRadius = 24;
constexpr float ExplosionLift = 26;

// The ball exists twice: the item's own object, which arrives on the field and flies, and a flat
// centrepiece that takes its place at the end of the flight. The pulses act on the flat one, while
// the position of the explosion is still read from the hidden item.
class DiscoBall3dView final : public BaseItem3dView {
public:
    explicit DiscoBall3dView(IVibrationService& vibrationService) : BaseItem3dView(vibrationService) {}

private:
    void OnViewModelSet() override {
        Item3dViewModel& model = Model();
        model.PlaySound(AudioClipKeys::DiscoballAppear);
        BaseItem3dView::OnViewModelSet();
        SmartBind(model.OnActivateDiscoBallLightning, &DiscoBall3dView::AddLightning);
        SmartBind(model.OnReleaseDiscoBallLightnings, [this] { _lightnings->DestroyChildren(); });
        SmartBind(model.OnDiscoBallReactOnItem, &DiscoBall3dView::OnDiscoBallReactOnItem);
        SmartBind(model.OnDestroyDiscoBall, &DiscoBall3dView::OnDestroyDiscoBall);
        if (model.DiscoBallIcon())
            Arrive();
    }

    // The loop is stopped through the model, so this comes before the base class clears. It covers
    // a ball that is removed before it explodes.
    void OnViewModelClear() override {
        StopHumming();
        BaseItem3dView::OnViewModelClear();
    }

    Helmsa::Promise<> Arrive() {
        _idleGlow->SetActive(true);
        // The body's own mass is kept and given back after the growth and the pause, 1.5 in all
        // with the present constants. The arrival mass is set before the impulse, so the impulse
        // already acts on it.
        const float mass = Body().Mass();
        Body().SetMass(ArrivalMass);
        Body().AddImpulse(ArrivalImpulse);
        co_await ScaleTo(ItemObject(), FieldScale(), ArrivalGrowTime)
            .From(Model().ItemPrefab().scale)
            .SetEase(Engine::Ease::Linear);
        co_await Delay(HeavyAfterGrowing);
        Body().SetMass(mass);
    }

    void OnPointerItemClick() override {
        Model().PlaySound(AudioClipKeys::ItemAppear);
        Model().HandleClick(false);
    }

    // Takes the place of the usual move: the stash handle is ignored, and onFinished is called at
    // the end of the flight to the centre instead.
    void MoveToStash(Engine::Handle<StashView>, OnFinished onFinished) override { FlyToCentre(std::move(onFinished)); }

    Helmsa::Promise<> FlyToCentre(OnFinished onFinished) {
        Model().PlaySound(AudioClipKeys::DiscoballLoop, true);
        // Set together with the loop sound, so that StopHumming knows there is something to stop.
        _isHumming = true;
        _upLight->SetActive(true);
        _shade->SetActive(true);
        // The fade and the turn run beside the flight and are not awaited. The move alone decides
        // when the centrepiece appears and onFinished is called.
        FadeTo(*_shade, ShadeOpacity, DiscoBallTiming.DiscoBallFlightTime).From(0.0f);
        RotateTo(ItemObject(), FlightAngles, DiscoBallTiming.DiscoBallFlightRotationTime);
        const Engine::Vec3 centre = CentreOfScreen();
        co_await MoveTo(ItemObject(), centre, DiscoBallTiming.DiscoBallFlightTime).SetEase(Engine::Ease::Linear);

        // The flat ball is placed and shown before the flying one is hidden, so there is no moment
        // without a ball. onFinished comes last, when the centrepiece is already there to pulse;
        // it may be empty.
        _centrepiece->SetWorldPosition(centre);
        _centrepiece->SetActive(true);
        ItemObject().SetActive(false);
        if (onFinished)
            onFinished();
    }

    Engine::Vec3 CentreOfScreen() const {
        const Engine::Camera& camera = *Engine::Camera::Main(GetWorld());
        // The ball's own distance from the camera is kept, so the point lies in the middle of the
        // view at that depth and is then raised by FlightRise in world space. It has to be worked
        // out before the flight starts, while the ball is still in its place.
        const float depth = camera.WorldToScreenPoint(ItemObject().WorldPosition()).z;
        return camera.ViewportToWorldPoint({0.5f, 0.5f, depth}) + Engine::Vec3{0, FlightRise, 0};
    }

    /// The view stays: the rules take over from here.
    void OnReleased(const ItemRelease& release) override { release.Done(); }

    // Each line becomes a child of the lightnings node. The release handler relies on that: it
    // clears them all by destroying the node's children.
    void AddLightning(Engine::Handle<Engine::Node> target, Engine::Color color) {
        auto& line = _lightningLinePrefab.Instantiate<LineRendererPositionSetterComponent>(_lightnings);
        line.SetColor(color);
        line.SetPosition(ItemObject(), std::move(target));
    }

    void OnDiscoBallReactOnItem() {
        // Items can be swallowed faster than a pulse lasts. Finishing the running one first keeps
        // the next punch from starting at a half-punched scale and leaving the ball a wrong size.
        _reactTween.Complete();
        Pulse(SwallowPulse);
    }

    // The two run side by side: neither waits for the other, and ExplodeSoon is the one that
    // closes the view.
    void OnDestroyDiscoBall() {
        ExplodeSoon();
        PulseEverHarder();
    }

    Helmsa::Promise<> PulseEverHarder() {
        // A copy, because its strength grows with each round and the constant must stay as it is
        // for the next ball.
        ScalePunchAnimation pulse = FirstDyingPulse;
        for (int count = 0; count < DyingPulseCount; ++count) {
            // The first round may find a swallowing pulse still running. Two tweens must not drive
            // the same scale, and waiting for the new one then keeps the rounds apart.
            _reactTween.Kill();
            Pulse(pulse);
            co_await _reactTween;
            pulse.PunchVector *= DyingPulseGrowth;
        }
    }

    void Pulse(const ScalePunchAnimation& pulse) {
        _reactTween = PunchScale(*_discoBall2d, pulse.PunchVector, pulse.Duration, pulse.Vibrato, pulse.Elasticity);
    }

    Helmsa::Promise<> ExplodeSoon() {
        co_await Delay(DelayForExplosionEffects);
        const Engine::Vec3 ball = ItemObject().WorldPosition();
        SpawnEffect(_explosionPrefab.GetBlueprint(), ball);
        StopHumming();
        Model().PlaySound(AudioClipKeys::DiscoballExplosion);
        // The height is dropped, so a ball at (3, 30, 5) pushes from (3, 0, 5). Measured from the
        // raised ball itself, the height alone would exceed the radius of 24.
        GetWorld().Get<Engine::Physics>().Explode({ball.x, 0, ball.z}, ExplosionRadius, ExplosionImpulse,
                                                  ExplosionLift);
        Model().Close();
    }

    // Can be called any number of times: the exchange clears the flag, so a second call, such as
    // the view's clearing after the explosion, does not stop the sound again.
    void StopHumming() {
        if (std::exchange(_isHumming, false))
            Model().StopSound(AudioClipKeys::DiscoballLoop);
    }

    Engine::Ref<Engine::Node> _idleGlow{this, "idleGlow"};
    Engine::Ref<Engine::Node> _upLight{this, "upLight"};
    Engine::Ref<Engine::Graphic> _shade{this, "shade"};
    /// The flat ball and the rainbow around it.
    Engine::Ref<Engine::Node> _centrepiece{this, "centrepiece"};
    Engine::Ref<Engine::Node> _discoBall2d{this, "discoBall2d"};
    Engine::Ref<Engine::Node> _lightnings{this, "lightnings"};
    Engine::Prefab _lightningLinePrefab{this, "lightningLine"};
    Engine::Prefab _explosionPrefab{this, "explosion"};

    // Shared by the swallowing and the dying pulses, so that each can end the one before it.
    Engine::Tween _reactTween;
    bool _isHumming = false;
};

} // namespace

void InstallDiscoBall3d(Plinthos::Installer& installer) {
    installer.InstallComponent<LineRendererPositionSetterComponent>();
    installer.InstallView<DiscoBall3dView>("DiscoBall3d");
}

} // namespace Corvantis::Tessary
