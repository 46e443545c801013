// A warm key light from the upper left, a cool rim from the lower right, and two studio reflections.
#include "bake/items/toy_light.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace Bake {
namespace {

using glm::smoothstep;
using glm::vec3;

// Computes the final colour of one point on a toy, as seen from straight ahead along z. LightToy
// squares the colour for lighting, blends a soft diffuse and rim look with a banded metal look,
// compresses bright results and adds highlights before taking the root again. Openness dims the
// terms, so crevices darken throughout. Both directions have a length close to 1, which the dot
// products count on.
constexpr vec3 ToKeyLight(-0.418f, 0.558f, 0.717f);
constexpr vec3 ToSideLight(0.84f, 0.2f, -0.5f);
constexpr vec3 KeyLight(0.88f, 0.81f, 0.72f);
constexpr vec3 GroundLight(0.34f, 0.26f, 0.36f);
constexpr vec3 SkyLight(0.48f, 0.48f, 0.57f);
constexpr vec3 RimLight(0.10f, 0.14f, 0.24f);
constexpr vec3 GlintLight(1, 0.97f, 0.92f);
constexpr vec3 MetalShade(0.80f, 0.62f, 0.55f);

float Brightest(vec3 color) {
    // The floor keeps black from dividing by zero in Deepened.
    return std::max({color.r, color.g, color.b, 0.01f});
}

/// In shade a toy turns more saturated, never grey.
vec3 Deepened(vec3 albedo) {
    // The strongest channel stays and the weaker ones sink: (0.8, 0.4, 0.2) becomes (0.8, 0.29,
    // 0.12). An even grey is unchanged.
    return albedo * glm::mix(albedo / Brightest(albedo), vec3(1), 0.45f);
}

vec3 Diffuse(const ToyPoint& point, vec3 albedo) {
    // Light wraps past the edge of shade: a face at right angles to the key still gets 0.23, and
    // darkness starts at a dot product of -0.3.
    const float lit = std::clamp((glm::dot(point.normal, ToKeyLight) + 0.3f) / 1.3f, 0.0f, 1.0f);
    const vec3 ambient =
        glm::mix(GroundLight, SkyLight, point.normal.y * 0.5f + 0.5f) * (0.25f + 0.75f * point.openness);
    const vec3 direct = KeyLight * lit * (0.45f + 0.55f * point.openness);
    return glm::mix(Deepened(albedo), albedo, lit * point.openness) * (ambient + direct);
}

vec3 Rim(const ToyPoint& point, vec3 albedo) {
    const float grazing = (1 - std::clamp(point.normal.z, 0.0f, 1.0f)) * point.openness;
    const float facing = smoothstep(-0.1f, 0.9f, point.normal.x * 0.85f - point.normal.y * 0.45f);
    return (albedo * 0.7f + RimLight) * (grazing * grazing * facing * 1.25f);
}

vec3 Metal(const ToyPoint& point, vec3 albedo, vec3 mirrored) {
    const float bands = smoothstep(-0.35f, 0.55f, mirrored.y * 0.8f - mirrored.x * 0.55f) +
                        0.55f * smoothstep(0.45f, 0.95f, mirrored.x * 0.7f - mirrored.y * 0.6f);
    return glm::mix(Deepened(albedo) * MetalShade, albedo * 1.3f + 0.06f, bands) * (0.55f + 0.45f * point.openness);
}

vec3 Highlights(const ToyPoint& point, vec3 albedo, vec3 mirrored) {
    const float shine = point.gloss * point.gloss;
    const float towardsKey = std::max(glm::dot(mirrored, ToKeyLight), 0.0f);
    // More gloss narrows the glint: its lower edge climbs from 0.86 to 0.935, still below the
    // upper edge.
    const float glint = smoothstep(0.86f + 0.075f * shine, 0.985f, towardsKey) * 0.72f * shine * point.curvature;
    const float sheen = std::pow(towardsKey, 8.0f) * 0.07f * point.gloss;
    const float side = smoothstep(0.9f, 0.99f, glm::dot(mirrored, ToSideLight)) * 0.1f * shine;
    return (glint + sheen + side) * point.openness * glm::mix(GlintLight, albedo * 0.5f + 0.5f, point.metal);
}

} // namespace

vec3 LightToy(const ToyPoint& point) {
    const vec3 albedo = point.color * point.color;
    const vec3 mirrored = glm::reflect(vec3(0, 0, -1), point.normal);

    vec3 light =
        glm::mix(Diffuse(point, albedo) + Rim(point, albedo), Metal(point, albedo, mirrored), point.metal * 0.75f);
    // Nothing changes up to a brightest channel of 1; a 2 is divided by 1.55 and becomes 1.29. One
    // divisor for the three channels keeps the hue, and highlights come afterwards so that they
    // are not dimmed.
    light /= std::max(1.0f, 0.45f + 0.55f * Brightest(light));
    return glm::sqrt(glm::clamp(light + Highlights(point, albedo, mirrored), 0.0f, 1.0f));
}

} // namespace Bake
