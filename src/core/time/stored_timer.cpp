// Keeps a timer's moment in the store and on the clock.
#include "core/time/stored_timer.h"

#include "core/storage/storage_model.h"
#include "core/time/time_manager.h"
#include "helmsa/logger.h"

#include <charconv>

namespace Corvantis::Tessary {

// Keeps one moment in step in the store, in a bindable value and as a callback on the clock;
// `Load` reads the stored text and passes a moment on to `Set`, which replaces all three.
StoredTimer::StoredTimer(IStorageModel& storage, ITimeManager& time, std::string key, std::function<void()> onDue,
                         std::string noneText)
    : _storage(storage), _time(time), _key(std::move(key)), _onDue(std::move(onDue)), _noneText(std::move(noneText)) {}

void StoredTimer::Load() {
    const std::string text = _storage.LoadString(_key);
    if (text.empty() || text == _noneText) {
        _waiting.End();
        _dueUtc.SetValue(std::nullopt);
        return;
    }
    Ticks dueUtc = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), dueUtc);
    // The whole text must be used up: "12x" parses as 12 but is refused.
    const bool isNumber = error == std::errc() && end == text.data() + text.size();
    if (!isNumber)
        Helmsa::Logger::LogError("The time stored under " + _key + " is not a number: " + text);
    Set(isNumber ? std::optional(dueUtc) : std::nullopt);
}

void StoredTimer::Set(std::optional<Ticks> dueUtc) {
    _waiting.End();
    _storage.SaveString(_key, dueUtc ? std::to_string(*dueUtc) : _noneText);
    _dueUtc.SetValue(dueUtc);
    // Booking comes last because a passed moment runs the action right here, and the action may
    // call `Set` again; its changes must not be overwritten afterwards.
    if (dueUtc)
        _time.AddCallback(*dueUtc, _waiting, _onDue);
}

} // namespace Corvantis::Tessary
