// Watches the data folder's commits once a frame, and tells the player when they stop reaching the disk.
#include "core/storage/save_status.h"

#include "core/ui/overlays/toast_service.h"
#include "core/view_management/view_names.h"
#include "engine/scene/world.h"
#include "engine/storage/data_folder.h"
#include "helmsa/mutable.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

class SaveStatus final : public ISaveStatus, public Helmsa::Owner {
public:
    SaveStatus(Engine::World& world, Engine::DataFolder& folder, Plinthos::IViewManager& views)
        : _scheduler(world.GetScheduler()), _folder(folder), _views(views) {
        // The folder commits first, since it was added to the frame before any service was made.
        _scheduler.FrameEnded.Add(this, [this] { _canSave.SetValue(_folder.CanSave()); });
        _canSave.Bind(
            this,
            [this](bool canSave) {
                if (!canSave)
                    Warn();
            },
            false);
    }

    Helmsa::IBindable<bool> CanSave() const override { return _canSave; }

    Promise<bool> Saved(Helmsa::Scope scope) override {
        const std::uint64_t changes = _folder.Changes();
        co_await _scheduler.WaitUntil(scope,
                                      [this, changes] { return _folder.IsSaved(changes) || !_folder.CanSave(); });
        co_return _folder.IsSaved(changes);
    }

    Promise<> Committed(Helmsa::Scope scope) override {
        const std::uint64_t changes = _folder.Changes();
        co_await _scheduler.WaitUntil(scope, [this, changes] { return _folder.IsSaved(changes); });
    }

    std::shared_ptr<void> HoldCommits() override { return _folder.HoldCommits(); }

    void Warn() override { ShowWarning(); }

    const SaveWarning& Warning() const override {
        return _folder.IsOutOfSpace() ? SaveWarnings::OutOfSpace : SaveWarnings::Unwritable;
    }

private:
    /// A toast takes the place of whatever is on the message layer, so it waits for that to close. One that is
    /// waiting or showing stands for every warning asked for meanwhile.
    Promise<> ShowWarning() {
        const std::shared_ptr<Plinthos::ViewModel> shown = _shown.lock();
        if (_isWaiting || (shown && shown == _views.GetView(LayerNames::MessageLayer)))
            co_return;
        _isWaiting = true;
        const Helmsa::ScopeExit waited([this] { _isWaiting = false; });
        co_await _scheduler.WaitUntil(this, [this] { return !_views.IsLayerBusy(LayerNames::MessageLayer); });
        _shown = co_await _views.Open(LayerNames::MessageLayer, ViewNames::ToastMessage,
                                      std::make_shared<ToastMessagePayload>(Warning().Toast));
    }

    Engine::Scheduler& _scheduler;
    Engine::DataFolder& _folder;
    Plinthos::IViewManager& _views;
    Helmsa::Mutable<bool> _canSave{true};
    std::weak_ptr<Plinthos::ViewModel> _shown;
    bool _isWaiting = false;
};

} // namespace

void InstallSaveStatus(Plinthos::Installer& installer) {
    installer.FastBind<SaveStatus, ISaveStatus>().Eager();
}

} // namespace Corvantis::Tessary
