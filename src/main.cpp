// The playable game: its command line, its window, and one sentence for whatever keeps it from starting. A game started
// from a menu has nobody reading its output, so that sentence is also shown in a window of the game's own, or in a box.
#include "engine/assets/asset_store.h"
#include "engine/assets/find_assets.h"
#include "engine/input/input.h"
#include "engine/storage/data_folder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "engine/window/window.h"
#include "installers/game.h"
#include "installers/notice.h"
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
constexpr glm::ivec2 NoticeSize{540, 720};

struct Options {
    std::filesystem::path DataFolder;
    std::optional<glm::ivec2> WindowSize;
};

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

/// False when the player was told that progress is lost.
bool Play(const Options& options) {
    Engine::Window window(Title, options.WindowSize);
    Engine::SystemClock clock;
    Engine::Random random(std::random_device{}());
    Game game(clock, random,
              {.DataFolder = options.DataFolder.empty() ? Engine::DataFolder::DefaultPath() : options.DataFolder,
               .ScreenSize = window.ScreenSize(),
               .Audio = Engine::AudioOutput::Speakers});

    window.SetIcon(*game.Get<Engine::AssetStore>().LoadSprite("ui/app_icon")->picture);
    game.Get<Device>().UseSystemBrowser();
    game.Boot();
    window.Run(game.GetWorld());
    if (const std::optional<std::string> warning = game.SaveBeforeExit()) {
        std::cerr << *warning << '\n';
        window.ShowWarning(Title, *warning);
        return false;
    }
    return true;
}

/// In the game's own look, which the system's box cannot take. False where no window opens, as without OpenGL: the
/// system's box may still show there, and without either the line on the terminal is all there is.
bool ShowNotice(const std::string& text) {
    try {
        Engine::Window window(Title, NoticeSize);
        Engine::SystemClock clock;
        Engine::Random random(0);
        Engine::World world(clock, random, window.ScreenSize());
        world.Add<Engine::AssetStore>(Engine::FindAssets());
        world.Get<Engine::Input>();
        Engine::StartUi(world);
        Engine::Node& screen = world.Root().AddChild("Screen");
        screen.Add<Engine::Canvas>();
        MakeNotice(world, screen, Title, text);
        window.Run(world);
        return true;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return false;
    }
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
        return Play(options) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        if (!ShowNotice(error.what()))
            Engine::ShowErrorBox(Title, error.what());
        return EXIT_FAILURE;
    }
}
