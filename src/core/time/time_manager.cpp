// The game clock and its queue of callbacks.
#include "core/time/time_manager.h"

#include "engine/scene/world.h"
#include "helmsa/logger.h"
#include "helmsa/mutable.h"
#include "plinthos/installer.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace Corvantis::Tessary {
namespace {

// Runs a clock that moves in steps and a queue of callbacks sorted by time. UTC is taken from the
// device once, at construction; after that `ReadClock` only adds elapsed time. `Update` then calls
// whatever has fallen due, earliest first. A booking for a passed time is either called at once or
// held for the next frame, depending on the callback that is running, which `RunAt` records.
Ticks ToTicks(Engine::Clock::Duration span) {
    return std::chrono::duration_cast<std::chrono::duration<Ticks, std::ratio<1, TicksPerSecond>>>(span).count();
}

class TimeManager final : public ITimeManager, public Helmsa::Owner {
public:
    // Later initialisers read earlier fields, so the declaration order of the fields matters.
    // Elapsed time is subtracted because `NowUtc` adds it again: 100 s into the clock's run, the
    // start lies 100 s before the device's time.
    TimeManager(Engine::Clock& clock, Engine::World& world)
        : _clock(clock), _sinceStart(ToTicks(clock.Elapsed())),
          _startupTimestampUtc(UnixEpochTicks + ToTicks(clock.UtcNow().time_since_epoch()) - _sinceStart),
          _localTimeOffset(ToLocalTime(NowUtc()) - NowUtc()), _currentTimestampUtc(NowUtc().Timestamp) {
        world.FocusChanged.Add(this, &TimeManager::ReadClock);
        world.GetScheduler().TimeAdvanced.Add(this, &TimeManager::ReadClock);
        world.GetScheduler().EveryFrame.Add(this, &TimeManager::Update);
    }

    Helmsa::IBindable<Ticks> CurrentTimestampUtc() const override { return _currentTimestampUtc; }
    DateTime NowUtc() const override { return {_startupTimestampUtc + _sinceStart}; }
    DateTime DeviceNowLocal() const override {
        return ToLocalTime({UnixEpochTicks + ToTicks(_clock.UtcNow().time_since_epoch())});
    }
    Ticks TimestampSinceStart() const override { return _sinceStart; }
    Ticks LocalTimeOffset() const override { return _localTimeOffset; }

    // A negative wait is raised to zero, since a passed time could be called before the promise is
    // even returned. A time equal to now is queued, and `Update` takes only earlier ones.
    Helmsa::Promise<> Await(float seconds) override {
        const Helmsa::ControllablePromise<> passed;
        AddCallback(NowUtc().Timestamp + SecondsToTicks(std::max(seconds, 0.0f)), this, [passed] { passed.Success(); });
        return passed;
    }

private:
    // With now at 1000 and a callback of 900 running, a booking for 1000 is queued, one for 950 is
    // called here, and one for 900 or 800 waits for the next frame.
    void Add(Ticks timestampUtc, Callback callback) override {
        if (timestampUtc >= NowUtc().Timestamp)
            _callbacks[timestampUtc].push_back(std::move(callback));
        else if (_running && timestampUtc <= *_running)
            _nextFrame[timestampUtc].push_back(std::move(callback));
        else if (!callback.Scope.IsEnded())
            RunAt(timestampUtc, callback.Call);
    }

    // Without a timestamp, `value_or` compares each time with itself, so every time matches; one
    // registration goes from each.
    void Remove(std::optional<Ticks> timestampUtc, const Helmsa::HandlerKey& key) override {
        for (auto* queue : {&_callbacks, &_nextFrame})
            for (auto& [timestamp, callbacks] : *queue) {
                const auto first = std::ranges::find(callbacks, key, &Callback::Key);
                if (first != callbacks.end() && timestamp == timestampUtc.value_or(timestamp))
                    callbacks.erase(first);
            }
    }

    /// Time stands still within a frame, so that everything in it agrees on what has passed. It moves on before
    /// anything of the frame runs, and when the game comes back from away.
    void ReadClock() {
        // Set before the bindable value, so that its listeners already find the same time in
        // `NowUtc`.
        _sinceStart = ToTicks(_clock.Elapsed());
        Helmsa::Logger::Guard([&] { _currentTimestampUtc.SetValue(NowUtc().Timestamp); });
    }

    void Update() {
        const Ticks now = NowUtc().Timestamp;
        // Emptied once, before the loop: what callbacks below add to `_nextFrame` stays there
        // until the next update.
        for (auto& [timestamp, callbacks] : std::exchange(_nextFrame, {}))
            std::ranges::move(callbacks, std::back_inserter(_callbacks[timestamp]));
        while (!_callbacks.empty() && _callbacks.begin()->first < now) {
            // The whole list leaves the map before it is walked, so callbacks may book and
            // withdraw freely meanwhile.
            const auto due = _callbacks.extract(_callbacks.begin());
            for (const Callback& callback : due.mapped()) {
                // Asked just before each call, because an earlier callback of the same time may
                // have ended this scope.
                if (!callback.Scope.IsEnded())
                    Helmsa::Logger::Guard([&] { RunAt(due.key(), callback.Call); });
            }
        }
    }

    /// While this runs, only a later passed time is called at once.
    void RunAt(Ticks timestampUtc, const std::function<void()>& call) {
        // Calls nest when a callback books a later passed time, so the outer time is put back
        // afterwards, even when the call throws.
        const std::optional<Ticks> outer = std::exchange(_running, timestampUtc);
        const Helmsa::ScopeExit restore([&] { _running = outer; });
        call();
    }

    Engine::Clock& _clock;
    Ticks _sinceStart;
    Ticks _startupTimestampUtc;
    Ticks _localTimeOffset;
    Helmsa::Mutable<Ticks> _currentTimestampUtc;
    std::map<Ticks, std::vector<Callback>> _callbacks;
    /// Passed when booked, but called from inside a callback of a time no earlier.
    std::map<Ticks, std::vector<Callback>> _nextFrame;
    // The time of the innermost callback being run, empty outside of callbacks.
    std::optional<Ticks> _running;
};

} // namespace

void InstallTimeManager(Plinthos::Installer& installer) {
    installer.FastBind<TimeManager, ITimeManager>().ForViews<ITimeManager>();
}

} // namespace Corvantis::Tessary
