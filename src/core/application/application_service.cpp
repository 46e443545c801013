// Passes on what the engine and the device report.
#include "core/application/application_service.h"

#include "core/time/time_manager.h"
#include "engine/scene/world.h"
#include "helmsa/logger.h"
#include "helmsa/mutable.h"
#include "platform/device.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// Relays the engine's focus and quit signals as the service's own events, answers questions about
// the device, and polls for an internet connection. Constructing the service subscribes it and
// runs the first poll, and each poll books the next one this many ticks later. Focus changes are
// timed against the moment of the previous one, which the service keeps.
constexpr Ticks InternetPollInterval = 10 * TicksPerSecond;

class ApplicationService final : public IApplicationService, public Helmsa::Owner {
public:
    ApplicationService(Engine::World& world, Device& device, ITimeManager& time) : _device(device), _time(time) {
        world.FocusChanged.Add(this, &ApplicationService::OnFocusChanged);
        world.Quitting.Add(this, [this] { OnApplicationQuit(); });
        // Sets the connection status at once, so readers need not wait ten seconds for the first
        // value, and starts the chain of polls.
        UpdateInternetConnectionStatus();
        Helmsa::Logger::LogInfo("Device region: " + _device.Region());
    }

    std::string DeviceId() const override { return _device.Id(); }
    std::string DeviceModel() const override { return _device.Model(); }
    std::string Platform() const override { return _device.PlatformName(); }
    std::string LocaleCode() const override { return _device.Region(); }
    std::string Version() const override { return _device.AppVersion(); }
    // Handed out as an IBindable, while only the poll in this class sets the value.
    Helmsa::IBindable<bool> HasInternetConnection() const override { return _hasInternetConnection; }

    void OpenURL(const std::string& url) override { _device.OpenUrl(url); }
    void OpenNotificationSettings() override { _device.OpenNotificationSettings(); }

private:
    void UpdateInternetConnectionStatus() {
        // Booked first, so that a listener that throws cannot end the polling.
        _time.AddCallback(_time.NowUtc().Timestamp + InternetPollInterval, this,
                          &ApplicationService::UpdateInternetConnectionStatus);
        _hasInternetConnection.SetValue(_device.IsOnline());
    }

    // By the device's own clock, so that one set ahead while the game was away counts too.
    void OnFocusChanged(bool hasFocus) {
        const DateTime now = _time.DeviceNowLocal();
        // Stores the new moment and takes the old one in a single step. On the first change there
        // is no old one, so now stands in and the difference is 0. A change at 12:00:00 followed
        // by one at 12:01:30 gives 90 seconds.
        const DateTime before = std::exchange(_lastFocusChanged, now).value_or(now);
        OnApplicationFocus(hasFocus, static_cast<float>(TicksToSeconds(now - before)));
    }

    Device& _device;
    ITimeManager& _time;
    Helmsa::Mutable<bool> _hasInternetConnection;
    // Empty until the first focus change of the run.
    std::optional<DateTime> _lastFocusChanged;
};

} // namespace

void InstallApplication(Plinthos::Installer& installer) {
    installer.FastBind<ApplicationService, IApplicationService>().ForViews<IApplicationService>().Eager();
}

} // namespace Corvantis::Tessary
