// Decorations that move by themselves, with no view to steer them.
#include "engine/clips/animation.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

/// Plays its node's default clip every now and then.
class AnimationActivator final : public Component {
    static constexpr Vec2 FirstWait{2, 5};
    static constexpr Vec2 LaterWait{6, 20};

    void OnEnabled() override {
        PlayAfter(FirstWait);
        if (std::exchange(_wasCutShort, false))
            _animation->Play();
    }

    void OnDisabled() override { _wasCutShort = GetScheduler().GameTime() < _clipEnd; }

    void PlayAfter(Vec2 wait) {
        GetScheduler().After(WhileEnabled(), GetWorld().GetRandom().Range(wait.x, wait.y), [this] {
            _animation->Play();
            _clipEnd = GetScheduler().GameTime() + _animation->Length();
            PlayAfter(LaterWait);
        });
    }

    Ref<Animation> _animation{this, "animation"};
    double _clipEnd = 0;
    bool _wasCutShort = false;
};

/// Ticks its node a quarter turn clockwise every second.
class ClockHandRotationAnim final : public Component {
    void OnStart() override {
        GetNode().SetLocalRotation(NoRotation);
        const Tween ticking = Sequence(*this).SetLoops(Tween::Endless);
        for (const float angle : {-90.0f, -180.0f, -270.0f, -360.0f})
            ticking.AppendInterval(1 - _rotationTime)
                .Append(LocalRotateTo(GetNode(), Vec3{0, 0, angle}, _rotationTime).SetEase(_rotationCurve));
    }

    Param<float> _rotationTime{this, "rotationTime", 0.25f};
    Param<Ease> _rotationCurve{this, "rotationCurve", Ease::OutBack};
};

/// Slides a tiled image, in tiles a second. The image must reach one tile beyond what shows of it.
class TextureScroll final : public Component {
    void OnStart() override {
        _rest = GetNode().AnchoredPosition();
        WantUpdate();
    }

    void OnUpdate(float deltaTime) override {
        _currentOffset = glm::fract(_currentOffset + *_scrollSpeed * deltaTime);
        GetNode().SetAnchoredPosition(_rest - _currentOffset * _image->NativeSize());
    }

    Ref<Image> _image{this, "image"};
    Param<Vec2> _scrollSpeed{this, "scrollSpeed", Vec2{0}};
    Vec2 _currentOffset{0};
    Vec2 _rest{0};
};

/// Shows the two layers of a whirlwind as strongly, from 0 to 100, as its clip says.
class TornadoShaderValuePusher final : public Component {
    static constexpr float Opaque = 100;

    void OnCreated() override { OnFieldChanged(); }
    void OnStart() override { _animation->Play(); }

    void OnFieldChanged() override {
        _inner->SetAlpha(_innerTornadoAlpha / Opaque);
        _outer->SetAlpha(_outterTornadoAlpha / Opaque);
    }

    Ref<Graphic> _inner{this, "inner"};
    Ref<Graphic> _outer{this, "outer"};
    Ref<Animation> _animation{this, "animation"};
    Param<float> _innerTornadoAlpha{this, "innerTornadoAlpha"};
    Param<float> _outterTornadoAlpha{this, "outterTornadoAlpha"};
};

class FollowUIPos final : public Component {
    void OnStart() override { WantLateUpdate(); }
    void OnLateUpdate(float) override { GetNode().SetWorldPosition(_target->WorldPosition()); }

    Ref<Node> _target{this, "follow"};
};

} // namespace

void InstallIdleDecor(Plinthos::Installer& installer) {
    installer.InstallComponent<AnimationActivator>();
    installer.InstallComponent<ClockHandRotationAnim>();
    installer.InstallComponent<TextureScroll>();
    installer.InstallComponent<TornadoShaderValuePusher>();
    installer.InstallComponent<FollowUIPos>();
}

} // namespace Corvantis::Tessary
