// Keeps the running time blocks.
#include "core/time/time_debugger.h"

#include "engine/scene/clock.h"
#include "helmsa/logger.h"
#include "plinthos/installer.h"

#include <map>

namespace Corvantis::Tessary {
namespace {

// Times named blocks on the engine's clock. Starting a block notes the current seconds under its
// name; ending it takes the note out and sends the difference to the listeners of `Measured`. The
// handle joins the two, ending its block from its destructor.
class TimeDebugger final : public ITimeDebugger {
public:
    explicit TimeDebugger(Engine::Clock& clock) : _clock(clock) {}

    TimeMeasurementHandle StartMeasure(const std::string& blockName) override {
        if (_startTimes.emplace(blockName, _clock.ElapsedSeconds()).second)
            return {*this, blockName};
        Helmsa::Logger::LogError("Previous time measuring for block " + blockName +
                                 " wasn't completed, but new one started.");
        // The empty handle ends nothing, so the refused caller cannot cut the running measurement
        // short.
        return {};
    }

    void EndMeasure(const std::string& blockName) override {
        // The entry is gone before listeners run, so one of them may start the same block again.
        const auto block = _startTimes.extract(blockName);
        if (!block)
            return Helmsa::Logger::LogError("Time measuring block \"" + blockName + "\" was not started");
        Measured(blockName, static_cast<float>(_clock.ElapsedSeconds() - block.mapped()));
    }

private:
    Engine::Clock& _clock;
    std::map<std::string, double> _startTimes;
};

} // namespace

TimeMeasurementHandle::~TimeMeasurementHandle() {
    // Listeners run inside this destructor, and an exception that leaves a destructor ends the
    // program.
    if (_debugger)
        Helmsa::Logger::Guard([this] { _debugger->EndMeasure(_blockName); });
}

void InstallTimeDebugger(Plinthos::Installer& installer) {
    installer.FastBind<TimeDebugger, ITimeDebugger>();
}

} // namespace Corvantis::Tessary
