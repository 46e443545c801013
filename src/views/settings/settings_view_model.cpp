// Reports each press in the settings, and passes it on.
#include "views/settings/settings_view_model.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/settings_events.h"
#include "core/application/application_service.h"
#include "core/ui/overlays/message_payload.h"
#include "core/ui/overlays/spinner_payload.h"
#include "core/view_management/view_names.h"
#include "models/legal/legal.h"
#include "models/notifications/notifications.h"
#include "models/support/support_service.h"
#include "plinthos/view_manager.h"
#include "views/backgrounds/game_backgrounds_payload.h"

namespace Corvantis::Tessary {

// Carries out what the settings popup asks for by passing it to the services, which hold the
// state. The handlers that report to analytics do so before they act, so an event records the
// press and not its outcome. Two of the handlers are coroutines: one asks for a change of the
// notifications, the other for the privacy choices, and each shows a message on failure. The
// services are held by reference and have to outlive the view model.
SettingsPopUpViewModel::SettingsPopUpViewModel(ISettingsService& settings, IGeneralLinksConfigModel& links,
                                               INotificationsModel& notifications,
                                               INotificationsRegister& notificationsRegister,
                                               IApplicationService& application, IAnalyticsService& analytics,
                                               ILegalService& legal, ISupportService& support,
                                               IGameBackgroundService& backgrounds)
    : _settings(settings), _links(links), _notifications(notifications), _notificationsRegister(notificationsRegister),
      _application(application), _analytics(analytics), _legal(legal), _support(support), _backgrounds(backgrounds) {}

bool SettingsPopUpViewModel::IsEnableNotifications() const {
    return _notifications.Enabled().Value();
}

std::vector<const GameBackgroundItem*> SettingsPopUpViewModel::GetGameBackgroundItems() const {
    // Leaves out the selected item itself, so 2 stands for up to three icons.
    constexpr int NeighbourCount = 2;
    return _backgrounds.GetCurrentAndNeighbourItems(NeighbourCount);
}

void SettingsPopUpViewModel::OnChangedAudioFx(bool value) {
    ReportToggle("sound", value);
    _settings.SetEnableAudioFX(value);
}

void SettingsPopUpViewModel::OnChangedAudioMusic(bool value) {
    ReportToggle("music", value);
    _settings.SetEnableAudioMusic(value);
}

void SettingsPopUpViewModel::OnChangedHaptic(bool value) {
    ReportToggle("haptic", value);
    _settings.SetEnableHaptic(value);
}

// One type string serves as the name in both events and as the name of the property, so changing
// "sound" at the caller changes all three. The property is set before the second event, which is
// therefore fired with the new state already in place.
void SettingsPopUpViewModel::ReportToggle(const std::string& type, bool value) {
    const std::string action = Events::SwitchText(value);
    _analytics.FireEvent(Events::SettingsTogglePressed(type, action));
    _analytics.SetProperty(type, action);
    _analytics.FireEvent(Events::SettingsButtonPressed(type, action));
}

Helmsa::Promise<bool> SettingsPopUpViewModel::OnChangedNotification(bool value) {
    _analytics.FireEvent(Events::SettingsButtonPressed("notification", Events::SwitchText(value)));
    // A granted request ends here, and the wished value becomes the state of the switch.
    if (co_await _notificationsRegister.TrySetEnabled(value))
        co_return value;

    // Captures the service and not this view model, so the message's button does not depend on the
    // settings popup still being there.
    const auto openSystemPage = [&application = _application] { application.OpenNotificationSettings(); };
    // The view gets its answer only after this wait, so a refused switch keeps its new position
    // until then.
    co_await OpenView(LayerNames::MessageLayer, ViewNames::Message,
                      std::make_shared<MessagePayload>("SETTINGS_NOTIFICATION_ERROR_HEADER",
                                                       "SETTINGS_NOTIFICATION_ERROR_DESCRIPTION",
                                                       "SETTINGS_HEADER_LABEL", MessageType::Info, openSystemPage));
    co_return false;
}

void SettingsPopUpViewModel::OnClickPolicy() {
    _analytics.FireEvent(Events::SettingsButtonPressed("privacy"));
    // The address is read from the config at the moment of the press; no copy is kept here.
    _application.OpenURL(_links->PolicyURL);
}

void SettingsPopUpViewModel::OnClickTerms() {
    _analytics.FireEvent(Events::SettingsButtonPressed("terms"));
    _application.OpenURL(_links->TermsURL);
}

void SettingsPopUpViewModel::OnClickSupport() {
    _analytics.FireEvent(Events::SettingsButtonPressed("support"));
    _support.ContactSupport();
}

Helmsa::Promise<> SettingsPopUpViewModel::OnClickPrivacyChoices() {
    // Kept in a local variable because the payload's trigger is the means of closing the spinner
    // later.
    const auto spinner = std::make_shared<SpinnerPayload>();
    CreateSubView(ViewNames::Spinner, spinner);
    try {
        // Closes the spinner on either way out of the block. When the request throws, this guard
        // is destroyed before the handler below is entered, so the spinner is told to close before
        // the error message is created.
        const Helmsa::ScopeExit closeSpinner([&] { spinner->CloseTrigger.Trigger(); });
        co_await _legal.RequestGdprChoicesChanging();
    } catch (const std::exception&) {
        // The popup may have been closed during the wait, and a closing view should not get a new
        // sub-view.
        if (!IsClosing())
            CreateSubView(ViewNames::Message, std::make_shared<MessagePayload>("PRIVACY_CHOICES_ERROR_TITLE",
                                                                               "PRIVACY_CHOICES_ERROR_DESCRIPTION",
                                                                               "OK", MessageType::Error));
    }
}

void SettingsPopUpViewModel::OpenGameBackgroundsPopup(std::string id) {
    _analytics.FireEvent(Events::SettingsButtonPressed("background"));
    // The spinner and the error message are created without a container. This one is given that of
    // the popup layer, yet is still a sub-view of the settings.
    CreateSubView(ViewNames::GameBackgroundsPopup, ViewManager().GetLayer(LayerNames::PopupLayer).Container(),
                  std::make_shared<GameBackgroundsPayload>(std::move(id), "Settings"));
}

} // namespace Corvantis::Tessary
