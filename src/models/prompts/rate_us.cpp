// The rules of the rating prompt, which is a step of the lobby.
#include "models/prompts/rate_us.h"

#include "core/application/application_service.h"
#include "core/config/links_config.h"
#include "core/config/prompts_config.h"
#include "core/history/sessions_history.h"
#include "core/storage/storage_model.h"
#include "core/view_management/view_names.h"
#include "helmsa/logger.h"
#include "models/levels/levels.h"
#include "models/lobby/lobby_step.h"
#include "models/support/support_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {
namespace {

// Saved as true once the player has gone to the store page or to the feedback mail. Nothing here
// sets it back, so from then on RateTheApp ends without a popup in later runs too.
constexpr const char* UserRateAppKey = "USER_RATE_APP";

class RateUsService final : public IRateUsService, public ILobbyStep {
public:
    RateUsService(IStorageModel& storage, Plinthos::IViewManager& views, ISessionsHistoryService& history,
                  ILevelModel& levels, IApplicationService& application, IRateUsConfigModel& config,
                  IGeneralLinksConfigModel& links, ISupportService& support)
        : _storage(storage), _views(views), _history(history), _levels(levels), _application(application),
          _config(config), _links(links), _support(support) {}

    LobbyStep Step() const override { return LobbyStep::RateUs; }
    Helmsa::Promise<> Run() override { return RateTheApp(); }

    Helmsa::Promise<> RateTheApp() override {
        // The flag in memory lasts for this run and the saved one outlasts it, so a player who
        // just closes the popup can be asked again in the next run.
        if (_wasSeenInThisRun || _storage.LoadBool(UserRateAppKey) || !IsAvailable())
            co_return;
        co_await _views.Open(LayerNames::PopupLayer, ViewNames::RateUs);
        // The popup can be gone by the time Open completes, and then there is nothing to wait for.
        // That still counts as seen, since the flag is set after both branches.
        if (const auto popup = _views.GetView(LayerNames::PopupLayer))
            co_await popup->AwaitDestruction();
        else
            Helmsa::Logger::LogError("Rate us popup was closed right after opening.");
        _wasSeenInThisRun = true;
    }

    bool TrySendEstimate(int estimate) override {
        // The threshold itself is enough: with a Threshold of 4, an estimate of 4 opens the store,
        // while 3 returns false and saves nothing, which leaves the next step to the caller.
        if (estimate < _config->Threshold)
            return false;
        _storage.SaveBool(UserRateAppKey, true);
        _application.OpenURL(_links->StoreURL);
        return true;
    }

    void OpenContactUs() override {
        _storage.SaveBool(UserRateAppKey, true);
        _support.LeaveFeedback();
    }

private:
    bool IsAvailable() const {
        // The level must be past the minimum, not at it: with a minimum of 10, level 10 is too
        // early and 11 will do. The wins must come from the current session.
        return _levels.CurrentLevelNumber() > _config->MinLevelForAvailable &&
               _history.GetCurrentSession().IsContainsWinInRow(_config->MinWinsForOpenInSession);
    }

    IStorageModel& _storage;
    Plinthos::IViewManager& _views;
    ISessionsHistoryService& _history;
    ILevelModel& _levels;
    IApplicationService& _application;
    IRateUsConfigModel& _config;
    IGeneralLinksConfigModel& _links;
    ISupportService& _support;
    bool _wasSeenInThisRun = false;
};

} // namespace

void InstallRateUs(Plinthos::Installer& installer) {
    installer.FastBind<RateUsService, IRateUsService>().ForServices<ILobbyStep>();
}

} // namespace Corvantis::Tessary
