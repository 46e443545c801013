// One frame as plain data: the quads and passes that the renderer plays back in order.
#pragma once

#include "engine/assets/picture.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

#include <glm/ext/vector_uint4_sized.hpp>

#include <array>
#include <memory>
#include <vector>

namespace Engine {

namespace Gl {
class Frame;
}

struct Paint {
    Color Tint = Color::White();
    /// Adds light to what is behind instead of covering it.
    bool Additive = false;
};

/// Bottom left, top left, top right, bottom right.
using Corners = std::array<glm::vec2, 4>;
Corners CornersOf(const Rect& rect);
Rect BoundsOf(const Corners& corners);

/// Turns a distance-field picture into a crisp shape.
struct Contour {
    /// The field's value on the outline of the shape.
    float Level;
    /// How much the field changes over one local unit.
    float Slope;
};

/// Code that draws with OpenGL itself. Only the part of the screen that has changed is drawn again.
class IPass {
public:
    /// Runs before anything is drawn, and may draw aside. Answers the pixels in which the pass will now look different.
    virtual Rect Prepare(Gl::Frame& frame) = 0;
    /// Draws on the frame's target, inside `Gl::Frame::ClipTo`.
    virtual void Paint(Gl::Frame& frame) = 0;

protected:
    ~IPass() = default;
};

/// Shapes are given in local units, y up, and land on the screen through the current transform. Of a picture, (0, 0)
/// is the bottom left and (1, 1) the top right.
class DrawList {
public:
    using PicturePtr = std::shared_ptr<const Picture>;

    enum class Blend { Over, ShadeStrength, ShadeHole, ShadeColor };

    struct Quad {
        /// Empty for plain colour.
        PicturePtr Source;
        Corners Positions;
        Rect Region;
        /// Premultiplied; light has no alpha.
        std::array<glm::u8vec4, 4> Colors;
        /// Each texel is multiplied by x and raised by y, which is all that a contour needs.
        glm::vec2 Contrast{1, 0};
    };

    /// A run of quads that are drawn alike, or a pass.
    struct Command {
        size_t FirstQuad = 0;
        size_t QuadCount = 0;
        Rect Clip;
        Blend Mode = Blend::Over;
        IPass* Custom = nullptr;
    };

    /// Starts a frame, keeping the memory of the last one.
    void Reset(glm::ivec2 screenSize);

    /// From local units to screen pixels, counted from the bottom left. Depth is dropped.
    void SetTransform(const glm::mat4& localToScreen) { _transform = localToScreen; }

    /// Until the matching pop, nothing shows outside the screen bounds of `rect`.
    void PushClip(const Rect& rect);
    void PopClip();

    void AddRect(const Rect& rect, const Paint& paint);
    /// The whole sprite, or the given region of it, stretched over `rect`.
    void AddSprite(const Sprite& sprite, const Rect& rect, const Paint& paint, const Rect& region = WholePicture);
    /// Stretches only what lies inside the sprite's border. Borders that do not fit shrink in proportion.
    void AddSlicedSprite(const Sprite& sprite, const Rect& rect, const Paint& paint, float borderScale = 1);
    /// Any four corners, each with a tint of its own.
    void AddQuad(const PicturePtr& picture, const Corners& corners, const std::array<Color, 4>& tints, bool additive,
                 const Rect& region = WholePicture);
    void AddContour(const PicturePtr& field, const Corners& corners, Color color, Contour contour);

    /// Covers `rect` with `color`, except where the shapes that `addHoles` adds are opaque. A template, since a shade
    /// is drawn every frame and a captured callable would be allocated each time.
    template <class AddHoles>
    void AddShade(const Rect& rect, Color color, AddHoles&& addHoles) {
        if (!BeginShade(rect, color))
            return;
        const glm::mat4 transform = _transform;
        addHoles();
        _transform = transform;
        EndShade(rect, color);
    }

    /// The pass must live until the frame has been drawn.
    void AddPass(IPass& pass);

    glm::ivec2 ScreenSize() const { return _screenSize; }
    const std::vector<Quad>& Quads() const { return _quads; }
    const std::vector<Command>& Commands() const { return _commands; }

    static constexpr Rect WholePicture{{0, 0}, {1, 1}};

private:
    Corners ToScreen(const Corners& corners) const;
    bool BeginShade(const Rect& rect, Color color);
    void EndShade(const Rect& rect, Color color);
    void AddPicture(const PicturePtr& picture, const Rect& rect, const Paint& paint, const Rect& region);
    void Add(Quad quad);

    glm::ivec2 _screenSize{0};
    glm::mat4 _transform{1};
    Blend _blend = Blend::Over;
    std::vector<Rect> _clips;
    std::vector<Quad> _quads;
    std::vector<Command> _commands;
};

} // namespace Engine
