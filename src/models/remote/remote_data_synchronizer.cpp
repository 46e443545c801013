// One store at a time, and only after a quiet second. A store that fails waits for the next change or reconnection.
#include "models/remote/remote_data_synchronizer.h"

#include "core/application/application_service.h"
#include "engine/scene/scheduler.h"
#include "helmsa/logger.h"
#include "models/levels/levels.h"
#include "models/notifications/notifications.h"
#include "models/profile/profile.h"
#include "models/remote/api_client.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// Gathers the nickname, avatar, level and notification switch into one record and sends it whole
// when one of them changes or the connection returns. Each trigger marks a store as pending and
// restarts the quiet wait, after which the store runs. When a store ends, it looks for changes
// that came in meanwhile. A successful store is followed by a request for the player's id if the
// profile still has none.
constexpr double DebounceSeconds = 1;

class RemoteDataSynchronizer final : public IRemoteDataSynchronizer, public Helmsa::Owner {
public:
    RemoteDataSynchronizer(IPlayerProfileService& profile, ILevelModel& level, IApiClient& client,
                           IApplicationService& application, INotificationsModel& notifications,
                           Engine::Scheduler& scheduler)
        : _profile(profile), _level(level), _client(client), _application(application), _notifications(notifications),
          _scheduler(scheduler) {}

    void Initialize() override {
        Follow(_profile.PlayerNickname(), _current.PlayerNickname);
        Follow(_profile.PlayerAvatarId(), _current.AvatarId);
        // While there is no level the last known one is repeated, which Follow sees as no change,
        // so nothing is stored.
        Follow(_level.CurrentLevel().ConvertTo(
                   [this](const LevelTuplePtr& level) { return level ? level->LevelCorrectNumber : _current.Level; }),
               _current.Level);
        Follow(_notifications.Enabled(), _current.NotificationsAvailable);
        // Stores on every return of the connection, even if nothing changed, because an earlier
        // store may have failed or been skipped offline.
        _application.HasInternetConnection().Bind(this, [this](bool isOnline) {
            if (isOnline)
                StorePlayer();
        });
    }

private:
    template <class T>
    void Follow(const Helmsa::IBindable<T>& source, T& field) {
        // The new value is written before the comparison with the old one, so the store sees it,
        // and a repeated value starts nothing. The field is captured by reference and must live as
        // long as the binding.
        source.Bind(this, [this, &field](const T& value) {
            if (std::exchange(field, value) != value)
                StorePlayer();
        });
    }

    void StorePlayer() {
        _isPending = true;
        StoreWhenQuiet();
    }

    // Returns while a store is running, whose end calls this again. Ending the old wait restarts
    // the second: changes at 0.0 and 0.6 lead to one store at 1.6.
    void StoreWhenQuiet() {
        if (!_isPending || _saveTask.IsPending())
            return;
        _debounce.End();
        _scheduler.DelayRealtime(_debounce, DebounceSeconds).OnSuccess(this, [this] {
            // Cleared before the store starts, so a change made during it sets the flag again and
            // is sent afterwards. Clearing it later would lose that change.
            _isPending = false;
            _saveTask = StorePlayerData();
            _saveTask.Finally(this, [this] { StoreWhenQuiet(); });
        });
    }

    Helmsa::Promise<> StorePlayerData() {
        // Nothing is lost offline: the record keeps the newest values for the store that the
        // returning connection starts.
        if (!_application.HasInternetConnection().Value())
            co_return;
        try {
            if (const std::string uuid = co_await _client.StorePlayer(_current); !uuid.empty())
                _profile.SetPlayerRemoteUuid(uuid);
        } catch (const std::exception& error) {
            Helmsa::Logger::LogWarning("Fail to store player data.\n" + Helmsa::ErrorText(error));
            co_return;
        }
        if (_profile.PlayerUuid().Value().empty())
            co_await RequestUuid();
    }

    Helmsa::Promise<> RequestUuid() {
        try {
            const GetPlayerRawData player = co_await _client.GetPlayer();
            // An empty id is thrown so that it ends in the same warning as a failed call. The next
            // successful store tries again.
            if (player.Uuid.empty())
                throw std::runtime_error("The answer holds no id.");
            _profile.SetPlayerRemoteUuid(player.Uuid);
        } catch (const std::exception& error) {
            Helmsa::Logger::LogWarning("Fail to get remote player UUID. Exception:\n" + Helmsa::ErrorText(error));
        }
    }

    IPlayerProfileService& _profile;
    ILevelModel& _level;
    IApiClient& _client;
    IApplicationService& _application;
    INotificationsModel& _notifications;
    Engine::Scheduler& _scheduler;
    RemotePlayerProperties _current;
    Helmsa::Promise<> _saveTask;
    Helmsa::Lifetime _debounce;
    bool _isPending = false;
};

} // namespace

void InstallRemoteDataSynchronizer(Plinthos::Installer& installer) {
    installer.FastBind<RemoteDataSynchronizer, IRemoteDataSynchronizer>();
}

} // namespace Corvantis::Tessary
