// Shrinks a popup that is taller than the room it has.
#pragma once

#include "engine/scene/world.h"
#include "engine/ui/layout/fitters.h"
#include "helmsa/mutable.h"

namespace Corvantis::Tessary {

class PopupScaler final : public Engine::Component {
public:
    /// 0 until the popup has been measured. It notifies only when the factor changes.
    Helmsa::IBindable<float> Scale() const { return _scale; }

private:
    void OnCreated() override {
        GetWorld().ScreenChanged.Add(this, [this] { WantLateUpdate(); });
        UpdateRect();
    }
    void OnParentChanged() override { UpdateRect(); }
    void OnRectChanged() override { UpdateRect(); }
    // The container changes with the screen, of which this node's own rectangle may notice nothing.
    void OnLateUpdate(float) override {
        WantLateUpdate(false);
        UpdateRect();
    }

    void UpdateRect() {
        const float height = GetNode().Size().y;
        const Engine::Vec2 room = _popupContainer->Size();
        if (!IsEnabled() || room.x == 0 || std::isnan(room.x / height))
            return;
        if (_aspectRatioFitter)
            _aspectRatioFitter->SetAspectRatio(room.x / height);

        const float scale = height > room.y ? room.y / height : 1;
        if (scale != _scale.Value()) {
            GetNode().SetLocalScale(scale);
            _scale.SetValue(scale);
        }
    }

    Engine::Ref<Engine::Node> _popupContainer{this, "popupContainer"};
    Engine::OptionalRef<Engine::AspectFitter> _aspectRatioFitter{this, "aspectRatioFitter"};
    Helmsa::Mutable<float> _scale{0};
};

} // namespace Corvantis::Tessary
