// Each family of eases is written once, as its "in" shape; "out" and "in-out" are mirror images of it.
#include "engine/tween/ease.h"

#include "engine/scene/theme.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackOvershoot = 1.70158f; // Swings a tenth of the way past the end.
constexpr float ElasticPeriod = 0.3f;

// A cosine whose swings double with every tenth of the time and reach 1 at the end. At 0 it is
// about -0.0005 rather than 0, which `Named` hides by answering the ends itself.
float Elastic(float t) {
    return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * Pi / ElasticPeriod);
}

/// Four parabolas of one steepness, each a quarter as high as the next.
float Bounce(float t) {
    // Runs backwards from 2.75 to 0, so the highest arc comes last. The arcs meet at zero where
    // `x` is 2.5, 2 and 1, and the maximum picks the one that is above zero.
    const float x = (1 - t) * 2.75f;
    const auto arc = [x](float centre, float height) { return height - (x - centre) * (x - centre); };
    return std::max({arc(0, 1), arc(1.5f, 0.25f), arc(2.25f, 0.0625f), arc(2.625f, 0.015625f)});
}

struct Family {
    std::string_view Name;
    float (*In)(float);
};

// In the order of `Ease::Kind`, which lists three kinds per family in the order of `Direction`.
// `FamilyOf` and `DirectionOf` rely on both: InOutQuad is 6, and 6 - 1 = 5 gives family 1 and
// direction 2.
constexpr Family Families[] = {
    {"Sine", [](float t) { return 1 - std::cos(t * Pi / 2); }},
    {"Quad", [](float t) { return t * t; }},
    {"Cubic", [](float t) { return t * t * t; }},
    {"Quint", [](float t) { return t * t * t * t * t; }},
    {"Back", [](float t) { return t * t * ((BackOvershoot + 1) * t - BackOvershoot); }},
    {"Elastic", Elastic},
    {"Bounce", Bounce},
};

enum Direction { In, Out, InOut, DirectionCount };
constexpr std::string_view DirectionNames[] = {"In", "Out", "InOut"};

const Family& FamilyOf(int kind) {
    return Families[(kind - Ease::InSine) / DirectionCount];
}

int DirectionOf(int kind) {
    return (kind - Ease::InSine) % DirectionCount;
}

float Named(Ease::Kind kind, float t) {
    // `Linear` has to leave here, as it comes before `InSine` and belongs to no family.
    if (kind == Ease::Linear || t <= 0 || t >= 1)
        return std::clamp(t, 0.0f, 1.0f);
    const auto in = FamilyOf(kind).In;
    switch (DirectionOf(kind)) {
    case In: return in(t);
    // OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. The in-out shape plays both halves at half
    // size, so InOutQuad at 0.75 is 1 - 0.25 / 2 = 0.875.
    case Out: return 1 - in(1 - t);
    default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

float Chord(const Ease::Key& from, const Ease::Key& to) {
    return (to.Value - from.Value) / (to.Time - from.Time);
}

/// The harmonic mean of the neighbouring chords, level at a peak: what keeps the curve between its keys.
float Slope(const std::vector<Ease::Key>& keys, size_t index) {
    // An end key has one chord, which stands for both sides and so becomes the slope. This needs
    // two keys; with a single one `Keyed` returns before it asks for a slope.
    const float before = index > 0 ? Chord(keys[index - 1], keys[index]) : Chord(keys[0], keys[1]);
    const float after = index + 1 < keys.size() ? Chord(keys[index], keys[index + 1]) : before;
    // Chords of 1 and 3 give 1.5. Chords of opposite sign, or a flat one, give 0, which also
    // avoids dividing by zero.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

float Keyed(const std::vector<Ease::Key>& keys, float time) {
    // Finds the first key after `time`, so a time that falls on a key starts the segment there and
    // yields exactly its value.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Ease::Key::Time);
    if (next == keys.begin() || next == keys.end())
        return next == keys.begin() ? keys.front().Value : keys.back().Value;
    const auto index = static_cast<size_t>(next - keys.begin()) - 1;
    const Ease::Key& from = keys[index];
    const float span = next->Time - from.Time;
    const float t = (time - from.Time) / span;
    const float bend = (1 - t) * Slope(keys, index) - t * Slope(keys, index + 1);
    // A cubic Hermite curve: a smooth step between the values plus a bend that vanishes at both
    // keys. `span` converts slopes per unit of time into slopes per segment.
    return std::lerp(from.Value, next->Value, t * t * (3 - 2 * t)) + span * t * (1 - t) * bend;
}

std::vector<Ease::Key> ParseKeys(std::string_view text) {
    std::vector<Ease::Key> keys;
    std::istringstream stream{std::string(text)};
    // Skipping blanks first keeps those at the end from starting another key. Empty text gives no
    // keys, which `Curve` rejects.
    while (!(stream >> std::ws).eof()) {
        Ease::Key key{};
        char colon = 0;
        if (!(stream >> key.Time >> colon >> key.Value) || colon != ':')
            throw std::invalid_argument("\"" + std::string(text) + "\" is neither an ease nor a curve");
        keys.push_back(key);
    }
    return keys;
}

} // namespace

Ease Ease::Curve(std::vector<Key> keys) {
    // Equal times are refused too, because `Chord` divides by their difference.
    if (keys.empty() || std::ranges::adjacent_find(keys, std::greater_equal{}, &Key::Time) != keys.end())
        throw std::invalid_argument("A curve needs keys of rising time");
    Ease ease;
    ease._keys = std::make_shared<const std::vector<Key>>(std::move(keys));
    return ease;
}

Ease Ease::Parse(std::string_view text) {
    if (text == "Linear")
        return Linear;
    for (int kind = InSine; kind <= InOutBounce; ++kind) {
        const std::string_view direction = DirectionNames[DirectionOf(kind)];
        // "InOutBack" also starts with "In", but the remaining "OutBack" is no family, so the
        // order of the directions does not matter.
        if (text.starts_with(direction) && text.substr(direction.size()) == FamilyOf(kind).Name)
            return static_cast<Kind>(kind);
    }
    return Curve(ParseKeys(text));
}

float Ease::operator()(float time) const {
    return _keys ? Keyed(*_keys, time) : Named(_kind, time);
}

void Parse(std::string_view text, World& world, Ease& value) {
    value = Ease::Parse(world.Get<Theme>().Resolve("Ease", text));
}

} // namespace Engine
