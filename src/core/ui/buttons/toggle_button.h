// A button with two states, each with a node of its own.
#pragma once

#include "engine/ui/controls/button.h"

namespace Corvantis::Tessary {

class ToggleButton final : public Engine::Component {
public:
    /// Raised by the player's tap and by `SwitchValue`, never by `SetValue`.
    Helmsa::Event<bool> OnChanged;

    bool Value() const { return _isActive; }

    void SetValue(bool value) {
        _isActive = value;
        _activeView->SetActive(value);
        _inactiveView->SetActive(!value);
    }

    void SwitchValue() {
        SetValue(!_isActive);
        OnChanged(_isActive);
    }

private:
    void OnCreated() override {
        _button->Clicked.Add(this, &ToggleButton::SwitchValue);
        SetValue(_isActive);
    }

    Engine::Param<bool> _isActive{this, "isOn"};
    Engine::Ref<Engine::Button> _button{this, "control"};
    Engine::Ref<Engine::Node> _activeView{this, "activeView"};
    Engine::Ref<Engine::Node> _inactiveView{this, "inactiveView"};
};

} // namespace Corvantis::Tessary
