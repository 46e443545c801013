// A sprite, or a plain colour, in a rectangle.
#pragma once

#include "engine/assets/picture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout.h"

namespace Engine {

/// A sprite's asset key.
void Parse(std::string_view text, World& world, SpritePtr& value);

/// The side from which a partly filled image grows.
enum class FillFrom { Left, Right, Bottom, Top };

/// A sprite that has a border is sliced. With no sprite the image is a block of its colour, or nothing if it was
/// never given a colour either.
class Image : public Graphic, public ILayoutElement {
public:
    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite);
    void SetSprite(std::string_view key);
    /// The sprite's size in canvas units.
    Vec2 NativeSize() const;
    void SetNativeSize();

    float FillAmount() const { return _fill; }
    void SetFillAmount(float amount) { _fill = amount; }
    void SetPreserveAspect(bool preserves) { _preserveAspect = preserves; }
    /// How large the sliced border is drawn.
    float BorderScale() const { return _borderScale; }
    void SetBorderScale(float scale) { _borderScale = scale; }

    void Draw(DrawList& list, float opacity) override;
    LayoutSize Measure(Axis axis) override;

protected:
    void OnCreated() override;

private:
    Rect DrawnRect() const;

    Param<SpritePtr> _sprite{this, "sprite"};
    Param<bool> _preserveAspect{this, "preserveAspect"};
    Param<float> _borderScale{this, "borderScale", 1};
    Param<float> _fill{this, "fill", 1};
    Param<FillFrom> _fillFrom{this, "fillFrom"};
    Param<bool> _tiled{this, "tiled"};
    Param<bool> _additive{this, "additive"};
};

} // namespace Engine
