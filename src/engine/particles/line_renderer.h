// A ribbon between two points: straight, or crackling like lightning.
#pragma once

#include "engine/particles/effect.h"
#include "engine/ui/image.h"

namespace Engine {

class LineRenderer final : public Effect {
public:
    /// In world space. Nothing is drawn until the ends differ.
    void SetEnds(Vec3 start, Vec3 end);
    Vec3 Start() const { return _start; }
    Vec3 End() const { return _end; }

    void Draw(DrawList& list, float opacity) override;

private:
    Vec3 _start{0};
    Vec3 _end{0};

    /// Its middle column is stretched along the line.
    Param<SpritePtr> _sprite{this, "sprite"};
    Param<float> _width{this, "width", 24};
    /// How far the line strays to either side. Lines with the same ends stray alike, so they can be layered.
    Param<float> _crackle{this, "crackle"};
    Param<bool> _additive{this, "additive"};
};

} // namespace Engine
