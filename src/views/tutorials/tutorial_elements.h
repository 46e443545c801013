// The finger and the message box of the tutorial overlay.
#pragma once

#include "core/ui/decor/animated_show_hide.h"
#include "engine/clips/animation.h"
#include "engine/ui/label.h"
#include "models/tutorials/tutorial.h"

#include <limits>

namespace Corvantis::Tessary {

/// One element of the tutorial overlay, set up for one record at a time. An animated show-hide on its node animates
/// it: its show clip then calls "on_shown" and its hide clip "on_hidden". `IsShown` turns at the start of a show or a
/// hide, not at the end of its animation.
template <class Data>
class OverlayElementComponent : public Engine::Component {
public:
    static constexpr std::string_view EventOnShown = "on_shown";
    static constexpr std::string_view EventOnHidden = "on_hidden";

    bool IsShown() const { return _isShown; }

    /// Lets go of what the last record was bound to before it binds the new one. It neither shows nor hides.
    void Setup(Data data) {
        UnsubscribeFromEvents();
        _data = std::move(data);
        SubscribeToEvents();
    }

    /// An animated one succeeds as its show clip ends, and is told that it shows only at the clip's "on_shown".
    Helmsa::Promise<> Show() {
        _isShown = true;
        if (_animatedShowHide) {
            co_await _animatedShowHide->Show();
        } else {
            SetActive(true);
            OnShown();
        }
    }

    /// Without animation, or `immediately`, it is hidden and cleared when this returns. An animated hide clears it at
    /// the clip's "on_hidden".
    Helmsa::Promise<> Hide(bool immediately) {
        _isShown = false;
        if (_animatedShowHide && !immediately) {
            co_await _animatedShowHide->Hide();
        } else {
            SetActive(false);
            OnHidden();
        }
    }

protected:
    /// The last record set up; it stays after a hide until the next `Setup`.
    const Data& GetData() const { return *_data; }
    bool HasData() const { return _data.has_value(); }

    virtual void SubscribeToEvents() {}
    virtual void UnsubscribeFromEvents() {}
    virtual void Clear() { UnsubscribeFromEvents(); }
    virtual void OnShown() {}

    void OnCreated() override {
        _animatedShowHide = GetNode().template Get<AnimatedShowHideComponent>();
        if (_animatedShowHide)
            _animatedShowHide->GetAnimation().EventReached.Add(
                this, [this](const std::string& key, const std::string&) { OnAnimationEventTriggered(key); });
    }

private:
    void OnAnimationEventTriggered(std::string_view key) {
        if (key == EventOnShown)
            OnShown();
        else if (key == EventOnHidden)
            OnHidden();
    }

    void OnHidden() { Clear(); }

    Engine::Handle<AnimatedShowHideComponent> _animatedShowHide;
    std::optional<Data> _data;
    bool _isShown = false;
};

/// Its node is the fingertip, which follows the record's point from `Setup` until it is cleared or set up anew.
class PointSelectComponent final : public OverlayElementComponent<TutorialFinger> {
public:
    /// In screen pixels from the bottom left.
    struct OnScreen {
        /// The glove as drawn this frame, cuff included.
        Engine::Rect Glove;
        /// The middle of the ring.
        Engine::Vec2 Tip;
    };

    void Setup(const TutorialFinger& finger);
    /// None while it is hidden.
    std::optional<OnScreen> Drawn();

private:
    static constexpr float UpsideDown = 180;
    /// Pointing left, the hand to the right of its tip.
    static constexpr float FromTheRight = 90;

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override { _following.End(); }
    void OnShown() override;
    /// Turns the hand to fit and answers where its tip goes, as a fraction of the screen.
    Engine::Vec2 KeepOnScreen(Engine::Vec2 point);
    /// How far the glove reaches from its tip at its largest, in pixels: its size, along it, and across it to its
    /// greater and lesser sides.
    struct Reach {
        Engine::Vec2 Hand;
        float Along = 0;
        float Greater = 0;
        float Lesser = 0;
    };
    /// Moves the tip of a hand that hangs or stands over it, both in pixels, and turns the hand, clear of the record's
    /// rectangles.
    void KeepClear(Engine::Vec2& tip, bool& mirrored, bool isBelow, Reach reach);
    void RingAt(Engine::Vec2 point, Engine::Vec2 tip);

    /// A hand kept clear of others tries tips so many steps to either side, each a share of its width, and leaves a
    /// sliver of its width around itself bare.
    static constexpr int ClearSteps = 16;
    static constexpr float ClearMargin = 0.05f;

    Engine::Ref<Engine::Node> _sized{this, "sized"};
    Engine::Ref<Engine::Node> _glove{this, "glove"};
    Engine::Ref<Engine::Node> _ripple{this, "ripple"};
    Engine::Ref<Engine::Animation> _hand{this, "hand"};
    Engine::Param<float> _drawnHeight{this, "drawnHeight", 256};
    /// The glove as its idle clip draws it at its largest: grown so much, and dropped so far away from its tip.
    Engine::Param<float> _clipGrowth{this, "clipGrowth", 1.06f};
    Engine::Param<float> _clipDrop{this, "clipDrop", 44};
    Helmsa::Lifetime _following;
};

class MessageAtPointComponent final : public OverlayElementComponent<TutorialMessageData> {
public:
    /// Lays the box out for the message.
    void Setup(const TutorialMessageData& message);

private:
    enum class End { Left, Right };

    void OnCreated() override {
        OverlayElementComponent::OnCreated();
        _textRight = _text->GetNode().OffsetMax().x;
        _fullScale = _mascot->LocalScale().y;
        _mascotScale = _fullScale;
    }
    void PlaceMascot(bool isShown);
    void StandAt(End end, bool isShown);
    bool StandsOnAnotherMascot();

    Engine::Ref<Engine::Label> _text{this, "text"};
    Engine::Ref<Engine::Node> _mascot{this, "speaker"};
    Engine::Param<float> _mascotWidth{this, "speakerWidth"};
    Engine::Param<float> _textMargin{this, "textMargin"};
    float _textRight = 0;
    /// The mascot's scale in a box that is tall enough for him, and in this one.
    float _fullScale = 1;
    float _mascotScale = 1;
};

} // namespace Corvantis::Tessary
