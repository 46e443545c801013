#include "drive/level/level_bot.h"

#include "drive/level/strategy.h"
#include "drive/ready.h"
#include "models/game_field/game_field_model.h"
#include "models/tutorials/tutorial.h"
#include "plinthos/view_manager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Corvantis::Tessary {
namespace {

/// With the two frames of the tap itself, three moves a second.
constexpr double PauseAfterTap = 1.0 / 3 - 2 * Driver::FrameSeconds;
/// Neither a tap nor a tick of the countdown for so many moves.
constexpr int StuckAfterMoves = 180;
/// A lesson that has had the triple it waits for lets go sooner: the first level's shows its goals for a few seconds.
constexpr int LessonLetsGoAfterMoves = 30;

Situation Survey(Driver& driver) {
    const IGameFieldModel& field = driver.Get<IGameFieldModel>();
    Situation situation{LookAtField(driver.GetGame()), field.ItemsInStash(), {}};
    for (const GoalItem& goal : field.GoalItems()) {
        if (goal.Count.Value() > 0)
            situation.OpenGoals.insert(goal.Id);
    }
    return situation;
}

std::optional<Engine::Vec2> ChooseTap(Driver& driver, PlayAim aim) {
    if (aim == PlayAim::Idle)
        return std::nullopt;
    const Situation situation = Survey(driver);
    // The last triple is in the air, or the disco ball has the field to itself.
    if (situation.OpenGoals.empty() || driver.Get<IGameFieldModel>().IsTimeStop().Value())
        return std::nullopt;
    const SeenItem* item = aim == PlayAim::Win ? ChooseToWin(situation) : ChooseToFill(situation);
    return item ? item->Tap : std::nullopt;
}

bool IsHeldByALesson(Driver& driver) {
    return driver.Get<IGameFieldModel>().TimeFrozenForTutorial().Value();
}

} // namespace

bool IsPlaying(Driver& driver) {
    return driver.Get<IGameFieldModel>().IsPlaying().Value();
}

bool MakeMove(Driver& driver, PlayAim aim) {
    const auto tap = TapThroughTutorial(driver) ? std::nullopt : ChooseTap(driver, aim);
    if (tap)
        driver.Tap(*tap);
    driver.RunUntil([&] { return !IsPlaying(driver); }, PauseAfterTap);
    return tap.has_value();
}

PlayOutcome PlayLevel(Driver& driver, PlayAim aim) {
    if (!IsPlaying(driver))
        throw DriverError("no level is playing");

    IGameFieldModel& field = driver.Get<IGameFieldModel>();
    PlayOutcome outcome;
    const Helmsa::Lifetime watching;
    field.AllGoalsCompleted.Add(watching, [&] { outcome.IsWon = true; });

    // A lesson that holds the countdown and points at nothing waits for a triple. A player who meant to idle makes
    // one for it, and one only, so that a lesson which never lets go still stands still.
    bool hasTripledForTheLesson = false;
    field.StashReleased.Add(watching, [&](const StashRelease&) { hasTripledForTheLesson = IsHeldByALesson(driver); });
    driver.Get<Plinthos::IViewManager>().ViewOpened.Add(
        watching, [&](const std::string&, const std::string& viewName, const Plinthos::Payload&) {
            if (viewName == TutorialViewName)
                hasTripledForTheLesson = false;
        });

    const auto complaint = [&](std::string_view what) {
        return DriverError(fmt::format("{}; the views are {}", what, Json(driver.Views()).dump()));
    };
    for (int idleMoves = 0, heldMoves = 0; IsPlaying(driver); ++idleMoves) {
        const bool makesTheLessonsTriple = aim == PlayAim::Idle && IsHeldByALesson(driver) && !hasTripledForTheLesson;
        const PlayAim now = makesTheLessonsTriple ? PlayAim::Win : aim;
        const auto before = std::pair(field.LeftTimeInSec().Value(), field.ItemsInStash());
        outcome.Taps += MakeMove(driver, now);
        if (before != std::pair(field.LeftTimeInSec().Value(), field.ItemsInStash()))
            idleMoves = 0;
        else if (idleMoves == StuckAfterMoves)
            throw complaint("the level stands still");
        hasTripledForTheLesson = hasTripledForTheLesson && IsHeldByALesson(driver);
        heldMoves = hasTripledForTheLesson ? heldMoves + 1 : 0;
        if (heldMoves == LessonLetsGoAfterMoves)
            throw complaint("a lesson holds the level after its triple");
    }
    return outcome;
}

void PickItem(Driver& driver, std::string_view id) {
    std::vector<SeenItem> items = LookAtField(driver.GetGame());
    std::erase_if(items, [&](const SeenItem& item) { return item.Id != id || !item.Tap; });
    if (items.empty())
        throw DriverError(fmt::format("no {} is uncovered", id));
    driver.Tap(*std::ranges::max(items, {}, [](const SeenItem& item) { return item.Position.y; }).Tap);
}

} // namespace Corvantis::Tessary
