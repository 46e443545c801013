// The lessons of one level, met in one of the ways that a player meets them, and the level free to play after each.
#include "core/view_management/view_names.h"
#include "drive/level/level_bot.h"
#include "drive/ready.h"
#include "drive/ui_survey.h"
#include "engine/ui/canvas.h"
#include "models/game_field/game_field_model.h"
#include "models/game_input/game_input.h"
#include "models/tutorials/tutorial.h"
#include "plinthos/view_manager.h"
#include "soak/trial.h"
#include "support/temp_folder.h"
#include "views/tutorials/tutorial_shade.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Corvantis::Tessary {
namespace {

constexpr int FirstLevel = 19;
constexpr int LastLevel = 60;
constexpr double LookInterval = 0.25;
/// Longer than a step waits before it shows, or than the disco ball dances between its two lessons.
constexpr double LongestGapInALesson = 8;
/// A lesson that the player keeps meeting in their own way for this long has left them stuck.
constexpr double LongestLesson = 90;
/// With no lesson for this long, the level has taught all that it had.
constexpr double QuietAfterTheLessons = 12;

enum class Reaction { Deed, Dark, Box, Pause, Move, Wait, GiveUp };
constexpr int Reactions = static_cast<int>(Reaction::GiveUp) + 1;

bool CanReachThePause(Driver& driver) {
    const std::vector<UiNode> pause = MatchUi(driver.GetWorld(), "GameOverlay/pause");
    return !pause.empty() && FindTapPoint(*pause.front().Node);
}

/// A player does what a step asks, taps the dark or the box to be rid of it, pauses over it, plays on beside it, or
/// reads it a while. Giving the level up is left to the trial.
void React(Driver& driver, Reaction reaction) {
    Engine::World& world = driver.GetWorld();
    const auto* shade = world.Root().Find("Tutorial/shade");
    const bool isDark = shade && shade->IsActive();
    switch (reaction) {
    case Reaction::Deed:
        if (!isDark)
            return void(MakeMove(driver, PlayAim::Win));
        for (const Engine::Rect& hole : shade->Get<TutorialShade>()->HolesOnScreen())
            if (!hole.IsEmpty())
                return driver.Tap(hole.Center());
        return driver.Tap({1, world.ScreenSize().y - 1});
    case Reaction::Dark: return driver.Tap({1, world.ScreenSize().y - 1});
    case Reaction::Box:
        for (const char* box : {"Tutorial/message/box", "Tutorial/outsideMessage/box"})
            if (const Engine::Node* node = world.Root().Find(box); node && node->IsActive())
                return driver.Tap(Engine::ScreenRect(*node).Center());
        return;
    case Reaction::Pause:
        if (CanReachThePause(driver)) {
            driver.Tap("GameOverlay/pause");
            driver.Until(ViewNames::PausePopup);
            driver.Run(1);
            driver.Tap("PausePopup/continue");
        }
        return;
    case Reaction::Move: return void(MakeMove(driver, PlayAim::Win));
    case Reaction::Wait:
    case Reaction::GiveUp: return driver.Run(2);
    }
}

/// From the pause, as the player who leaves in the middle of a lesson. False when the pause cannot be reached.
bool GiveUp(Driver& driver) {
    if (!CanReachThePause(driver))
        return false;
    driver.Tap("GameOverlay/pause");
    driver.Until(ViewNames::PausePopup);
    driver.Run(1);
    driver.Tap("PausePopup/quit");
    driver.Until(ViewNames::QuitPopup);
    driver.Run(1);
    driver.Tap("QuitPopup/quit");
    Require(driver.RunUntil([&] { return !IsPlaying(driver); }), "the level went on after the player gave it up");
    return true;
}

bool IsCovered(Driver& driver) {
    auto& views = driver.Get<Plinthos::IViewManager>();
    return views.GetView(LayerNames::PopupLayer) || views.GetView(LayerNames::TutorialPopup);
}

/// The boosts before the level strike and add time while its first lessons begin.
void StartWithBoosts(Driver& driver) {
    driver.Tap("MainScreen/play");
    driver.Until(ViewNames::PlayStartPopup);
    driver.Run(1);
    for (const char* boost : {"PlayStartPopup/lightning", "PlayStartPopup/clock"})
        if (driver.Dice().Range(0, 2) == 0)
            driver.Tap(boost);
    driver.Tap("PlayStartPopup/play");
    Require(driver.RunUntil([&] { return IsPlaying(driver); }), "the level did not start");
}

} // namespace

// Seeds count through the levels, and on through the ways of meeting their lessons.
void LessonTrial(std::uint64_t seed) {
    constexpr int Levels = LastLevel - FirstLevel + 1;
    const int level = FirstLevel + static_cast<int>(seed % Levels);
    const TempFolder folder;
    Player player(folder.Path(), seed);
    Driver& driver = player.LaunchAtLevel(level);
    driver.Do("ready");
    StartWithBoosts(driver);

    const IGameFieldModel& field = driver.Get<IGameFieldModel>();
    const IGameInputService& input = driver.Get<IGameInputService>();
    const auto complaint = [&](std::string_view what) {
        return fmt::format("at level {}, {}; lessons {}", level, what, Json(player.Tutorials()).dump());
    };
    double lesson = 0;
    double quiet = 0;
    bool hasGivenUp = false;
    while (IsPlaying(driver) && quiet < QuietAfterTheLessons) {
        if (driver.IsShowing(TutorialViewName)) {
            quiet = 0;
            lesson += LookInterval;
            Require(lesson < LongestLesson, complaint("a lesson never ends"));
            const auto reaction = static_cast<Reaction>(driver.Dice().Range(0, Reactions));
            if (reaction == Reaction::GiveUp && !hasGivenUp && GiveUp(driver)) {
                hasGivenUp = true;
                lesson = 0;
                driver.Do("ready");
                StartWithBoosts(driver);
            } else {
                React(driver, reaction);
            }
        } else if (!IsCovered(driver)) {
            lesson = 0;
            quiet += LookInterval;
            if (quiet >= LongestGapInALesson) {
                Require(!field.TimeFrozenForTutorial().Value(), complaint("the countdown stays held for a lesson"));
                Require(input.AreItemsInteractable(), complaint("the toys take no taps after the lessons"));
            }
        }
        driver.Run(LookInterval);
    }
    if (IsPlaying(driver)) {
        // A disco ball that the player took holds the countdown while it dances.
        driver.RunUntil([&] { return input.AreItemsInteractable(); }, LongestGapInALesson);
        const float before = field.LeftTimeInSec().Value().value_or(0);
        driver.Run(1);
        Require(!IsPlaying(driver) || field.TimeFrozen().Value() || field.LeftTimeInSec().Value().value_or(0) < before,
                complaint("the countdown stands still"));
        PlayLevel(driver, PlayAim::Win);
    }
    player.RequireCleanLog();
    fmt::print("level {}, tutorials {}\n", level, Json(player.Tutorials()).dump());
}

} // namespace Corvantis::Tessary
