// All parts are simplified to one shared error, which is searched for so that together they meet the budget.
#include "bake/items/meshing.h"

#include "bake/items/shading_fit.h"

#include <glm/glm.hpp>
#include <meshoptimizer.h>

#include <algorithm>

namespace Bake {
namespace {

using glm::vec3;
using Indices = std::vector<unsigned>;

constexpr float FinestError = 0.0004f;
constexpr float CoarsestError = 0.25f;
constexpr int SearchRounds = 8;
constexpr float ProbeSpacing = 0.08f;

Indices Simplified(const std::vector<vec3>& points, const Indices& indices, float error) {
    const float relativeError = error / meshopt_simplifyScale(&points[0].x, points.size(), sizeof(vec3));
    Indices kept(indices.size());
    kept.resize(meshopt_simplify(kept.data(), indices.data(), indices.size(), &points[0].x, points.size(), sizeof(vec3),
                                 0, relativeError, 0, nullptr));
    return kept;
}

/// Probes all over the triangle, since a long one can bridge the gap between two covers.
bool IsHidden(const Model& model, std::size_t part, const glm::mat3& triangle, float margin) {
    const float longest = std::max(glm::distance(triangle[0], triangle[1]), glm::distance(triangle[0], triangle[2]));
    const int steps = 1 + static_cast<int>(longest / ProbeSpacing);
    for (int first = 0; first <= steps; ++first) {
        for (int second = 0; first + second <= steps; ++second) {
            const vec3 shares = vec3(first, second, steps - first - second) / static_cast<float>(steps);
            if (!model.IsBuried(triangle * shares, part, margin))
                return false;
        }
    }
    return true;
}

class Simplifier {
public:
    Simplifier(const Model& model, Surface Part::* surface) : _model(model), _surface(surface) {
        for (const Part& part : model.parts)
            _start.push_back((part.*surface).indices);
    }

    /// The triangles of each part.
    std::vector<Indices> Reach(std::size_t budget) && {
        float tooFine = FinestError;
        float coarseEnough = CoarsestError;
        // The search works on the model without the detail that no budget can afford, which is several times faster.
        for (std::size_t part = 0; part < _start.size(); ++part)
            _start[part] = SimplifiedPart(part, FinestError);

        for (int round = 0; round < SearchRounds; ++round) {
            const float error = std::sqrt(tooFine * coarseEnough);
            std::size_t triangles = 0;
            for (const Indices& part : VisibleAt(error))
                triangles += part.size() / 3;
            (triangles > budget ? tooFine : coarseEnough) = error;
        }
        return VisibleAt(coarseEnough);
    }

private:
    const std::vector<vec3>& PointsOf(std::size_t part) const { return (_model.parts[part].*_surface).points; }

    Indices SimplifiedPart(std::size_t part, float error) const {
        return Simplified(PointsOf(part), _start[part], error / _model.parts[part].detail);
    }

    /// Hidden triangles go after simplifying, and with a margin that grows with the error, or holes would open.
    std::vector<Indices> VisibleAt(float error) const {
        std::vector<Indices> visible(_start.size());
        for (std::size_t part = 0; part < _start.size(); ++part) {
            const std::vector<vec3>& points = PointsOf(part);
            const Indices all = SimplifiedPart(part, error);
            for (auto corner = all.begin(); corner != all.end(); corner += 3) {
                if (!IsHidden(_model, part, {points[corner[0]], points[corner[1]], points[corner[2]]},
                              0.01f + 2 * error))
                    visible[part].insert(visible[part].end(), corner, corner + 3);
            }
        }
        return visible;
    }

    const Model& _model;
    Surface Part::* _surface;
    std::vector<Indices> _start;
};

/// Gathers the parts into one mesh that holds only the vertices in use, in the order a graphics card likes best.
class MeshBuilder {
public:
    explicit MeshBuilder(const Model& model) : _model(model) {}

    void AddTriangles(const Indices& indices) {
        for (const unsigned index : indices)
            _indices.push_back(index + _vertices.size());
    }

    /// Follows the triangles that use it.
    void AddVertex(Engine::MeshVertex vertex) {
        constexpr vec3 ToLeftHanded(1, 1, -1);
        vertex.position = (vertex.position - _model.centre) * _model.scale * ToLeftHanded;
        vertex.normal *= ToLeftHanded;
        _vertices.push_back(vertex);
    }

    Engine::Mesh Finish() && {
        meshopt_optimizeVertexCache(_indices.data(), _indices.data(), _indices.size(), _vertices.size());
        _vertices.resize(meshopt_optimizeVertexFetch(_vertices.data(), _indices.data(), _indices.size(),
                                                     _vertices.data(), _vertices.size(), sizeof(Engine::MeshVertex)));
        const Engine::SubMesh whole{0, static_cast<std::uint32_t>(_vertices.size())};
        return {std::move(_vertices), {_indices.begin(), _indices.end()}, {whole}};
    }

private:
    const Model& _model;
    std::vector<Engine::MeshVertex> _vertices;
    Indices _indices;
};

std::uint8_t ToByte(float fraction) {
    return static_cast<std::uint8_t>(std::lround(fraction * 255));
}

Engine::MeshVertex ShadedVertex(vec3 point, int swatch, const Material& material, const PointShading& shading) {
    const vec3 span = material.to - material.from;
    const float along = glm::smoothstep(0.0f, 1.0f, glm::dot(point - material.from, span) / glm::dot(span, span));
    return {.position = point,
            .normal = shading.normal,
            .uv = Palette::UvOf(swatch, along),
            .openness = ToByte(shading.openness),
            .gloss = ToByte(material.gloss),
            .metal = ToByte(material.metal)};
}

} // namespace

Engine::Mesh ShadedMesh(const Model& model, std::size_t triangleBudget) {
    const std::vector<Indices> triangles = Simplifier(model, &Part::painted).Reach(triangleBudget);
    MeshBuilder builder(model);
    for (std::size_t index = 0; index < model.parts.size(); ++index) {
        const Part& part = model.parts[index];
        const std::vector<PointShading> shading = FitShading(model, index, triangles[index]);
        builder.AddTriangles(triangles[index]);
        for (std::size_t point = 0; point < shading.size(); ++point) {
            const int swatch = part.materialOfPoint[point];
            builder.AddVertex(
                ShadedVertex(part.painted.points[point], swatch, model.materials[swatch], shading[point]));
        }
    }
    return std::move(builder).Finish();
}

Engine::Mesh OutlineMesh(const Model& model, std::size_t triangleBudget) {
    const std::vector<Indices> triangles = Simplifier(model, &Part::plain).Reach(triangleBudget);
    MeshBuilder builder(model);
    for (std::size_t index = 0; index < model.parts.size(); ++index) {
        builder.AddTriangles(triangles[index]);
        for (const vec3 point : model.parts[index].plain.points)
            builder.AddVertex({.position = point});
    }
    return std::move(builder).Finish();
}

} // namespace Bake
