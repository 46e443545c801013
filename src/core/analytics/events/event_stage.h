// How far a live event has come, as its analytics events report it.
#pragma once

#include <string>

namespace Corvantis::Tessary {

enum class EventStage { ReadyToStart, InProcess, Finished };

namespace Events {

inline std::string StageText(EventStage stage) {
    switch (stage) {
    case EventStage::ReadyToStart: return "ready_to_start";
    case EventStage::InProcess: return "progress";
    case EventStage::Finished: return "win";
    }
    return {};
}

} // namespace Events
} // namespace Corvantis::Tessary
