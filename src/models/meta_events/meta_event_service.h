// What the rest of the game sees of a remotely scheduled event.
#pragma once

#include "helmsa/event.h"

#include <memory>

namespace Corvantis::Tessary {

template <class TMetaEvent>
class IMetaEventService {
public:
    using MetaEventType = TMetaEvent;

    virtual ~IMetaEventService() = default;

    /// The running event was built, replaced or dropped.
    Helmsa::Event<> EventChanged;

    /// Null while none runs. A window keeps its copy, which outlives the event's end.
    virtual std::shared_ptr<TMetaEvent> MetaEvent() const = 0;
    /// Called once by start-up. The service goes on by itself when the level is known.
    virtual void Init() = 0;
};

} // namespace Corvantis::Tessary
