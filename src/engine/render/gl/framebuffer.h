// A picture that can be drawn into.
#pragma once

#include "engine/math/rect.h"
#include "engine/render/gl/objects.h"

#include <optional>

namespace Engine::Gl {

struct FramebufferFormat {
    GLenum Color = GL_RGBA8;
    /// 24 bits of depth and 8 of stencil.
    bool Depth = false;
    /// Above zero, the picture can only be read by copying it to another framebuffer of its size.
    int Samples = 0;
};

class Framebuffer {
public:
    explicit Framebuffer(glm::ivec2 size, FramebufferFormat format = {});

    /// Directs drawing here, with the viewport over the whole picture.
    void Bind() const;
    /// Stretches the colours over `target`, resolving samples, and leaves `target` bound.
    void CopyTo(const Framebuffer& target) const;
    /// Copies the pixels of `area` to the same place in `target`, which has the same size and format, and leaves
    /// `target` bound. Scissoring must be off, or the driver draws what it could have copied.
    void CopyTo(const Framebuffer& target, const Rect& area) const;

    GLuint Id() const { return _framebuffer.Id(); }
    glm::ivec2 Size() const { return _size; }
    const Texture& ColorTexture() const { return _colorTexture.value(); }

private:
    Renderbuffer AttachRenderbuffer(GLenum attachment, GLenum format, int samples) const;

    glm::ivec2 _size;
    Object<glGenFramebuffers, glDeleteFramebuffers> _framebuffer;
    std::optional<Texture> _colorTexture;
    std::optional<Renderbuffer> _colorSamples;
    std::optional<Renderbuffer> _depth;
};

} // namespace Engine::Gl
