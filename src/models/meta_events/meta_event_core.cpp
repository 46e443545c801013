// The local start, the choice of the current event, and the fetch that feeds both.
#include "models/meta_events/meta_event_core.h"

#include "core/analytics/analytics_service.h"
#include "core/application/application_service.h"
#include "core/assets/assets_model.h"
#include "core/assets/remote_assets_manager.h"
#include "core/config/remote_config.h"
#include "core/storage/storage_model.h"
#include "core/time/time_manager.h"
#include "engine/scene/scheduler.h"
#include "helmsa/errors.h"
#include "helmsa/logger.h"
#include "helmsa/promise_tool.h"
#include "models/levels/levels.h"
#include "plinthos/installer.h"

#include <fmt/format.h>

#include <system_error>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Logger;
using Helmsa::Promise;

// A `JsonError` becomes an empty result, so `FetchSchedule` can log the text it was given and give
// up without throwing.
std::optional<MetaEventConfigUrlModel> ReadRefs(std::string_view text) {
    try {
        return Engine::ReadJson<std::optional<MetaEventConfigUrlModel>>(text, Engine::JsonMode::CaseBlind);
    } catch (const Engine::JsonError&) {
        return std::nullopt;
    }
}

// The id is tested first because it becomes a folder name. The fault is returned as text for the
// warning in `IsUsable`.
std::string FindCommonFault(const MetaEventsModel& event) {
    if (!MetaEventFolders::CanNameFolder(event.Id))
        return "its id is not a plain folder name.";
    try {
        // Called only for the `invalid_argument` that a bad date throws. Sorting and
        // `FindCurrentAndNext` call both again with no handler of their own.
        event.Start();
        event.End();
        return {};
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
}

} // namespace

// The offset is this time less its universal time, in whole minutes: -330 gives "-05:30". The sign
// is written apart from the digits because -30 / 60 is 0, and "-00:30" would lose its minus.
std::string ZonedDateTime::ToString() const {
    const Ticks minutes = (*this - ToUniversalTime(*this)) / TicksPerMinute;
    return fmt::format("{}{}{:02}:{:02}", DateTime::ToString(), minutes < 0 ? '-' : '+', std::abs(minutes) / 60,
                       std::abs(minutes) % 60);
}

// `_folders` takes its name from `_names`, not from `names`, which has been moved from by then.
// This relies on `_names` being declared before `_folders`.
MetaEventCore::MetaEventCore(MetaEventServices& services, MetaEventNames names)
    : _services(services), _names(std::move(names)), _folders(services.Data, _names.Name) {}

// The order matters: old copies go before anything reads them, the level must be known before
// `IsUnlocked` compares it, and the remote fetch is bound after the local start has ended.
Promise<> MetaEventCore::Start() {
    DropCopiesOfOtherVersions();
    const Helmsa::IBindable<LevelTuplePtr> level = _services.Levels.CurrentLevel();
    if (!level.Value()) {
        const Helmsa::ControllablePromise<> loaded;
        // `waiting` lives only in this block, and with it the binding that completes `loaded`.
        Helmsa::Lifetime waiting;
        level.Bind(waiting, [loaded](const LevelTuplePtr&) { loaded.TrySuccess(); }, false);
        co_await loaded;
    }
    co_await Helmsa::Ended(InitFromLocal());

    _services.Application.OnApplicationFocus.Add(this, &MetaEventCore::OnApplicationFocus);
    _services.Application.OnApplicationQuit.Add(this, &MetaEventCore::SaveState);
    // A new level may be the one that unlocks the event, so each change tries the local start
    // again. Once `_isInited` is set, such a call returns at once.
    level.Bind(this, [this](const LevelTuplePtr&) { InitFromLocal(); }, false);
    _services.RemoteConfig.RemoteConfig().Bind(this, [this](const RemoteConfigPtr&) { InitFromRemote(); });
    _services.Application.HasInternetConnection().Bind(this, [this](bool) { InitFromRemote(); }, false);
}

// `Start` registers this through a member pointer, which still dispatches virtually: an override
// replaces the save unless it calls this one.
void MetaEventCore::OnApplicationFocus(bool isFocus, float) {
    if (!isFocus)
        SaveState();
}

