// Measures named blocks of work, such as the phases of start-up.
#pragma once

#include "helmsa/event.h"

#include <string>

namespace Corvantis::Tessary {

class ITimeDebugger;

/// Ends its block when it goes out of scope, however that happens.
class [[nodiscard]] TimeMeasurementHandle {
public:
    /// Measures nothing.
    TimeMeasurementHandle() = default;
    TimeMeasurementHandle(ITimeDebugger& debugger, std::string blockName)
        : _debugger(&debugger), _blockName(std::move(blockName)) {}
    TimeMeasurementHandle(const TimeMeasurementHandle&) = delete;
    ~TimeMeasurementHandle();

private:
    ITimeDebugger* _debugger = nullptr;
    std::string _blockName;
};

class ITimeDebugger {
public:
    virtual ~ITimeDebugger() = default;

    /// Starting a block that is running logs an error and leaves the first measurement alone.
    virtual TimeMeasurementHandle StartMeasure(const std::string& blockName) = 0;
    virtual void EndMeasure(const std::string& blockName) = 0;

    /// The name of a block that has ended, and its seconds.
    Helmsa::Event<const std::string&, float> Measured;
};

} // namespace Corvantis::Tessary
