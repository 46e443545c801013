// Commands that report, and change nothing.
#include "drive/commands/commands.h"
#include "drive/ui_survey.h"
#include "engine/render/draw_queue.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/tween/tweener.h"
#include "models/coins/coins.h"
#include "models/game_field/game_field_model.h"
#include "models/levels/levels.h"
#include "models/lives/lives.h"
#include "models/stars/stars.h"
#include "views/tutorials/tutorial_elements.h"

namespace Corvantis::Tessary {
namespace {

// Answers questions about the running game as JSON: its views and models, the visible interface,
// stored values, and what was recorded. Values are read straight from the models and the scene,
// and points are turned to count from the top left, as the acting commands expect them. Events,
// sounds and log entries are taken from the driver. `Shot` writes a picture instead of filling the
// answer.
void DescribeField(const IGameFieldModel& field, Json& answer) {
    const std::optional<float> timeLeft = field.LeftTimeInSec().Value();
    answer["playing"] = field.IsPlaying().Value();
    // Null when the model holds no time, so the key is there either way.
    answer["timeLeft"] = timeLeft ? Json(*timeLeft) : Json();
    answer["stash"] = Json::array();
    // Empty places are left out, so an index in the answer is not a place in the stash.
    for (const std::string& id : field.ItemsInStash())
        if (!id.empty())
            answer["stash"].push_back(id);
    answer["goals"] = Json::object();
    for (const GoalItem& goal : field.GoalItems())
        answer["goals"][goal.Id] = goal.Count.Value();
}

void State(Driver& driver, Arguments&, Json& answer) {
    // Starts as an empty object, so that a game with no views answers `{}` and not null.
    answer["views"] = Json::object();
    for (const auto& [layerId, viewName] : driver.Views())
        answer["views"][layerId] = viewName;
    answer["level"] = driver.Get<ILevelModel>().CurrentLevelNumber();
    answer["lives"] = driver.Get<ILivesModel>().Lives().Value();
    answer["coins"] = driver.Get<ICoinsModel>().Coins().Value();
    answer["stars"] = driver.Get<IStarsModel>().TotalStars().Value();
    DescribeField(driver.Get<IGameFieldModel>(), answer);
}

// A lesson's finger, named after the view that shows it.
Json DescribePointer(Driver& driver, const PointSelectComponent& finger, const PointSelectComponent::OnScreen& drawn) {
    const std::string path = finger.GetNode().Parent()->Path();
    // Drops the first part of the path, which is the layer: `A/B` becomes `B/pointer`. A path
    // without a slash leaves just `pointer`.
    const auto afterLayer = path.find('/');
    // The engine's y runs upwards, so the top left corner of a rectangle is its point (0, 1),
    // flipped. The rectangle is then given as x, y, width and height.
    const glm::ivec2 corner = glm::round(driver.FlipY(drawn.Glove.PointAt({0, 1})));
    const glm::ivec2 size = glm::round(drawn.Glove.Size());
    const glm::ivec2 tip = glm::round(driver.FlipY(drawn.Tip));
    return {{"path", (afterLayer == std::string::npos ? std::string() : path.substr(afterLayer + 1) + '/') + "pointer"},
            {"rect", {corner.x, corner.y, size.x, size.y}},
            {"tip", {tip.x, tip.y}}};
}

void Ui(Driver& driver, Arguments&, Json& answer) {
    Json& nodes = answer["nodes"] = Json::array();
    for (const UiNode& ui : SurveyUi(driver.GetWorld())) {
        Engine::Label* label = ui.Label();
        // Nodes that are neither text nor button are skipped. One that is both gets a single
        // entry.
        if (!label && !ui.IsButton())
            continue;
        const glm::ivec2 corner = glm::round(driver.FlipY(ui.Bounds.PointAt({0, 1})));
        const glm::ivec2 size = glm::round(ui.Bounds.Size());
        // `button` tells whether a tap at the centre would reach the node, so a button covered by
        // something else reports false. `overflow` is false for a node without a label.
        Json node{{"path", ui.Path},
                  {"rect", {corner.x, corner.y, size.x, size.y}},
                  {"overflow", label && label->Overflows()},
                  {"button", ui.IsButton() && TapReaches(*ui.Node, ui.Bounds.Center())}};
        if (label)
            node["text"] = label->Text();
        nodes.push_back(std::move(node));
    }
    // Fingers go after the nodes in the same array, and only those drawn at the moment. They carry
    // a `tip` in place of the `button` and `overflow` fields.
    for (auto* finger : driver.GetWorld().Root().GetAllInChildren<PointSelectComponent>())
        if (const auto drawn = finger->Drawn())
            nodes.push_back(DescribePointer(driver, *finger, *drawn));
}

void Get(Driver& driver, Arguments& arguments, Json& answer) {
    const auto* value = driver.Get<Engine::KeyValueStore>().Find(arguments.Word());
    // A key that isn't stored answers null and is not an error.
    answer["value"] = value ? std::visit([](const auto& held) { return Json(held); }, *value) : Json();
}

Json ToJson(const AnalyticsValue& value) {
    return std::visit(
        [&]<class T>(const T& held) -> Json {
            // A float put into JSON directly would be widened to a double, 0.1 showing as
            // 0.10000000149011612, so its number is parsed from the analytics text. The parse is
            // told not to throw. Dates go out as text, and an empty value as null.
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, AnalyticsDate>)
                return AnalyticsValueToText(value);
            else if constexpr (std::is_same_v<T, float>)
                return Json::parse(AnalyticsValueToText(value), nullptr, false);
            else
                return held;
        },
        value);
}

void Events(Driver& driver, Arguments&, Json& answer) {
    Json& events = answer["events"] = Json::array();
    for (const AnalyticsEvent& event : driver.TakeEvents()) {
        Json params = Json::object();
        // Parameters are keyed by name, so if a name comes twice the later value stays.
        for (const AnalyticsParam& param : event.Params())
            params[param.Key] = ToJson(param.Value);
        events.push_back({{"name", event.Name()}, {"params", std::move(params)}});
    }
}

void Sounds(Driver& driver, Arguments&, Json& answer) {
    answer["sounds"] = driver.TakeSounds();
}

void Log(Driver& driver, Arguments&, Json& answer) {
    // Indexed by the numeric value of `Helmsa::LogLevel`, so the names must follow the order of
    // that enum, and a new level needs a name here.
    constexpr const char* Levels[] = {"info", "warning", "error", "exception"};
    Json& log = answer["log"] = Json::array();
    // Scripts read warnings and faults only.
    for (const LogEntry& entry : driver.TakeLog())
        if (entry.Level != Helmsa::LogLevel::Info)
            log.push_back({{"level", Levels[int(entry.Level)]}, {"text", entry.Text}});
}

// The long sitting benchmark reads `nodes`, `tweens` and `coroutines` by these names, so renaming
// one breaks it. The last two figures come from the screenshot renderer and not from stepping the
// game.
void Stats(Driver& driver, Arguments&, Json& answer) {
    answer["nodes"] = driver.GetWorld().GetScene().NodeCount();
    answer["tweens"] = driver.GetWorld().Get<Engine::Tweener>().ActiveCount();
    answer["coroutines"] = driver.GetGame().GetRuntime().CoroutineCount();
    answer["drawCalls"] = driver.GetScreenshots().DrawCalls();
    answer["triangles"] = driver.GetScreenshots().Triangles();
}

void Shot(Driver& driver, Arguments& arguments, Json&) {
    Engine::World& world = driver.GetWorld();
    // Works off pending layout first, so that the picture shows changes made since the last frame.
    world.Get<Engine::LayoutQueue>().Flush();
    // The file name is the whole rest of the line, so it may contain blanks.
    driver.GetScreenshots().Save(world.Get<Engine::DrawQueue>(), world.ScreenSize(), arguments.Rest());
}

} // namespace

void AddLookingCommands(CommandTable& table) {
    // The only row that needs a booted game, as it reads the game's models. The others may also be
    // asked before that.
    table["state"] = {When::AfterBoot, State};
    table["ui"] = {When::Always, Ui};
    table["get"] = {When::Always, Get};
    table["events"] = {When::Always, Events};
    table["sounds"] = {When::Always, Sounds};
    table["log"] = {When::Always, Log};
    table["stats"] = {When::Always, Stats};
    table["shot"] = {When::Always, Shot};
}

} // namespace Corvantis::Tessary