// The state file is left alone, so progress outlives a change of version. The key is written last:
// if the run stops halfway, the next start finds the old version and deletes again.
void MetaEventCore::DropCopiesOfOtherVersions() {
    const std::string key = _names.Name + "VersionKey";
    if (_services.Storage.LoadString(key) == _names.ConfigVersion)
        return;
    _folders.DeleteAll();
    _services.Data.Delete(EventsFile());
    _services.Storage.SaveString(key, _names.ConfigVersion);
}

// Reached from `Start`, from level changes and after a fetch. `_inLocalProcess` keeps a second
// call out while this one is suspended, and `_isInited` is set only at the very end, so a start
// that stopped early can be tried again.
Promise<> MetaEventCore::InitFromLocal() {
    if (_isInited || _inLocalProcess)
        co_return;
    _inLocalProcess = true;
    const Helmsa::ScopeExit done([this] { _inLocalProcess = false; });

    // The schedule comes first because `Adopt` sets the `_unlockLevel` that `IsUnlocked` reads.
    if (!LoadLocalSchedule() || !co_await IsUnlocked())
        co_return;
    // Must precede `CreateEvents`: a feature's `CreateEventItem` may call `State()`, which needs a
    // loaded value.
    LoadStateData();
    co_await CreateEvents();
    _isInited = true;
}

// A missing file only logs a warning. A file that yields no usable event is also reported to
// analytics.
bool MetaEventCore::LoadLocalSchedule() {
    const std::string text = _services.Data.Read(EventsFile()).value_or("");
    if (text.empty()) {
        Logger::LogWarning("Meta Event. Loading local: Can't find local config file by path " +
                           (_services.Data.Path() / EventsFile()).string());
        return false;
    }
    // Unreadable text is adopted as an empty schedule, which clears the earlier events and unlock
    // level too.
    Adopt(ReadSchedule(text).value_or(Schedule{}));
    if (_events.empty()) {
        Logger::LogWarning("Meta Event. Loading local: Meta Events array null or empty: " + Logger::Excerpt(text));
        ReportError("");
    }
    return !_events.empty();
}

// Relies on `_events` being sorted by start. At 12:00, with A 8–11, B 9–15, C 10–20 and D 14–18,
// the upper bound is D, the next event; the search before it skips A, which is over, and stops at
// B. An event that starts exactly now has begun, and one that ends exactly now is over.
MetaEventCore::CurrentAndNext MetaEventCore::FindCurrentAndNext() const {
    const DateTime now = _services.Time.NowLocal();
    const auto next = std::ranges::upper_bound(_events, now, {}, &MetaEventsModel::Start);
    const auto current = std::find_if(_events.begin(), next, [&](const AnyEvent& event) { return event->End() > now; });
    return {current == next ? nullptr : *current, next == _events.end() ? nullptr : *next};
}

// Also runs whenever the next event's start arrives, and then sets the callback for the one after
// it. The old callback is removed first, so that at most one is pending.
Promise<> MetaEventCore::CreateEvents() {
    const auto [current, next] = FindCurrentAndNext();
    _services.Time.RemoveCallback(this, &MetaEventCore::OnNewEventStarted);
    if (next) {
        // By the game clock's own offset: across a daylight-saving change the zone's would call an hour early, when
        // the event is not yet current.
        const DateTime startUtc = next->Start() - _services.Time.LocalTimeOffset();
        _services.Time.AddCallback(startUtc.Timestamp, this, &MetaEventCore::OnNewEventStarted);
    }
    return CreateItemOfAny(current);
}

Promise<> MetaEventCore::InitFromRemote() {
    // Without a connection there is no wait, and the test below ends the call if the local start
    // is still running.
    if (_inLocalProcess && _services.Application.HasInternetConnection().Value())
        co_await _services.Scheduler.WaitUntil(this, [this] { return !_inLocalProcess; });
    // Tested after the wait, since another call may have begun or finished a fetch meanwhile.
    if (_inLocalProcess || _inRemoteProcess || _isLoaded)
        co_return;
    _inRemoteProcess = true;
    const Helmsa::ScopeExit done([this] { _inRemoteProcess = false; });

    const RemoteConfigPtr remoteConfig = _services.RemoteConfig.RemoteConfig().Value();
    _isLoaded = co_await TryInitFromRemote(remoteConfig ? *remoteConfig.*_names.RefsName : "");
    // The bundled asset's `EventConfigUrl` names a refs file here, whereas in a downloaded refs
    // file the same field names the schedule. If this fails too, `_isLoaded` stays false and the
    // next change of configuration or connection tries again.
    if (!_isLoaded)
        _isLoaded = co_await TryInitFromRemote((co_await LoadDefaultRefs()).EventConfigUrl);
}

