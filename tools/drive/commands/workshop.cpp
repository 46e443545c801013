// Commands for working on a screen: they reach past the game's own ways of getting there.
#include "core/localization/localization_model.h"
#include "drive/commands/commands.h"
#include "drive/ui_survey.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "helmsa/errors.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {
namespace {

constexpr const char* EaselName = "Easel";
constexpr int AboveEverything = 10'000;
constexpr Engine::Color EaselColor = Engine::Color::FromRgb(0x17706A);

void Finish(Driver& driver, const auto& promise) {
    promise.OnFail([](const std::exception_ptr&) {});
    if (!driver.RunUntil([&] { return !promise.IsPending(); }))
        throw DriverError("the view manager did not finish");
    promise.ThrowIfFailed();
}

void Open(Driver& driver, Arguments& arguments, Json&) {
    const std::string layerId = arguments.Word();
    Finish(driver, driver.Get<Plinthos::IViewManager>().Open(layerId, arguments.Word()));
}

void Close(Driver& driver, Arguments& arguments, Json&) {
    Finish(driver, driver.Get<Plinthos::IViewManager>().CloseExact(arguments.Word()));
}

// The template stands alone over everything, with no view model. Without a name, the last one is taken away.
void ShowTemplate(Driver& driver, Arguments& arguments, Json&) {
    Engine::World& world = driver.GetWorld();
    if (Engine::Node* previous = world.Root().Find(EaselName))
        previous->DestroyNow();
    if (!arguments.HasMore())
        return;
    Engine::Node& easel = world.Root().AddChild(EaselName);
    easel.Add<Engine::Canvas>(AboveEverything);
    easel.Add<Engine::Image>().SetColor(EaselColor);
    world.Get<Engine::Templates>().Instantiate(arguments.Word(), easel);
}

void Resize(Driver& driver, Arguments& arguments, Json&) {
    const double width = arguments.Number();
    const double height = arguments.Number();
    if (width < 1 || height < 1)
        throw DriverError("a screen has at least one pixel");
    driver.GetWorld().SetScreen({width, height});
}

// The player's choice in the settings, without the trip there.
void SetLocale(Driver& driver, Arguments& arguments, Json&) {
    driver.Get<ILocalizationService>().SetLocale(arguments.Word());
}

} // namespace

void AddWorkshopCommands(CommandTable& table) {
    table["open"] = {When::AfterBoot, Open};
    table["close"] = {When::AfterBoot, Close};
    table["template"] = {When::Always, ShowTemplate};
    table["resize"] = {When::Always, Resize};
    table["locale"] = {When::AfterBoot, SetLocale};
}

} // namespace Corvantis::Tessary
