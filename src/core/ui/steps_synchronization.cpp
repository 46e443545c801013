#include "core/ui/steps_synchronization.h"

#include "helmsa/logger.h"

#include <fmt/format.h>

#include <algorithm>

namespace Corvantis::Tessary {

Helmsa::Promise<> StepsSynchronizationToken::AwaitStartStep(int step) const {
    return Source->AwaitStartStep(step, ObjectIndex);
}

Helmsa::Promise<> StepsSynchronizationSource::AwaitStartStep(int step, int objectIndex) {
    if (step != _currentStep)
        Helmsa::Logger::LogError(fmt::format("Step {} does not correspond current step {}", step, _currentStep));
    _hasArrived.at(objectIndex) = true;
    const auto start = _stepStart;
    if (std::ranges::count(_hasArrived, false) == 0) {
        // The next step is set up first, since those who resume may ask for it at once.
        _hasArrived.assign(_hasArrived.size(), false);
        ++_currentStep;
        _stepStart = {};
        start.Success();
    }
    return start;
}

} // namespace Corvantis::Tessary
