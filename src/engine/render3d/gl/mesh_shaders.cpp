/*
 * Builds the GLSL text of the mesh passes by putting shared blocks of source in front of each
 * shader's own body. The inputs and the lighting use names that Constants() defines, so its text
 * has to come first. Vertex and fragment shaders meet through variables of the same name and type,
 * which have to change together. Heights go from the caster through the blur to the surface's
 * vertices, and the cover written beside them becomes the floor shadow of the final copy.
 */
#include "engine/render3d/gl/mesh_shaders.h"

#include "engine/render3d/mesh_batch.h"

#include <fmt/format.h>

namespace Engine::Gl::MeshShaders {
namespace {

// The slant and the glow limit come from C++, so both sides compute with the same numbers.
// Mirrored() reflects the view direction (0, 0, 1) about n: (0.6, 0, 0.8) gives (0.96, 0, 0.28).
std::string Constants() {
    return fmt::format("const vec2 ShadowSlant = vec2({}, {});\nconst float MaxGlow = float({});\n", ShadowSlant.x,
                       ShadowSlant.y, MeshBatch::MaxGlow) +
           R"(
const float MaxShadowHeight = 40.0;
const float MaxHeight = 128.0;
// The light is fixed to the camera, so that the heap, the stash and the icons match.
const vec3 KeyDirection = normalize(vec3(-0.42, 0.56, 0.72));

vec3 Mirrored(vec3 n) { return vec3(2.0 * n.z * n.xy, 2.0 * n.z * n.z - 1.0); }
)";
}

// OnScreen() negates the height, so a higher point is nearer: height 64 becomes depth -0.5, and
// anything beyond 128 either way is clipped. OnFloor() leaves a point at height 0 where it is.
constexpr const char* MeshInputs = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in vec4 finish;
uniform vec2 halfExtent;

vec2 OnFloor() { return (position.xy + ShadowSlant * position.z) / halfExtent; }
vec4 OnScreen() { return vec4(position.xy / halfExtent, -position.z / MaxHeight, 1.0); }
)";

// Shade() squares the colour on entry and takes the root at the end, so light adds up in a roughly
// linear space. The key light wraps: a normal at right angles to it still gets 0.3 / 1.3, about
// 0.23. A brightest component of 2 is divided by 1.55, one up to 1 is left alone. Sheen is added
// after that, so the caller still has to clamp.
constexpr const char* Lighting = R"(
const vec3 KeyColor = vec3(0.88, 0.81, 0.72);
const vec3 GroundColor = vec3(0.34, 0.26, 0.36);
const vec3 SkyColor = vec3(0.48, 0.48, 0.57);

float Brightest(vec3 color) { return max(color.r, max(color.g, color.b)); }

vec3 Diffuse(vec3 n, vec3 albedo, vec3 deep, float openness, float lit) {
    float key = clamp((dot(n, KeyDirection) + 0.3) / 1.3, 0.0, 1.0) * lit;
    vec3 ambient = mix(GroundColor, SkyColor, n.y * 0.5 + 0.5) * (0.25 + 0.75 * openness) * (0.42 + 0.58 * lit);
    return mix(deep, albedo, key * openness) * (ambient + KeyColor * key * (0.45 + 0.55 * openness));
}

// A cool light from the lower right, which parts a toy from the ones beneath it.
vec3 Rim(vec3 n, vec3 albedo) {
    float edge = 1.0 - clamp(n.z, 0.0, 1.0);
    float side = smoothstep(-0.1, 0.9, dot(n.xy, vec2(0.85, -0.45)));
    return (albedo * 0.7 + vec3(0.10, 0.14, 0.24)) * edge * edge * side * 1.25;
}

vec3 Metal(vec3 mirrored, vec3 albedo, vec3 deep) {
    float band = smoothstep(-0.35, 0.55, dot(mirrored.xy, vec2(-0.55, 0.8)))
               + 0.55 * smoothstep(0.45, 0.95, dot(mirrored.xy, vec2(0.7, -0.6)));
    return mix(deep * vec3(0.80, 0.62, 0.55), albedo * 1.3 + 0.06, band);
}

