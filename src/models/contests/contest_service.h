// What the boat race and the plane rush do alike: open at a level, count down, keep a file, and make up for time away.
#pragma once

#include "core/application/application_service.h"
#include "core/application/updater.h"
#include "core/config/remote_config.h"
#include "core/storage/state_file.h"
#include "core/storage/storage_model.h"
#include "core/time/time_manager.h"
#include "engine/scene/random.h"
#include "models/contests/contestant.h"
#include "models/levels/levels.h"
#include "models/profile/profile.h"

#include <algorithm>

namespace Corvantis::Tessary {

struct ContestServices {
    ContestServices(ILevelModel& levels, IPlayerProfileService& profile, INickNamesService& nickNames,
                    IApplicationService& application, IRemoteConfigModel& remoteConfig, IStorageModel& storage,
                    ITimeManager& time, Engine::DataFolder& folder, Engine::Random& random)
        : Levels(levels), Profile(profile), NickNames(nickNames), Application(application), RemoteConfig(remoteConfig),
          Storage(storage), Time(time), Folder(folder), Random(random) {}

    ILevelModel& Levels;
    IPlayerProfileService& Profile;
    INickNamesService& NickNames;
    IApplicationService& Application;
    IRemoteConfigModel& RemoteConfig;
    IStorageModel& Storage;
    ITimeManager& Time;
    Engine::DataFolder& Folder;
    Engine::Random& Random;
};

/// All times are those of the device's local clock. A `Record` as constructed says that a contest can be started; it
/// has `LastGameTime`, and `Player` and `Enemies`, whose entries are a name, a score and a place.
template <class Record>
class ContestService : public IUpdater, public Helmsa::Owner {
protected:
    /// Levels for which the main screen holds the invitation back once it has shown it.
    static constexpr int OpenInfoStep = 5;

    ContestService(ContestServices& services, std::string fileName)
        : _services(services), _file(services.Folder, std::move(fileName)) {}

    /// Takes up the contest that `_record` describes. Runs once, at the first level at which the feature is open.
    virtual void Restore() = 0;
    virtual void MoveEnemiesByTime(Ticks timeAway) = 0;
    /// Moves every time of the record that is set, but `LastGameTime`, by that much.
    virtual void MoveTimes(Ticks by) = 0;
    virtual void ApplyOverride(const RemoteConfigModel& remote) = 0;

    void Begin(int openLevel) {
        _openLevel = openLevel;
        _services.Application.OnApplicationFocus.Add(this, [this](bool hasFocus, float) { OnFocus(hasFocus); });
        _services.Application.OnApplicationQuit.Add(this, &ContestService::SaveState);
        _services.Levels.CurrentLevel().Bind(this, &ContestService::OnLevelChanged);
        _services.RemoteConfig.RemoteConfig().Bind(this, [this](const RemoteConfigPtr& remote) {
            if (remote)
                ApplyOverride(*remote);
        });
    }

    Ticks Now() const { return _services.Time.DeviceNowLocal().Timestamp; }
    int Level() const { return _services.Levels.CurrentLevelNumber(); }

    /// True in the frame after the one that showed no time left.
    bool RunCountdown(Ticks endTime) {
        if (!_timeLeft.Value())
            return false;
        const bool isOver = *_timeLeft.Value() <= 0;
        _timeLeft.SetValue(isOver ? std::nullopt : std::optional(endTime - Now()));
        return isOver;
    }

    void CreatePlayer(int score, int place) {
        _player =
            std::make_shared<Contestant>(ContestantType::Player, _services.Profile.PlayerNickname(), score, place);
    }

    void AddEnemy(const std::string& name, int score, int place) {
        _enemies.push_back(std::make_shared<Contestant>(ContestantType::Enemy, Helmsa::Mutable(name), score, place));
    }

    /// Their last entries stay in the record, and so in the file, until `ClearContestants`.
    void DropContestants() {
        _player = nullptr;
        _enemies.clear();
    }

    /// For a new contest.
    void ClearContestants() {
        DropContestants();
        _record.Player = {};
        _record.Enemies.clear();
    }

    void CatchUp() {
        FollowASetback();
        const Ticks now = Now();
        if (const Ticks lastSeen = std::exchange(_record.LastGameTime, now); lastSeen > 0)
            MoveEnemiesByTime(now - lastSeen);
    }

    /// Moves a time of the record back with the clock, and so keeps its distance from the present.
    static void MoveBack(Ticks& time, Ticks by) {
        if (time > 0)
            time += by;
    }

    void SaveState() {
        if (!_isOpen)
            return;
        _record.LastGameTime = Now();
        if (_player) {
            _record.Player = EntryOf(*_player);
            _record.Enemies.clear();
            for (const ContestantPtr& enemy : _enemies)
                _record.Enemies.push_back(EntryOf(*enemy));
        }
        _file.Save(_record);
    }

    ContestServices& _services;
    Record _record;
    ContestantPtr _player;
    std::vector<ContestantPtr> _enemies;
    Helmsa::Mutable<std::optional<Ticks>> _timeLeft;
    int _openLevel = 0;
    bool _showInfoFromLobby = false;
    int _targetLevelForLobbyInfo = 0;

private:
    using Entry = decltype(Record::Player);

    static Entry EntryOf(const Contestant& entrant) {
        return {entrant.Name().Value(), entrant.Score(), entrant.Place()};
    }

    void OnLevelChanged(const LevelTuplePtr& level) {
        _showInfoFromLobby = !level || level->LevelCorrectNumber >= _targetLevelForLobbyInfo;
        if (_isOpen || !level || level->LevelCorrectNumber < _openLevel)
            return;
        _isOpen = true;
        _record = _file.Load().value_or(Record{});
        FollowASetback();
        Restore();
    }

    // A clock set back since the contest was last seen would add as much to what is left of it, and hold the bots
    // still until it had caught up again; so the contest goes back with the clock, and what is left is what was.
    void FollowASetback() {
        const Ticks now = Now();
        if (_record.LastGameTime <= now)
            return;
        MoveTimes(now - _record.LastGameTime);
        _record.LastGameTime = now;
    }

    void OnFocus(bool hasFocus) {
        if (hasFocus)
            CatchUp();
        else
            SaveState();
    }

    StateFile<Record> _file;
    bool _isOpen = false;
};

} // namespace Corvantis::Tessary
