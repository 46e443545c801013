// What the controls of the settings popup do.
#pragma once

#include "core/config/links_config.h"
#include "core/settings/settings_service.h"
#include "models/backgrounds/game_backgrounds.h"
#include "plinthos/view_model.h"

#include <string>
#include <vector>

namespace Corvantis::Tessary {

// Stands between the settings popup and the services behind it. The view reads the state once
// through Settings and IsEnableNotifications, follows the selected background through a binding,
// and sends changes and presses to the matching handlers. Forward declarations are enough for
// these services, as the class holds only references to them.
class IAnalyticsService;
class IApplicationService;
class ILegalService;
class INotificationsModel;
class INotificationsRegister;
class ISupportService;

class SettingsPopUpViewModel final : public Plinthos::ViewModel {
public:
    SettingsPopUpViewModel(ISettingsService& settings, IGeneralLinksConfigModel& links,
                           INotificationsModel& notifications, INotificationsRegister& notificationsRegister,
                           IApplicationService& application, IAnalyticsService& analytics, ILegalService& legal,
                           ISupportService& support, IGameBackgroundService& backgrounds);

    // Const, so that the view can read but has to write through the handlers, which also report
    // the change.
    const ISettingsService& Settings() const { return _settings; }
    // The value at the moment of the call; unlike the selected background, it does not tell of
    // later changes.
    bool IsEnableNotifications() const;
    Helmsa::IBindable<const GameBackgroundItem*> SelectedBackgroundItem() const {
        return _backgrounds.SelectedBackgroundItem();
    }
    /// The selected background and the two after it.
    std::vector<const GameBackgroundItem*> GetGameBackgroundItems() const;

    void OnChangedAudioFx(bool value);
    void OnChangedAudioMusic(bool value);
    void OnChangedHaptic(bool value);
    /// Answers the state that the toggle must show afterwards.
    Helmsa::Promise<bool> OnChangedNotification(bool value);

    void OnClickPolicy();
    void OnClickTerms();
    void OnClickSupport();
    Helmsa::Promise<> OnClickPrivacyChoices();
    /// An empty id opens the list without a choice.
    void OpenGameBackgroundsPopup(std::string id);

private:
    // Serves sound, music and haptic. The notification switch fires a single event and sets no
    // property.
    void ReportToggle(const std::string& type, bool value);

    ISettingsService& _settings;
    IGeneralLinksConfigModel& _links;
    // Only read for the current state; changes are asked of the register below, which may refuse.
    INotificationsModel& _notifications;
    INotificationsRegister& _notificationsRegister;
    IApplicationService& _application;
    IAnalyticsService& _analytics;
    ILegalService& _legal;
    ISupportService& _support;
    IGameBackgroundService& _backgrounds;
};

} // namespace Corvantis::Tessary