float Sheen(vec3 mirrored, float gloss) {
    float toKey = max(dot(mirrored, KeyDirection), 0.0);
    return pow(toKey, 8.0) * 0.07 * gloss + smoothstep(0.8, 0.99, dot(mirrored, vec3(0.84, 0.2, -0.5))) * 0.06 * gloss;
}

vec3 Shade(vec3 n, vec3 color, float openness, float gloss, float metal, float lit) {
    vec3 albedo = color * color;
    // Shade goes saturated, not grey.
    vec3 deep = albedo * mix(albedo / max(Brightest(albedo), 0.01), vec3(1.0), 0.45);
    vec3 mirrored = Mirrored(n);

    vec3 light = Diffuse(n, albedo, deep, openness, lit) + Rim(n, albedo) * openness * openness * lit;
    light = mix(light, Metal(mirrored, albedo, deep) * (0.55 + 0.45 * openness), metal * 0.75);
    light /= max(1.0, 0.45 + 0.55 * Brightest(light));
    return sqrt(light + Sheen(mirrored, gloss) * openness * lit * lit);
}
)";

constexpr const char* CoverVaryings = R"(
uniform sampler2D picture;
in vec2 uv;
out vec4 result;
)";

} // namespace

// A toy's triangles are a few pixels each, and a software rasteriser shades many pixels around every one. So all that
// changes slowly is worked out at the vertices, and only the sharp glint for each pixel.
std::string SurfaceVertex() {
    // The vertex stage has no derivatives, hence textureLod with a fixed level. A caster 1.2 above
    // the vertex gives half of shadowStrength, and one 2.8 above gives all of it. Opacity counts
    // fully only where n.z is 1; at n.z = 0 alpha stays 1, so a transparent mesh keeps a solid
    // rim.
    return Constants() + MeshInputs + Lighting + R"(
uniform sampler2D shadowMap;
uniform float shadowStrength;
uniform float opacity;
out vec4 shaded;
out vec4 normalAndGlint;

// The map holds the blurred height of whatever the light meets first; the shadow deepens with the distance below it.
float Lit() {
    float above = textureLod(shadowMap, OnFloor() * 0.5 + 0.5, 0.0).r * MaxShadowHeight - position.z;
    return 1.0 - shadowStrength * smoothstep(-0.4, 2.8, above);
}

void main() {
    gl_Position = OnScreen();
    vec3 n = normalize(normal);
    float lit = Lit();
    float alpha = mix(1.0, opacity, clamp(n.z, 0.0, 1.0));
    shaded = vec4(min(Shade(n, color.rgb, color.a, finish.x, finish.y, lit), 1.0), 1.0) * alpha;
    normalAndGlint = vec4(n, finish.x * finish.x * color.a * lit * lit);
}
)";
}

std::string HighlightVertex() {
    return Constants() + MeshInputs + R"(
out vec4 paint;
out vec4 normalAndGlow;

void main() {
    gl_Position = OnScreen();
    paint = color;
    normalAndGlow = vec4(normal, finish.z * MaxGlow);
}
)";
}

std::string CasterVertex() {
    return Constants() + MeshInputs + R"(
void main() { gl_Position = vec4(OnFloor(), OnScreen().zw); }
)";
}

