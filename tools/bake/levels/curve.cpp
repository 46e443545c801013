// Reads the curve's rows.
#include "bake/levels/curve.h"

#include <algorithm>
#include <cmath>

namespace Bake {

// Checks the stage and beat rows once, then blends them into a target for a level number. TargetOf
// interpolates between the two stages around the level and scales the result by a beat, which
// repeats in a cycle. It relies on the checks made here: two stages give it a pair, rising levels
// keep its divisor above zero, and a beat must exist for the remainder.
Curve::Curve(const Element& curve) : _stages(curve.Children("stage")), _beats(curve.Children("beat")) {
    if (_stages.size() < 2 || _beats.empty())
        curve.Fail("a curve needs two stages and a beat");
    for (const Element& beat : _beats)
        beat.AllowOnly("label size time lossesToEase");
    for (std::size_t i = 0; i < _stages.size(); ++i) {
        _stages[i].AllowOnly("level items kinds goals goalShare secondsPerTap");
        if (i > 0 && _stages[i].Integer("level") <= _stages[i - 1].Integer("level"))
            _stages[i].Fail("stages stand in the order of their levels");
    }
}

LevelTarget Curve::TargetOf(int number) const {
    // The search skips the first stage and falls back to the last, so a previous one exists. With
    // stages at 1, 10 and 30, level 20 lies halfway between the last two, and level 50 is clamped
    // to the last.
    const auto next = std::find_if(_stages.begin() + 1, _stages.end() - 1,
                                   [&](const Element& stage) { return stage.Integer("level") >= number; });
    const Element& from = next[-1];
    const float passed = static_cast<float>(number) - from.Number("level");
    const float along = std::clamp(passed / (next->Number("level") - from.Number("level")), 0.0f, 1.0f);
    const auto stage = [&](const char* column) { return std::lerp(from.Number(column), next->Number(column), along); };

    // Level numbers index the beats directly, so multiples of the beat count use the first row.
    const Element& beat = _beats[number % _beats.size()];
    const float size = beat.Number("size");
    return {.items = stage("items") * size,
            .kinds = stage("kinds") * size,
            .goals = stage("goals") * size,
            .goalShare = stage("goalShare"),
            .secondsPerTap = stage("secondsPerTap") * beat.Number("time"),
            .label = beat.Integer("label"),
            .lossesToEase = beat.Integer("lossesToEase")};
}

} // namespace Bake
