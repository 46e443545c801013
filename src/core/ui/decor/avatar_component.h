// One cell of the avatar chooser.
#pragma once

#include "engine/ui/controls/button.h"

namespace Corvantis::Tessary {

// Holds a picture and the id that goes with it, and reports taps with itself as the argument, so
// one listener can serve many cells.
class AvatarComponent final : public Engine::Component {
public:
    Helmsa::Event<AvatarComponent&> Clicked;

    const std::string& AvatarId() const { return _avatarId; }
    // Touches this cell alone; whoever moves the selection must also clear the former cell.
    void SetSelected(bool isSelected) { _selectedCheck->SetActive(isSelected); }

    void SetAvatarData(Engine::SpritePtr avatar, std::string id) {
        _image->SetSprite(std::move(avatar));
        _avatarId = std::move(id);
    }

private:
    void OnCreated() override {
        // The button is optional: a cell without one still shows its avatar but never raises
        // `Clicked`.
        if (auto* button = GetNode().Get<Engine::Button>())
            button->Clicked.Add(this, [this] { Clicked(*this); });
    }

    Engine::Ref<Engine::Image> _image{this, "portrait"};
    Engine::Ref<Engine::Node> _selectedCheck{this, "selectedCheck"};
    std::string _avatarId;
};

} // namespace Corvantis::Tessary
