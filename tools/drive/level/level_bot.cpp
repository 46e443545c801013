#include "drive/level/level_bot.h"

#include "drive/level/strategy.h"
#include "drive/ready.h"
#include "models/game_field/game_field_model.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Corvantis::Tessary {
namespace {

/// With the two frames of the tap itself, three moves a second.
constexpr double PauseAfterTap = 1.0 / 3 - 2 * Driver::FrameSeconds;
/// Neither a tap nor a tick of the countdown for so many moves.
constexpr int StuckAfterMoves = 180;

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

    for (int idleMoves = 0; IsPlaying(driver); ++idleMoves) {
        const auto before = std::pair(field.LeftTimeInSec().Value(), field.ItemsInStash());
        outcome.Taps += MakeMove(driver, aim);
        if (before != std::pair(field.LeftTimeInSec().Value(), field.ItemsInStash()))
            idleMoves = 0;
        else if (idleMoves == StuckAfterMoves)
            throw DriverError("the level stands still; the views are " + Json(driver.Views()).dump());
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
