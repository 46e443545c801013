// Calls every service's per-frame hook.
#include "core/application/updater.h"

#include "core/time/time_manager.h"
#include "helmsa/logger.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

class Updater final : public Helmsa::Owner {
public:
    /// Taking the game clock makes sure that it has subscribed first, so the hooks see this frame's time.
    Updater(Engine::Scheduler& scheduler, ITimeManager&, Plinthos::All<IUpdater> updaters)
        : _updaters(std::move(updaters)) {
        scheduler.EveryFrame.Add(this, &Updater::Update);
    }

private:
    void Update(float deltaTime) {
        for (IUpdater* updater : _updaters)
            Helmsa::Logger::Guard([&] { updater->Update(deltaTime); });
    }

    Plinthos::All<IUpdater> _updaters;
};

} // namespace

void InstallUpdater(Plinthos::Installer& installer) {
    installer.FastBind<Updater>().Eager();
}

} // namespace Corvantis::Tessary
