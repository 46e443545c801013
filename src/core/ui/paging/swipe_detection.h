// Reports sideways swipes over its node.
#pragma once

#include "engine/scene/fields.h"
#include "engine/ui/pointer.h"

namespace Corvantis::Tessary {

enum class SwipeType { Right, Left };

/// It takes the drags that start on it, so that nothing above it scrolls.
class SwipeDetection final : public Engine::Component, public Engine::IPressHandler, public Engine::IDragHandler {
public:
    Helmsa::Event<SwipeType> SwipeDetected;

    void OnPointerDown(const Engine::PointerEvent& event) override { _touchStartPos = event.Position; }
    // A press on a button below reaches it only once it has become a drag.
    void OnBeginDrag(const Engine::PointerEvent& event) override { _touchStartPos = event.PressPosition; }
    void OnPointerUp(const Engine::PointerEvent& event) override { Judge(event.Position); }
    void OnEndDrag(const Engine::PointerEvent& event) override { Judge(event.Position); }

private:
    void Judge(Engine::Vec2 endPos) {
        const Engine::Vec2 swipe = endPos - std::exchange(_touchStartPos, std::nullopt).value_or(endPos);
        if (glm::length(swipe) >= _minSwipeDistance && std::abs(swipe.x) > std::abs(swipe.y))
            SwipeDetected(swipe.x > 0 ? SwipeType::Right : SwipeType::Left);
    }

    /// In pixels.
    Engine::Param<float> _minSwipeDistance{this, "minSwipeDistance", 50};
    std::optional<Engine::Vec2> _touchStartPos;
};

} // namespace Corvantis::Tessary
