// A small supersampling rasteriser.
#include "bake/items/icon.h"

#include "bake/art/canvas.h"
#include "bake/items/toy_light.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <limits>

namespace Bake {
namespace {

using glm::ivec2;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// Draws a mesh as a small lit picture, either as a PNG of its own or onto part of a larger canvas.
// PaintIcon turns the vertices by the pose, fits them into a square of samples and feeds the
// triangles to a Rasteriser, whose depth buffer keeps the nearest. PaintOnto then averages each
// block of samples into one pixel, which smooths the edges, and lays it over the ground colour.
constexpr int IconSide = 256;
constexpr int Supersampling = 3;
constexpr int Side = IconSide * Supersampling;
// The longer side of the mesh covers 768 / 1.06, about 724.5 samples, which leaves some 7 pixels
// free at either end. Draw relies on that room, as it does not check its indices against the
// buffer.
constexpr float Margin = 1.06f;
constexpr float Infinity = std::numeric_limits<float>::infinity();

/// Triangles in the space of the picture: x and y in samples from the top left, z away from the viewer.
class Rasteriser {
public:
    explicit Rasteriser(const Palette& palette) : _palette(palette) {}

    void Draw(const std::array<Engine::MeshVertex, 3>& corners) {
        const auto& [a, b, c] = corners;
        const glm::mat3 positions(a.position, b.position, c.position);
        const glm::mat3 onPicture(vec3(vec2(a.position), 1), vec3(vec2(b.position), 1), vec3(vec2(c.position), 1));
        // This is twice the signed area. With y running down, corners that run counterclockwise on
        // the picture give a negative value: (0,0), (0,2), (2,2) give -4. Others are dropped, as
        // are triangles seen edge-on, whose matrix could not be inverted.
        if (glm::determinant(onPicture) > -1e-3f)
            return;

        const glm::mat3 toShares = glm::inverse(onPicture);
        const glm::mat3 normals(a.normal, b.normal, c.normal);
        // The first two columns say how the corner shares change one sample to the right and one
        // down, so these products are the change of the normal.
        const float curvature = Curvature(normals * toShares[0], normals * toShares[1]);
        const ivec2 low(glm::min(a.position, glm::min(b.position, c.position)));
        const ivec2 high(glm::max(a.position, glm::max(b.position, c.position)));
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x) {
                const vec3 shares = toShares * vec3(vec2(x, y) + 0.5f, 1);
                const float depth = (positions * shares).z;
                Sample& sample = _samples[y * Side + x];
                // The small tolerance keeps a sample on a shared edge from being missed by both
                // triangles. At equal depth, the triangle drawn first stays.
                if (std::min({shares.x, shares.y, shares.z}) < -1e-3f || depth >= sample.depth)
                    continue;
                // Colour position, normal and openness blend between the corners, while gloss and
                // metal come from the first corner and are the same all over the triangle.
                sample = {depth,
                          vec4(LightToy({.color = _palette.ColorAt(glm::mat3x2(a.uv, b.uv, c.uv) * shares),
                                         .normal = glm::normalize(normals * shares),
                                         .openness = glm::dot(vec3(a.openness, b.openness, c.openness), shares) / 255,
                                         .gloss = static_cast<float>(a.gloss) / 255,
                                         .metal = static_cast<float>(a.metal) / 255,
                                         .curvature = curvature}),
                               1)};
            }
        }
    }

    /// Over a premultiplied ground colour.
    void PaintOnto(Canvas& canvas, ivec2 corner, vec4 ground) const {
        for (int y = 0; y < IconSide; ++y) {
            for (int x = 0; x < IconSide; ++x) {
                const vec4 color = AverageAt(ivec2(x, y) * Supersampling);
                // Samples that nothing covered are all zero, so the average is already
                // premultiplied. With 6 of 9 covered, alpha is 2/3 and the ground adds the
                // remaining third.
                canvas.SetPixel(corner + ivec2(x, y), color + ground * (1 - color.a));
            }
        }
    }

private:
    struct Sample {
        float depth = Infinity;
        vec4 color{0};
    };

    /// From how the normal changes from one sample to the next, to the right and downwards.
    static float Curvature(vec3 across, vec3 down) {
        // A surface that bends in one direction only, along an axis of the picture, has a least of
        // 0 and counts through the weaker second term. A flat one ends at the lower limit of 0.1.
        const float least = std::min(glm::length(across), glm::length(down));
        return std::clamp((least + 0.3f * glm::length(glm::abs(across) + glm::abs(down))) * Side * 0.6f, 0.1f, 1.0f);
    }

    vec4 AverageAt(ivec2 origin) const {
        vec4 sum(0);
        for (int y = 0; y < Supersampling; ++y) {
            for (int x = 0; x < Supersampling; ++x)
                sum += _samples[(origin.y + y) * Side + origin.x + x].color;
        }
        return sum / float{Supersampling * Supersampling};
    }

    // Only a reference, so the palette must outlive the rasteriser.
    const Palette& _palette;
    std::vector<Sample> _samples = std::vector<Sample>(Side * Side);
};

} // namespace

Framing FrameMesh(const Engine::Mesh& mesh, glm::quat pose) {
    // The bounds start inside out, so the first vertex sets both; the mesh needs at least one.
    vec2 low(Infinity);
    vec2 high(-Infinity);
    for (const Engine::MeshVertex& vertex : mesh.vertices) {
        const vec2 seen = pose * vertex.position;
        low = glm::min(low, seen);
        high = glm::max(high, seen);
    }
    // The longer side alone sets the frame, which keeps proportions and centres the shorter side.
    return {(low + high) / 2.0f, std::max(high.x - low.x, high.y - low.y)};
}

void PaintIcon(const Engine::Mesh& mesh, glm::quat pose, const Palette& palette, Canvas& canvas, ivec2 topLeft,
               vec4 ground) {
    const Framing framing = FrameMesh(mesh, pose);
    std::vector<Engine::MeshVertex> vertices = mesh.vertices;
    for (Engine::MeshVertex& vertex : vertices) {
        const vec3 seen = pose * vertex.position;
        const vec2 fromCentre = (vec2(seen) - framing.centre) / (framing.side * Margin);
        // Turns y to run down and moves the centre to the middle. A vertex at the far right lies
        // at 0.5 / 1.06 = 0.472 from the centre, so at 0.972 * 768, about sample 746.
        vertex.position = vec3((fromCentre * vec2(1, -1) + 0.5f) * float{Side}, seen.z);
        // Depth grows away from the viewer, so z is turned round for a normal that faces the
        // viewer to have a positive one.
        vertex.normal = pose * vertex.normal * vec3(1, 1, -1);
    }

    Rasteriser rasteriser(palette);
    // Three indices make a triangle; their number must be a multiple of three for the loop to meet
    // its end.
    for (auto corner = mesh.indices.begin(); corner != mesh.indices.end(); corner += 3)
        rasteriser.Draw({vertices[corner[0]], vertices[corner[1]], vertices[corner[2]]});
    rasteriser.PaintOnto(canvas, topLeft, ground);
}

std::string DrawIcon(const Engine::Mesh& mesh, glm::quat pose, const Palette& palette) {
    Canvas canvas({IconSide, IconSide});
    // A ground of zero leaves everything around the item transparent.
    PaintIcon(mesh, pose, palette, canvas, {0, 0}, vec4(0));
    return canvas.ToPng();
}

} // namespace Bake
