// Gets the remote configuration once and keeps it for good.
#include "core/config/remote_config.h"

#include "core/application/application_service.h"
#include "core/storage/state_file.h"
#include "core/time/soft_timeout.h"
#include "core/time/time_debugger.h"
#include "core/time/time_manager.h"
#include "helmsa/logger.h"
#include "platform/remote_config_client.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Logger;

// Provides one remote record for the run, from the cache file if that loads and otherwise from a
// single fetch with a time limit. The record is published through a bindable that readers watch.
// Timeouts, refusals and exceptions during the fetch end as logged warnings and an empty result,
// so start-up continues without a record. A fetched text is saved, and later launches that can
// load it do not ask the client again.
constexpr int FetchTimeoutMilliseconds = 3000;

class RemoteConfigService final : public IRemoteConfigModel, public IRemoteConfigService {
public:
    RemoteConfigService(RemoteConfigClient& client, IApplicationService& application, ITimeManager& time,
                        ITimeDebugger& timeDebugger, Engine::Scheduler& scheduler, Engine::DataFolder& folder)
        : _client(client), _application(application), _time(time), _timeDebugger(timeDebugger), _scheduler(scheduler),
          _cache(folder, "RemoteConfig.json") {}

    Helmsa::IBindable<RemoteConfigPtr> RemoteConfig() const override { return _remoteConfig; }

    Helmsa::Promise<> Initialize() override {
        const auto block = _timeDebugger.StartMeasure("Initializing remote config");
        std::optional<RemoteConfigModel> record = _cache.Load();
        // The connection is checked only at this moment. A launch without cache or connection
        // stays without a record, and the next launch tries again.
        if (!record && _application.HasInternetConnection().Value())
            record = co_await Fetch();
        // Without a record nothing is set and the pointer stays null, so readers must test it
        // before use.
        if (record)
            _remoteConfig.SetValue(std::make_shared<const RemoteConfigModel>(*std::move(record)));
    }

private:
    Helmsa::Promise<std::optional<RemoteConfigModel>> Fetch() {
        try {
            // An empty value means that the time limit passed first; a refusal arrives as a value
            // with its own status.
            const auto value =
                co_await SoftTimeout(_scheduler, _client.Fetch("RemoteConfig"), FetchTimeoutMilliseconds);
            // The text goes to the cache and the result is what SaveText returns for it, not a
            // separate parse made here.
            if (value && value->FetchStatus == RemoteValue::Status::Success)
                co_return _cache.SaveText(value->Text);
            Logger::LogWarning(ExplainMiss(value));
        } catch (const std::exception& error) {
            Logger::LogWarning("Remote Config Fetching has failed with an exception.");
            Logger::LogWarning(Helmsa::ErrorText(error));
        }
        // Reached after a logged miss as well as after an exception.
        co_return std::nullopt;
    }

    std::string ExplainMiss(const std::optional<RemoteValue>& value) const {
        // Must come first, since the checks below dereference the value.
        if (!value)
            return "Fetching remote config timeout.";
        // The wait is in seconds and the clock counts ticks: 90 throttled seconds name a moment 90
        // * TicksPerSecond ticks from now, in UTC.
        if (value->FetchStatus == RemoteValue::Status::Throttled)
            return "Fetch remote config throttled until " +
                   (_time.NowUtc() + value->ThrottledSeconds * TicksPerSecond).ToString();
        return "Fetch remote config failed for unknown reason";
    }

    RemoteConfigClient& _client;
    IApplicationService& _application;
    ITimeManager& _time;
    ITimeDebugger& _timeDebugger;
    Engine::Scheduler& _scheduler;
    StateFile<RemoteConfigModel> _cache;
    Helmsa::Mutable<RemoteConfigPtr> _remoteConfig;
};

} // namespace

void InstallRemoteConfig(Plinthos::Installer& installer) {
    installer.FastBind<RemoteConfigService, IRemoteConfigModel, IRemoteConfigService>();
}

} // namespace Corvantis::Tessary
