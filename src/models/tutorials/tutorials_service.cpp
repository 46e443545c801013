// Opens and closes the overlay around a tutorial, and holds the level's countdown meanwhile.
#include "models/tutorials/tutorials_service.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/tutorial_events.h"
#include "core/storage/storage_model.h"
#include "helmsa/logger.h"
#include "models/game_field/game_field_model.h"
#include "models/game_mode/game_mode.h"
#include "models/tutorials/tutorial.h"
#include "models/tutorials/tutorial_keys.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

#include <fmt/format.h>

namespace Corvantis::Tessary {
namespace {

// Runs each tutorial as one coroutine: it raises the flag, opens the view on the tutorial's layer,
// waits for `TutorialClosedHandle`, closes the layer and lowers the flag again. Whether a tutorial
// may start rests on two things kept under the same id, the passed flag in the storage and the
// condition that a feature has registered.
class TutorialsService final : public ITutorialsService, public Helmsa::Owner {
public:
    TutorialsService(Plinthos::IViewManager& viewManager, IGameModeModel& gameMode, IGameFieldMutableModel& field,
                     IAnalyticsService& analytics, IStorageModel& storage)
        : _viewManager(viewManager), _gameMode(gameMode), _field(field), _analytics(analytics), _storage(storage) {}

    void AddCondition(std::string tutorialId, std::function<bool()> isDue) override {
        // A second condition for the same id replaces the first.
        _conditions[std::move(tutorialId)] = std::move(isDue);
    }

    void AddItemLesson(ItemLesson lesson) override {
        // The upper bound puts a lesson behind those of equal rank, so equals keep the order in
        // which they were added. With Portal and GemChallenge in the list, a WeeklyChallenge
        // lesson goes in at index 1.
        const auto place = std::ranges::upper_bound(_itemLessons, lesson.Place, {}, &ItemLesson::Place);
        _itemLessons.insert(place, std::move(lesson));
    }

    const std::vector<ItemLesson>& ItemLessons() const override { return _itemLessons; }

    bool IsTutorialInProgress() const override { return _isTutorialInProgress; }

    bool IsCanStartTutorial(const std::string& tutorialId) override {
        // Asking has a lasting effect here: the flag is stored, so the check below fails now and
        // the tutorial still counts as passed in another mode.
        if (_gameMode.ModeType().Value() == GameModeType::Easy && tutorialId != TutorialKeys::FirstGameTutorial)
            SetTutorialPassed(tutorialId);
        const auto condition = _conditions.find(tutorialId);
        // The order matters: the lookup is tested before it is dereferenced, and the feature's
        // condition runs only for a tutorial that is not passed.
        return !IsTutorialPassed(tutorialId) && condition != _conditions.end() && condition->second();
    }

    bool IsTutorialPassed(const std::string& tutorialId) override { return _storage.LoadBool(tutorialId); }
    void SetTutorialPassed(const std::string& tutorialId) override { _storage.SaveBool(tutorialId, true); }

    Helmsa::Promise<> BeginTutorial(std::shared_ptr<Tutorial> tutorial) override {
        if (_isTutorialInProgress)
            Helmsa::Logger::LogWarning(fmt::format(
                "You trying begin tutorial({}), but some of the tutorials are already running!", tutorial->Id));
        SetIsTutorialInProgress(true);
        bool staysLocked = false;
        // Covers every way out, an exception from an awaited call included. `staysLocked` is
        // captured by reference and set only in the last line, so a tutorial that breaks off
        // earlier still frees the countdown.
        const Helmsa::ScopeExit unlock([&] {
            if (!staysLocked)
                UnlockTutorials();
        });

        _analytics.FireEvent(Events::TutorialStarted(tutorial->Id, tutorial->EventId));
        // A layer that is still opening refuses, and then nothing would ever answer.
        if (!co_await _viewManager.Open(tutorial->LayerName, TutorialViewName, tutorial))
            tutorial->TutorialClosedHandle.TrySuccess(false);
        // After a refused opening the handle already holds false, so this goes straight on to the
        // closing and the final event.
        const bool wasPassed = co_await tutorial->TutorialClosedHandle;
        co_await _viewManager.CloseExact(tutorial->LayerName);
        // The result goes to analytics only; this method does not store the passed flag.
        _analytics.FireEvent(Events::TutorialCompleted(tutorial->Id, tutorial->EventId, wasPassed));
        staysLocked = tutorial->PreventTutorialsUnlockOnComplete;
    }

    void UnlockTutorials() override { SetIsTutorialInProgress(false); }

private:
    void SetIsTutorialInProgress(bool isInProgress) {
        // Flag and countdown change together here and nowhere else in this class, which keeps them
        // in step.
        _isTutorialInProgress = isInProgress;
        _field.SetTimeFrozenForTutorial(isInProgress);
    }

    Plinthos::IViewManager& _viewManager;
    IGameModeModel& _gameMode;
    IGameFieldMutableModel& _field;
    IAnalyticsService& _analytics;
    IStorageModel& _storage;

    std::map<std::string, std::function<bool()>> _conditions;
    std::vector<ItemLesson> _itemLessons;
    bool _isTutorialInProgress = false;
};

} // namespace

void InstallTutorials(Plinthos::Installer& installer) {
    installer.FastBind<TutorialsService, ITutorialsService>();
}

} // namespace Corvantis::Tessary
