/*
 * Builds pictures to draw into and copies colour between them. A plain one keeps its colour in a
 * texture that can be sampled later, a multisampled one in a renderbuffer that can only be copied
 * out. Both copies bind the target before the source, because binding a framebuffer sets it for
 * reading and drawing at once.
 */
#include "engine/render/gl/framebuffer.h"

#include <stdexcept>

namespace Engine::Gl {

Framebuffer::Framebuffer(glm::ivec2 size, FramebufferFormat format) : _size(size) {
    // Attachments go to whichever framebuffer is bound, so this comes before any of them.
    Bind();
    if (format.Samples > 0) {
        _colorSamples = AttachRenderbuffer(GL_COLOR_ATTACHMENT0, format.Color, format.Samples);
    } else {
        _colorTexture.emplace(size, format.Color);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colorTexture->Id(), 0);
    }
    if (format.Depth)
        _depth = AttachRenderbuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, format.Samples);

    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("The graphics driver cannot draw a picture of this size or format.");
}

void Framebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, Id());
    glViewport(0, 0, _size.x, _size.y);
}

void Framebuffer::CopyTo(const Framebuffer& target) const {
    target.Bind();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Id());
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, target._size.x, target._size.y, GL_COLOR_BUFFER_BIT,
                      _size == target._size ? GL_NEAREST : GL_LINEAR);
}

void Framebuffer::CopyTo(const Framebuffer& target, const Rect& area) const {
    // Rounded corners give source and target the same whole pixels: 10.4 to 20.6 copies 10 up to
    // 21.
    const glm::ivec2 min = glm::round(area.Min);
    const glm::ivec2 max = glm::round(area.Max);
    target.Bind();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Id());
    glBlitFramebuffer(min.x, min.y, max.x, max.y, min.x, min.y, max.x, max.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

Renderbuffer Framebuffer::AttachRenderbuffer(GLenum attachment, GLenum format, int samples) const {
    Renderbuffer buffer;
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Id());
    // Zero samples gives ordinary single-sampled storage, so depth can also go beside a colour
    // texture.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, _size.x, _size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Id());
    return buffer;
}

} // namespace Engine::Gl
