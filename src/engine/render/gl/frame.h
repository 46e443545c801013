// What a pass that draws with OpenGL itself is given when its turn in the draw list comes.
#pragma once

#include "engine/render/gl/framebuffer.h"

#include <map>
#include <memory>
#include <typeindex>

namespace Engine::Gl {

/// A pass starts with the target bound and with blending, culling and every test switched off. It may leave any
/// state behind, except write masks.
class Frame {
public:
    explicit Frame(const Framebuffer& target) : _target(target) {}

    /// Holds all that has been drawn so far. It has no depth: a pass that needs some draws aside first.
    const Framebuffer& Target() const { return _target; }

    /// The renderer's one `T`, made on first use and destroyed while the context is still there: the home of a pass's
    /// programs, buffers and textures.
    template <class T>
    T& Resources() {
        std::shared_ptr<void>& resources = _resources[typeid(T)];
        if (!resources)
            resources = std::make_shared<T>();
        return *static_cast<T*>(resources.get());
    }

    void CountDrawCall() { ++_drawCalls; }
    int TakeDrawCalls() { return std::exchange(_drawCalls, 0); }

private:
    const Framebuffer& _target;
    std::map<std::type_index, std::shared_ptr<void>> _resources;
    int _drawCalls = 0;
};

} // namespace Engine::Gl
