// Every fourth time that the player comes to the game, the main screen makes its special offer.
#include "core/application/application_service.h"
#include "core/storage/storage_model.h"
#include "core/view_management/view_names.h"
#include "models/lobby/lobby_step.h"
#include "models/offers/offers.h"
#include "models/store/store.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {
namespace {

constexpr int SpecialOfferFocusRequiredCount = 4;
/// Seconds away after which a return counts like a launch.
constexpr float UnfocusedSpecialOfferTime = 7200;
// In spite of its name, this key holds the number of starts counted so far. The key below holds
// whether the offer is due.
constexpr std::string_view OpenSpecialOfferFocusCountKey = "OpenSpecialOfferOnNextFocusKey";
constexpr std::string_view OpenSpecialOfferKey = "OpenSpecialOffer";

class SpecialOfferService final : public ISpecialOfferService, public ILobbyStep, public Helmsa::Owner {
public:
    SpecialOfferService(IApplicationService& application, Plinthos::IViewManager& views, IStorageModel& storage,
                        IPurchaseModel& purchases)
        : _application(application), _views(views), _storage(storage), _purchases(purchases) {}

    // A launch counts by itself, and so does each return after two hours or more: 7200 seconds
    // away count, 7199 do not.
    void Initialize() override {
        _application.OnApplicationFocus.Add(this, [this](bool isFocused, float secondsAway) {
            if (isFocused && secondsAway >= UnfocusedSpecialOfferTime)
                CountStart();
        });
        CountStart();
    }

    // Until this is called the offer stays due and `CountStart` counts nothing. The number of
    // starts was already set to 0 when the offer fell due.
    void CountSpecialOfferShown() override { _storage.SaveBool(OpenSpecialOfferKey, false); }

    Helmsa::Promise<> ShowSpecialOfferIfNeeded(std::string location) override {
        // While purchases are disabled, the schedule is left as it is and the offer waits. Showing
        // it does not clear the schedule here either: that takes `CountSpecialOfferShown`.
        if (IsScheduled() && _purchases.Enabled().Value())
            co_await _views.OpenAndWait(LayerNames::PopupLayer, ViewNames::SpecialOffer,
                                        std::make_shared<StoreWindowPayload>(Paywalls::SpecialOffer, location));
    }

    LobbyStep Step() const override { return LobbyStep::SpecialOffer; }
    // The lobby waits here until the player has closed the offer.
    Helmsa::Promise<> Run() override { return ShowSpecialOfferIfNeeded("lobby"); }

private:
    bool IsScheduled() { return _storage.LoadBool(OpenSpecialOfferKey); }

    // Starts one to three save 1, 2 and 3 with the offer not due. The fourth marks it as due and
    // saves 0, and further starts return early until the offer has been counted as shown.
    void CountStart() {
        if (IsScheduled())
            return;
        const int count = AddToCount(_storage.LoadInt(OpenSpecialOfferFocusCountKey), 1);
        const bool isDue = count >= SpecialOfferFocusRequiredCount;
        _storage.SaveBool(OpenSpecialOfferKey, isDue);
        _storage.SaveInt(OpenSpecialOfferFocusCountKey, isDue ? 0 : count);
    }

    IApplicationService& _application;
    Plinthos::IViewManager& _views;
    IStorageModel& _storage;
    IPurchaseModel& _purchases;
};

} // namespace

void InstallSpecialOffer(Plinthos::Installer& installer) {
    // One service under both interfaces, so the lobby step and direct callers share the same
    // schedule.
    installer.FastBind<SpecialOfferService, ISpecialOfferService>().ForServices<ILobbyStep>();
}

} // namespace Corvantis::Tessary
