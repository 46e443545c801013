// Builds the current event from the host's schedule, keeps the hammers in step with it, and drops it at its end.
#include "models/color_blast/color_blast_service.h"

#include "core/analytics/analytics_service.h"
#include "core/application/updater.h"
#include "core/config/remote_config.h"
#include "core/storage/storage_model.h"
#include "models/color_blast/color_blast.h"
#include "models/color_blast/color_blast_resources.h"
#include "models/levels/levels.h"
#include "models/meta_events/base_meta_event_service.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

/// Shows nothing: it is the gift of a first hammer, once for each installation.
constexpr const char* AddResourceTutorial = "ColorBlastAddResource";
/// The window lays the cells over a picture 936 units wide. Past this many a side, a cell is smaller than the lip and
/// shadow that its tile draws beyond it, and no finger can pick one out; every cell also costs a record in the state.
constexpr std::size_t LongestGridSide = 20;

// An enum read from outside can hold a number that no enumerator has, so the colour is compared
// with the declared values.
bool IsKnownColor(ColorBlastColorType color) {
    return std::ranges::count(Helmsa::EnumValues<ColorBlastColorType>(), color) > 0;
}

// Fills in the hooks of the shared event service. `FindFault` judges an event's content,
// `CreateEventItem` builds the model and makes it current, and `OnDateExpired` takes it down
// again. Hammers belong to the resource model; this class decides when they are reset.
class ColorBlastService final
    : public BaseMetaEventService<IColorBlastService, ColorBlastEventModel, ColorBlastStateModelContainer>,
      public IUpdater {
public:
    ColorBlastService(MetaEventServices& services, IColorBlastResourceModel& hammers, ITutorialsService& tutorials,
                      Engine::Random& random)
        : BaseMetaEventService(services,
                               {"ColorBlast", "ColorBlast", "v1", &RemoteConfigModel::ColorBlastEventStorageUrl}),
          _hammers(hammers), _tutorials(tutorials), _random(random) {
        tutorials.AddCondition(AddResourceTutorial);
        tutorials.AddCondition(ColorBlastFirstVisitTutorial);
    }

    std::vector<ItemCount> GetSpecialItemsToCreate() override {
        return MetaEvent() ? MetaEvent()->GetSpecialItemsToCreate() : std::vector<ItemCount>{};
    }

    // Without a current event the tally is dropped.
    void SetCollectedItems(const std::vector<ItemCount>& items) override {
        if (MetaEvent())
            MetaEvent()->SetCollectedItems(items);
    }

    void Update(float) override {
        // If the update raises `OnDateExpired`, the handler below clears the current event. This
        // copy keeps the object alive until its own `Update` has returned.
        if (const MetaEventPtr keptThroughExpiry = MetaEvent())
            keptThroughExpiry->Update();
    }

private:
    // Answers the end of a sentence about the event, or an empty string if it passes. The order
    // matters: the later checks read `grid.front()`, so the empty grid must be ruled out first.
    std::string FindFault(const ColorBlastEventModel& event) const override {
        const auto& [picture, grid, resources, rewards] = event.Content;
        if (grid.empty() || grid.front().empty())
            return "its grid is empty.";
        if (std::ranges::any_of(grid, [&](const auto& row) { return row.size() != grid.front().size(); }))
            return "the rows of its grid differ in length.";
        // The rows are equal in length by now, so the first one gives the width. 20 by 20 passes;
        // 21 rows or 21 columns do not.
        if (grid.size() > LongestGridSide || grid.front().size() > LongestGridSide)
            return "its grid is too large to show.";
        if (!std::ranges::all_of(grid, [](const auto& row) { return std::ranges::all_of(row, IsKnownColor); }) ||
            !std::ranges::all_of(resources, IsKnownColor, &ColorBlastResourcesModel::Color))
            return "it names an unknown colour.";
        // `none_of` is true for an empty list too, so an event without rewards is refused as well
        // as one whose rewards all have level 0.
        if (std::ranges::none_of(rewards, [](const ColorBlastRewardModel& reward) { return reward.Level > 0; }))
            return "it has no reward to work for.";
        return {};
    }

    Helmsa::Promise<> LoadEventFiles(EventModelPtr event) override { co_await GetPicture(*event); }

    Helmsa::Promise<> CreateEventItem(EventModelPtr event) override {
        if (!event)
            co_return;
        const auto picture = co_await GetPicture(*event);
        if (!picture)
            co_return ReportMissingPictures(event->Id);

        auto& entries = State().ColorBlastStateModels;
        // A found entry means that the player has already begun this event and goes on from there.
        // `known` keeps its null after `AddEntry` has run, and so still marks a new event further
        // down.
        const auto known = FindEntry(entries, event->Id);
        const auto colorBlast = std::make_shared<ColorBlast>(event, picture, known ? known : AddEntry(entries, *event),
                                                             _hammers, _services.Time, _random);
        // Ends the subscriptions to the event before this one, or its expiry could take down the
        // new event.
        _following.End();
        colorBlast->OnDateExpired.Add(_following, [this] { OnDateExpired(); });
        colorBlast->OnStateChanged.Add(_following, [this] { SaveState(); });

        for (const ColorBlastResourcesModel& resource : event->Content.Resources)
            _hammers.Init(resource.Color);
        // A new event starts without the hammers of the last one, while a resumed one keeps what
        // was collected. Saving here stores the entry just added.
        if (!known) {
            _hammers.ResetAllResources();
            SaveState();
        }
        // Comes after the reset, which would otherwise wipe the gift. It takes the colour of the
        // grid's first cell, and so relies on the grid not being empty.
        TryGiveFirstHammer(event->Content.Grid.front().front());
        SetMetaEvent(colorBlast);
    }

    AnalyticsEvent GetErrorAnalyticsEvent(const std::string& eventId) const override {
        return Events::ColorBlastDownloadError(_services.Levels.CurrentLevelNumber(), eventId);
    }

    Helmsa::Promise<std::shared_ptr<const Engine::Sprite>> GetPicture(const ColorBlastEventModel& event) {
        return LoadPicture(event.Id, event.Content.PictureBucketPath, "background");
    }

    // The stored flag bears the tutorial's own name, which is what marks the gift as made.
    void TryGiveFirstHammer(ColorBlastColorType color) {
        if (!_tutorials.IsCanStartTutorial(AddResourceTutorial))
            return;
        _hammers.TryAdd(color, 1);
        _services.Storage.SaveBool(AddResourceTutorial, true);
    }

    // The hammers stay until the next event resets them.
    void OnDateExpired() {
        // The steps and, below, the id are read from the current event, so both must come before
        // `SetMetaEvent(nullptr)`.
        if (_services.Analytics.IsInit())
            _services.Analytics.FireEvent(Events::ColorBlastFinishedByTime(MetaEvent()->Steps()));
        _following.End();
        RemoveEntry(State().ColorBlastStateModels, MetaEvent()->Id());
        SetMetaEvent(nullptr);
        SaveState();
    }

    IColorBlastResourceModel& _hammers;
    ITutorialsService& _tutorials;
    Engine::Random& _random;
    // Holds the two subscriptions to the current event.
    Helmsa::Lifetime _following;
};

} // namespace

void InstallColorBlast(Plinthos::Installer& installer) {
    installer.FastBind<ColorBlastService, IColorBlastService>().ForServices<IUpdater>();
}

} // namespace Corvantis::Tessary
