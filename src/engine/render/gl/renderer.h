// Plays a frame back with OpenGL. It needs a current context for as long as it lives.
#pragma once

#include "engine/render/damage_tracker.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_queue.h"
#include "engine/render/gl/atlas.h"
#include "engine/render/gl/frame.h"

#include <span>

namespace Engine::Gl {

class Renderer {
public:
    Renderer();

    /// The picture stays valid until the next call. Its alpha means nothing.
    const Framebuffer& Render(const DrawQueue& queue, glm::ivec2 size);

    /// Of the last frame.
    DrawCounts Drawn() const { return _drawn; }

private:
    struct Vertex {
        glm::vec2 Position;
        glm::vec2 Uv;
        glm::u8vec4 Color;
        glm::vec2 Contrast;
    };

    void UploadQuads();
    /// The first `underCommands` lie under every pass, and their own changes are kept apart.
    Rect FindDamage(std::size_t underCommands);
    void PaintBackdrop(std::span<const DrawList::Command> under, const Rect& damage);
    void Clear(const Framebuffer& target) const;
    std::uint64_t Fingerprint(size_t quad, const DrawList::Command& command) const;
    void ResetState(const Framebuffer& target) const;
    void DrawQuads(const DrawList::Command& command);

    Program _program;
    VertexArray _layout;
    Buffer _vertexBuffer;
    Buffer _indexBuffer;
    Atlas _atlas;
    DrawList::PicturePtr _white;
    Framebuffer _target;
    /// What is drawn before the first pass, kept to be copied under it.
    Framebuffer _backdrop;
    Frame _frame{_target};

    DrawList _list;
    std::vector<Vertex> _vertices;
    std::vector<GLuint> _indices;
    std::vector<Atlas::Place> _placeOfQuad;
    DamageTracker _damage;
    DamageTracker _backdropDamage;
    Rect _backdropChange;
    DrawCounts _drawn;
};

} // namespace Engine::Gl
