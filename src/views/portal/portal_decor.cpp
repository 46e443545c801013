// Small moving things for the portal's templates.
#include "engine/clips/animation.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer.h"
#include "plinthos/installer.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

/// Drifts to the right, bobbing, and at its "rightBorder" comes back in from as far to the left.
class CloudAnimationComponent final : public Component {
    // Applies to the speed and the bob's distance, not to the timescale: a speed of 0.5 moves the
    // cloud 50 units a second.
    static constexpr float ParametersMult = 100;

    void OnCreated() override {
        // The bob is added to this fixed height and not to the current one, so the offsets of
        // successive frames do not pile up.
        _originalY = GetNode().AnchoredPosition().y;
        WantUpdate();
    }

    void OnUpdate(float deltaTime) override {
        _timeSinceStart += deltaTime;
        const float x = GetNode().AnchoredPosition().x + _speed * deltaTime * ParametersMult;
        // The fraction makes the curve repeat: with a timescale of 0.5, three seconds give 1.5,
        // and the curve is read at 0.5.
        const float bob = (*_yCurve)(glm::fract(_verticalMovementTimescale * _timeSinceStart));
        // The border is compared in world space, as it may have another parent, but the jump
        // mirrors the anchored x: 410 becomes -410. That leads back to the left only if x is
        // positive at the border.
        if (GetNode().WorldPosition().x >= _rightBorder->WorldPosition().x)
            GetNode().SetAnchoredPosition({-x, _originalY});
        else
            GetNode().SetAnchoredPosition({x, _originalY + bob * _verticalMovementDistance * ParametersMult});
    }

    Ref<Node> _rightBorder{this, "rightBorder"};
    Param<Ease> _yCurve{this, "yCurve"};
    Param<float> _speed{this, "speed"};
    Param<float> _verticalMovementDistance{this, "verticalMovementDistance"};
    Param<float> _verticalMovementTimescale{this, "verticalMovementTimescale", 1};
    float _originalY = 0;
    float _timeSinceStart = 0;
};

/// A vertical strip of "objects" that follows a drag, and on release puts the nearest of them on its "centerPoint".
class ArchInteractableComponent final : public Component, public IPressHandler, public IHoverHandler {
public:
    void OnPointerDown(const PointerEvent& event) override {
        // Both start equal, so the drag is zero until the pointer moves. Updates run only between
        // press and release.
        _startY = _pointerY = event.Position.y;
        WantUpdate();
    }

    void OnPointerMove(const PointerEvent& event) override { _pointerY = event.Position.y; }

    void OnPointerUp(const PointerEvent&) override {
        // Updates stop first, so no later frame glides the strip away from the place it is given
        // below.
        WantUpdate(false);
        _isScrolling = false;
        const auto distance = [&](Node* each) {
            return std::abs(each->WorldPosition().y - _center->WorldPosition().y);
        };
        // The strip jumps there without a glide, and of two equally near objects the first wins.
        // An empty list must be kept out, since its min_element is the end iterator and cannot be
        // dereferenced.
        if (!_objects.empty())
            GetNode().SetLocalPosition(PositionFor(**std::ranges::min_element(_objects, {}, distance)));
    }

private:
    void OnUpdate(float deltaTime) override {
        if (const float dragged = _pointerY - _startY; std::abs(dragged) >= _threshold) {
            // Stays set until release, so the glide goes on even if the pointer comes back within
            // the threshold.
            _isScrolling = true;
            _scrollPosition += dragged;
        }
        // With no objects, size() - 1 below would wrap round to a huge unsigned number.
        if (!_isScrolling || _objects.empty())
            return;
        // The cast drops the fraction: with a sense of 30, a position of 75 gives 2.5 and so index
        // 2. The clamp keeps it within the list at both ends.
        const float index = std::clamp(_scrollPosition / _sense, 0.0f, static_cast<float>(_objects.size() - 1));
        const Vec3 target = PositionFor(_objects[static_cast<std::size_t>(index)]);
        // Covers a share of the remaining way: at speed 5, a frame of 0.02 seconds covers a tenth.
        // The cap at 1 keeps a long frame from overshooting.
        GetNode().SetLocalPosition(
            glm::mix(GetNode().LocalPosition(), target, std::min(deltaTime * _scrollSpeed, 1.0f)));
    }

    // The strip's own position that brings the object onto the centre: with the centre at 50 and
    // the object at 120 inside the strip, the strip goes to -70. This needs the centre to share
    // the strip's parent, and the strip to be neither scaled nor turned.
    Vec3 PositionFor(const Node& object) const { return _center->LocalPosition() - object.LocalPosition(); }

    Ref<Node> _center{this, "centerPoint"};
    Refs<Node> _objects{this, "objects"};
    Param<float> _scrollSpeed{this, "scrollSpeed", 5};
    // Both in pixels: the least drag that counts, and the drag for each object.
    Param<float> _threshold{this, "threshold", 20};
    Param<float> _sense{this, "sense", 30};
    float _startY = 0;
    float _pointerY = 0;
    float _scrollPosition = 0;
    bool _isScrolling = false;
};

/// An icon with an amount, which plays its clip "Fly" once for each entry.
class PortalResourceAnimation final : public Component {
public:
    using Entries = std::vector<std::pair<SpritePtr, int>>;

    // Stores the entries and hides the node; nothing plays until PlayAnimation.
    void Init(Entries items) {
        _items = std::move(items);
        SetActive(false);
    }

    void PlayAnimation() {
        if (_items.empty())
            return;
        StopAnimation();
        SetActive(true);
        ShowEach(WhileEnabled(), _items);
    }

    void StopAnimation() { SetActive(false); }

private:
    // Takes the entries by value, so a call to Init that replaces _items leaves the running loop's
    // list alone.
    Helmsa::Promise<> ShowEach(Helmsa::Scope, Entries items) {
        for (const auto& [icon, amount] : items) {
            _resourceImage->SetSprite(icon);
            _valueText->SetText(std::to_string(amount));
            co_await _flyAnimation->Play("Fly");
        }
        // Empties the list and hides the node, so a further PlayAnimation does nothing until Init
        // brings new entries.
        Init({});
    }

    Ref<Animation> _flyAnimation{this, "animation"};
    Ref<Image> _resourceImage{this, "icon"};
    Ref<Label> _valueText{this, "value"};
    Entries _items;
};

} // namespace

void InstallPortalDecor(Plinthos::Installer& installer) {
    installer.InstallComponent<CloudAnimationComponent>();
    installer.InstallComponent<ArchInteractableComponent>();
    installer.InstallComponent<PortalResourceAnimation>();
}

} // namespace Corvantis::Tessary
