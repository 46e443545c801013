// Commands that look at a level and play it.
#include "drive/commands/commands.h"
#include "drive/level/level_bot.h"

namespace Corvantis::Tessary {
namespace {

void Items(Driver& driver, Arguments&, Json& answer) {
    Json& items = answer["items"] = Json::array();
    for (const SeenItem& item : LookAtField(driver.GetGame())) {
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

void Play(Driver& driver, Arguments& arguments, Json& answer) {
    const PlayOutcome outcome = PlayLevel(driver, static_cast<PlayAim>(arguments.Choice({"win", "fill", "idle"})));
    answer["result"] = outcome.IsWon ? "won" : "lost";
    answer["taps"] = outcome.Taps;
}

} // namespace

void AddLevelCommands(CommandTable& table) {
    table["items"] = {When::AfterBoot, Items};
    table["pick"] = {When::AfterBoot, Pick};
    table["play"] = {When::AfterBoot, Play};
}

} // namespace Corvantis::Tessary
