// The pieces of the Color Blast window, each of which follows one part of the event.
#pragma once

#include "core/ui/styles/style_setter.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"
#include "models/color_blast/color_blast.h"

namespace Corvantis::Tessary {

/// The tile over one cell. It outlasts the cell's opening, until the hammer has come down on it.
class ColorBlastChunkItem final : public Engine::Component {
public:
    void Init(const ColorBlastChunk& chunk, Engine::Node& shadow) {
        _shadow = shadow;
        _look->SetStyle(Helmsa::NameOf(chunk.ColorType));
        if (chunk.IsOpen.Value())
            OpenChunk();
    }

    Helmsa::Event<>& Click() { return _button->Clicked; }

    void OpenChunk() {
        SetActive(false);
        _shadow->SetActive(false);
    }

private:
    Engine::Ref<BaseStyle> _look{this, "look"};
    Engine::Ref<Engine::Button> _button{this, "button"};
    Engine::Handle<Engine::Node> _shadow;
};

/// The hammers of one colour.
class ColorBlastHammerItem final : public Engine::Component {
public:
    void Init(const ColorBlastChunkContainer& container, Helmsa::IBindable<int> count) {
        _colorLook->SetStyle(Helmsa::NameOf(container.ColorType));
        const Helmsa::IBindable<bool> isCompleted = container.IsCompleted;
        const auto show = [this, isCompleted, count] { Show(isCompleted.Value(), count.Value()); };
        isCompleted.Bind(this, show);
        count.Bind(this, show);
    }

    Helmsa::Event<>& ButtonClick() { return _button->Clicked; }

private:
    void Show(bool isCompleted, int count) {
        _stateLook->SetStyle(isCompleted ? "Completed" : count < 1 ? "ZeroResourceValue" : "NonCompleted");
        _count->SetText(std::to_string(count));
    }

    Engine::Ref<Engine::Button> _button{this, "button"};
    Engine::Ref<StyleSetter> _colorLook{this, "colorLook"};
    Engine::Ref<StyleSetter> _stateLook{this, "stateLook"};
    Engine::Ref<Engine::Label> _count{this, "count"};
};

/// A reward's mark on the bar, until it is taken.
class ColorBlastRewardView final : public Engine::Component {
public:
    void Init(const ColorBlastReward& reward) {
        _level->SetText(std::to_string(reward.Level));
        reward.WasTaken.Bind(this, [this](bool wasTaken) { SetActive(!wasTaken); });
    }

private:
    Engine::Ref<Engine::Label> _level{this, "level"};
};

} // namespace Corvantis::Tessary
