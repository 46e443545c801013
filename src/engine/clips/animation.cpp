// A handler of an event or of a clip's end may play another clip, so both are told last, with the state in order.
#include "engine/clips/animation.h"

#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Engine {

Helmsa::Promise<> Animation::Play(std::string_view name) {
    return Play(name, Find(name).Loops);
}

Helmsa::Promise<> Animation::Play(std::string_view name, bool loops) {
    _queue.clear();
    return Begin({&Find(name), loops});
}

void Animation::Queue(std::string_view name, bool loops, float delay) {
    if (IsPlaying())
        _queue.push_back({&Find(name), loops, delay});
    else
        Play(name, loops);
}

void Animation::Stop() {
    _queue.clear();
    Finish();
}

void Animation::On(std::string method, Helmsa::Scope scope, std::function<void()> action) {
    EventReached.Add(std::move(scope), [method, action](const std::string& called, const std::string&) {
        if (called == method)
            action();
    });
}

void Animation::OnEnabled() {
    if (_autoplay && !IsPlaying())
        Play();
}

void Animation::OnDestroyed() {
    Stop();
    // The channels hold shared pointers to the components they write, which would otherwise stay
    // alive with this list.
    _bindings.clear();
}

void Animation::OnUpdate(float deltaTime) {
    if (!IsPlaying())
        return;
    _time += deltaTime;
    _blendLeft = std::max(_blendLeft - deltaTime, 0.0f);
    Pose();
    // Posing can switch nodes off and a handler can stop the clip. Both may leave no current clip,
    // and the next line needs one.
    if (!IsPlaying() || !RaiseEvents())
        return;
    // A queued entry's delay prolongs the clip before it: with a length of 1 and a delay of 0.5 it
    // gives way at 1.5, holding its last values meanwhile.
    if (_time >= _current.Content->Length + (_queue.empty() ? 0 : _queue.front().Delay))
        EndRound();
}

const Clip& Animation::Find(std::string_view name) const {
    const ClipSet& clips = GetWorld().Get<ClipLibrary>().Get(_clips);
    const std::string_view wanted = name.empty() ? std::string_view(*_defaultClip) : name;
    const auto clip = wanted.empty() ? clips.begin() : std::ranges::find(clips, wanted, &Clip::Name);
    if (clip == clips.end())
        throw std::invalid_argument("clips/" + *_clips + " has no clip \"" + std::string(wanted) + "\"");
    return *clip;
}

Helmsa::Promise<> Animation::Begin(Entry entry) {
    Bind(*entry.Content);
    const Helmsa::ControllablePromise<> over;
    // The old promise is set aside and told only at the end. Its handler may call Play, which
    // comes back here and must find the new clip fully in place.
    const auto replaced = std::exchange(_over, over);
    _current = entry;
    _time = 0;
    _nextEvent = 0;
    // The very first clip has no pose to grow out of, so it starts unblended. The count also shows
    // RaiseEvents that another clip has begun.
    _blendLeft = _playCount++ > 0 ? *_blend : 0;
    WantUpdate();
    Pose();
    if (replaced)
        replaced->Success();
    return over;
}

// Bindings outlive the clip that made them and merely lose their source, so that a puppet can take
// them back to rest. BlendFrom is read here, before the new clip writes anything.
void Animation::Bind(const Clip& clip) {
    for (Binding& binding : _bindings) {
        binding.Source = nullptr;
        binding.BlendFrom = binding.Target.Get();
    }
    for (const Track& track : clip.Tracks) {
        std::string key = track.NodePath + "." + track.Property;
        if (const auto known = std::ranges::find(_bindings, key, &Binding::Key); known != _bindings.end()) {
            known->Source = &track;
        } else {
            // A channel is found once per key and then reused. For x and y it measures from the
            // position at that moment, so a second one would take an animated position for rest.
            const Channel channel = FindChannel(GetNode(), track);
            _bindings.push_back({std::move(key), channel, channel.Get(), channel.Get(), &track});
        }
    }
}

void Animation::Pose() {
    const bool isPuppet = _blend > 0;
    // Falls from 1 to 0 as the blend runs out: with a blend of 0.2 and 0.1 left, half of the old
    // pose remains. Without a blend time there is nothing to divide by.
    const float carriedOver = isPuppet ? Ease(Ease::InOutSine)(_blendLeft / _blend) : 0;
    for (size_t index = 0; index < _bindings.size(); ++index) {
        const Binding& binding = _bindings[index];
        const Track* track = binding.Source;
        if (!track && !isPuppet)
            continue;
        if (binding.Target.IsSwitch)
            binding.Target.Set(track ? track->StepAt(_time) : binding.Rest);
        else
            binding.Target.Set(std::lerp(track ? track->At(_time) : binding.Rest, binding.BlendFrom, carriedOver));
    }
}

bool Animation::RaiseEvents() {
    // Comparing counts also catches a handler that plays the same clip again, when the content
    // looks unchanged.
    const int playCount = _playCount;
    const std::vector<ClipEvent>& events = _current.Content->Events;
    while (_nextEvent < events.size() && events[_nextEvent].Time <= _time) {
        // The index moves on before the handler runs, so an event is not raised twice. A long
        // frame raises all the events it passed, in order.
        const ClipEvent& event = events[_nextEvent++];
        EventReached(event.Method, event.Argument);
        if (_playCount != playCount || !IsPlaying())
            return false;
    }
    return true;
}

void Animation::EndRound() {
    const Clip& clip = *_current.Content;
    if (!_queue.empty()) {
        // The entry is copied and removed first, and started with Begin because Play would drop
        // the rest of the queue.
        const Entry next = _queue.front();
        _queue.pop_front();
        Begin(next);
    } else if (_current.Loops) {
        // The overshoot is kept so that loops hold their pace: 2.3 seconds into a clip of 2
        // becomes 0.3.
        _time = clip.Length > 0 ? std::fmod(_time, clip.Length) : 0;
        _nextEvent = 0;
        Pose();
    } else if (!clip.Next.empty()) {
        Play(clip.Next);
    } else {
        _time = clip.Length;
        Finish();
    }
}

void Animation::Finish() {
    // The clip is cleared before the promise is told, so one that its handler starts is not wiped
    // out again.
    _current = {};
    WantUpdate(false);
    if (const auto over = std::exchange(_over, std::nullopt))
        over->Success();
}

} // namespace Engine
