// The base of a scheduled event's service: `MetaEventCore` in the feature's own types.
#pragma once

#include "helmsa/type_name.h"
#include "models/meta_events/meta_event_core.h"
#include "models/meta_events/meta_event_service.h"

#include <fmt/format.h>

namespace Corvantis::Tessary {

/// `TContract` derives from `IMetaEventService`, `TEventModel` from `MetaEventsModel`; `TState` is the record of the
/// state file. The base never ends an event: the running one watches its own time.
template <class TContract, class TEventModel, class TState>
class BaseMetaEventService : public TContract, public MetaEventCore {
public:
    using MetaEventPtr = std::shared_ptr<typename TContract::MetaEventType>;
    using EventModelPtr = std::shared_ptr<const TEventModel>;

    MetaEventPtr MetaEvent() const final { return _metaEvent; }
    void Init() override { Start(); }

protected:
    BaseMetaEventService(MetaEventServices& services, const MetaEventNames& names)
        : MetaEventCore(services, names),
          _stateFile(services.Data, names.Name + "State.json", Engine::JsonMode::CaseBlind) {}

    /// Why the payload cannot be played, or nothing. Such an event is left out with a warning, as is one with a bad id
    /// or date, so no other member ever sees it.
    virtual std::string FindFault(const TEventModel&) const { return {}; }
    /// After a fetch, for each listed event in turn. Its folder is made and indexed already.
    virtual Helmsa::Promise<> LoadEventFiles(EventModelPtr) { co_return; }
    /// Builds the running event. Called at the start and whenever a listed event begins; null when none is current.
    virtual Helmsa::Promise<> CreateEventItem(EventModelPtr event) = 0;

    void SetMetaEvent(MetaEventPtr metaEvent) {
        _metaEvent = std::move(metaEvent);
        this->EventChanged();
    }

    /// Loaded once, before the first `CreateEventItem`.
    TState& State() { return _state.value(); }

    void SaveState() final {
        if (_state)
            _stateFile.Save(*_state);
    }

private:
    Schedule ParseSchedule(std::string_view text) const final {
        const auto typed = Engine::ReadJson<MetaEventsContainerModel<TEventModel>>(text, Engine::JsonMode::CaseBlind);
        Schedule schedule{.UnlockLevel = typed.UnlockLevel};
        if (typed.MetaEventModels)
            schedule.MetaEventModels.emplace(typed.MetaEventModels->begin(), typed.MetaEventModels->end());
        return schedule;
    }

    std::string ScheduleTypeName() const final {
        return fmt::format("MetaEventsContainerModel<{}>", Helmsa::TypeName<TEventModel>());
    }

    std::string FindFaultOfAny(const MetaEventsModel& event) const final {
        return FindFault(static_cast<const TEventModel&>(event));
    }

    Helmsa::Promise<> LoadFilesOfAny(AnyEvent event) final {
        return LoadEventFiles(std::static_pointer_cast<const TEventModel>(event));
    }

    Helmsa::Promise<> CreateItemOfAny(AnyEvent event) final {
        return CreateEventItem(std::static_pointer_cast<const TEventModel>(event));
    }

    void LoadStateData() final {
        if (!_state)
            _state = _stateFile.Load().value_or(TState{});
    }

    StateFile<TState> _stateFile;
    std::optional<TState> _state;
    MetaEventPtr _metaEvent;
};

} // namespace Corvantis::Tessary
