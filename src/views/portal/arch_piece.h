// One repairable piece of an arch's scene, and the button that floats over it.
#pragma once

#include "core/audio/audio_service.h"
#include "core/ui/styles/style_setter.h"
#include "engine/particles/particles.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"
#include "models/portal/portal_pieces.h"

namespace Corvantis::Tessary {

class PortalLevelOpenButton final : public Engine::Component {
public:
    void Init(const PortalLevelItem& item, Engine::SpritePtr resourceIcon);
    Helmsa::Event<>& Clicked() const { return _button->Clicked; }
    void SetShown(bool isShown);
    /// Whether it was pressed since it was last asked; asking forgets the press.
    bool TakeClick() { return std::exchange(_isClicked, false); }

private:
    Engine::Ref<Engine::Button> _button{this, "repair"};
    Engine::Ref<StyleSetter> _style{this, "style"};
    Engine::Ref<Engine::Label> _price{this, "cost"};
    Engine::Ref<Engine::Image> _resourceIcon{this, "icon"};
    Engine::Ref<Engine::Node> _tapMeBubble{this, "tapMe"};
    bool _isClicked = false;
};

/// Its node is named after the item, and `group` is the item's group.
class PortalLevelItemView final : public Engine::Component {
public:
    explicit PortalLevelItemView(IAudioService& audio) : _audio(audio) {}

    bool Shows(const PortalLevelItem& item) const { return item.Id() == GetNode().Name() && item.GroupId() == *_group; }
    /// Puts `button` over the piece. The glitter of a repair is drawn to `progressTip`.
    void Init(PortalLevelItem& item, PortalLevelOpenButton& button, Engine::Node& progressTip);
    /// A block hides the buttons, but for one pressed since the last block, which stays through this one. Nothing
    /// shows again until the block ends.
    void SetBlocked(bool isBlocked);

    const PortalLevelItem& Item() const { return *_item; }
    Engine::Node& ButtonNode() const { return _button->GetNode(); }

private:
    void RefreshButton();
    Helmsa::Promise<> OnActivityChanged(bool isActive);
    Helmsa::Promise<> PlayRepair();

    IAudioService& _audio;

    Engine::Param<std::string> _group{this, "group"};
    Engine::Ref<Engine::CanvasGroup> _good{this, "good"};
    Engine::Ref<Engine::CanvasGroup> _bad{this, "bad"};
    Engine::Ref<Engine::Node> _buttonSpot{this, "spot"};
    Engine::Prefab _openParticle{this, "openParticle"};
    Engine::Ref<Engine::Particles> _glitter{this, "glitter"};

    PortalLevelItem* _item = nullptr;
    Engine::Handle<PortalLevelOpenButton> _button;
    bool _isBlocked = false;
};

} // namespace Corvantis::Tessary
