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

std::string TimeText(float seconds) {
    using namespace std::chrono;
    const hh_mm_ss time(round<milliseconds>(duration<double>(seconds)));
    return fmt::format("{}:{:02}", time.minutes().count(), time.seconds().count());
}

} // namespace

void LevelClock::SetTime(float seconds) {
    if (_shown && std::trunc(*_shown) == std::trunc(seconds))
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
    _time->SetText(TimeText(seconds));
}

void InstallLevelClock(Plinthos::Installer& installer) {
    installer.InstallComponent<LevelClock>();
}

} // namespace Corvantis::Tessary
