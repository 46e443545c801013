// Keeps its node clear of a notch and of the system's bars.
#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "platform/device.h"

#include <algorithm>

namespace Corvantis::Shared::Kestrow {

/// An ignored part of 0 keeps that edge at the safe area's, and 1 moves it out to the screen's. Each platform has its
/// own parts in the template; a machine that is no iPhone takes those of Android, as it stands in for that phone.
class SafeAreaHelper final : public Engine::Component {
public:
    explicit SafeAreaHelper(Tessary::Device& device) : _isIos(device.PlatformName() == "ios") {}

    void SetTopIgnored(float ignoredPart) {
        SetTopIgnoredInternal(ignoredPart);
        Apply();
    }

    void SetBottomIgnored(float ignoredPart) {
        SetBottomIgnoredInternal(ignoredPart);
        Apply();
    }

    /// Takes effect with the next change of the screen or of the other part.
    void SetTopIgnoredInternal(float ignoredPart) { _topIgnoredPart = std::clamp(ignoredPart, 0.0f, 1.0f); }
    void SetBottomIgnoredInternal(float ignoredPart) { _bottomIgnored = std::clamp(ignoredPart, 0.0f, 1.0f); }

private:
    void OnCreated() override {
        SetTopIgnoredInternal(_isIos ? _iosTopIgnoredPart : _androidTopIgnoredPart);
        SetBottomIgnoredInternal(_isIos ? _iosBottomIgnoredPart : _androidBottomIgnoredPart);
        GetWorld().ScreenChanged.Add(this, &SafeAreaHelper::Apply);
        Apply();
    }

    void Apply() {
        const float height = GetWorld().ScreenSize().y;
        const Engine::Rect safe = GetWorld().SafeArea();
        const float top = safe.Max.y + _topIgnoredPart * (height - safe.Max.y);
        const float bottom = safe.Min.y - safe.Min.y * _bottomIgnored;
        Engine::Node& node = GetNode();
        node.SetAnchors({node.AnchorMin().x, bottom / height}, {node.AnchorMax().x, top / height});
    }

    Engine::Param<float> _iosTopIgnoredPart{this, "iosTopIgnoredPart"};
    Engine::Param<float> _androidTopIgnoredPart{this, "androidTopIgnoredPart"};
    Engine::Param<float> _iosBottomIgnoredPart{this, "iosBottomIgnoredPart"};
    Engine::Param<float> _androidBottomIgnoredPart{this, "androidBottomIgnoredPart"};
    bool _isIos;
    float _topIgnoredPart = 0;
    float _bottomIgnored = 0;
};

} // namespace Corvantis::Shared::Kestrow
