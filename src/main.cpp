// The playable game: its command line, its window, and one sentence for whatever keeps it from starting.
#include "engine/window/window.h"
#include "installers/game.h"
#include "platform/device.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <random>

namespace Corvantis::Tessary {
namespace {

constexpr const char* Title = "Quenby Glade";
constexpr int SmallestSide = 180;
constexpr int LargestSide = 4096;

struct Options {
    std::filesystem::path DataFolder;
    std::optional<glm::ivec2> WindowSize;
};

std::filesystem::path DefaultDataFolder() {
    const auto pathIn = [](const char* variable) {
        const char* value = std::getenv(variable);
        return std::filesystem::path(value ? value : "");
    };
    if (const auto dataHome = pathIn("XDG_DATA_HOME"); dataHome.is_absolute())
        return dataHome / "quenby-glade";
    if (const auto home = pathIn("HOME"); !home.empty())
        return home / ".local/share/quenby-glade";
    throw std::runtime_error("There is no home folder to save the game in; name a folder with --data.");
}

void Describe(CLI::App& commandLine, Options& options) {
    commandLine.set_version_flag("--version", std::string(Title) + " " + TESSARY_VERSION);
    commandLine.add_option("--data", options.DataFolder, "Where progress is saved ($XDG_DATA_HOME/quenby-glade)")
        ->option_text("DIR");
    commandLine
        .add_option_function<std::vector<int>>(
            "--size", [&](const std::vector<int>& size) { options.WindowSize.emplace(size[0], size[1]); },
            "The size of the window, such as 540x1080")
        ->delimiter('x')
        ->expected(2)
        ->check(CLI::Range(SmallestSide, LargestSide))
        ->option_text("WxH");
}

void Play(const Options& options) {
    Engine::Window window(Title, options.WindowSize);
    Engine::SystemClock clock;
    Engine::Random random(std::random_device{}());
    Game game(clock, random,
              {.DataFolder = options.DataFolder.empty() ? DefaultDataFolder() : options.DataFolder,
               .ScreenSize = window.ScreenSize(),
               .Audio = Engine::AudioOutput::Speakers});

    game.Get<Device>().UseSystemBrowser();
    game.Boot();
    window.Run(game.GetWorld());
}

} // namespace
} // namespace Corvantis::Tessary

int main(int argc, char** argv) {
    using namespace Corvantis::Tessary;

    CLI::App commandLine("Quenby Glade: tap toys out of the heap and match them in threes.", "quenby-glade");
    Options options;
    Describe(commandLine, options);
    CLI11_PARSE(commandLine, argc, argv);

    try {
        Play(options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
