// The game's one clock, and callbacks for when a time has passed.
#pragma once

#include "core/time/date_time.h"
#include "helmsa/bindable.h"

#include <functional>
#include <optional>

namespace Corvantis::Tessary {

/// Set by the device's clock at the start and running on real time since, so that changing the date during a
/// run does not move it.
class ITimeManager {
public:
    virtual ~ITimeManager() = default;

    /// Moves on at the start of each frame and when the game comes back, and always agrees with `NowUtc`.
    virtual Helmsa::IBindable<Ticks> CurrentTimestampUtc() const = 0;
    virtual DateTime NowUtc() const = 0;
    /// What the device's own clock shows now, which the player may have changed.
    virtual DateTime DeviceNowLocal() const = 0;
    virtual Ticks TimestampSinceStart() const = 0;
    /// Fixed for the run; `TimestampToLocalTime` follows daylight saving instead.
    virtual Ticks LocalTimeOffset() const = 0;

    DateTime NowLocal() const { return NowUtc() + LocalTimeOffset(); }
    Ticks CurrentTimestampLocal() const { return NowLocal().Timestamp; }
    DateTime TimestampToLocalTime(Ticks timestampUtc) const { return ToLocalTime({timestampUtc}); }

    /// Calls the method in the first frame after that time, or right here when it has passed already. Callbacks run
    /// in the order of their times, and in the order added within one time. Booked from inside a callback whose time
    /// is no earlier, a passed time waits for the next frame: a chain through missed times runs through at once, but
    /// a callback that books itself again cannot call itself for ever.
    template <class Receiver, Helmsa::MemberFunction Method>
    void AddCallback(Ticks timestampUtc, Receiver* receiver, Method method) {
        Add(timestampUtc, {Helmsa::KeyOf(receiver, method), receiver, Helmsa::BoundMethod(receiver, method)});
    }

    /// The same for a function, which is withdrawn by ending its scope.
    void AddCallback(Ticks timestampUtc, Helmsa::Scope scope, std::function<void()> function) {
        if (function)
            Add(timestampUtc, {{}, std::move(scope), std::move(function)});
    }

    /// Withdraws one registration at that time.
    template <Helmsa::MemberFunction Method>
    void RemoveCallback(Ticks timestampUtc, const Helmsa::Owner* receiver, Method method) {
        Remove(timestampUtc, Helmsa::KeyOf(receiver, method));
    }

    /// Withdraws one registration at every time that has one.
    template <Helmsa::MemberFunction Method>
    void RemoveCallback(const Helmsa::Owner* receiver, Method method) {
        Remove(std::nullopt, Helmsa::KeyOf(receiver, method));
    }

    /// Succeeds in a later frame, never at once.
    virtual Helmsa::Promise<> Await(float seconds) = 0;

protected:
    struct Callback {
        Helmsa::HandlerKey Key;
        Helmsa::Scope Scope;
        std::function<void()> Call;
    };

private:
    virtual void Add(Ticks timestampUtc, Callback callback) = 0;
    virtual void Remove(std::optional<Ticks> timestampUtc, const Helmsa::HandlerKey& key) = 0;
};

} // namespace Corvantis::Tessary
