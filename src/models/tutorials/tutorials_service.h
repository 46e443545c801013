// The one way to start a tutorial, the table of when each is due, and the record of those that were passed.
#pragma once

#include "helmsa/promise.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvantis::Tessary {

struct Tutorial;

/// A tutorial that a feature has the level screen show on one of its special items.
struct ItemLesson {
    /// Lessons that are due on the same level follow each other in this order. The boosts' come after the portal's.
    enum class Rank { Portal, WeeklyChallenge, CoinsChallenge, GemChallenge };

    Rank Place = Rank::Portal;
    std::string TutorialId;
    std::string MessageKey;
    /// Empty when the feature has no item now.
    std::function<std::string()> ItemId;
};

class ITutorialsService {
public:
    virtual ~ITutorialsService() = default;

    /// Each feature says, before it first asks, when its own tutorials are due. An id with no condition never is.
    virtual void AddCondition(std::string tutorialId, std::function<bool()> isDue = [] { return true; }) = 0;
    virtual void AddItemLesson(ItemLesson lesson) = 0;
    virtual const std::vector<ItemLesson>& ItemLessons() const = 0;

    /// The level's countdown is held for as long as this is true. It is one flag, not a count.
    virtual bool IsTutorialInProgress() const = 0;
    /// Not passed yet, and its moment has come. The easy mode passes every tutorial but the first on being asked.
    virtual bool IsCanStartTutorial(const std::string& tutorialId) = 0;
    virtual bool IsTutorialPassed(const std::string& tutorialId) = 0;
    virtual void SetTutorialPassed(const std::string& tutorialId) = 0;

    /// Completes when the overlay has closed, whether the tutorial was passed or cancelled. It does not wait for
    /// another tutorial to end, and cancels one on the same layer.
    virtual Helmsa::Promise<> BeginTutorial(std::shared_ptr<Tutorial> tutorial) = 0;
    /// Clears the flag that a tutorial with `PreventTutorialsUnlockOnComplete` has left set.
    virtual void UnlockTutorials() = 0;
};

} // namespace Corvantis::Tessary
