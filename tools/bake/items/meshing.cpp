// All parts are simplified to one shared error, which is searched for so that together they meet the budget.
#include "bake/items/meshing.h"

#include "bake/items/shading_fit.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <meshoptimizer.h>

#include <algorithm>
#include <map>

namespace Bake {
namespace {

using glm::vec3;
using Indices = std::vector<unsigned>;

constexpr int FieldTriangles = 500;
/// The share of its triangles that a toy keeps where it is drawn small, where its colour borders allow.
constexpr double CoarseShare = 0.4;
constexpr float FinestError = 0.0004f;
constexpr float CoarsestError = 0.25f;
constexpr int SearchRounds = 8;
/// Beyond this a coarser mesh no longer looks like the finer one where it is drawn small, whatever the part's detail:
/// it takes more triangles instead.
constexpr float CoarsestSmallError = 0.05f;
/// How coarse a patch of one colour may become, against its size across: a leg or a string must not flatten into a
/// blade.
constexpr float MarkError = 0.1f;
/// A patch of so few triangles is as coarse as a mark can be.
constexpr std::size_t FewestTriangles = 12;
constexpr float ProbeSpacing = 0.08f;

Indices Simplified(const std::vector<vec3>& points, const Indices& indices, float error) {
    const float relativeError = error / meshopt_simplifyScale(&points[0].x, points.size(), sizeof(vec3));
    Indices kept(indices.size());
    kept.resize(meshopt_simplify(kept.data(), indices.data(), indices.size(), &points[0].x, points.size(), sizeof(vec3),
                                 0, relativeError, 0, nullptr));
    return kept;
}

/// The triangles of each patch of one colour: patches share no points, since a point has one colour.
std::vector<Indices> Patches(const Indices& triangles) {
    std::map<unsigned, unsigned> parent;
    const auto root = [&](unsigned point) {
        while (parent.try_emplace(point, point).first->second != point)
            point = parent[point] = parent[parent[point]];
        return point;
    };
    for (auto corner = triangles.begin(); corner != triangles.end(); corner += 3) {
        parent[root(corner[1])] = root(corner[0]);
        parent[root(corner[2])] = root(corner[0]);
    }
    std::map<unsigned, Indices> byRoot;
    for (auto corner = triangles.begin(); corner != triangles.end(); corner += 3) {
        Indices& patch = byRoot[root(corner[0])];
        patch.insert(patch.end(), corner, corner + 3);
    }
    std::vector<Indices> patches;
    for (auto& [first, patch] : byRoot)
        patches.push_back(std::move(patch));
    return patches;
}

/// How far the points spread about their middle along the three axes of their spread, the widest first, as the width
/// of an even strip: a leg or a string spreads little along two of them, a flat patch along one.
vec3 Widths(const std::vector<vec3>& points) {
    vec3 middle(0);
    for (const vec3 point : points)
        middle += point;
    middle /= static_cast<float>(points.size());
    glm::mat3 spread(0);
    for (const vec3 point : points)
        spread += glm::outerProduct(point - middle, point - middle);
    spread /= static_cast<float>(points.size());

    // The eigenvalues of a symmetric matrix, in closed form.
    const float mean = (spread[0][0] + spread[1][1] + spread[2][2]) / 3;
    const glm::mat3 centred = spread - glm::mat3(mean);
    const float offDiagonal =
        centred[1][0] * centred[1][0] + centred[2][0] * centred[2][0] + centred[2][1] * centred[2][1];
    const float onDiagonal =
        centred[0][0] * centred[0][0] + centred[1][1] * centred[1][1] + centred[2][2] * centred[2][2];
    const float size = std::sqrt((onDiagonal + 2 * offDiagonal) / 6);
    vec3 spreads(mean);
    if (size > 1e-12f) {
        const float angle = std::acos(std::clamp(glm::determinant(centred / size) / 2, -1.0f, 1.0f)) / 3;
        spreads.x = mean + 2 * size * std::cos(angle);
        spreads.z = mean + 2 * size * std::cos(angle + 2 * glm::pi<float>() / 3);
        spreads.y = 3 * mean - spreads.x - spreads.z;
    }
    // Points spread evenly along a line spread by its length squared over twelve.
    return glm::sqrt(12.0f * glm::max(spreads, 0.0f));
}

/// Each patch of one colour on its own, its borders held where the finer mesh has them and no coarser than a share of
/// its own size: a mark that the simplifier may move along its border shrinks into a triangle, and a small one
/// vanishes.
Indices KeepingBorders(const std::vector<vec3>& points, const Indices& triangles, float error) {
    Indices kept;
    for (const Indices& patch : Patches(triangles)) {
        if (patch.size() <= 3 * FewestTriangles) {
            kept.insert(kept.end(), patch.begin(), patch.end());
            continue;
        }
        std::map<unsigned, unsigned> local;
        std::vector<unsigned> original;
        std::vector<vec3> own;
        Indices compact;
        for (const unsigned point : patch) {
            const auto [known, isNew] = local.try_emplace(point, static_cast<unsigned>(own.size()));
            if (isNew) {
                own.push_back(points[point]);
                original.push_back(point);
            }
            compact.push_back(known->second);
        }
        const float scale = meshopt_simplifyScale(&own[0].x, own.size(), sizeof(vec3));
        const float relativeError = std::min(error, MarkError * Widths(own).y) / scale;
        Indices simplified(compact.size());
        simplified.resize(meshopt_simplify(simplified.data(), compact.data(), compact.size(), &own[0].x, own.size(),
                                           sizeof(vec3), 0, relativeError, meshopt_SimplifyLockBorder, nullptr));
        for (const unsigned point : simplified)
            kept.push_back(original[point]);
    }
    return kept;
}

/// The coarsest error up to `coarsest` at which `simplify` still meets the budget.
template <typename Simplify>
float CoarsestWithin(std::size_t budget, float coarsest, const Simplify& simplify) {
    float tooFine = FinestError;
    float coarseEnough = coarsest;
    for (int round = 0; round < SearchRounds; ++round) {
        const float error = std::sqrt(tooFine * coarseEnough);
        std::size_t triangles = 0;
        for (const Indices& part : simplify(error))
            triangles += part.size() / 3;
        (triangles > budget ? tooFine : coarseEnough) = error;
    }
    return coarseEnough;
}

/// The triangles of each part in a coarser form of `finer`, with the same colour borders.
std::vector<Indices> CoarserKeepingBorders(const Model& model, const std::vector<Indices>& finer, std::size_t budget) {
    const auto simplify = [&](float error) {
        std::vector<Indices> parts(finer.size());
        for (std::size_t part = 0; part < finer.size(); ++part)
            parts[part] = KeepingBorders(model.parts[part].painted.points, finer[part],
                                         std::min(error / model.parts[part].detail, CoarsestSmallError));
        return parts;
    };
    return simplify(CoarsestWithin(budget, CoarsestSmallError, simplify));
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
        // The search works on the model without the detail that no budget can afford, which is several times faster.
        for (std::size_t part = 0; part < _start.size(); ++part)
            _start[part] = SimplifiedPart(part, FinestError);

        return VisibleAt(CoarsestWithin(budget, CoarsestError, [this](float error) { return VisibleAt(error); }));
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

Engine::Mesh Shaded(const Model& model, const std::vector<Indices>& triangles) {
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

} // namespace

Engine::Mesh ShadedMesh(const Model& model, std::size_t triangleBudget, std::optional<std::size_t> coarserBudget) {
    const std::vector<Indices> triangles = Simplifier(model, &Part::painted).Reach(triangleBudget);
    Engine::Mesh mesh = Shaded(model, triangles);
    if (coarserBudget)
        mesh.coarser = std::make_shared<const Engine::Mesh>(
            Shaded(model, CoarserKeepingBorders(model, triangles, *coarserBudget)));
    return mesh;
}

Engine::Mesh FieldMesh(const Model& model, const Element& item) {
    const std::size_t triangles = item.Integer("triangles", FieldTriangles);
    return ShadedMesh(model, triangles, static_cast<std::size_t>(static_cast<double>(triangles) * CoarseShare));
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
