// Gives the meshes their places in the frame: the field under the screens, and the rest over them.
#pragma once

#include "engine/assets/per_mesh.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_queue.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/mesh_scene.h"

namespace Engine {

/// A system of the world, which `MeshRenderer`s join by themselves.
class MeshLayers {
public:
    explicit MeshLayers(World& world);

    void Add(MeshRenderer& renderer) { _renderers.emplace(++_lastNumber, &renderer); }
    void Remove(MeshRenderer& renderer);

private:
    class Layer final : public IDrawable, public IPass {
    public:
        Layer(MeshLayers& owner, std::string_view name, int drawOrder);
        Layer(const Layer&) = delete;
        ~Layer();

        void Draw(DrawList& list) override;
        Rect Prepare(Gl::Frame& frame) override;
        void Paint(Gl::Frame& frame) override;

    private:
        void AddThroughCamera(const Camera& camera, glm::ivec2 screenSize);
        void AddFromCanvases(glm::ivec2 screenSize);
        bool Shows(const MeshRenderer& renderer) const;
        void AddDraws(std::uint64_t number, const MeshRenderer& renderer, const Mat4& worldToScene);

        MeshLayers& _owner;
        DrawQueue& _queue;
        std::string_view _name;
        MeshScene _scene;
    };

    World& _world;
    std::map<std::uint64_t, MeshRenderer*> _renderers;
    std::uint64_t _lastNumber = 0;
    PerMesh<float> _radii;
    Layer _field;
    Layer _collected;
    Layer _onCanvas;
};

} // namespace Engine
