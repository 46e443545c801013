#include "engine/render3d/mesh_layers.h"

#include "engine/render/draw_list.h"
#include "engine/render3d/gl/mesh_painter.h"
#include "engine/scene/world.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace Engine {
namespace {

/// Shader time starts over after this many seconds, before a float grows too coarse for it.
constexpr double TimePeriod = 100;

/// The floor is the plane through the world's origin that faces the camera.
Mat4 WorldToScene(const Camera& camera) {
    const Mat4 worldToView = camera.WorldToView();
    const float floorDepth = worldToView[3].z;
    return glm::scale(glm::translate(Mat4{1}, {0, 0, floorDepth}), {1, 1, -1}) * worldToView;
}

} // namespace

MeshLayers::MeshLayers(World& world)
    : _world(world), _field(*this, RenderLayers::Field, DrawOrder::FieldItems),
      _collected(*this, RenderLayers::Collected, DrawOrder::CollectedItems) {}

MeshLayers::Layer::Layer(MeshLayers& owner, std::string_view name, int drawOrder)
    : _owner(owner), _queue(owner._world.Get<DrawQueue>()), _name(name) {
    _queue.Add(*this, drawOrder);
}

MeshLayers::Layer::~Layer() {
    _queue.Remove(*this);
}

void MeshLayers::Layer::Draw(DrawList& list) {
    _scene.Draws.clear();
    const Camera* camera = Camera::Main(_owner._world);
    if (!camera)
        return;

    _scene.ScreenSize = list.ScreenSize();
    _scene.HalfExtent = camera->HalfExtent();
    _scene.Antialiasing = camera->Antialiasing();
    _scene.HasShadows = _name == RenderLayers::Field;
    _scene.Time = 0;
    const Mat4 worldToScene = WorldToScene(*camera);
    for (const MeshRenderer* renderer : _owner._renderers)
        if (renderer->SharedMesh && renderer->GetNode().Layer() == _name)
            AddDraws(*renderer, worldToScene);

    if (!_scene.Draws.empty())
        list.AddPass([this](Gl::Frame& frame) { frame.Resources<Gl::MeshPainter>().Paint(frame, _name, _scene); });
}

void MeshLayers::Layer::AddDraws(const MeshRenderer& renderer, const Mat4& worldToScene) {
    const Mat4 placement = worldToScene * renderer.GetNode().LocalToWorld();
    for (std::size_t index = 0; index < renderer.Materials.size(); ++index) {
        const Material& material = *renderer.Materials[index];
        const bool isOwn = index < renderer.SharedMesh->subMeshes.size();
        _scene.Draws.push_back({.Shape = renderer.SharedMesh,
                                .SubMesh = isOwn ? std::optional(index) : std::nullopt,
                                .ShadowShape = index == 0 ? renderer.ShadowMesh : nullptr,
                                .Look = material,
                                .Placement = placement});
        if (material.Kind == Shading::Electric)
            _scene.Time = static_cast<float>(std::fmod(_owner._world.GetScheduler().GameTime(), TimePeriod));
    }
}

} // namespace Engine
