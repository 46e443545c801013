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

/// One warning stands for all that fail within this many seconds of it.
constexpr double WarningLasts = 10;

class SaveStatus final : public ISaveStatus, public Helmsa::Owner {
public:
    SaveStatus(Engine::World& world, Engine::DataFolder& folder, IToastService& toasts, Plinthos::IViewManager& views)
        : _scheduler(world.GetScheduler()), _folder(folder), _toasts(toasts), _views(views) {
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

private:
    /// A toast takes the place of whatever is on the message layer, so it waits for that to close.
    Promise<> ShowWarning() {
        if (_lastWarned && _scheduler.RealTime() < *_lastWarned + WarningLasts)
            co_return;
        _lastWarned = _scheduler.RealTime();
        co_await _scheduler.WaitUntil(this, [this] { return !_views.IsLayerBusy(LayerNames::MessageLayer); });
        _lastWarned = _scheduler.RealTime();
        _toasts.ShowToast(SaveWarningKeys::Toast);
    }

    Engine::Scheduler& _scheduler;
    Engine::DataFolder& _folder;
    IToastService& _toasts;
    Plinthos::IViewManager& _views;
    Helmsa::Mutable<bool> _canSave{true};
    std::optional<double> _lastWarned;
};

} // namespace

void InstallSaveStatus(Plinthos::Installer& installer) {
    installer.FastBind<SaveStatus, ISaveStatus>().Eager();
}

} // namespace Corvantis::Tessary