// The handler covers the whole body, so an exception from a feature's `LoadEventFiles` also counts
// as a failed attempt. The schedule has been saved and adopted by then and stays so.
Promise<bool> MetaEventCore::TryInitFromRemote(std::string refsName) try {
    if (!co_await FetchSchedule(HostUrl("Refs", refsName)))
        co_return false;

    // Only these two, so that the pictures kept are those of two events whatever the schedule lists. One that
    // begins later in the run fetches its own when it is built.
    const auto [current, next] = FindCurrentAndNext();
    DeleteUnusedCacheFolders(current, next);
    for (const AnyEvent& event : {current, next}) {
        if (!event)
            continue;
        _folders.Add(event->Id);
        co_await LoadFilesOfAny(event);
    }
    // `InitFromLocal` reads back the file that `FetchSchedule` has just written. While the level
    // is too low the fetch still counts as done, and a later level change does the start.
    if (co_await IsUnlocked())
        co_await InitFromLocal();
    co_return true;
} catch (const std::exception&) {
    Logger::LogWarning("Meta Event. Loading from remote failed: " + Helmsa::ErrorText(std::current_exception()));
    co_return false;
}

// Two downloads: the refs file names the schedule file, which is then fetched from `Configs`.
// Nothing is kept or adopted until the schedule has parsed, so a failure before that leaves the
// old one in use.
Promise<bool> MetaEventCore::FetchSchedule(std::string refsUrl) {
    const std::optional<std::string> refsText = co_await Download(refsUrl, "Error loading refs");
    if (!refsText) {
        Logger::LogWarning("Meta Event: Loading refs file: Url is wrong: " + refsUrl);
        co_return false;
    }
    const std::optional<MetaEventConfigUrlModel> refs = ReadRefs(*refsText);
    if (!refs) {
        Logger::LogWarning("Meta Event. Refs json: Error deserialize object from json: " + *refsText);
        co_return false;
    }

    std::optional<std::string> text =
        co_await Download(HostUrl("Configs", refs->EventConfigUrl), "Meta Event. Error loading config");
    if (!text)
        co_return false;
    std::optional<Schedule> schedule = ReadSchedule(*text);
    if (!schedule) {
        // The type name is added only when the text parsed as a container, which tells a list that
        // is null or wholly faulty from broken JSON.
        Logger::LogWarning("Meta Event. Meta event config: Array of meta configs is null " +
                           (IsJsonOfAnySchedule(*text) ? ScheduleTypeName() : ""));
        co_return false;
    }
    // The local file is the only copy of the schedule, which the next start runs on, so it is bounded by the room
    // alone.
    if (!_services.Data.Cache(EventsFile(), *std::move(text), Engine::DataFolder::AnySize)) {
        Logger::LogWarning("Meta Event. There is no room to keep " + EventsFile() + " beside the saves.");
        co_return false;
    }
    Adopt(*std::move(schedule));
    co_return true;
}

// An empty body is a failure even when no error came with it.
Promise<std::optional<std::string>> MetaEventCore::Download(std::string url, std::string complaint) {
    const auto [json, error] = co_await _services.RemoteAssets.LoadJson(url);
    if (error.empty() && !json.empty())
        co_return json;
    ReportError("");
    Logger::LogWarning(error.empty()
                           ? fmt::format("{}. Json is null or empty: {} by path {}", complaint, json, url)
                           : fmt::format("{} by path: {}. \n Json: {}, \n Error: {}", complaint, url, json, error));
    co_return std::nullopt;
}

// With neither event, `DeleteAll` removes the index file as well, where `KeepOnly` would leave an
// empty one.
void MetaEventCore::DeleteUnusedCacheFolders(const AnyEvent& current, const AnyEvent& next) {
    if (!current && !next)
        return _folders.DeleteAll();
    _folders.KeepOnly([&](const std::string& eventId) {
        return (current && current->Id == eventId) || (next && next->Id == eventId);
    });
}

