#include "views/game_overlay/level_clock.h"

#include "engine/tween/tweens.h"
#include "plinthos/installer.h"
#include "views/item3d/item_animations.h"

#include <fmt/format.h>

#include <chrono>

namespace Corvantis::Tessary {
namespace {

/// Seconds on the clock for each real second of counting.
constexpr float TimeSpeed = 20;
constexpr float NoAnimationTimeThreshold = 1;

/// Rounded to the millisecond and then cut, so that a float just short of a second still reads as that second.
std::chrono::seconds WholeSeconds(float seconds) {
    const auto rounded = std::chrono::round<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
    return std::chrono::duration_cast<std::chrono::seconds>(rounded);
}

} // namespace

void LevelClock::SetTime(float seconds) {
    if (_shown && WholeSeconds(*_shown) == WholeSeconds(seconds))
        return;

    _count.Kill();
    const float gain = seconds - _shown.value_or(seconds);
    if (gain < NoAnimationTimeThreshold)
        return Show(seconds);

    _count = Engine::TweenValue(*this, *_shown, seconds, gain / TimeSpeed, [this](float value) {
                 Show(value);
             }).SetEase(Engine::Ease::Linear);
}

void LevelClock::PlayTimeAdded() {
    _timeAddedFx->Play();
    _bounce.Complete();
    const ScalePunchAnimation& punch = ItemAnimations::BounceTimer;
    _bounce = Engine::PunchScale(GetNode(), punch.PunchVector, punch.Duration, punch.Vibrato, punch.Elasticity);
}

void LevelClock::Show(float seconds) {
    _shown = seconds;
    const std::chrono::hh_mm_ss time(WholeSeconds(seconds));
    _time->SetText(fmt::format("{}:{:02}", time.minutes().count(), time.seconds().count()));
}

void InstallLevelClock(Plinthos::Installer& installer) {
    installer.InstallComponent<LevelClock>();
}

} // namespace Corvantis::Tessary
