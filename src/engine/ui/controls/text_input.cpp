// Typing at the end of one line.
#include "engine/ui/controls/text_input.h"

#include "engine/scene/world.h"
#include "engine/text/utf8.h"

namespace Engine {
namespace {

// Edits text at its end while focused, with a blinking caret behind it. Focus subscribes to the
// input through `_focus` and starts late updates; Unfocus ends both and raises EditEnded. Typing
// and backspace go through SetText, and so through the cleaning in SetTextWithoutNotify.
constexpr double BlinkSeconds = 1;
/// In ems.
constexpr Vec2 CaretSize{0.07f, 1.05f};

bool IsControlCharacter(char32_t character) {
    return character < U' ' || character == U'\x7F';
}

} // namespace

void TextInput::SetText(std::string text) {
    const std::string before = _text;
    SetTextWithoutNotify(std::move(text));
    // Compares the cleaned text, so typing past the limit raises nothing. Listeners get a copy,
    // which stays intact if one of them sets the text again.
    if (_text != before)
        ValueChanged(std::string(_text));
}

void TextInput::SetTextWithoutNotify(std::string text) {
    std::u32string characters = DecodeUtf8(text);
    std::erase_if(characters, IsControlCharacter);
    // Counts decoded characters, not bytes: "né" fits a limit of 2 though it takes three bytes.
    if (_characterLimit > 0)
        characters = characters.substr(0, std::size_t(*_characterLimit));
    _text = EncodeUtf8(characters);
    _label->SetText(_text);
    if (_placeholder)
        _placeholder->SetActive(_text.empty() && !_isFocused);
}

void TextInput::Focus() {
    if (std::exchange(_isFocused, true))
        return;
    Input& input = GetWorld().Get<Input>();
    input.TextTyped.Add(_focus, this, &TextInput::OnTyped);
    input.KeyPressed.Add(_focus, this, &TextInput::OnKey);
    input.Pressed.Add(_focus, [this](Vec2 position) {
        if (GetWorld().Get<PointerRouter>().PressTargetAt(position) != &GetNode())
            Unfocus();
    });
    // The text is unchanged, but the placeholder depends on the focus and has to be hidden now.
    SetTextWithoutNotify(_text);
    _caret->SetActive(true);
    WantLateUpdate();
}

void TextInput::Unfocus() {
    // OnDisabled calls this whether focused or not; without the check each disabling would raise
    // EditEnded.
    if (!std::exchange(_isFocused, false))
        return;
    _focus.End();
    SetTextWithoutNotify(_text);
    _caret->SetActive(false);
    WantLateUpdate(false);
    EditEnded(std::string(_text));
}

void TextInput::OnPointerClick(const PointerEvent&) {
    if (AnswersInput())
        Focus();
}

void TextInput::OnCreated() {
    _label->SetRich(false);
    _caret = _label->GetNode().AddChild("caret").Add<Image>();
    _caret->SetActive(false);
    SetTextWithoutNotify(_text);
}

void TextInput::OnDisabled() {
    Control::OnDisabled();
    Unfocus();
}

void TextInput::OnLateUpdate(float) {
    const TextLayout& layout = _label->GetLayout();
    const Rect box = _label->GetNode().LocalRect();
    const float fraction = _label->GetAlignment().Fraction.x;
    const float size = _text.empty() ? _label->FontSize() : layout.FontSize;
    // The text's right edge: in a box from 0 to 200, text 80 wide at fraction 0.5 ends at 120 *
    // 0.5 + 80 = 140.
    const float end = box.Min.x + (box.Width() - layout.Size.x) * fraction + layout.Size.x;
    _caret->GetNode().SetSize(CaretSize * size);
    _caret->GetNode().SetLocalPosition({end + CaretSize.x * size, box.Center().y, 0});
    const bool isLit = std::fmod(GetScheduler().RealTime(), BlinkSeconds) < BlinkSeconds / 2;
    _caret->SetColor(_label->GetColor().WithAlpha(isLit));
}

void TextInput::OnTyped(const std::string& typed) {
    std::u32string characters = DecodeUtf8(typed);
    if (Validator)
        std::erase_if(characters, std::not_fn(Validator));
    SetText(_text + EncodeUtf8(characters));
}

void TextInput::OnKey(Key key) {
    if (key == Key::Enter || key == Key::Escape) {
        Unfocus();
    } else if (key == Key::Backspace && !_text.empty()) {
        // Decoded first, since removing one byte could leave half a character.
        std::u32string characters = DecodeUtf8(_text);
        characters.pop_back();
        SetText(EncodeUtf8(characters));
    }
}

} // namespace Engine