Promise<std::shared_ptr<const Engine::Sprite>> MetaEventCore::LoadPicture(std::string eventId, std::string bucketPath,
                                                                          std::string role) {
    // Listed, so that the next fetch prunes it, for an event that began after the last fetch. Where the system refuses
    // the folder, the copy's own write says so and the picture is shown all the same.
    try {
        if (!_services.Data.Exists(_folders.FolderOf(eventId)))
            _folders.Add(eventId);
    } catch (const std::system_error&) {
    }
    IRemoteAssetsManager& remote = _services.RemoteAssets;
    const auto [sprite, error] =
        co_await remote.LoadSprite(remote.AssetHost() + bucketPath, _folders.FolderOf(eventId));
    if (!sprite)
        Logger::LogWarning(fmt::format("Couldn't download {} sprite: {}", role, error));
    co_return sprite;
}

void MetaEventCore::ReportMissingPictures(const std::string& eventId) {
    Logger::LogWarning("Sprites data is null. Couldn't download");
    ReportError(eventId);
}

/// Empty when the text is no schedule. A list of nothing but faulty events is none either, unlike an empty list.
std::optional<MetaEventCore::Schedule> MetaEventCore::ReadSchedule(std::string_view text) const {
    try {
        Schedule schedule = ParseSchedule(text);
        auto& events = schedule.MetaEventModels;
        if (!events)
            return std::nullopt;
        // Of three events with two faulty, the third is still played. Two faulty out of two give
        // no schedule, so the copy on disk is not overwritten.
        const bool hadFaulty = std::erase_if(*events, [this](const AnyEvent& event) { return !IsUsable(event); }) > 0;
        return hadFaulty && events->empty() ? std::nullopt : std::optional(std::move(schedule));
    } catch (const Engine::JsonError&) {
        return std::nullopt;
    }
}

bool MetaEventCore::IsJsonOfAnySchedule(std::string_view text) const {
    try {
        ParseSchedule(text);
        return true;
    } catch (const Engine::JsonError&) {
        return false;
    }
}

// Takes only events that passed `IsUsable`, as the sort calls `Start`. The sort is stable: of two
// events with the same start, the one listed first is preferred.
void MetaEventCore::Adopt(Schedule schedule) {
    _unlockLevel = schedule.UnlockLevel;
    _events = std::move(schedule.MetaEventModels).value_or(std::vector<AnyEvent>{});
    std::ranges::stable_sort(_events, {}, &MetaEventsModel::Start);
}

// A null entry is dropped silently. `FindFaultOfAny` is asked last, so a feature's check sees only
// events with a good id and dates.
bool MetaEventCore::IsUsable(const AnyEvent& event) const {
    if (!event)
        return false;
    std::string fault = FindCommonFault(*event);
    if (fault.empty())
        fault = FindFaultOfAny(*event);
    if (!fault.empty())
        Logger::LogWarning(fmt::format("Meta Event. Skipping the {} event \"{}\": {}", _names.Name, event->Id, fault));
    return fault.empty();
}

// Unlike `ReadRefs`, this lets a `JsonError` through to whoever awaits it.
Promise<MetaEventConfigUrlModel> MetaEventCore::LoadDefaultRefs() const {
    const auto text = co_await _services.Assets.LoadAsset<std::string>("Config/" + _names.Name + "RefsDefault");
    co_return Engine::ReadJson<MetaEventConfigUrlModel>(*text, Engine::JsonMode::CaseBlind);
}

// A schedule's level below 1 counts as not given, and the bundled asset's is used. With 5 in the
// schedule, level 5 is already enough.
Promise<bool> MetaEventCore::IsUnlocked() const {
    const int unlockLevel = _unlockLevel >= 1 ? _unlockLevel : (co_await LoadDefaultRefs()).UnlockLevel;
    co_return _services.Levels.CurrentLevelNumber() >= unlockLevel;
}

// Errors that come before analytics is ready are dropped, not queued.
void MetaEventCore::ReportError(const std::string& eventId) const {
    if (_services.Analytics.IsInit())
        _services.Analytics.FireEvent(GetErrorAnalyticsEvent(eventId));
}

// No separator is put after `AssetHost()`, so the host must bring its own.
std::string MetaEventCore::HostUrl(std::string_view folder, std::string_view file) const {
    return fmt::format("{}{}/{}/Production/{}/{}", _services.RemoteAssets.AssetHost(), _names.HostFolder,
                       _names.ConfigVersion, folder, file);
}

void InstallMetaEvents(Plinthos::Installer& installer) {
    installer.FastBind<MetaEventServices>();
}

} // namespace Corvantis::Tessary
