// Components that size their own node.
#pragma once

#include "engine/ui/layout/layout.h"

namespace Engine {

enum class FitAxes { Width, Height, Both };

/// Gives the node the size that its label, image or group asks for.
class ContentFitter final : public LayoutController {
public:
    explicit ContentFitter(FitAxes axes = FitAxes::Both) : _fit(this, "fit", axes) {}

    bool FitsContent(Axis axis) const override;
    void FitSelf(Axis axis) override;
    /// The size that it gives the node.
    float FittedSize(Axis axis) const;

private:
    Param<FitAxes> _fit;
    Param<std::optional<float>> _maxWidth{this, "maxWidth"};
};

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
void Parse(std::string_view text, World& world, AspectMode& value);

class AspectFitter : public LayoutController {
public:
    AspectMode Mode() const { return _mode; }
    void SetMode(AspectMode mode);
    /// Width over height.
    float AspectRatio() const { return _ratio; }
    void SetAspectRatio(float ratio);

    void FitSelf(Axis axis) override;

private:
    Param<AspectMode> _mode{this, "aspectMode", AspectMode::FitInParent};
    Param<float> _ratio{this, "aspect", 1};
};

} // namespace Engine
