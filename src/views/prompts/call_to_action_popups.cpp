// The invitation to the community group and the request to allow tracking, and their steps of the lobby.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/prompt_events.h"
#include "core/config/prompts_config.h"
#include "core/localization/format.h"
#include "core/view_management/view_names.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"
#include "models/lobby/lobby_step.h"
#include "models/prompts/call_to_action.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {
namespace {

// Reports what the player did to the service and to analytics. The reward is not paid here:
// CallToActionStep::Run asks the service for it after the popup.
class CommunityGroupPopupViewModel final : public Plinthos::ViewModel {
public:
    CommunityGroupPopupViewModel(ICommunityGroupService& service, ICommunityGroupConfigModel& config,
                                 IAnalyticsService& analytics)
        : _service(service), _config(config), _analytics(analytics) {}

    // Read from the config on each call, so the model keeps no copy of the amount.
    int Coins() const { return _config->CoinsRewardAmount; }

    void OnAllowClicked() {
        // Has to be counted before Close, because CallToActionStep asks the service about the
        // reward and the action once the popup is done.
        _service.CountActionPerformed();
        _analytics.FireEvent(Events::CommunityGroupSubscribePressed());
        Close();
    }

    // Leaves CountActionPerformed out, so the service knows of this showing only through the
    // attempt tracked at opening.
    void OnCloseClicked() {
        _analytics.FireEvent(Events::CommunityGroupPopupClosed());
        Close();
    }

private:
    void OnOpenedInternal() override {
        // The attempt counts from the opening and not from the answer, so a popup that is closed
        // at once has used one as well.
        _service.TrackAttempt();
        _analytics.FireEvent(Events::CommunityGroupPopupOpened());
    }

    ICommunityGroupService& _service;
    ICommunityGroupConfigModel& _config;
    IAnalyticsService& _analytics;
};

class CommunityGroupPopupView final : public Plinthos::ViewBehaviour<CommunityGroupPopupViewModel> {
    void OnViewModelSet() override {
        SmartBind(_join->Clicked, &CommunityGroupPopupViewModel::OnAllowClicked);
        SmartBind(_close->Clicked, &CommunityGroupPopupViewModel::OnCloseClicked);
        _coins->SetText(std::to_string(Model().Coins()));
        // The same amount appears twice, alone in its own label and as the argument of the
        // localized sentence.
        _description->SetKey("COMMUNITY_GROUP_DESCRIPTION", ToTexts(Model().Coins()));
    }

    Engine::Ref<Engine::Label> _coins{this, "coins"};
    Engine::Ref<Engine::Label> _description{this, "description"};
    Engine::Ref<Engine::Button> _join{this, "join"};
    Engine::Ref<Engine::Button> _close{this, "close"};
};

// Follows the same pattern as the community popup, with its own service and events and no reward
// to display.
class AttPopupViewModel final : public Plinthos::ViewModel {
public:
    AttPopupViewModel(IAttService& service, IAnalyticsService& analytics) : _service(service), _analytics(analytics) {}

    void OnAllowClicked() {
        _analytics.FireEvent(Events::AttPopupAllowClicked());
        // As in the other popup, the action is counted before Close lets the waiting step go on.
        _service.CountActionPerformed();
        Close();
    }

    void OnCloseClicked() {
        _analytics.FireEvent(Events::AttPopupClosed());
        Close();
    }

private:
    void OnOpenedInternal() override {
        _service.TrackAttempt();
        _analytics.FireEvent(Events::AttPopupOpened());
    }

    IAttService& _service;
    IAnalyticsService& _analytics;
};

class AttPopupView final : public Plinthos::ViewBehaviour<AttPopupViewModel> {
    void OnViewModelSet() override {
        SmartBind(_allow->Clicked, &AttPopupViewModel::OnAllowClicked);
        // A second button with the same handler as the first, so a tap on either is counted and
        // reported alike.
        SmartBind(_allowArea->Clicked, &AttPopupViewModel::OnAllowClicked);
        SmartBind(_close->Clicked, &AttPopupViewModel::OnCloseClicked);
    }

    Engine::Ref<Engine::Button> _allow{this, "allow"};
    Engine::Ref<Engine::Button> _allowArea{this, "allowArea"};
    Engine::Ref<Engine::Button> _close{this, "close"};
};

// The flow shared by both invitations. A derived step supplies only its place in the lobby, the
// name of its view and its service.
class CallToActionStep : public ILobbyStep {
public:
    LobbyStep Step() const override { return _step; }

    Helmsa::Promise<> Run() override {
        // With nothing to show the step ends at once, and neither the reward nor the action is
        // tried.
        if (!_service.ShouldBeShown())
            co_return;
        co_await _views.OpenAndWaitOrLog(LayerNames::PopupLayer, _viewName, std::string(_viewName) + " wasn't opened!");
        // Reached whichever button closed the popup, so the service must tell consent from refusal
        // by what the popup has counted. The reward is awaited, so the action is tried only after
        // it has been dealt with.
        co_await _service.TryGrantReward();
        _service.TryPerformAction();
    }

protected:
    CallToActionStep(LobbyStep step, const char* viewName, ICallToActionService& service, Plinthos::IViewManager& views)
        : _step(step), _viewName(viewName), _service(service), _views(views) {}

private:
    LobbyStep _step;
    // Only the pointer is kept, so the name has to outlive the step. The ViewNames constants
    // passed below are used for this.
    const char* _viewName;
    ICallToActionService& _service;
    Plinthos::IViewManager& _views;
};

struct CommunityGroupStep final : CallToActionStep {
    CommunityGroupStep(ICommunityGroupService& service, Plinthos::IViewManager& views)
        : CallToActionStep(LobbyStep::CommunityGroup, ViewNames::CommunityGroupPopup, service, views) {}
};

struct AttStep final : CallToActionStep {
    AttStep(IAttService& service, Plinthos::IViewManager& views)
        : CallToActionStep(LobbyStep::Att, ViewNames::AttPopup, service, views) {}
};

} // namespace

void InstallCallToActionPopups(Plinthos::Installer& installer) {
    installer.InstallView<CommunityGroupPopupView>(ViewNames::CommunityGroupPopup);
    installer.InstallView<AttPopupView>(ViewNames::AttPopup);
    // The steps are private to this file and are bound as ILobbyStep, the interface through which
    // they are to be run.
    installer.FastBind<CommunityGroupStep>().ForServices<ILobbyStep>();
    installer.FastBind<AttStep>().ForServices<ILobbyStep>();
}

} // namespace Corvantis::Tessary
