// Asks for the terms, and connects the consent flags to their provider.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/prompt_events.h"
#include "core/storage/storage_model.h"
#include "core/view_management/result_view_model.h"
#include "core/view_management/view_names.h"
#include "helmsa/logger.h"
#include "models/legal/legal.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

#include <stdexcept>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Logger;

constexpr std::string_view GdprAcceptedKey = "GDPR_ACCEPTED";

class LegalService final : public ILegalService {
public:
    LegalService(IStorageModel& storage, Plinthos::IViewManager& viewManager, IAnalyticsService& analytics,
                 ILegalMutableModel& model)
        : _storage(storage), _viewManager(viewManager), _analytics(analytics), _model(model) {}

    // Both callbacks hold copies of the one answer promise, so the coroutine waits here until the
    // popup reports a choice or its second callback gives false. The flag is saved only after a
    // yes; any other result leaves it unset, and the next call asks again.
    Helmsa::Promise<> RequestTermsAndPrivacyAcceptanceIfNeeded() override {
        if (_storage.LoadBool(GdprAcceptedKey, false))
            co_return;

        const Helmsa::ControllablePromise<bool> answer;
        const auto payload = std::make_shared<ResultViewPayload<bool>>(
            [answer](bool isAccepted) { answer.Success(isAccepted); }, [answer] { answer.Success(false); });
        co_await _viewManager.Open(LayerNames::PopupLayer, ViewNames::TermsAndPrivacy, payload);
        if (co_await answer) {
            _analytics.FireEvent(Events::TermsAccepted());
            _storage.SaveBool(GdprAcceptedKey, true);
        } else {
            Logger::LogError("Gdpr closed without accepting!");
        }
    }

    Helmsa::Promise<> RequestGdprChoicesChanging() override {
        if (!_model.IsGdprChoicesChangeAvailable().Value()) {
            constexpr const char* Refusal = "Can not change GDPR settings right now.";
            Logger::LogWarning(Refusal);
            throw std::logic_error(Refusal);
        }
        // The provider is null until one registers, so this call relies on the model reporting the
        // change as available only while it follows a provider.
        co_await _provider->RequestGdprChoicesChanges();
    }

    // Providers are compared by address. A different one simply replaces the current one: after A
    // and then B register, B is followed, and a late unregistering of A is logged and leaves B in
    // place.
    void RegisterGdprProvider(IGdprProvider& provider) override {
        if (&provider == _provider)
            return Logger::LogError("Attempt to register already registered provider.");
        _provider = &provider;
        _model.Follow(_provider);
    }

    void UnregisterGdprProvider(IGdprProvider& provider) override {
        if (&provider != _provider)
            return Logger::LogError("Attempt to unregister unknown GDPR provider");
        // The model lets go of the provider before the pointer is cleared.
        _model.Follow(nullptr);
        _provider = nullptr;
    }

private:
    IStorageModel& _storage;
    Plinthos::IViewManager& _viewManager;
    IAnalyticsService& _analytics;
    ILegalMutableModel& _model;
    // Not owned: a provider has to unregister before it is destroyed, or this pointer dangles.
    IGdprProvider* _provider = nullptr;
};

} // namespace

void InstallLegalService(Plinthos::Installer& installer) {
    installer.FastBind<LegalService, ILegalService>();
}

} // namespace Corvantis::Tessary
