// Reads a line and finds its command.
#include "drive/commands/commands.h"

#include <fmt/format.h>

#include <charconv>

namespace Corvantis::Tessary {
namespace {

// Splits a command line into words and runs the command that the first one names. `RunCommand`
// looks the name up in a table filled by the topics, checks it against the boot state, and hands
// the handler the remaining text as `Arguments`. Each read takes its word off the front, so
// handlers must read in the order the line is written.
constexpr std::string_view Blanks = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
    // For blank text the search finds nothing, and the minimum turns that into removing
    // everything. Below, "not found" plus one wraps to 0, which gives an empty view.
    text.remove_prefix(std::min(text.find_first_not_of(Blanks), text.size()));
    return text.substr(0, text.find_last_not_of(Blanks) + 1);
}

std::optional<double> ToNumber(std::string_view word) {
    double number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The whole word must be a number, so `12px` is refused. `inf` and `nan` do parse and are
    // turned away by the finite check.
    const bool isWhole = error == std::errc{} && end == word.data() + word.size();
    return isWhole && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

CommandTable AllCommands() {
    CommandTable table;
    AddSetUpCommands(table);
    AddTimeCommands(table);
    AddLookingCommands(table);
    AddActingCommands(table);
    AddLevelCommands(table);
    AddMonkeyCommand(table);
    AddOutsideCommands(table);
    AddWorkshopCommands(table);
    return table;
}

} // namespace

// Keeps a view and not a copy, so the line must outlive this object.
Arguments::Arguments(std::string_view text) : _rest(Trimmed(text)) {}

bool Arguments::IsNumberNext() const {
    return ToNumber(_rest.substr(0, _rest.find_first_of(Blanks))).has_value();
}

std::string Arguments::Word() {
    if (!HasMore())
        throw DriverError("the line ends too soon");
    const std::string word(_rest.substr(0, _rest.find_first_of(Blanks)));
    // Trimming again keeps `_rest` either empty or starting at a word, which `HasMore` and
    // `IsNumberNext` rely on.
    _rest = Trimmed(_rest.substr(word.size()));
    return word;
}

double Arguments::Number() {
    const std::string word = Word();
    if (const auto number = ToNumber(word))
        return *number;
    throw DriverError(fmt::format("expected a number, not {}", word));
}

double Arguments::Seconds() {
    constexpr double Decade = 10 * 366 * 24 * 3600.0;
    const double seconds = Number();
    if (seconds < 0 || seconds > Decade)
        throw DriverError(fmt::format("{} is no span of seconds", seconds));
    return seconds;
}

Engine::Vec2 Arguments::Point(Driver& driver) {
    const double x = Number();
    return driver.FlipY({x, Number()});
}

int Arguments::Choice(std::initializer_list<std::string_view> choices) {
    const std::string word = Word();
    const auto* choice = std::ranges::find(choices, word);
    if (choice == choices.end())
        throw DriverError(fmt::format("expected {}, not {}", fmt::join(choices, " or "), word));
    // Callers may cast this index to an enum, so the order of their choices carries meaning.
    return int(choice - choices.begin());
}

std::string Arguments::Rest() {
    if (!HasMore())
        throw DriverError("the line ends too soon");
    return std::string(std::exchange(_rest, {}));
}

Json RunCommand(Driver& driver, std::string_view line) {
    static const CommandTable table = AllCommands();
    Arguments arguments(line);
    const std::string name = arguments.Word();
    const auto command = table.find(name);
    if (command == table.end())
        throw DriverError(fmt::format("there is no command {}", name));
    // Looks for the one value that the present state rules out, so `Always` never matches. `start`
    // before booting is answered with "start comes after boot".
    if (command->second.Allowed == (driver.IsBooted() ? When::BeforeBoot : When::AfterBoot))
        throw DriverError(fmt::format("{} comes {} boot", name, driver.IsBooted() ? "before" : "after"));
    Json answer = Json::object();
    command->second.Run(driver, arguments, answer);
    return answer;
}

} // namespace Corvantis::Tessary
