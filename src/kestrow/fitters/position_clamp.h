// Keeps its node on its parent for as long as that is within an area, and at the area's edge otherwise.
#pragma once

#include "engine/scene/fields.h"
#include "helmsa/mutable.h"

namespace Corvantis::Shared::Kestrow {

// Every late update starts from the parent's world position, publishes whether that lies above or
// below the area, then limits it on the enabled sides and moves the node there. The two flags
// ignore the clamp switches, and without an area neither they nor the node change.
class PositionClampComponent final : public Engine::Component {
public:
    /// Whether the parent is above, or below, the area.
    Helmsa::IBindable<bool> IsClampingTop() const { return _isClampingTop; }
    Helmsa::IBindable<bool> IsClampingBottom() const { return _isClampingBottom; }

    Engine::Node* ClampArea() const { return _clampArea.Get(); }
    void SetClampArea(Engine::Node& area) { _clampArea = area; }

private:
    void OnCreated() override {
        // Overwrites the handle, so an area given through SetClampArea before creation is lost.
        _clampArea = _templateArea.Get();
        WantLateUpdate();
    }

    void OnDisabled() override { GetNode().SetLocalPosition({0, 0, 0}); }

    void OnLateUpdate(float) override {
        if (!_clampArea)
            return;
        const auto corners = _clampArea->WorldCorners();
        const Engine::Vec3 min = corners[0];
        const Engine::Vec3 max = corners[2];
        // Starting from the parent, not from the node's own clamped place, lets the node return
        // once the parent is back inside.
        Engine::Vec3 position = GetNode().Parent()->WorldPosition();
        _isClampingBottom.SetValue(position.y < min.y);
        _isClampingTop.SetValue(position.y > max.y);

        // The mask picks the limited value per axis and leaves depth alone. With an area from 0 to
        // 10 and the parent at y 12, `clampMaxY` puts the node at 10; without it the node stays at
        // 12.
        position = glm::mix(position, glm::max(position, min), glm::bvec3{*_clampMinX, *_clampMinY, false});
        position = glm::mix(position, glm::min(position, max), glm::bvec3{*_clampMaxX, *_clampMaxY, false});
        GetNode().SetWorldPosition(position);
    }

    Engine::OptionalRef<Engine::Node> _templateArea{this, "clampArea"};
    Engine::Param<bool> _clampMinX{this, "clampMinX"};
    Engine::Param<bool> _clampMinY{this, "clampMinY"};
    Engine::Param<bool> _clampMaxX{this, "clampMaxX"};
    Engine::Param<bool> _clampMaxY{this, "clampMaxY"};
    Engine::Handle<Engine::Node> _clampArea;
    Helmsa::Mutable<bool> _isClampingTop;
    Helmsa::Mutable<bool> _isClampingBottom;
};

} // namespace Corvantis::Shared::Kestrow
