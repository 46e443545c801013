/*
 * Collects the meshes of three render layers into scenes and hands them to the painter. When a
 * layer is drawn, it refills its scene, seen through the main camera or placed by the canvases,
 * and adds itself as a pass if anything is in it. Prepare and Paint then pass that scene's layer
 * name to a MeshPainter taken from the frame's resources, so the scene has to stay as Draw left it
 * until Prepare has run.
 */
#include "engine/render3d/mesh_layers.h"

#include "engine/render3d/gl/mesh_painter.h"
#include "engine/render3d/smooth_normals.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace Engine {
namespace {

/// Shader time starts over after this many seconds, before a float grows too coarse for it.
constexpr double TimePeriod = 100;
/// The scene of the meshes on canvases is as large as the field's, for which the lighting was tuned.
constexpr float CanvasHalfHeight = 42;
/// A mesh whose bounds are smaller on the screen than this, in pixels from its middle, is drawn coarser: its triangles
/// would cover only a few pixels each, and a software rasteriser spends on each triangle whatever it covers.
constexpr float CoarserBelowRadius = 56;

/// The floor is the plane through the world's origin that faces the camera.
Mat4 WorldToScene(const Camera& camera) {
    // Turns view depth into height above the floor by subtracting it from the depth of the world's
    // origin: with the origin at 10, a point at 7 gets height 3 and one at 10 gets 0.
    const Mat4 worldToView = camera.WorldToView();
    const float floorDepth = worldToView[3].z;
    return glm::scale(glm::translate(Mat4{1}, {0, 0, floorDepth}), {1, 1, -1}) * worldToView;
}

// Measures from the mesh's own origin, not from the middle of its vertices, so the result holds
// under any rotation about that origin. An empty mesh gives 0.
float RadiusOf(const Mesh& mesh) {
    float radius = 0;
    for (const MeshVertex& vertex : mesh.vertices)
        radius = std::max(radius, glm::length(vertex.position));
    return radius;
}

} // namespace

// The constructor of Layer reads _world through its owner, so _world has to be initialised before
// the three layers, and members are initialised in the order of their declaration.
MeshLayers::MeshLayers(World& world)
    : _world(world), _field(*this, RenderLayers::Field, DrawOrder::FieldItems),
      _collected(*this, RenderLayers::Collected, DrawOrder::CollectedItems),
      _onCanvas(*this, RenderLayers::OnCanvas, DrawOrder::CollectedItems) {}

void MeshLayers::Remove(MeshRenderer& renderer) {
    std::erase_if(_renderers, [&renderer](const auto& entry) { return entry.second == &renderer; });
}

MeshLayers::Layer::Layer(MeshLayers& owner, std::string_view name, int drawOrder)
    : _owner(owner), _queue(owner._world.Get<DrawQueue>()), _name(name) {
    _queue.Add(*this, drawOrder);
}

MeshLayers::Layer::~Layer() {
    _queue.Remove(*this);
}

void MeshLayers::Layer::Draw(DrawList& list) {
    _scene.Draws.clear();
    // The remainder is taken in double, before the cast, so no precision is lost: 250.5 seconds
    // become 50.5.
    _scene.Time = static_cast<float>(std::fmod(_owner._world.GetScheduler().GameTime(), TimePeriod));
    if (_name == RenderLayers::OnCanvas)
        AddFromCanvases(list.ScreenSize());
    else if (const Camera* camera = Camera::Main(_owner._world))
        AddThroughCamera(*camera, list.ScreenSize());

    if (!_scene.Draws.empty())
        list.AddPass(*this);
}

void MeshLayers::Layer::AddThroughCamera(const Camera& camera, glm::ivec2 screenSize) {
    _scene.View = {screenSize, camera.HalfExtent(), camera.Antialiasing(), _name == RenderLayers::Field};
    const Mat4 worldToScene = WorldToScene(camera);
    for (const auto& [number, renderer] : _owner._renderers)
        if (Shows(*renderer))
            AddDraws(number, *renderer, worldToScene);
}

void MeshLayers::Layer::AddFromCanvases(glm::ivec2 screenSize) {
    const Vec2 middle = Vec2{screenSize} / 2.0f;
    // Scene units for each pixel. On a screen of 1920 by 1080 this is 42 / 540, about 0.078, which
    // makes the scene some 74.7 units wide to either side.
    const float unit = CanvasHalfHeight / middle.y;
    _scene.View = {screenSize, middle * unit};
    // The translation applies first, so the middle of the screen lands on the scene's origin
    // before scaling.
    const Mat4 screenToScene = glm::translate(glm::scale(Mat4{1}, {unit, unit, -unit}), {-middle, 0});
    for (const auto& [number, renderer] : _owner._renderers)
        if (const Canvas* canvas = Shows(*renderer) ? Canvas::RootOf(renderer->GetNode()) : nullptr)
            AddDraws(number, *renderer, screenToScene * canvas->WorldToScreen());
}

// AddDraws uses the mesh without a check, so a renderer has to pass here first.
bool MeshLayers::Layer::Shows(const MeshRenderer& renderer) const {
    return renderer.SharedMesh && renderer.GetNode().Layer() == _name;
}

Rect MeshLayers::Layer::Prepare(Gl::Frame& frame) {
    return frame.Resources<Gl::MeshPainter>().Prepare(frame, _name, _scene);
}

void MeshLayers::Layer::Paint(Gl::Frame& frame) {
    frame.Resources<Gl::MeshPainter>().Paint(frame, _name);
}

void MeshLayers::Layer::AddDraws(std::uint64_t number, const MeshRenderer& renderer, const Mat4& worldToScene) {
    const Mat4 placement = worldToScene * renderer.GetNode().LocalToWorld();
    const float radius = _owner._radii.Get(renderer.SharedMesh, RadiusOf) * glm::length(placement[0]);
    // A radius of 2 units at 20 pixels for each unit is 40 pixels, so the coarser mesh is taken if
    // there is one.
    const bool isSmall = radius * _scene.View.PixelsPerUnit() < CoarserBelowRadius;
    const std::shared_ptr<const Mesh>& shape =
        isSmall && renderer.SharedMesh->coarser ? renderer.SharedMesh->coarser : renderer.SharedMesh;
    const OutlinedMeshes& outlined = _owner._world.Get<OutlinedMeshes>();
    for (std::size_t index = 0; index < renderer.Materials.size(); ++index) {
        const Material& material = *renderer.Materials[index];
        // A material beyond the last submesh has no part of its own and covers the whole mesh:
        // with one submesh and two materials, the second is drawn over all of it. Only the first
        // material carries the shadow shape, or the mesh would cast the same shadow once for each
        // material. The radius grows by the outline's width so that the bounds include the widened
        // shape.
        const bool isOwn = index < shape->subMeshes.size();
        _scene.Draws.push_back(
            {.Key = {number, index},
             .Shape = shape,
             .SmoothNormals = material.Kind == Shading::OutlineFill ? outlined.Find(*shape) : nullptr,
             .SubMesh = isOwn ? std::optional(index) : std::nullopt,
             .ShadowShape = index == 0 ? renderer.ShadowMesh : nullptr,
             .Look = material,
             .Placement = placement,
             .Radius = radius + _scene.View.OutlineWidthOf(material)});
    }
}

} // namespace Engine
