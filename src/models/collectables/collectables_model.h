// What a collectables challenge shows: whether it runs, its window, its chest and how far the player has come.
#pragma once

#include "core/time/date_time.h"
#include "helmsa/mutable.h"

#include <optional>
#include <string>

namespace Corvantis::Tessary {

/// Active, availability and whether the chest can be opened are never set: they follow from the window's times, the
/// two switches, whether it is completed and the progress.
class CollectablesChallengeModel {
public:
    /// The configuration turns it on; off, it never runs.
    Helmsa::IBindable<bool> Enabled() const { return _enabled; }
    /// Below the level it opens at, or before the first level is known.
    Helmsa::IBindable<bool> Locked() const { return _locked; }
    /// A window runs: there is an end to count down to and no start to wait for.
    Helmsa::IBindable<bool> Active() const { return _active; }
    /// Enabled, unlocked and active.
    Helmsa::IBindable<bool> IsAvailable() const { return _isAvailable; }
    /// Every chest of this window has been opened.
    Helmsa::IBindable<bool> Completed() const { return _completed; }
    Helmsa::IBindable<int> CurrentProgress() const { return _currentProgress; }
    /// The progress that the lobby has shown the player.
    Helmsa::IBindable<int> LastSeenProgress() const { return _lastSeenProgress; }
    Helmsa::IBindable<int> RequiredProgress() const { return _requiredProgress; }
    /// None outside a window.
    Helmsa::IBindable<std::optional<Ticks>> EndTimestampUtc() const { return _endTimestampUtc; }
    /// The next window's start while waiting for it; none while a window runs.
    Helmsa::IBindable<std::optional<Ticks>> StartTimestampUtc() const { return _startTimestampUtc; }
    const std::string& RequiredItem() const { return _requiredItem; }
    /// Available, not completed, and with a full bar.
    Helmsa::IBindable<bool> CanCompleteLevel() const { return _canCompleteChallenge; }

    void SetEnabled(bool isEnabled) {
        _enabled.SetValue(isEnabled);
        UpdateAvailability();
    }
    void SetCompleted(bool isCompleted) {
        _completed.SetValue(isCompleted);
        UpdateCanComplete();
    }
    void SetLocked(bool isLocked) {
        _locked.SetValue(isLocked);
        UpdateAvailability();
    }
    void SetProgress(int progress) {
        _currentProgress.SetValue(progress);
        UpdateCanComplete();
    }
    void SetLastSeenProgress(int progress) { _lastSeenProgress.SetValue(progress); }
    void SetRequiredProgress(int progress) {
        _requiredProgress.SetValue(progress);
        UpdateCanComplete();
    }
    void SetEndTime(std::optional<Ticks> end) {
        _endTimestampUtc.SetValue(end);
        UpdateActive();
    }
    void SetStartTime(std::optional<Ticks> start) {
        _startTimestampUtc.SetValue(start);
        UpdateActive();
    }
    void SetRequiredItem(std::string item) { _requiredItem = std::move(item); }

private:
    void UpdateActive() {
        _active.SetValue(_endTimestampUtc.Value() && !_startTimestampUtc.Value());
        UpdateAvailability();
    }

    void UpdateAvailability() {
        _isAvailable.SetValue(_enabled.Value() && !_locked.Value() && _active.Value());
        UpdateCanComplete();
    }

    void UpdateCanComplete() {
        _canCompleteChallenge.SetValue(_isAvailable.Value() && !_completed.Value() &&
                                       _currentProgress.Value() >= _requiredProgress.Value());
    }

    Helmsa::Mutable<int> _currentProgress;
    Helmsa::Mutable<int> _requiredProgress;
    Helmsa::Mutable<int> _lastSeenProgress;
    Helmsa::Mutable<std::optional<Ticks>> _endTimestampUtc;
    Helmsa::Mutable<std::optional<Ticks>> _startTimestampUtc;
    std::string _requiredItem;
    Helmsa::Mutable<bool> _enabled;
    Helmsa::Mutable<bool> _locked;
    Helmsa::Mutable<bool> _active;
    Helmsa::Mutable<bool> _completed;
    Helmsa::Mutable<bool> _isAvailable;
    Helmsa::Mutable<bool> _canCompleteChallenge;
};

} // namespace Corvantis::Tessary
