// Places and animates the finger and the message box.
#include "views/tutorials/tutorial_elements.h"

#include "helmsa/enum_names.h"

namespace Corvantis::Tessary {

void PointSelectComponent::Setup(const TutorialFinger& finger) {
    OverlayElementComponent::Setup(finger);
    GetNode().SetLocalEulerAngles({0, 0, finger.ZAngle});
    _sized->SetLocalScale(finger.Height / _drawnHeight);
}

void PointSelectComponent::SubscribeToEvents() {
    GetData().ViewportPoint.Bind(_following, [this](Engine::Vec2 point) { GetNode().SetAnchors(point, point); });
}

void PointSelectComponent::OnShown() {
    _hand->Play("Appear");
    _hand->Queue(Helmsa::NameOf(GetData().Animation), true);
}

void MessageAtPointComponent::Setup(const TutorialMessageData& message) {
    OverlayElementComponent::Setup(message);
    GetNode().SetAnchors(message.MinAnchor, message.MaxAnchors);
    _text->SetText(message.Message);
    PlaceMascot(message.ShowMascot);
}

// He stands beside a box that leaves him room, and otherwise in its left end.
void MessageAtPointComponent::PlaceMascot(bool isShown) {
    const Engine::Node& node = GetNode();
    const float left = node.AnchorMin().x * node.Parent()->Size().x + node.OffsetMin().x - _sideMargin;
    const bool standsBeside = left >= _mascotWidth;
    _mascot->SetActive(isShown);
    _mascot->SetAnchoredPosition({(standsBeside ? -0.5f : 0.5f) * _mascotWidth, _mascot->AnchoredPosition().y});
    Engine::Node& text = _text->GetNode();
    text.SetOffsetMin({isShown && !standsBeside ? *_mascotWidth : *_textMargin, text.OffsetMin().y});
}

} // namespace Corvantis::Tessary
