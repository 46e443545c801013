/*
 * Plays the mascot's clips as coroutines that all hang on one lifetime, _routine. Idle, Cheer and
 * Despair end it before starting anything, so an older wait cannot switch the clip later. A cheer
 * runs on into the idle loop by itself.
 */
#include "views/game_overlay/hud_mascot.h"

#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

constexpr double IdleDelay = 7;
constexpr int GoalsPerCheer = 3;

} // namespace

void HudMascot::Idle() {
    _routine.End();
    RunIdle(_routine);
}

void HudMascot::OnGoalCollected() {
    if (_goalCollectedCount++ % GoalsPerCheer == 0)
        Cheer();
}

void HudMascot::Cheer() {
    _routine.End();
    RunCheer(_routine);
}

void HudMascot::Despair() {
    _routine.End();
    _mascot->SetAnimation(GetWorld().GetRandom().Pick(*_loseAnimations), false);
}

Helmsa::Promise<> HudMascot::RunIdle(Helmsa::Scope routine) {
    while (true) {
        _mascot->SetAnimation(*_idleAnimation, true);
        co_await GetScheduler().Delay(routine, IdleDelay);
        // Takes the fidgets in turn, so the list needs at least one. The count moves on after a
        // clip has finished, so an interrupted one comes up again.
        co_await PlayOnce(routine, _idleAnimations->at(_idleCount % _idleAnimations->size()));
        ++_idleCount;
    }
}

Helmsa::Promise<> HudMascot::RunCheer(Helmsa::Scope routine) {
    co_await PlayOnce(routine, _collectAnimation);
    co_await RunIdle(routine);
}

Helmsa::Promise<> HudMascot::PlayOnce(Helmsa::Scope routine, const std::string& clip) {
    return GetScheduler().Delay(routine, _mascot->SetAnimation(clip, false));
}

void InstallHudMascot(Plinthos::Installer& installer) {
    installer.InstallComponent<HudMascot>();
}

} // namespace Corvantis::Tessary
