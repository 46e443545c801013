// What a pass that draws with OpenGL itself is given when its turn in the draw list comes.
#pragma once

#include "engine/math/rect.h"
#include "engine/render/gl/framebuffer.h"

#include <map>
#include <memory>
#include <typeindex>

namespace Engine::Gl {

/// To the pixels whose middles lie in the rectangle.
inline void SetScissor(const Rect& pixels) {
    const glm::ivec2 min = glm::round(pixels.Min);
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(pixels.Max)) - min, 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(min.x, min.y, size.x, size.y);
}

struct DrawCounts {
    int Calls = 0;
    std::size_t Triangles = 0;
};

/// Each step of a pass starts with the target bound and with blending, culling and every test switched off. It may
/// leave any state behind, except write masks.
class Frame {
public:
    explicit Frame(const Framebuffer& target) : _target(target) {}

    /// Holds all that has been drawn so far. It has no depth: a pass that needs some draws aside first.
    const Framebuffer& Target() const { return _target; }

    /// Confines drawing to those of `pixels` that are being drawn again in this frame.
    void ClipTo(const Rect& pixels) const { SetScissor(pixels.Intersection(_damage)); }
    void SetDamage(const Rect& damage) { _damage = damage; }

    /// The renderer's one `T`, made on first use and destroyed while the context is still there: the home of a pass's
    /// programs, buffers and textures.
    template <class T>
    T& Resources() {
        std::shared_ptr<void>& resources = _resources[typeid(T)];
        if (!resources)
            resources = std::make_shared<T>();
        return *static_cast<T*>(resources.get());
    }

    void CountDrawCall(std::size_t triangles) {
        ++_drawn.Calls;
        _drawn.Triangles += triangles;
    }
    DrawCounts TakeDrawCounts() { return std::exchange(_drawn, {}); }

private:
    const Framebuffer& _target;
    Rect _damage;
    std::map<std::type_index, std::shared_ptr<void>> _resources;
    DrawCounts _drawn;
};

} // namespace Engine::Gl
