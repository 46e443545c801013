// The one way to start a tutorial, and the record of those that were passed.
#pragma once

#include "helmsa/promise.h"

#include <memory>
#include <string>

namespace Corvantis::Tessary {

struct Tutorial;

class ITutorialsService {
public:
    virtual ~ITutorialsService() = default;

    /// The level's countdown is held for as long as this is true.
    virtual bool IsTutorialInProgress() const = 0;
    /// Not passed yet, and its moment has come.
    virtual bool IsCanStartTutorial(const std::string& tutorialId) = 0;
    virtual void SetTutorialPassed(const std::string& tutorialId) = 0;
    /// Completes when the overlay has closed, whether the tutorial was passed or cancelled.
    virtual Helmsa::Promise<> BeginTutorial(std::shared_ptr<Tutorial> tutorial) = 0;
};

} // namespace Corvantis::Tessary
