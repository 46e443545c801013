// A field for one line of text.
#pragma once

#include "engine/input/input.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"

namespace Engine {

/// Shows the text in its `label`, and its `placeholder` while there is none. A tap gives it the keyboard.
class TextInput : public Control {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    /// In characters; 0 is no limit.
    void SetCharacterLimit(int limit) { _characterLimit = limit; }

    bool IsFocused() const { return _isFocused; }
    void Focus();
    void Unfocus();

    /// When set, a typed character that it refuses is dropped.
    std::function<bool(char32_t)> Validator;

    Helmsa::Event<const std::string&> ValueChanged;
    /// Enter was pressed or the focus went elsewhere.
    Helmsa::Event<const std::string&> EditEnded;

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void OnLateUpdate(float deltaTime) override;

private:
    void OnTyped(const std::string& typed);
    void OnKey(Key key);

    Ref<Label> _label{this, "label"};
    OptionalRef<Node> _placeholder{this, "placeholder"};
    Param<int> _characterLimit{this, "characterLimit"};
    Handle<Image> _caret;
    std::string _text;
    bool _isFocused = false;
    Helmsa::Lifetime _focus;
};

} // namespace Engine
