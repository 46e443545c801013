// tessary-drive: one command a line on standard input, one line of JSON in answer.
#include "drive/driver.h"
#include "engine/storage/data_folder.h"
#include "helmsa/errors.h"

#include <CLI/CLI.hpp>
#include <date/date.h>
#include <nlohmann/json.hpp>

#include <iostream>

using namespace Corvantis::Tessary;

namespace {

// Takes UTC in whole seconds. The error is one of CLI11's own, so a bad value ends in
// `CLI11_PARSE` like any other wrong option.
Engine::Clock::TimePoint ParseMoment(const std::string& text) {
    std::istringstream stream(text);
    date::sys_seconds moment;
    if (!date::from_stream(stream, "%FT%TZ", moment))
        throw CLI::ValidationError("--now", "expected a time such as 2027-01-04T12:00:00Z");
    return moment;
}

Engine::Vec2 ParseSize(const std::string& text) {
    int width = 0, height = 0;
    // Five characters at most are read for each number, so neither can overflow an int. The count
    // is tested first: zero or negative sizes are turned down only once both numbers were read.
    if (std::sscanf(text.c_str(), "%5dx%5d", &width, &height) != 2 || width < 1 || height < 1)
        throw CLI::ValidationError("--size", "expected a size such as 1080x2160");
    return {width, height};
}

Json Answer(Driver& driver, const std::string& line) {
    try {
        Json answer = driver.Do(line);
        answer["ok"] = true;
        return answer;
    } catch (...) {
        // A failed command becomes an answer too, so one bad line does not end the session. The
        // handler catches everything, and the text has to be taken here, while the exception is
        // still current.
        return {{"ok", false}, {"error", Helmsa::ErrorText(std::current_exception())}};
    }
}

} // namespace

int main(int argc, char** argv) {
    DriverOptions options;
    CLI::App app("Runs Quenby Glade without a window, steered through standard input. See docs/driver.md.");
    app.add_option("--data", options.DataFolder, "The data folder")->required();
    app.add_option("--seed", options.Seed, "The seed of all chance");
    app.add_option_function<std::string>(
        "--now", [&](const auto& text) { options.Now = ParseMoment(text); }, "The start time");
    app.add_option_function<std::string>(
        "--size", [&](const auto& text) { options.ScreenSize = ParseSize(text); }, "The screen, WxH");
    // Returns from `main` by itself on a parse error and also after `--help`, so no driver is
    // built then.
    CLI11_PARSE(app, argc, argv);

    try {
        Driver driver(options);
        for (std::string line; std::getline(std::cin, line);) {
            const Json answer = Answer(driver, line);
            driver.Get<Engine::DataFolder>().Sync(); // whoever reads the answer may look at the files next
            // Without an indent the answer stays on one line, as the protocol needs. Invalid UTF-8
            // is replaced, because `dump` would otherwise throw here, outside `Answer`, and end
            // the loop. `std::endl` flushes, so that a caller waiting on a pipe gets the line
            // before it sends the next.
            std::cout << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
        }
        // Reached at the end of the input. The warning goes to standard error, which keeps
        // standard output pure JSON, and the exit code tells of it.
        if (const std::optional<std::string> warning = driver.Quit()) {
            std::cerr << *warning << '\n';
            return 1;
        }
    } catch (const std::exception& error) {
        // Failures of commands do not come here; those of starting, syncing and quitting do.
        std::cerr << error.what() << '\n';
        return 1;
    }
}
