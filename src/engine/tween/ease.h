// How progress follows time: the named eases and curves drawn through keys.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class World;

/// Maps time (0 to 1) to progress. A cheap value; made without arguments it is the default ease, OutQuad.
class Ease {
public:
    // clang-format off
    enum Kind {
        Linear,
        InSine, OutSine, InOutSine,
        InQuad, OutQuad, InOutQuad,
        InCubic, OutCubic, InOutCubic,
        InQuint, OutQuint, InOutQuint,
        InBack, OutBack, InOutBack,
        InElastic, OutElastic, InOutElastic,
        InBounce, OutBounce, InOutBounce,
    };
    // clang-format on

    struct Key {
        float Time;
        float Value;
    };

    Ease(Kind kind = OutQuad) : _kind(kind) {}

    /// A smooth curve through keys of rising time that never overshoots them, and is level before the first and
    /// after the last. It need not end at 1: a pulse is `{{0, 0}, {0.5, 1}, {1, 0}}`.
    static Ease Curve(std::vector<Key> keys);

    /// Reads a name ("OutBack") or a curve ("0:0 0.6:1.1 1:1"); throws `std::invalid_argument` for anything else.
    static Ease Parse(std::string_view text);

    float operator()(float time) const;

private:
    Kind _kind;
    std::shared_ptr<const std::vector<Key>> _keys;
};

/// For templates: what `Ease::Parse` reads, or the name of an `<Ease>` of the theme.
void Parse(std::string_view text, World& world, Ease& value);

} // namespace Engine
