// Commands that go through the pointer and the keyboard.
#include "drive/commands/commands.h"
#include "engine/input/input.h"
#include "helmsa/enum_names.h"

namespace Corvantis::Tessary {
namespace {

// Turns the words of a line into pointer and keyboard input, either through the driver's own
// gestures or by feeding `Engine::Input` and stepping the game. A tap that starts with a number is
// read as a point, as in `tap 120 400`, and otherwise the whole rest of the line names the target.
void Tap(Driver& driver, Arguments& arguments, Json&) {
    if (arguments.IsNumberNext())
        driver.Tap(arguments.Point(driver));
    else
        driver.Tap(arguments.Rest());
}

void Press(Driver& driver, Arguments& arguments, Json&) {
    driver.Get<Engine::Input>().FeedPress(arguments.Point(driver));
    // The step lets the game run with the press before the next command is read.
    driver.Step();
}

void Release(Driver& driver, Arguments& arguments, Json&) {
    driver.Get<Engine::Input>().FeedRelease(arguments.Point(driver));
    driver.Step();
}

void Drag(Driver& driver, Arguments& arguments, Json&) {
    // Read in separate statements, because the order in which a call's arguments are evaluated is
    // not fixed.
    const Engine::Vec2 from = arguments.Point(driver);
    const Engine::Vec2 to = arguments.Point(driver);
    driver.Drag(from, to, arguments.Seconds());
}

void Type(Driver& driver, Arguments& arguments, Json&) {
    driver.Type(arguments.Rest());
}

void PressKey(Driver& driver, Arguments& arguments, Json&) {
    const auto key = Helmsa::ParseEnum<Engine::Key>(arguments.Word(), true);
    if (!key)
        throw DriverError("there is no such key");
    driver.Get<Engine::Input>().FeedKey(*key);
    driver.Step();
}

} // namespace

void AddActingCommands(CommandTable& table) {
    table["tap"] = {When::Always, Tap};
    table["press"] = {When::Always, Press};
    table["release"] = {When::Always, Release};
    table["drag"] = {When::Always, Drag};
    table["type"] = {When::Always, Type};
    table["key"] = {When::Always, PressKey};
}

} // namespace Corvantis::Tessary
