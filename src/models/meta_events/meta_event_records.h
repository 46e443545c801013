// The JSON records that all remotely scheduled events share.
#pragma once

#include "core/storage/state_entries.h"
#include "core/time/date_time.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvantis::Tessary {

/// One scheduled event. A feature derives from it to add its payload, and calls `Keys` from its own.
struct MetaEventsModel {
    std::string Id;
    /// Local times, kept as text so that one bad date does not cost the whole file.
    std::string TimeTo;
    std::string TimeFrom;

    DateTime Start() const { return AsLocalDateTime(TimeFrom); }
    DateTime End() const { return AsLocalDateTime(TimeTo); }

    void Keys(auto& key) {
        key("Id", Id);
        key("TimeTo", TimeTo);
        key("TimeFrom", TimeFrom);
    }
};

/// The root of an events file.
template <class TEventModel>
struct MetaEventsContainerModel {
    /// Below 1, the level of the built-in refs holds.
    int UnlockLevel = 0;
    std::optional<std::vector<std::shared_ptr<const TEventModel>>> MetaEventModels;

    void Keys(auto& key) {
        key("UnlockLevel", UnlockLevel);
        key("MetaEventModels", MetaEventModels);
    }
};

/// A pointer to the next file: the built-in one names a refs file, and a refs file names an events file.
struct MetaEventConfigUrlModel {
    int UnlockLevel = 0;
    std::string EventConfigUrl;

    void Keys(auto& key) {
        key("UnlockLevel", UnlockLevel);
        key("EventConfigUrl", EventConfigUrl);
    }
};

/// A local time that is saved with its offset, so that it stays the same moment when the player changes time zone.
struct ZonedDateTime : DateTime {
    std::string ToString() const;
    void ToJson(auto& writer) const { writer.Write(ToString()); }
};

/// How every event's state entry begins. The times are copied once, and no later schedule moves them.
struct MetaEventStateModel {
    std::string Id;
    ZonedDateTime TimeTo;
    ZonedDateTime TimeFrom;

    void Keys(auto& key) {
        key("Id", Id);
        key("TimeTo", TimeTo);
        key("TimeFrom", TimeFrom);
    }
};

/// A reward that an event pays at a level, and whether the player has taken it.
struct LevelRewardStateModel {
    /// `Level` as text.
    std::string Id;
    int Level = 0;
    bool WasTaken = false;

    void Keys(auto& key) {
        key("Id", Id);
        key("Level", Level);
        key("WasTaken", WasTaken);
    }
};

/// Appends a fresh `MetaEventStateModel` for the event.
template <class TEntry>
std::shared_ptr<TEntry> AddEntry(std::vector<std::shared_ptr<TEntry>>& entries, const MetaEventsModel& event) {
    const auto entry = std::make_shared<TEntry>();
    entry->Id = event.Id;
    entry->TimeTo = {event.End()};
    entry->TimeFrom = {event.Start()};
    return entries.emplace_back(entry);
}

} // namespace Corvantis::Tessary
