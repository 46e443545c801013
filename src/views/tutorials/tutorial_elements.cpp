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
    GetNode().SetLocalEulerAngles({0, 0, finger.ZAngle});
    _sized->SetLocalScale(finger.Height / _drawnHeight);
}

void PointSelectComponent::SubscribeToEvents() {
    GetData().ViewportPoint.Bind(_following, [this](Engine::Vec2 point) { GetNode().SetAnchors(point, point); });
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
// over a box just under them.
void MessageAtPointComponent::PlaceMascot(bool isShown) {
    _mascot->SetActive(isShown);
    StandAt(End::Left, isShown);
    if (isShown && StandsOnAnotherMascot())
        StandAt(End::Right, isShown);
}

void MessageAtPointComponent::StandAt(End end, bool isShown) {
    const float x = end == End::Right ? 1.0f : 0.0f;
    _mascot->SetAnchors({x, 0}, {x, 0});
    const float half = *_mascotWidth / 2;
    _mascot->SetAnchoredPosition({end == End::Left ? half : -half, _mascot->AnchoredPosition().y});
    Engine::Node& text = _text->GetNode();
    text.SetOffsets({isShown && end == End::Left ? *_mascotWidth : *_textMargin, text.OffsetMin().y},
                    {isShown && end == End::Right ? -*_mascotWidth : _textRight, text.OffsetMax().y});
}

bool MessageAtPointComponent::StandsOnAnotherMascot() {
    const Engine::Rect mine = Engine::ScreenRect(*_mascot);
    return std::ranges::any_of(GetWorld().Root().GetAllInChildren<RacoonAnimationComponent>(), [&](const auto* other) {
        const Engine::Node& node = other->GetNode();
        return node.IsActive() && !node.IsWithin(GetNode()) && !mine.Intersection(Engine::ScreenRect(node)).IsEmpty();
    });
}

} // namespace Corvantis::Tessary
