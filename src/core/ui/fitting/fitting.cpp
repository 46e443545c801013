// Components that adapt a layout to the shape of the screen.
#include "core/ui/fitting/rect_transform_fitter.h"
#include "engine/ui/layout/fitters.h"
#include "engine/ui/layout/groups.h"
#include "kestrow/corvantis_math.h"
#include "kestrow/fitters/fitter.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {

using namespace Engine;
using Shared::Kestrow::Fitter;
using Shared::Kestrow::CorvantisMath::Approximately;

namespace {

float RatioOf(Vec2 size) {
    return size.x / size.y;
}

/// In a parent wider than `targetRatio`, keeps that ratio through the `AspectFitter` on its node, and shrinks.
class ScreenLayoutScaler final : public Fitter {
    void Fit() override {
        const float parentRatio = RatioOf(GetNode().Parent()->Size());
        const float ratio = std::min(parentRatio, *_targetRatio);
        const float scale = ratio / parentRatio;
        if (std::isnan(scale))
            return;
        if (!Approximately(_aspectRatioFitter->AspectRatio(), ratio))
            _aspectRatioFitter->SetAspectRatio(ratio);
        if (!_scale || !Approximately(*_scale, scale))
            GetNode().SetLocalScale(_scale.emplace(scale));
    }

    Ref<AspectFitter> _aspectRatioFitter{this, "fitter"};
    Param<float> _targetRatio{this, "targetRatio", 0.5f};
    std::optional<float> _scale;
};

/// Shrinks its node by as much as the screen is wider than `ratioThreshold`, but not below `minScale`: a screen wide
/// enough for that has room at the sides. A threshold of 0 switches it off.
class ScreenRatioScaler final : public Component {
    void OnCreated() override {
        GetWorld().ScreenChanged.Add(this, &ScreenRatioScaler::UpdateRect);
        UpdateRect();
    }

    void UpdateRect() {
        if (_ratioThreshold > 0)
            GetNode().SetLocalScale(
                std::max(1 / std::max(RatioOf(GetWorld().ScreenSize()) / _ratioThreshold, 1.0f), *_minScale));
    }

    Param<float> _ratioThreshold{this, "ratioThreshold", 0.5f};
    Param<float> _minScale{this, "minScale"};
};

/// Hides its `target` when it is created on a screen wider than `maxRatio`.
class UIComponentTurnOffRatio final : public Component {
    void OnCreated() override {
        if (RatioOf(GetWorld().ScreenSize()) > _maxRatio)
            _target->SetActive(false);
    }

    Ref<Node> _target{this, "target"};
    Param<float> _maxRatio{this, "maxRatio", 0.512f};
};

/// A grid that asks for a column for each child, up to `maxColumns`, unless it is given a number of `rows`.
class GridLayoutMaxColumnsGroup final : public Grid {
public:
    LayoutSize Measure(Axis axis) override {
        if (axis == Axis::Vertical || HasFixedColumns())
            return Grid::Measure(axis);
        const int count = int(Items().size());
        if (_rows > 0) {
            const float width = WidthOf((count + _rows - 1) / _rows);
            return {.Min = width, .Preferred = width};
        }
        return {.Min = WidthOf(1), .Preferred = WidthOf(std::min(count, *_maxColumns))};
    }

private:
    float WidthOf(int columns) const {
        return Padding().Total().x + (CellSize().x + Spacing().x) * float(columns) - Spacing().x;
    }

    Param<int> _maxColumns{this, "maxColumns", 4};
    Param<int> _rows{this, "rows"};
};

} // namespace

// The axes are those of the parent's rectangle, which are the world's only on a canvas that faces the world's z:
// the level's canvas lies in the field camera's view, turned away from them.
void RectTransformFitter::UpdateRect() {
    constexpr float Tolerance = 0.01f;
    if (!IsActiveAndEnabled() || !_rectToFit)
        return;
    Node& node = GetNode();
    const Vec3 target =
        node.Parent() ? node.Parent()->InverseTransformPoint(_rectToFit->WorldPosition()) : _rectToFit->WorldPosition();
    Vec3 position = node.LocalPosition();
    Vec2 size = node.Size();
    for (const int axis : {0, 1}) {
        const float scale = node.WorldScale()[axis];
        if (!(axis == 0 ? *_fitX : *_fitY) || scale == 0)
            continue;
        position[axis] = target[axis];
        size[axis] = _rectToFit->Size()[axis] * _rectToFit->WorldScale()[axis] / scale;
    }
    if (!Approximately(node.LocalPosition(), position, Tolerance))
        node.SetLocalPosition(position);
    if (!Approximately(node.Size(), size, Tolerance))
        node.SetSize(size);
}

void InstallFitting(Plinthos::Installer& installer) {
    installer.InstallComponent<ScreenLayoutScaler>();
    installer.InstallComponent<ScreenRatioScaler>();
    installer.InstallComponent<UIComponentTurnOffRatio>();
    installer.InstallComponent<GridLayoutMaxColumnsGroup>();
    installer.InstallComponent<RectTransformFitter>();
}

} // namespace Corvantis::Tessary
