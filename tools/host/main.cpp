// tessary-host: the game's backend and asset host as a server. See docs/backend.md.
#include "engine/assets/asset_store.h"
#include "engine/assets/find_assets.h"
#include "engine/json/json.h"
#include "engine/scene/clock.h"
#include "engine/storage/files.h"
#include "platform/host/backend.h"
#include "platform/host/host.h"
#include "platform/host/host_server.h"
#include "platform/platform_settings.h"

#include <CLI/CLI.hpp>
#include <sys/stat.h>

#include <csignal>
#include <iostream>

using namespace Corvantis::Tessary;
namespace fs = std::filesystem;

namespace {

PlatformSettings ReadKeys(const fs::path& file) {
    try {
        // When there is no text to read, an empty object is parsed instead, which leaves the
        // settings at their defaults.
        return Engine::ReadJson<PlatformSettings>(Engine::ReadWholeFile(file).value_or("{}"),
                                                  Engine::JsonMode::CaseBlind);
    } catch (const Engine::JsonError&) {
        // The parser's own message quotes the text, which holds the keys.
        throw std::runtime_error(file.string() + " holds no valid settings.");
    }
}

/// Call it before any thread starts, so that none of them is interrupted instead.
sigset_t HoldBackStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // New threads inherit this mask. A blocked signal stays pending, so one that arrives before
    // `sigwait` is reached still stops the server.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

void ServeUntilStopped(const fs::path& root, const fs::path& assetsFolder, const HostServerOptions& options) {
    // Takes all rights from group and others: a file asked for with 0666 is made with 0600, a
    // folder with 0777 becomes 0700. It has to come before the root folder is created, and it
    // leaves the modes of existing files as they are.
    umask(S_IRWXG | S_IRWXO);
    fs::create_directories(root);
    const PlatformSettings settings = ReadKeys(root / "platform.json");
    // An empty path means that `--assets` was not given.
    const Engine::AssetStore assets(assetsFolder.empty() ? Engine::FindAssets() : assetsFolder);
    const Engine::SystemClock clock;
    Host host(assets, clock);
    Backend backend(host, root, settings, assets, clock);

    const sigset_t stopSignals = HoldBackStopSignals();
    // Built last, once the backend is in place and the signals are held back. Locals go in reverse
    // order, so the server is also the first to be destroyed, before the backend and the host.
    const HostServer server(host, options);
    // Flushed at once, so that a script that started the server through a pipe can read the
    // address while it runs.
    std::cout << "Serving at " << server.Url() << std::endl;
    int received = 0;
    // The main thread sleeps here until either signal comes. Taking it this way, instead of
    // letting it kill the process, lets the function return and the destructors run. Which signal
    // it was makes no difference.
    sigwait(&stopSignals, &received);
}

} // namespace

int main(int argc, char** argv) {
    fs::path root;
    fs::path assets;
    HostServerOptions options;
    CLI::App app("Serves Quenby Glade's backend and its asset host's files. See docs/backend.md.");
    app.add_option("--root", root, "The folder in which the players are kept")->required();
    app.add_option("--port", options.Port, "The port; any free one by default")->check(CLI::Range(0, 65535));
    app.add_option("--address", options.Address, "The address to listen on")->capture_default_str();
    app.add_option("--assets", assets, "The baked assets; those of this build by default")
        ->check(CLI::ExistingDirectory);
    CLI::Option* certificate = app.add_option("--cert", options.CertificateFile, "A PEM certificate, for HTTPS");
    // Each option needs the other, so giving only a certificate or only a key is a parse error,
    // and the server does not start.
    certificate->needs(app.add_option("--key", options.KeyFile, "Its private key")->needs(certificate));
    CLI11_PARSE(app, argc, argv);

    try {
        ServeUntilStopped(root, assets, options);
    } catch (const std::exception& error) {
        // Whatever setting up throws, such as invalid settings, ends here with exit code 1; a stop
        // by signal returns 0.
        std::cerr << error.what() << '\n';
        return 1;
    }
}
