// Places and animates the finger and the message box.
#include "views/tutorials/tutorial_elements.h"

#include "helmsa/enum_names.h"

namespace Corvantis::Tessary {

void PointSelectComponent::Show(const TutorialFinger& finger) {
    SetActive(true);
    _following.End();
    finger.ViewportPoint.Bind(_following, [this](Engine::Vec2 point) { GetNode().SetAnchors(point, point); });
    GetNode().SetLocalEulerAngles({0, 0, finger.ZAngle});
    _sized->SetLocalScale(finger.Height / _drawnHeight);
    _hand->Play("Appear");
    _hand->Queue(Helmsa::NameOf(finger.Animation), true);
}

Helmsa::Promise<> MessageAtPointComponent::Show(const TutorialMessageData& message) {
    GetNode().SetAnchors(message.MinAnchor, message.MaxAnchors);
    _text->SetText(message.Message);
    PlaceMascot(message.ShowMascot);
    return _showHide->Show();
}

Helmsa::Promise<> MessageAtPointComponent::HideAnimated() {
    return _showHide->Hide();
}

// He stands beside a box that leaves him room, and otherwise in its left end.
void MessageAtPointComponent::PlaceMascot(bool isShown) {
    const Engine::Node& node = GetNode();
    const bool standsBeside = node.AnchorMin().x * node.Parent()->Size().x >= _mascotWidth;
    _mascot->SetActive(isShown);
    _mascot->SetAnchoredPosition({(standsBeside ? -0.5f : 0.5f) * _mascotWidth, _mascot->AnchoredPosition().y});
    Engine::Node& text = _text->GetNode();
    text.SetOffsetMin({isShown && !standsBeside ? *_mascotWidth : *_textMargin, text.OffsetMin().y});
}

} // namespace Corvantis::Tessary
