// A flat picture at a point of the world.
#pragma once

#include "engine/particles/effect.h"
#include "engine/ui/image.h"

namespace Engine {

/// Upright like every effect, but it follows its node's local scale, so that it can be tweened.
class WorldSprite final : public Effect {
public:
    void Draw(DrawList& list, float opacity) override;

private:
    Param<SpritePtr> _sprite{this, "sprite"};
    Param<float> _width{this, "width", 100};
};

} // namespace Engine
