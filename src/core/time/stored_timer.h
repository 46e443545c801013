// A moment that survives restarts, and what to do when it comes.
#pragma once

#include "core/time/date_time.h"
#include "helmsa/mutable.h"

#include <functional>
#include <optional>
#include <string>

namespace Corvantis::Tessary {

class IStorageModel;
class ITimeManager;

/// The moment is stored as decimal ticks of UTC, or as `noneText` for none: the empty text unless the key's readers
/// take another.
class StoredTimer {
public:
    StoredTimer(IStorageModel& storage, ITimeManager& time, std::string key, std::function<void()> onDue,
                std::string noneText = {});

    Helmsa::IBindable<std::optional<Ticks>> DueUtc() const { return _dueUtc; }

    /// Sets the timer to the stored moment. A stored text that is no number is logged and counts as none.
    void Load();

    /// Replaces the moment. One that has passed runs the action before this returns.
    void Set(std::optional<Ticks> dueUtc);

private:
    IStorageModel& _storage;
    ITimeManager& _time;
    std::string _key;
    std::function<void()> _onDue;
    std::string _noneText;
    Helmsa::Mutable<std::optional<Ticks>> _dueUtc;
    Helmsa::Lifetime _waiting;
};

} // namespace Corvantis::Tessary
