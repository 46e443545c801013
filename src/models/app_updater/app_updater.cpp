// Compares the installed version with the one that the asset host names.
#include "models/app_updater/app_updater.h"

#include "core/application/application_service.h"
#include "core/config/links_config.h"
#include "core/time/soft_timeout.h"
#include "core/time/time_debugger.h"
#include "core/view_management/view_names.h"
#include "engine/json/json.h"
#include "helmsa/logger.h"
#include "platform/platform_settings.h"
#include "platform/web_requests.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

#include <array>
#include <charconv>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

constexpr const char* VersionConfigPath = "UpdaterConfig.json";
// Limits the fetch alone. The time that the popup waits for the player does not count.
constexpr int TimeoutMs = 2000;

struct Version {
    int Critical = 0;
    int Major = 0;

    static std::optional<Version> Convert(std::string_view text) {
        std::array<int, 3> numbers{};
        const char* next = text.data();
        const char* const end = next + text.size();
        for (int& number : numbers) {
            const auto [last, error] = std::from_chars(next, end, number);
            // The error covers a missing number, as after the dot in `2.`, and one too large for
            // an int. The test against `end` has to come before `*last`, which would otherwise
            // read past the text.
            if (error != std::errc{} || (last != end && *last != '.'))
                break;
            if (last == end)
                return Version{numbers[0], numbers[1]};
            next = last + 1;
        }
        return std::nullopt;
    }
};

struct UpdaterConfig {
    std::string AndroidVersion;

    void Keys(auto& key) { key("AndroidVersion", AndroidVersion); }
};

class AppUpdaterService final : public IAppUpdaterService, public Helmsa::Owner {
public:
    AppUpdaterService(IApplicationService& application, IGeneralLinksConfigModel& links, Plinthos::IViewManager& views,
                      WebRequests& web, PlatformSettings& settings, Engine::Scheduler& scheduler,
                      ITimeDebugger& timeDebugger)
        : _application(application), _links(links), _views(views), _web(web), _settings(settings),
          _scheduler(scheduler), _timeDebugger(timeDebugger) {}

    Helmsa::IBindable<VersionCompatibility> Compatibility() const override { return _versionCompatibility; }

    Promise<UpdateResult> CheckUpdates() override {
        const auto block = _timeDebugger.StartMeasure("App version check");
        // An empty optional means that time ran out, an empty string that no document was had. The
        // first leaves the published compatibility as it was; the second goes on and ends as
        // `Unknown`.
        const std::optional<std::string> document = co_await SoftTimeout(_scheduler, TryGetData(), TimeoutMs);
        if (!document)
            co_return UpdateResult::UpdateTimeout;

        // The latest version is a temporary string that lives to the end of this statement. That
        // is long enough, as CompareVersions returns a plain verdict and keeps no view of it.
        _versionCompatibility.SetValue(CompareVersions(_application.Version(), LatestVersion(*document)));
        if (_versionCompatibility.Value() == VersionCompatibility::Unknown)
            co_return UpdateResult::NotUpdated;
        co_return co_await OfferUpdate();
    }

private:
    /// Empty when the file is not to be had.
    Promise<std::string> TryGetData() {
        if (!_application.HasInternetConnection().Value())
            co_return {};
        // The path is joined on without a separator, so the host setting has to end with its own.
        Engine::HttpResponse response = co_await _web.Get(_settings.AssetHost + VersionConfigPath);
        if (response.Result() == Engine::HttpResult::Success)
            co_return std::move(response.Body);
        Helmsa::Logger::LogWarning("Version info download error: " + response.Error);
        co_return {};
    }

    // A parse error becomes an empty text, which Version::Convert rejects. A malformed document
    // therefore ends as `Unknown`, not as an exception out of CheckUpdates.
    static std::string LatestVersion(const std::string& document) {
        if (document.empty())
            return {};
        try {
            return Engine::ReadJson<UpdaterConfig>(document).AndroidVersion;
        } catch (const Engine::JsonError& error) {
            Helmsa::Logger::LogError("Couldn't parse json " + Helmsa::Logger::Excerpt(document) +
                                     " to UpdaterConfig. Message " + error.what());
            return {};
        }
    }

    // A tap on either button and the end of the view all try to settle `result`. The first one
    // decides, and later TrySuccess calls change nothing.
    Promise<UpdateResult> OfferUpdate() {
        const auto view = co_await _views.Open(LayerNames::PopupLayer, ViewNames::AppUpdater);
        if (!view)
            co_return UpdateResult::NotUpdated;

        const Helmsa::ControllablePromise<UpdateResult> result;
        const auto popup = Plinthos::ViewModel::Cast<IAppUpdatePopupViewModel>(view);
        // This handler does not close the popup, so a further tap opens the store page again,
        // although the result is already settled.
        popup->OnClick.Add(this, [this, result] {
            result.TrySuccess(UpdateResult::UpdateHandled);
            _application.OpenURL(_links->StoreURL);
        });
        // The result is set before the view closes. The other way round, the destruction handler
        // below could come first and report `NotUpdated`.
        popup->OnClose.Add(this, [this, result] {
            result.TrySuccess(UpdateResult::UpdateHandled);
            _views.CloseExact(LayerNames::PopupLayer);
        });
        // Covers a view that goes away without a tap. Otherwise nothing would settle `result`, and
        // CheckUpdates would wait for good.
        view->AwaitDestruction().Finally([result] { result.TrySuccess(UpdateResult::NotUpdated); });
        co_return co_await result;
    }

    IApplicationService& _application;
    IGeneralLinksConfigModel& _links;
    Plinthos::IViewManager& _views;
    WebRequests& _web;
    const PlatformSettings& _settings;
    Engine::Scheduler& _scheduler;
    ITimeDebugger& _timeDebugger;
    Helmsa::Mutable<VersionCompatibility> _versionCompatibility{VersionCompatibility::Unknown};
};

} // namespace

VersionCompatibility CompareVersions(std::string_view installed, std::string_view latest) {
    const std::optional<Version> local = Version::Convert(installed);
    const std::optional<Version> remote = Version::Convert(latest);
    // An older first number has to stop here. With 3.1 installed and 2.9 published, the second
    // numbers alone would put 9 above 1 and call for an update.
    if (!local || !remote || remote->Critical < local->Critical)
        return VersionCompatibility::Unknown;
    if (remote->Critical > local->Critical)
        return VersionCompatibility::CriticallyIncompatible;
    // The first numbers are equal by now. Going from 2.5 to 2.6 is soft, while 2.5.1 and 2.5.9
    // look the same here and give `Unknown`.
    return remote->Major > local->Major ? VersionCompatibility::SoftIncompatible : VersionCompatibility::Unknown;
}

void InstallAppUpdater(Plinthos::Installer& installer) {
    installer.FastBind<AppUpdaterService, IAppUpdaterService>();
}

} // namespace Corvantis::Tessary
