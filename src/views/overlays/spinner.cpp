// Blocks the screen until its opener's work is done.
#include "core/ui/overlays/spinner_payload.h"
#include "core/view_management/view_names.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {
namespace {

class SpinnerViewModel final : public Plinthos::ViewModel {
public:
    explicit SpinnerViewModel(std::shared_ptr<SpinnerPayload> payload) : _payload(std::move(payload)) {}

private:
    void Initialize() override {
        // Closing is driven from outside: whoever shares the payload raises CloseTrigger. The
        // spinner has no button and no timeout of its own, so it stays up until that happens.
        _payload->CloseTrigger.Triggered().Add(this, [this] { Close(); });
    }

    // Shared ownership keeps the trigger alive for as long as this view model listens to it.
    std::shared_ptr<SpinnerPayload> _payload;
};

class SpinnerView final : public Plinthos::ViewBehaviour<SpinnerViewModel> {};

} // namespace

void InstallSpinner(Plinthos::Installer& installer) {
    installer.InstallView<SpinnerView>(ViewNames::Spinner);
}

} // namespace Corvantis::Tessary
