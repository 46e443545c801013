// Plays keyframe clips on its node and those below it.
#pragma once

#include "engine/clips/channel.h"
#include "engine/scene/fields.h"

#include <deque>

namespace Engine {

/// `clips` names the file; `clip` is the default clip, otherwise the first; with `autoplay` it starts whenever the
/// node is enabled. With a `blend` time it moves a puppet: each clip grows out of the pose before it, and what a clip
/// leaves alone goes back to rest. Disabling stops it. An unknown clip's name throws.
class Animation : public Component {
public:
    /// Shows the first frame now and drops the queue. Succeeds when the clip is over, however it ended.
    Helmsa::Promise<> Play(std::string_view name = {});
    Helmsa::Promise<> Play(std::string_view name, bool loops);
    /// Plays when what is before it has ended, a loop at the end of its round, and `delay` more seconds have passed.
    void Queue(std::string_view name, bool loops, float delay = 0);
    /// Leaves everything as it stands.
    void Stop();

    bool IsPlaying() const { return _current.Content != nullptr; }
    float Length(std::string_view name = {}) const { return Find(name).Length; }
    /// Seconds into the clip, or into this round of it.
    float Time() const { return _time; }

    /// Every `<Event>` that is passed: its `call` and its `argument`.
    Helmsa::Event<std::string, std::string> EventReached;
    /// Calls `action` for the events whose `call` is `method`.
    void On(std::string method, Helmsa::Scope scope, std::function<void()> action);

protected:
    void OnEnabled() override;
    void OnDisabled() override { Stop(); }
    void OnDestroyed() override;
    void OnUpdate(float deltaTime) override;

private:
    struct Entry {
        const Clip* Content = nullptr;
        bool Loops = false;
        float Delay = 0;
    };
    struct Binding {
        std::string Key;
        Channel Target;
        float Rest = 0;
        float BlendFrom = 0;
        /// Null when the clip that plays leaves it alone.
        const Track* Source = nullptr;
    };

    const Clip& Find(std::string_view name) const;
    Helmsa::Promise<> Begin(Entry entry);
    void Bind(const Clip& clip);
    void Pose();
    /// False when a handler played another clip or stopped this one.
    bool RaiseEvents();
    void EndRound();
    void Finish();

    Param<std::string> _clips{this, "clips"};
    Param<std::string> _defaultClip{this, "clip"};
    Param<bool> _autoplay{this, "autoplay"};
    Param<float> _blend{this, "blend"};

    std::vector<Binding> _bindings;
    Entry _current;
    std::deque<Entry> _queue;
    std::optional<Helmsa::ControllablePromise<>> _over;
    float _time = 0;
    float _blendLeft = 0;
    size_t _nextEvent = 0;
    int _playCount = 0;
};

} // namespace Engine