std::string CoverVertex() {
    return R"(
out vec2 uv;

void main() {
    uv = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

// Multiplying fwidth by pixelsPerUnit turns change per pixel into change per scene unit, so the
// glint looks alike at any resolution. The normal is normalised again because interpolation
// shortens it.
std::string Surface() {
    return Constants() + R"(
uniform float pixelsPerUnit;
in vec4 shaded;
in vec4 normalAndGlint;
out vec4 result;

// The glint fades with curvature, or flat faces would flash white.
void main() {
    vec3 n = normalize(normalAndGlint.xyz);
    float bend = min(fwidth(n.x), fwidth(n.y)) * pixelsPerUnit * 4.5;
    float glint = smoothstep(0.92, 0.985, dot(Mirrored(n), KeyDirection)) * clamp(bend, 0.1, 1.0);
    result = mix(shaded, vec4(1.0, 0.98, 0.95, 1.0), min(glint * normalAndGlint.w, 1.0) * 0.85);
}
)";
}

// floor() holds each shape for a fourteenth of a second. The veins are looked up by normal, not by
// position, so a flat face gets a single value.
std::string Electric() {
    return R"(
uniform float time;
in vec4 paint;
in vec4 normalAndGlow;
out vec4 result;

// Thin veins along the zeros of two waves that bend each other, jumping to a new shape many times a second.
float Veins(vec3 point) {
    float phase = floor(time * 14.0) * 1.7;
    vec3 bent = point + 0.45 * sin(point.yzx * 2.3 + phase) + 0.16 * sin(point.zxy * 6.1 - phase * 1.3);
    return 1.0 - smoothstep(0.0, 0.22, abs(sin(bent.x + phase) + sin(bent.y * 1.2 - phase * 0.6)));
}

void main() {
    vec3 n = normalize(normalAndGlow.xyz);
    vec3 tint = clamp(paint.rgb, 0.0, 1.0);
    float edge = 1.0 - clamp(n.z, 0.0, 1.0);
    float veins = Veins(n * 2.6);
    float cover = clamp(0.14 + edge * edge * 1.6 + veins, 0.0, 1.0) * clamp(paint.a, 0.0, 1.0);
    float heat = clamp((veins + edge * edge * edge * 0.6) * normalAndGlow.w * 0.22, 0.0, 1.0);
    result = vec4(mix(tint, vec3(1.0), heat) * cover, cover * 0.8);
}
)";
}

std::string Flat() {
    return R"(
in vec4 paint;
out vec4 result;

void main() { result = vec4(paint.rgb, 1.0) * paint.a; }
)";
}

// With the default depth range this undoes OnScreen(): height 20 has depth 0.421875, which gives
// 0.15625 * 128 / 40 = 0.5, and Lit() multiplies that by 40 again.
std::string Caster() {
    return Constants() + R"(
out vec4 result;

void main() { result = vec4((1.0 - 2.0 * gl_FragCoord.z) * MaxHeight / MaxShadowHeight, 1.0, 0.0, 1.0); }
)";
}

// The weights, 0.24 + 2 * 0.28 + 2 * 0.10, add up to 1, so blurring keeps the overall level.
std::string Blur() {
    return CoverVaryings + std::string(R"(
uniform vec2 stride;

vec4 Pair(float distance) { return texture(picture, uv + stride * distance) + texture(picture, uv - stride * distance); }
void main() { result = texture(picture, uv) * 0.24 + Pair(1.4) * 0.28 + Pair(3.3) * 0.10; }
)");
}

// Luma() counts alpha too, so a black mesh still has an edge against an empty background. A
// difference of 0.15 or more samples 0.7 texels to either side; a smaller one moves less, and an
// even area comes out unchanged.
std::string SmoothEdges() {
    return CoverVaryings + std::string(R"(
float Luma(ivec2 offset) {
    return dot(texelFetch(picture, ivec2(gl_FragCoord.xy) + offset, 0), vec4(0.3, 0.55, 0.15, 0.3));
}

// Blends along the edge, which runs across the steepest change of brightness.
void main() {
    vec2 along = vec2(Luma(ivec2(0, -1)) - Luma(ivec2(0, 1)), Luma(ivec2(1, 0)) - Luma(ivec2(-1, 0)));
    along *= 0.7 / max(length(along), 0.15) / vec2(textureSize(picture, 0));
    result = (textureLod(picture, uv + along, 0.0) + textureLod(picture, uv - along, 0.0)) * 0.5;
}
)");
}

// The shadow fills only what the picture leaves open: at alpha 0.5 under full shadow it adds 0.25.
std::string Copy(bool withFloorShadow) {
    return fmt::format("const bool WithFloorShadow = {};\n", withFloorShadow) + CoverVaryings + R"(
uniform sampler2D shadowMap;
const vec4 FloorShadow = vec4(0.005, 0.02, 0.04, 0.5);

void main() {
    result = texelFetch(picture, ivec2(gl_FragCoord.xy), 0);
    if (WithFloorShadow)
        result += FloorShadow * textureLod(shadowMap, uv, 0.0).g * (1.0 - result.a);
}
)";
}

} // namespace Engine::Gl::MeshShaders
