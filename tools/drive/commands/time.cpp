// Commands that let time pass.
#include "drive/commands/commands.h"
#include "drive/ready.h"

namespace Corvantis::Tessary {
namespace {

void Run(Driver& driver, Arguments& arguments, Json&) {
    // Time is rounded to whole frames of a sixtieth: 0.5 s runs 30.
    driver.Run(arguments.Seconds());
}

void Until(Driver& driver, Arguments& arguments, Json&) {
    const std::string view = arguments.Word();
    driver.Until(view, arguments.HasMore() ? arguments.Seconds() : Driver::DefaultPatience);
}

void Ready(Driver& driver, Arguments& arguments, Json&) {
    // HasMore guards the call to Choice, so a plain "ready" passes false. "join" is the only word,
    // at position 0, and passes true.
    ReachReady(driver, arguments.HasMore() && arguments.Choice({"join"}) == 0);
}

void Away(Driver& driver, Arguments& arguments, Json&) {
    // Moves the clock in one jump, unlike Run, which steps through each frame.
    driver.Away(arguments.Seconds());
}

} // namespace

void AddTimeCommands(CommandTable& table) {
    table["run"] = {When::Always, Run};
    table["until"] = {When::AfterBoot, Until};
    table["ready"] = {When::AfterBoot, Ready};
    table["away"] = {When::Always, Away};
}

} // namespace Corvantis::Tessary
