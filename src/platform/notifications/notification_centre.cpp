// Reminders are replaced by the dozen, so the file is written once at the end of a frame that changed it.
#include "platform/notifications/notification_centre.h"

#include "engine/json/json.h"
#include "engine/scene/scheduler.h"
#include "engine/storage/data_folder.h"
#include "platform/platform_settings.h"

#include <algorithm>
#include <limits>

namespace Corvantis::Tessary {
namespace {

constexpr std::string_view FileName = "notifications.json";

} // namespace

NotificationCentre::NotificationCentre(Engine::DataFolder& folder, Engine::Scheduler& scheduler,
                                       const PlatformSettings& settings)
    : _folder(folder), _scheduler(scheduler), _apiLevel(settings.ApiLevel) {
    // A missing file reads as "{}". When the text does not parse, the assignment never happens and
    // `_state` keeps its defaults.
    try {
        _state = Engine::ReadJson<State>(folder.Read(FileName).value_or("{}"));
    } catch (const Engine::JsonError& error) {
        folder.SetAside(FileName, error.what());
    }
    // Moves the title out of the state, so it counts for one run only. Going through `Change` gets
    // the file rewritten without it.
    if (_state.TappedTitle)
        _launchingTitle = std::exchange(Change().TappedTitle, std::nullopt);
    scheduler.FrameEnded.Add(this, &NotificationCentre::SaveChanges);
}

// Catches changes made since the last frame ended.
NotificationCentre::~NotificationCentre() {
    SaveChanges();
}

Helmsa::Promise<NotificationPermission> NotificationCentre::RequestPermission() {
    using enum NotificationPermission;
    // The permission is read after this wait, so a `SetAllowed` in between still counts.
    co_await _scheduler.NextFrame(this);
    // `Denied` is answered once as it is but stored as `DeniedAndDontAskAgain`, which the next
    // request then answers.
    const NotificationPermission answer = _state.Permission == NotAsked ? Granted : _state.Permission;
    // A phone stops asking after the second refusal.
    Change().Permission = answer == Denied ? DeniedAndDontAskAgain : answer;
    co_return answer;
}

std::optional<NotificationChannel> NotificationCentre::GetChannel(std::string_view id) const {
    const auto found = std::ranges::find(_state.Channels, id, &NotificationChannel::Id);
    return found == _state.Channels.end() ? std::nullopt : std::optional(*found);
}

void NotificationCentre::RegisterChannel(NotificationChannel channel) {
    if (!GetChannel(channel.Id))
        Change().Channels.push_back(std::move(channel));
}

int NotificationCentre::Send(LocalNotification notification) {
    State& state = Change();
    // The remainder is taken before adding, so the sum cannot overflow: 0 gives 1, and the largest
    // int wraps to 1. Whatever id the caller set is overwritten.
    notification.Id = state.LastId = state.LastId % std::numeric_limits<int>::max() + 1;
    state.Notifications.push_back(std::move(notification));
    return state.LastId;
}

// Calls `Change` only on a match, so an unknown id causes no write.
void NotificationCentre::Cancel(int id) {
    const auto found = std::ranges::find(_state.Notifications, id, &LocalNotification::Id);
    if (found != _state.Notifications.end())
        Change().Notifications.erase(found);
}

void NotificationCentre::SetAllowed(bool isAllowed) {
    Change().Permission = isAllowed ? NotificationPermission::Granted : NotificationPermission::Denied;
}

// Enabling sets the default importance, whatever a channel had before.
void NotificationCentre::SetChannelsEnabled(bool areEnabled) {
    for (NotificationChannel& channel : Change().Channels)
        channel.Importance = areEnabled ? NotificationChannel::DefaultImportance : NotificationChannel::NoImportance;
}

void NotificationCentre::TapOldest() {
    if (_state.Notifications.empty())
        return;
    // The title must be copied before `Cancel` erases its notification. `LaunchingTitle` stays as
    // it is until the next construction reads the file.
    Change().TappedTitle = _state.Notifications.front().Title;
    Cancel(_state.Notifications.front().Id);
}

// Changes after loading must go through here, or `SaveChanges` skips them.
NotificationCentre::State& NotificationCentre::Change() {
    _hasChanged = true;
    return _state;
}

void NotificationCentre::SaveChanges() {
    if (std::exchange(_hasChanged, false))
        _folder.Write(FileName, Engine::WriteJson(_state));
}

} // namespace Corvantis::Tessary
