/*
 * Builds a game in stages on one world and one installer: the engine parts first, then the view
 * layers, then the bindings of the features. `Boot` is a separate step that starts the installer
 * and sets the start-up coroutine going, so nothing may resolve a service before it.
 * `SaveBeforeExit` relies on the data folder that `StartEngine` opened and on whether `Boot` has
 * run, and the destructor stops coroutines on both sides of clearing the world.
 */
#include "installers/game.h"

#include "core/localization/localization_model.h"
#include "core/storage/save_status.h"
#include "core/view_management/view_names.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/find_assets.h"
#include "engine/input/input.h"
#include "engine/particles/effect.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "helmsa/logger.h"
#include "installers/composition_root.h"
#include "installers/startup.h"

#include <cstdio>

namespace Corvantis::Tessary {
namespace {

// The level is dropped, so entries of different severity look alike on standard error.
void PrintLogEntry(Helmsa::LogLevel, const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

// Layers close in this order but are not drawn in it: rewards fly over the screens and popups from the lowest layer.
void AddLayers(Plinthos::Installer& installer) {
    using namespace Engine::DrawOrder;
    constexpr int UnderPopups = Popups - 10;
    constexpr std::pair<const char*, std::optional<int>> Layers[] = {
        {LayerNames::AnimationLayer, FlyOuts}, {LayerNames::GameLayer, std::nullopt},
        {LayerNames::ScreenLayer, Screens},    {LayerNames::TutorialScreen, UnderPopups},
        {LayerNames::PopupLayer, Popups},      {LayerNames::TutorialPopup, Tutorials},
        {LayerNames::MessageLayer, Messages},
    };
    for (const auto& [id, canvasOrder] : Layers) {
        Engine::Node& node = installer.GetWorld().Root().AddChild(id);
        // Tests whether an order is given, not its value: an order of 0 would still get a canvas,
        // while `GameLayer` with `nullopt` stays a plain node.
        if (canvasOrder)
            node.Add<Engine::Canvas>(*canvasOrder);
        installer.AddLayer(node);
    }
}

} // namespace

// Members are built in the order the header declares them, so `_world` must stay declared before
// `_installer`, which is constructed from it.
Game::Game(Engine::Clock& clock, Engine::Random& random, const GameOptions& options)
    : _world(clock, random, options.ScreenSize), _installer(_world) {
    // Analytics listens too, and the runtime prints only what nobody listens to.
    _runtime.Logged().Add({}, options.Log ? options.Log : PrintLogEntry);
    StartEngine(options);
    AddLayers(_installer);
    InstallGame(_installer);
}

// Coroutines and views go while the services they use are still there. Their last hooks may start more of both.
Game::~Game() {
    _runtime.Halt();
    _world.Clear();
    _runtime.Halt();
}

void Game::StartEngine(const GameOptions& options) {
    auto& data = _world.Add<Engine::DataFolder>(options.DataFolder);
    // Set within the constructor, which is why `SaveBeforeExit` can use the pointer without a null
    // check.
    _data = &data;
    auto& assets = _world.Add<Engine::AssetStore>(Engine::FindAssets());
    _installer.BindInstance(_runtime);
    _installer.BindInstance(data);
    _installer.BindInstance(data.Prefs());
    _installer.BindInstance(assets);
    _installer.BindInstance(_world.Add<Engine::AudioMixer>(assets, options.Audio));
    _installer.BindSystem<Engine::Input>();
    _world.GetScheduler().FrameEnded.Add({}, [&data] { data.EndFrame(); });

    Engine::StartUi(_world);
    Engine::StartEffects(_world);
}

void Game::Boot() {
    _installer.Start();
    // Set only once the installer has started, and before start-up has finished, so a quit halfway
    // through loading can already be answered with a localized text.
    _isBooted = true;
    Startup(_installer.Services());
}

std::optional<std::string> Game::SaveBeforeExit() {
    if (_data->SaveBeforeQuit())
        return std::nullopt;
    const char* key = (_data->IsOutOfSpace() ? SaveWarnings::OutOfSpace : SaveWarnings::Unwritable).Quit;
    // Before `Boot` no service may be made just to word a warning, so the text stays empty and the
    // fallback below is used.
    std::string warning = _isBooted ? Get<ILocalizationModel>().GetLocalizedString(key) : "";
    // A text equal to its own key counts as a missing translation, just as an empty one does.
    if (warning.empty() || warning == key)
        warning = _data->IsOutOfSpace() ? "Progress since the device ran out of space could not be saved."
                                        : "Progress since the device's storage could no longer be written could not be "
                                          "saved.";
    Helmsa::Logger::LogWarning("The game ends with unsaved progress.");
    return warning;
}

} // namespace Corvantis::Tessary
