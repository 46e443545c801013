// Commands that look at a level and play it.
#include "core/view_management/view_names.h"
#include "drive/commands/commands.h"
#include "drive/level/level_bot.h"
#include "drive/ready.h"
#include "drive/ui_survey.h"

namespace Corvantis::Tessary {
namespace {

// Lets a script see the items of a level, pick one, get into a level and have the bot play it.
// `Start` works through the screens by looking, tapping and waiting until play begins, and `Play`
// then hands over to `PlayLevel`. All of them need a booted game.
void Items(Driver& driver, Arguments&, Json& answer) {
    Json& items = answer["items"] = Json::array();
    for (const SeenItem& item : LookAtField(driver.GetGame())) {
        // Stays null for an item that has no point to tap.
        Json tap;
        if (item.Tap) {
            const glm::ivec2 point = glm::round(driver.FlipY(*item.Tap));
            tap = {point.x, point.y};
        }
        items.push_back(
            {{"id", item.Id}, {"position", {item.Position.x, item.Position.y, item.Position.z}}, {"tap", tap}});
    }
}

void Pick(Driver& driver, Arguments& arguments, Json&) {
    PickItem(driver, arguments.Word());
}

// Taps the first match that has a tap point, and returns false if none has.
bool TryTap(Driver& driver, std::string_view path) {
    for (const UiNode& ui : MatchUi(driver.GetWorld(), path)) {
        if (const auto point = FindTapPoint(*ui.Node)) {
            driver.Tap(*point);
            return true;
        }
    }
    return false;
}

void Start(Driver& driver, Arguments&, Json&) {
    constexpr double LookInterval = 0.25;
    ReachReady(driver);
    // Each round makes one move for the screen that shows, then waits up to a quarter of a second.
    // `waited` adds up only these intervals.
    for (double waited = 0; !IsPlaying(driver); waited += LookInterval) {
        if (driver.IsShowing(ViewNames::OutOfLivesPopup) || waited > Driver::DefaultPatience)
            throw DriverError("the level did not start; the views are " + Json(driver.Views()).dump());

        if (driver.IsShowing(ViewNames::PlayStartPopup)) {
            // A tutorial over the popup goes first, and the play button is tried only when there
            // was none to tap through.
            if (!TapThroughTutorial(driver))
                TryTap(driver, "PlayStartPopup/play");
        } else if (!TryTap(driver, "MainScreen/play")) {
            ReachReady(driver);
        }
        driver.RunUntil([&] { return IsPlaying(driver); }, LookInterval);
    }
}

void Play(Driver& driver, Arguments& arguments, Json& answer) {
    // The index is cast straight to `PlayAim`, so these words must stand in the order of its
    // values.
    const PlayOutcome outcome = PlayLevel(driver, static_cast<PlayAim>(arguments.Choice({"win", "fill", "idle"})));
    answer["result"] = outcome.IsWon ? "won" : "lost";
    answer["taps"] = outcome.Taps;
}

} // namespace

void AddLevelCommands(CommandTable& table) {
    table["items"] = {When::AfterBoot, Items};
    table["pick"] = {When::AfterBoot, Pick};
    table["start"] = {When::AfterBoot, Start};
    table["play"] = {When::AfterBoot, Play};
}

} // namespace Corvantis::Tessary
