// Labels that show the time left. Times are in ticks of 100 ns, and moments count from the year 1.
#pragma once

#include "engine/ui/label.h"
#include "helmsa/bindable.h"

#include <cstdint>

namespace Corvantis::Shared::Kestrow {

/// A span as a localisation key and its numbers, so that a label keeps it in the chosen language: in English "1d 3h",
/// "5h 7m" or "59:05". Each part is cut off, never rounded up, and a negative span is "0:00".
struct SpanText {
    std::string Key;
    Engine::Translator::Arguments Arguments;
};
SpanText TimeFormat(std::int64_t ticks);

/// Writes a span to the label on its node, and builds a new text only when what shows has changed.
class TimeLabel : public Engine::Component {
protected:
    void Show(std::int64_t ticks);

private:
    Engine::Ref<Engine::Label> _text{this, "label"};
    std::optional<std::int64_t> _shown;
};

/// Shows what a model publishes. While that is none, the text stays.
class ReactiveTimerLabel final : public TimeLabel {
public:
    void Init(const Helmsa::IBindable<std::optional<std::int64_t>>& timer);
    void Deinit() { _binding.End(); }

private:
    void OnDestroyed() override { Deinit(); }

    Helmsa::Lifetime _binding;
};

/// Counts down by itself, by the device's clock as it was in the label's first frame and by real time since.
class TimerLabel final : public TimeLabel {
public:
    void SetTimerTimestamp(std::int64_t timestampUtc) { _timestamp = timestampUtc; }
    /// Counts down to that many seconds from now.
    void SetTimer(float timeInSec);

private:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;

    std::int64_t _appStartTimeStamp = 0;
    std::int64_t _timestamp = 0;
};

} // namespace Corvantis::Shared::Kestrow
