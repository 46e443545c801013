// The part of a scheduled event's service that is the same for all: it fetches the schedule from the asset host, keeps
// a copy for offline starts, and names the current event when its time has come. Features derive from the typed
// `BaseMetaEventService`.
#pragma once

#include "core/analytics/analytics_event.h"
#include "helmsa/promise.h"
#include "models/meta_events/meta_event_folders.h"
#include "models/meta_events/meta_event_records.h"

namespace Engine {
class Scheduler;
struct Sprite;
} // namespace Engine

namespace Corvantis::Tessary {

class IAnalyticsService;
class IApplicationService;
class IAssetsModel;
class ILevelModel;
class IRemoteAssetsManager;
class IRemoteConfigModel;
class IStorageModel;
class ITimeManager;
struct RemoteConfigModel;

/// All that tells one service's files from another's.
struct MetaEventNames {
    /// "WinX" owns WinXEventsConfig.json, WinXCachedEvents.json, WinXState.json and WinXEvents/ in the data folder,
    /// the stored key WinXVersionKey and the asset Config/WinXRefsDefault.
    std::string Name;
    /// The host serves `HostFolder/ConfigVersion/Production/Refs/` and `.../Configs/`.
    std::string HostFolder;
    /// Raising it drops every copy that an older build has kept.
    std::string ConfigVersion;
    /// Where the remote configuration names the refs file.
    std::string RemoteConfigModel::* RefsName;
};

/// What every such service needs, as one constructor argument.
struct MetaEventServices {
    MetaEventServices(IRemoteAssetsManager& remoteAssets, IAssetsModel& assets, IAnalyticsService& analytics,
                      ILevelModel& levels, IApplicationService& application, IRemoteConfigModel& remoteConfig,
                      IStorageModel& storage, ITimeManager& time, Engine::DataFolder& data,
                      Engine::Scheduler& scheduler)
        : RemoteAssets(remoteAssets), Assets(assets), Analytics(analytics), Levels(levels), Application(application),
          RemoteConfig(remoteConfig), Storage(storage), Time(time), Data(data), Scheduler(scheduler) {}

    IRemoteAssetsManager& RemoteAssets;
    IAssetsModel& Assets;
    IAnalyticsService& Analytics;
    ILevelModel& Levels;
    IApplicationService& Application;
    IRemoteConfigModel& RemoteConfig;
    IStorageModel& Storage;
    ITimeManager& Time;
    Engine::DataFolder& Data;
    Engine::Scheduler& Scheduler;
};

class MetaEventCore : public Helmsa::Owner {
protected:
    using AnyEvent = std::shared_ptr<const MetaEventsModel>;
    using Schedule = MetaEventsContainerModel<MetaEventsModel>;

    MetaEventCore(MetaEventServices& services, MetaEventNames names);
    virtual ~MetaEventCore() = default;

    Helmsa::Promise<> Start();

    /// From the event's folder, or else from the host into it. Null after a warning that calls the picture `role`.
    Helmsa::Promise<std::shared_ptr<const Engine::Sprite>> LoadPicture(std::string eventId, std::string bucketPath,
                                                                       std::string role);
    /// For a current event that cannot run without its pictures.
    void ReportMissingPictures(const std::string& eventId);

    /// Saves when the focus is lost.
    virtual void OnApplicationFocus(bool isFocus, float lastStateDuration);
    /// `eventId` is empty when the schedule itself could not be had.
    virtual AnalyticsEvent GetErrorAnalyticsEvent(const std::string& eventId) const = 0;
    virtual void SaveState() = 0;

    MetaEventServices& _services;

private:
    /// Throws `JsonError`.
    virtual Schedule ParseSchedule(std::string_view text) const = 0;
    /// Of the container that `ParseSchedule` reads, for the log.
    virtual std::string ScheduleTypeName() const = 0;
    virtual std::string FindFaultOfAny(const MetaEventsModel& event) const = 0;
    virtual Helmsa::Promise<> LoadFilesOfAny(AnyEvent event) = 0;
    virtual Helmsa::Promise<> CreateItemOfAny(AnyEvent event) = 0;
    virtual void LoadStateData() = 0;

    Helmsa::Promise<> InitFromLocal();
    void DropCopiesOfOtherVersions();
    bool LoadLocalSchedule();
    Helmsa::Promise<> CreateEvents();
    void OnNewEventStarted() { CreateEvents(); }
    /// Each null when there is none: the earliest event that has begun and not ended, and the earliest still to begin.
    struct CurrentAndNext {
        AnyEvent Current;
        AnyEvent Next;
    };
    CurrentAndNext FindCurrentAndNext() const;

    Helmsa::Promise<> InitFromRemote();
    Helmsa::Promise<bool> TryInitFromRemote(std::string refsName);
    Helmsa::Promise<bool> FetchSchedule(std::string refsUrl);
    Helmsa::Promise<std::optional<std::string>> Download(std::string url, std::string complaint);
    void DeleteUnusedCacheFolders(const AnyEvent& current, const AnyEvent& next);

    /// Nothing unless the text is a container with at least one usable event, or with none at all.
    std::optional<Schedule> ReadSchedule(std::string_view text) const;
    /// True for a container, whatever its events.
    bool IsJsonOfAnySchedule(std::string_view text) const;
    void Adopt(Schedule schedule);
    bool IsUsable(const AnyEvent& event) const;
    Helmsa::Promise<MetaEventConfigUrlModel> LoadDefaultRefs() const;
    Helmsa::Promise<bool> IsUnlocked() const;
    void ReportError(const std::string& eventId) const;
    std::string HostUrl(std::string_view folder, std::string_view file) const;
    std::string EventsFile() const { return _names.Name + "EventsConfig.json"; }

    MetaEventNames _names;
    MetaEventFolders _folders;
    int _unlockLevel = 0;
    /// Earliest first.
    std::vector<AnyEvent> _events;
    bool _isInited = false;
    bool _inLocalProcess = false;
    bool _inRemoteProcess = false;
    /// The schedule is fetched once a run.
    bool _isLoaded = false;
};

} // namespace Corvantis::Tessary
