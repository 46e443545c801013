// Gives the meshes their two places in the frame: the field under the screens, and what was collected over them.
#pragma once

#include "engine/render/draw_queue.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/mesh_scene.h"

namespace Engine {

/// A system of the world, which `MeshRenderer`s join by themselves.
class MeshLayers {
public:
    explicit MeshLayers(World& world);

    void Add(MeshRenderer& renderer) { _renderers.push_back(&renderer); }
    void Remove(MeshRenderer& renderer) { std::erase(_renderers, &renderer); }

private:
    class Layer final : public IDrawable {
    public:
        Layer(MeshLayers& owner, std::string_view name, int drawOrder);
        Layer(const Layer&) = delete;
        ~Layer();

        void Draw(DrawList& list) override;

    private:
        void AddDraws(const MeshRenderer& renderer, const Mat4& worldToScene);

        MeshLayers& _owner;
        DrawQueue& _queue;
        std::string_view _name;
        MeshScene _scene;
    };

    World& _world;
    std::vector<MeshRenderer*> _renderers;
    Layer _field;
    Layer _collected;
};

} // namespace Engine
