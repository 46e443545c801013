// Places and animates the finger and the message box.
#include "views/tutorials/tutorial_elements.h"

#include "core/ui/decor/racoon_animation.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "helmsa/enum_names.h"

#include <algorithm>

namespace Corvantis::Tessary {

void PointSelectComponent::Setup(const TutorialFinger& finger) {
    OverlayElementComponent::Setup(finger);
}

std::optional<PointSelectComponent::OnScreen> PointSelectComponent::Drawn() {
    if (!IsShown() || !GetNode().IsActive())
        return std::nullopt;
    return OnScreen{Engine::DrawnBounds(*_glove), Engine::ScreenPosition(*_ripple)};
}

void PointSelectComponent::SubscribeToEvents() {
    GetNode().SetLocalEulerAngles({0, 0, GetData().ZAngle});
    _sized->SetLocalScale(GetData().Height / _drawnHeight);
    GetData().ViewportPoint.Bind(_following, [this](Engine::Vec2 point) {
        const Engine::Vec2 tip = KeepOnScreen(point);
        GetNode().SetAnchors(tip, tip);
        RingAt(GetData().Offset == Engine::Vec2{0} ? tip : point, tip);
    });
}

// A tap on the ring must reach what the finger points at, so a hand held off its point by an offset rings the point
// itself, just beyond its fingertip.
void PointSelectComponent::RingAt(Engine::Vec2 point, Engine::Vec2 tip) {
    const Engine::Node* parent = GetNode().Parent();
    const Engine::Vec3 scale = _sized->LocalScale();
    if (!parent || parent->Size().y <= 0 || scale.x == 0 || scale.y == 0)
        return void(_ripple->SetAnchoredPosition({0, 0}));
    const Engine::Vec2 screen = GetWorld().ScreenSize();
    const Engine::Vec2 apart = (point - tip) * screen / (screen.y / parent->Size().y);
    const float angle = -glm::radians(GetNode().LocalEulerAngles().z);
    const Engine::Vec2 turned{apart.x * std::cos(angle) - apart.y * std::sin(angle),
                              apart.x * std::sin(angle) + apart.y * std::cos(angle)};
    _ripple->SetAnchoredPosition({turned.x / scale.x, turned.y / scale.y});
}

// A hand that hangs below its tip or stands over it turns where it would leave the screen: over the tip rather than
// under it, its greater part to the other side of the tip, or, where it fits neither way across, beside the tip. The
// tip keeps its distance from the point on the side where the hand lies, so that the hand stays off what it points at.
// A hand laid beside its tip from the first keeps its greater part down where it can, and draws its tip back onto what
// it points at as far as it would otherwise leave the screen, or, if it shrinks to fit, grows as much smaller.
Engine::Vec2 PointSelectComponent::KeepOnScreen(Engine::Vec2 point) {
    // A swipe turned over would swipe the other way.
    const float angle = GetData().ZAngle;
    const bool hangs = angle == 0;
    const bool liesBeside = angle == FromTheRight || angle == -FromTheRight;
    const Engine::Vec2 offset = GetData().Offset;
    if ((!hangs && angle != UpsideDown && !liesBeside) || GetData().Animation != PointSelectAnimationType::Idle)
        return point + offset;
    const Engine::Node* parent = GetNode().Parent();
    if (!parent || parent->Size().y <= 0)
        return point + offset;
    float scale = GetData().Height / _drawnHeight;
    const Engine::Vec2 screen = GetWorld().ScreenSize();
    const float toScreen = scale * (screen.y / parent->Size().y);
    const Engine::Vec2 hand = _glove->Size() * toScreen * *_clipGrowth;
    const Engine::Vec2 target = point * screen;
    const Engine::Vec2 below = target + offset * screen;
    const Engine::Vec2 above = target - offset * screen;
    // The glove's pivot is its tip: most of the glove lies along it on one side, and across it on one side.
    const float along = hand.y * _glove->Pivot().y + *_clipDrop * toScreen;
    float greater = hand.x * (1 - _glove->Pivot().x);
    float lesser = hand.x - greater;
    // Beside the tip, the greater part goes down, away from what lies over the tip, unless only up has room.
    const auto layBeside = [&](Engine::Vec2 tip, bool fromTheRight) {
        const bool greaterUpFits = tip.y + greater <= screen.y && tip.y - lesser >= 0;
        const bool greaterDownFits = tip.y - greater >= 0 && tip.y + lesser <= screen.y;
        const bool down = greaterDownFits || (!greaterUpFits && tip.y >= screen.y / 2);
        GetNode().SetLocalEulerAngles({0, 0, fromTheRight ? FromTheRight : -FromTheRight});
        _sized->SetLocalScale(Engine::Vec3{fromTheRight == down ? -scale : scale, scale, 1});
        return tip / screen;
    };
    if (liesBeside) {
        const bool fromTheRight = angle == FromTheRight;
        Engine::Vec2 tip = target + offset * screen;
        const float room = std::max(fromTheRight ? screen.x - tip.x : tip.x, 0.0f);
        if (GetData().ShrinksToFit && room < along) {
            const float fit = room / along;
            scale *= fit;
            greater *= fit;
            lesser *= fit;
        } else
            tip.x = fromTheRight ? std::min(tip.x, screen.x - along) : std::max(tip.x, along);
        return layBeside(tip, fromTheRight);
    }
    const bool fitsBelow = below.y - along >= 0;
    const bool fitsAbove = above.y + along <= screen.y;
    const bool isBelow = hangs ? fitsBelow || !fitsAbove : !fitsAbove && fitsBelow;
    const float tipX = (isBelow ? below : above).x;
    const bool greaterRightFits = tipX + greater <= screen.x && tipX - lesser >= 0;
    const bool greaterLeftFits = tipX - greater >= 0 && tipX + lesser <= screen.x;
    if (!greaterRightFits && !greaterLeftFits) {
        const bool fromTheRight = target.x < screen.x / 2;
        const float side = glm::length(offset * screen);
        return layBeside(target + Engine::Vec2{fromTheRight ? side : -side, 0}, fromTheRight);
    }
    // Hanging, the greater part lies to the right of the tip; upside down, to its left.
    bool mirrored = isBelow ? !greaterRightFits : !greaterLeftFits;
    Engine::Vec2 tip = isBelow ? below : above;
    if (GetData().KeepClearOf)
        KeepClear(tip, mirrored, isBelow, {hand, along, greater, lesser});
    GetNode().SetLocalEulerAngles({0, 0, isBelow ? 0.0f : UpsideDown});
    _sized->SetLocalScale(Engine::Vec3{mirrored ? -scale : scale, scale, 1});
    return tip / screen;
}

// The hand moves sideways, by as little as it can, and turns to either side, to leave bare what it should; where the
// rectangles lie too close together for it to pass between them, it leaves their middles bare. Failing that, it stays.
void PointSelectComponent::KeepClear(Engine::Vec2& tip, bool& mirrored, bool isBelow, Reach reach) {
    const Engine::Vec2 screen = GetWorld().ScreenSize();
    // The glove from its tip, as far as it reaches while it presses and rests.
    const float over = reach.Hand.y * (1 - _glove->Pivot().y);
    const auto gloveAt = [&](Engine::Vec2 at, bool isMirrored) {
        const bool greaterLeft = isMirrored == isBelow;
        const float left = greaterLeft ? reach.Greater : reach.Lesser;
        const float right = greaterLeft ? reach.Lesser : reach.Greater;
        return isBelow ? Engine::Rect{{at.x - left, at.y - reach.Along}, {at.x + right, at.y + over}}
                       : Engine::Rect{{at.x - left, at.y - over}, {at.x + right, at.y + reach.Along}};
    };
    std::vector<Engine::Rect> others = GetData().KeepClearOf();
    for (Engine::Rect& other : others)
        other = {other.Min * screen, other.Max * screen};
    const Engine::Rect onScreen{{0, 0}, screen};
    const auto isClear = [&](Engine::Vec2 at, bool isMirrored, bool wholly) {
        const Engine::Rect glove = gloveAt(at, isMirrored);
        const Engine::Rect wider{glove.Min - ClearMargin * reach.Hand.x, glove.Max + ClearMargin * reach.Hand.x};
        return onScreen.Intersection(glove) == glove && std::ranges::none_of(others, [&](const Engine::Rect& other) {
                   return wholly ? wider.Overlaps(other) : wider.Contains(other.Center());
               });
    };
    const float step = reach.Hand.x / ClearSteps;
    for (const bool wholly : {true, false})
        for (int k = 0; k <= 2 * ClearSteps; ++k) {
            const float shift = (k % 2 == 0 ? 1.0f : -1.0f) * float((k + 1) / 2) * step;
            for (const bool isMirrored : {mirrored, !mirrored})
                if (isClear(tip + Engine::Vec2{shift, 0}, isMirrored, wholly)) {
                    tip.x += shift;
                    mirrored = isMirrored;
                    return;
                }
        }
}

// A swipe fades in on its own path; the hand rising into place would first stand where the swipe keeps clear of.
void PointSelectComponent::OnShown() {
    const std::string_view gesture = Helmsa::NameOf(GetData().Animation);
    if (GetData().Animation != PointSelectAnimationType::Idle)
        return void(_hand->Play(gesture, true));
    _hand->Play("Appear");
    _hand->Queue(gesture, true);
}

void MessageAtPointComponent::Setup(const TutorialMessageData& message) {
    OverlayElementComponent::Setup(message);
    GetNode().SetAnchors(message.MinAnchor, message.MaxAnchors);
    _text->SetText(message.Message);
    PlaceMascot(message.ShowMascot);
}

// He stands in the box, at its left end unless another mascot who shows stands there, as the one beside the goals does
// over a box just under them. In a box lower than he is tall he stands smaller, so that his head stays in it, clear of
// the hint over it, and he leaves the text the more room.
void MessageAtPointComponent::PlaceMascot(bool isShown) {
    const float room = _mascot->Parent()->Size().y - _mascot->AnchoredPosition().y;
    _mascotScale = std::clamp(room / _mascot->Size().y, 0.0f, _fullScale);
    _mascot->SetLocalScale(_mascotScale);
    _mascot->SetActive(isShown);
    StandAt(End::Left, isShown);
    if (isShown && StandsOnAnotherMascot())
        StandAt(End::Right, isShown);
}

void MessageAtPointComponent::StandAt(End end, bool isShown) {
    const float x = end == End::Right ? 1.0f : 0.0f;
    _mascot->SetAnchors({x, 0}, {x, 0});
    const float width = *_mascotWidth * _mascotScale / _fullScale;
    _mascot->SetAnchoredPosition({end == End::Left ? width / 2 : -width / 2, _mascot->AnchoredPosition().y});
    Engine::Node& text = _text->GetNode();
    text.SetOffsets({isShown && end == End::Left ? std::max(width, *_textMargin) : *_textMargin, text.OffsetMin().y},
                    {isShown && end == End::Right ? -std::max(width, -_textRight) : _textRight, text.OffsetMax().y});
}

bool MessageAtPointComponent::StandsOnAnotherMascot() {
    const Engine::Rect mine = Engine::ScreenRect(*_mascot);
    return std::ranges::any_of(GetWorld().Root().GetAllInChildren<RacoonAnimationComponent>(), [&](const auto* other) {
        const Engine::Node& node = other->GetNode();
        return node.IsActive() && !node.IsWithin(GetNode()) && !mine.Intersection(Engine::ScreenRect(node)).IsEmpty();
    });
}

} // namespace Corvantis::Tessary
