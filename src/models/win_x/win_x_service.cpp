// Builds the current WinX event once its four pictures are there, and drops it when its time is up.
#include "models/win_x/win_x_service.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/win_x_events.h"
#include "core/application/updater.h"
#include "core/config/remote_config.h"
#include "core/time/time_manager.h"
#include "models/levels/levels.h"
#include "models/meta_events/base_meta_event_service.h"
#include "models/win_x/win_x.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

/// The window builds a mark for every step.
constexpr int LongestPath = 1000;

// Ties the current event to its saved progress, the device clock and analytics. Creating an event
// loads its pictures, retires an outdated predecessor, finds or adds the saved entry and builds a
// WinX on it. From then on wins, losses and frame updates go to that WinX, and its signals come
// back here to save the state or to drop the event. One table pairs each bucket path with its
// sprite field, so a single loop loads all the pictures.
struct PictureSource {
    const char* Role;
    std::string WinXModel::* BucketPath;
    Engine::SpritePtr WinXSpriteData::* Sprite;
};

constexpr PictureSource Pictures[] = {
    {"background", &WinXModel::BackgroundBucketPath, &WinXSpriteData::Background},
    {"foreground", &WinXModel::ForegroundBucketPath, &WinXSpriteData::Foreground},
    {"indicator", &WinXModel::IndicatorIconBucketPath, &WinXSpriteData::Indicator},
    {"infoPopup", &WinXModel::InfoPopupIconBucketPath, &WinXSpriteData::InfoPopup},
};

class WinXService final : public BaseMetaEventService<IWinXService, WinXEventModel, WinXStateModelContainer>,
                          public IUpdater {
public:
    explicit WinXService(MetaEventServices& services)
        : BaseMetaEventService(services, {"WinX", "WinXEvent", "v2", &RemoteConfigModel::WinXEventStorageUrl}) {}

    void IncreaseWin() override {
        if (const auto winX = MetaEvent())
            winX->IncreaseLevel();
    }

    void Reset() override {
        if (const auto winX = MetaEvent())
            winX->Reset();
    }

    // Goes by the device's local time, not by the frame's length. The local pointer keeps the
    // event alive when this very call expires it and OnDateExpired clears the current one.
    void Update(float) override {
        if (const auto winX = MetaEvent())
            winX->Update(_services.Time.DeviceNowLocal());
    }

private:
    // An empty answer means that no fault was found.
    std::string FindFault(const WinXEventModel& event) const override {
        if (!event.WinXModel)
            return "it has no WinXModel.";
        const std::vector<int>& checkPoints = event.WinXModel->CheckPoints;
        // The search finds a neighbouring pair whose first number is greater or equal, so 5, 10,
        // 10 is refused as well as 10, 5. WinX searches the checkpoints by halving and relies on
        // this order.
        if (checkPoints.empty() || checkPoints.front() < 1 ||
            std::ranges::adjacent_find(checkPoints, std::greater_equal{}) != checkPoints.end())
            return "it needs checkpoints that ascend from the start.";
        if (event.WinXModel->MaxLevels < 1 || event.WinXModel->MaxLevels > LongestPath)
            return "its path is empty or unreasonably long.";
        return {};
    }

    // Loads the same pictures as CreateEventItem but drops the result, so a missing one is not
    // reported from here.
    Promise<> LoadEventFiles(EventModelPtr event) override { co_await GetSprites(event); }

    Promise<> CreateEventItem(EventModelPtr event) override {
        if (!event)
            co_return;
        const std::optional<WinXSpriteData> sprites = co_await GetSprites(event);
        if (!sprites)
            co_return ReportMissingPictures(event->Id);

        // After a long time away the next event begins before the last has had a frame in which to expire.
        const DateTime now = _services.Time.DeviceNowLocal();
        if (MetaEvent() && MetaEvent()->Id() != event->Id && MetaEvent()->End() <= now)
            OnDateExpired();

        auto& entries = State().WinXStateModels;
        // A saved entry carries the earlier progress on. WinX shares it with State(), so what it
        // writes is already there when SaveState runs.
        const auto entry = FindEntry(entries, event->Id);
        const auto winX =
            std::make_shared<WinX>(*event->WinXModel, *sprites, entry ? entry : AddEntry(entries, *event), now);
        winX->OnDateExpired.Add(this, &WinXService::OnDateExpired);
        winX->OnStateChanged.Add(this, &WinXService::SaveState);
        SetMetaEvent(winX);
    }

    AnalyticsEvent GetErrorAnalyticsEvent(const std::string& eventId) const override {
        return Events::WinXDownloadError(_services.Levels.CurrentLevelNumber(), eventId);
    }

    /// Stops at the first picture that cannot be had.
    Promise<std::optional<WinXSpriteData>> GetSprites(EventModelPtr event) {
        WinXSpriteData sprites;
        for (const auto& [role, bucketPath, sprite] : Pictures) {
            // The star binds before the member pointer, so this picks the path field out of the
            // optional's model. It needs an event that has a WinXModel, which FindFault demands.
            sprites.*sprite = co_await LoadPicture(event->Id, *event->WinXModel.*bucketPath, role);
            if (!(sprites.*sprite))
                co_return std::nullopt;
        }
        co_return sprites;
    }

    void OnDateExpired() {
        const std::shared_ptr<WinX> winX = MetaEvent();
        // Only the report depends on analytics being ready; the event is dropped either way.
        if (_services.Analytics.IsInit())
            _services.Analytics.FireEvent(Events::WinXTimeExpired(winX->Id(), winX->StateType().Value(),
                                                                  _services.Levels.CurrentLevelNumber(),
                                                                  winX->CurrentLevel().Value(), winX->MaxLevels()));
        // Id() refers to a string inside the entry being removed. The WinX held here still shares
        // that entry, so the string outlives the removal.
        RemoveEntry(State().WinXStateModels, winX->Id());
        SetMetaEvent(nullptr);
        SaveState();
    }
};

} // namespace

void InstallWinX(Plinthos::Installer& installer) {
    installer.FastBind<WinXService, IWinXService>().ForServices<IUpdater>();
}

} // namespace Corvantis::Tessary
