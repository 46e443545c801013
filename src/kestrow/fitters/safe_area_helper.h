// Keeps its node clear of a notch and of the system's bars.
#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace Corvantis::Shared::Kestrow {

/// An ignored part of 0 keeps that edge at the safe area's, and 1 moves it out to the screen's.
class SafeAreaHelper final : public Engine::Component {
public:
    void SetTopIgnored(float ignoredPart) {
        _topIgnoredPart = ignoredPart;
        Apply();
    }

    void SetBottomIgnored(float ignoredPart) {
        _bottomIgnoredPart = ignoredPart;
        Apply();
    }

private:
    void OnCreated() override {
        GetWorld().ScreenChanged.Add(this, &SafeAreaHelper::Apply);
        Apply();
    }

    void Apply() {
        const float height = GetWorld().ScreenSize().y;
        const Engine::Rect safe = GetWorld().SafeArea();
        const float top = std::lerp(safe.Max.y, height, std::clamp(*_topIgnoredPart, 0.0f, 1.0f));
        const float bottom = std::lerp(safe.Min.y, 0.0f, std::clamp(*_bottomIgnoredPart, 0.0f, 1.0f));
        Engine::Node& node = GetNode();
        node.SetAnchors({node.AnchorMin().x, bottom / height}, {node.AnchorMax().x, top / height});
    }

    Engine::Param<float> _topIgnoredPart{this, "topIgnoredPart"};
    Engine::Param<float> _bottomIgnoredPart{this, "bottomIgnoredPart"};
};

} // namespace Corvantis::Shared::Kestrow
