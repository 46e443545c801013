// A barrier for a fixed number of processes that run through the same numbered steps, such as the items of a triple.
#pragma once

#include "helmsa/promise.h"

#include <vector>

namespace Corvantis::Tessary {

class StepsSynchronizationSource;

/// One process's place at the barrier.
struct StepsSynchronizationToken {
    std::shared_ptr<StepsSynchronizationSource> Source;
    int ObjectIndex = 0;

    Helmsa::Promise<> AwaitStartStep(int step) const;
};

class StepsSynchronizationSource : public std::enable_shared_from_this<StepsSynchronizationSource> {
public:
    explicit StepsSynchronizationSource(int processesCount) : _hasArrived(processesCount) {}

    StepsSynchronizationToken GetToken(int objectIndex) { return {shared_from_this(), objectIndex}; }
    /// Succeeds when every process has reached the step, inside the call of the last one.
    Helmsa::Promise<> AwaitStartStep(int step, int objectIndex);

private:
    std::vector<bool> _hasArrived;
    int _currentStep = 0;
    Helmsa::ControllablePromise<> _stepStart;
};

} // namespace Corvantis::Tessary
