// Fitters that follow the screen, the parent or a neighbour.
#include "kestrow/fitters/fitter.h"
#include "plinthos/installer.h"

namespace Corvantis::Shared::Kestrow {
namespace {

using namespace Engine;

/// Scales an effect that was drawn for a tall phone up on wider screens.
class GlitterParticleScaler final : public Component {
    static constexpr Vec2 ParticleTargetResolution{1080, 2345};

    void OnStart() override {
        const Vec2 screen = GetWorld().ScreenSize();
        GetNode().SetLocalScale((ParticleTargetResolution.y / ParticleTargetResolution.x) / (screen.y / screen.x));
    }
};

/// Puts its node at a fraction of the screen, in pixels around the screen's centre.
class RelativeMover final : public Fitter {
    void Fit() override {
        const Vec2 position = (Vec2{*_x, *_y} - 0.5f) * GetWorld().ScreenSize();
        GetNode().SetLocalPosition({position, GetNode().LocalPosition().z});
    }

    Param<float> _x{this, "relativeX"};
    Param<float> _y{this, "relativeY"};
};

/// Puts its node a fraction of the screen, or on both axes of its parent's width, away from its anchor.
class UiRelativePositionSetter final : public Fitter {
    enum class SetMode { Screen, ParentRect };

    void Fit() override {
        const Vec2 unit = _mode == SetMode::Screen ? GetWorld().ScreenSize() : Vec2{GetNode().Parent()->Size().x};
        GetNode().SetAnchoredPosition(Vec2{*_x, *_y} * unit);
    }

    Param<float> _x{this, "relativeX"};
    Param<float> _y{this, "relativeY"};
    Param<SetMode> _mode{this, "mode"};
};

/// A stretched node narrows by the width of what pads it, but grows by its height.
class Padding : public Fitter {
protected:
    void Pad(Vec2 before, Vec2 after) const {
        Vec2 size = GetNode().SizeDelta();
        Vec2 position = GetNode().AnchoredPosition();
        if (_paddingType == PaddingType::X || _paddingType == PaddingType::Both) {
            size.x = -(before.x + after.x);
            position.x = (before.x - after.x) / 2;
        }
        if (_paddingType == PaddingType::Y || _paddingType == PaddingType::Both) {
            size.y = before.y + after.y;
            position.y = (after.y - before.y) / 2;
        }
        GetNode().SetSizeDelta(size);
        GetNode().SetAnchoredPosition(position);
    }

private:
    enum class PaddingType { None, X, Y, Both };

    Param<PaddingType> _paddingType{this, "paddingType", PaddingType::X};
};

class SmartPadding final : public Padding {
    void Fit() override {
        if (_padding)
            Pad(_padding->Size() / 2.0f, _padding->Size() / 2.0f);
    }

    OptionalRef<Node> _padding{this, "paddedBy"};
};

class SmartTwoSidePadding final : public Padding {
    void Fit() override {
        const Vec2 own{_checkSelfSize ? GetNode().Size().x : 0, 0};
        Pad(own + (_left ? _left->Size() : Vec2{0}), _right ? _right->Size() : Vec2{0});
    }

    OptionalRef<Node> _left{this, "paddingLeft"};
    OptionalRef<Node> _right{this, "paddingRight"};
    Param<bool> _checkSelfSize{this, "checkSelfSize"};
};

} // namespace

void InstallPlacementFitters(Plinthos::Installer& installer) {
    installer.InstallComponent<GlitterParticleScaler>();
    installer.InstallComponent<RelativeMover>();
    installer.InstallComponent<UiRelativePositionSetter>();
    installer.InstallComponent<SmartPadding>();
    installer.InstallComponent<SmartTwoSidePadding>();
}

} // namespace Corvantis::Shared::Kestrow
