// Keeps a label's text set in its rectangle.
#include "engine/ui/label.h"

#include "engine/assets/asset_store.h"
#include "engine/scene/theme.h"
#include "engine/scene/world.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"

#include <fmt/format.h>

namespace Engine {
namespace {

// Holds a label's text and style and turns them into glyphs only when somebody needs them. Plain
// texts and translated keys both end in `Show`, which stores the text, marks the layout stale and
// tells the layout system that the label may ask for another size. `GetLayout` is the one place
// that sets the glyphs again; drawing, link lookup and the overflow test go through it and so
// share one result. `Measure` answers the layout system without touching those glyphs.
constexpr std::string_view FontKey = "Fonts/Comfortaa-Bold";
// The part of the font size that text may shrink to when `minFontSize` is not set: a size of 40
// gives 40 * 0.7 = 28.
constexpr float DefaultShrinkLimit = 0.7f;

/// The system that holds the one typeface.
struct Typeface {
    explicit Typeface(World& world) : Face(world.Get<AssetStore>().PathOf(AssetKind::Font, FontKey)) {}

    Font Face;
};

template <class Enum>
Enum Nearest(float fraction, Enum atZero, Enum between, Enum atOne) {
    // Both limits are strict, so 0.25 and 0.75 themselves still count as `between`.
    return fraction < 0.25f ? atZero : fraction > 0.75f ? atOne : between;
}

} // namespace

// No name leaves the label as it is, and a name that the theme lacks throws. The attributes go
// through `SetField`, so a style can set whatever fields the holder knows by name.
void Label::StyleField::Load(std::optional<std::string_view> name) {
    if (!name)
        return;
    const Theme::Attributes* style = Holder().GetWorld().Get<Theme>().Find("TextStyle", *name);
    if (!style)
        ThrowExpected("a text style of the theme", *name);
    for (const auto& [field, value] : *style)
        if (!Holder().SetField(field, value))
            throw std::invalid_argument(fmt::format("the style \"{}\" sets an unknown \"{}\"", *name, field));
}

void Label::SetText(std::string text) {
    // The subscription to the translator stays; the empty key is what keeps `Translate` from
    // overwriting this text at the next change of language.
    _key = {};
    Show(std::move(text));
}

void Label::SetKey(std::string key, Translator::Arguments arguments) {
    _arguments = std::move(arguments);
    _key = std::move(key);
    // Subscribes once per label. Later calls only swap the key and the arguments, or one change of
    // language would translate the label several times.
    if (!std::exchange(_followsLanguage, true))
        GetWorld().Get<Translator>().Changed.Add(this, &Label::Translate);
    Translate();
}

void Label::SetStyle(std::string_view name) {
    // Reset first, because a style that names no outline width or shadow would otherwise keep
    // those of the style before it.
    _outlineWidth = 0;
    _shadow = Color::Clear();
    _style.Load(name);
}

void Label::SetFontSize(float size) {
    _fontSize = size;
    Invalidate();
}

void Label::SetAlignment(Alignment alignment) {
    _align = alignment;
    Invalidate();
}

void Label::SetRich(bool isRich) {
    _rich = isRich;
    Invalidate();
}

const Font& Label::GetFont() const {
    return GetWorld().Get<Typeface>().Face;
}

// Rounded up, or the text might wrap in the very width that it asked for.
Vec2 Label::PreferredSize(std::string_view text) const {
    return glm::ceil(MeasureText(GetFont(), text, Format()));
}

const TextLayout& Label::GetLayout() {
    // The flag is cleared before the work, so a `LaidOut` handler that calls `GetLayout` gets the
    // new glyphs instead of starting over. If the handler invalidates the label, the flag stays
    // set for the next call.
    if (std::exchange(_isStale, false)) {
        _layout = LayOutText(GetFont(), Text(), Format(), GetNode().LocalRect());
        LaidOut(_layout);
    }
    return _layout;
}

std::optional<std::string> Label::LinkAt(Vec2 screenPoint) {
    const std::optional<Vec2> point = ScreenToLocal(GetNode(), screenPoint);
    return point ? GetLayout().LinkAt(*point) : std::nullopt;
}

void Label::Invalidate() {
    _isStale = true;
    // Measured without regard to the rectangle, so only this function drops it; `OnRectChanged`
    // marks just the glyphs stale.
    _preferredWidth.reset();
    InvalidateLayout(GetNode());
}

void Label::Draw(DrawList& list, float opacity) {
    if (Text().empty() || Alpha() <= 0)
        return;
    // `Alpha()` is passed on with the opacity below, so the face colour goes in opaque here.
    const TextPaint paint{GetColor().WithAlpha(1), _outline, _outlineWidth, _shadow, _shadowDrop};
    DrawText(list, GetFont(), GetLayout(), paint, opacity * Alpha());
}

LayoutSize Label::Measure(Axis axis) {
    if (axis == Axis::Vertical) {
        // Wrapped text is measured at the node's present width, which is why the height is right
        // only once widths are settled. It is not cached, since it changes with that width.
        const auto width = _wrap ? std::optional(GetNode().Size().x) : std::nullopt;
        return {.Preferred = std::ceil(MeasureText(GetFont(), Text(), Format(), width).y)};
    }
    if (!_preferredWidth)
        _preferredWidth = PreferredSize(Text()).x;
    return {.Preferred = _preferredWidth};
}

void Label::OnCreated() {
    // A key that came in as a field has not subscribed to the translator yet; `SetKey` does that
    // and shows the first text.
    if (!_key->empty())
        SetKey(_key);
}

TextFormat Label::Format() const {
    using Vertical = TextVerticalAlign;
    return {.Size = _fontSize,
            .MinSize = _minFontSize->value_or(_fontSize * DefaultShrinkLimit),
            .Wrap = _wrap,
            .Balance = _balance,
            .Align = Nearest(_align->Fraction.x, TextAlign::Left, TextAlign::Center, TextAlign::Right),
            .VerticalAlign = Nearest(_align->Fraction.y, Vertical::Bottom, Vertical::Middle, Vertical::Top),
            .LineHeight = _lineHeight,
            .Rich = _rich};
}

void Label::Show(std::string text) {
    // An unchanged text costs no new layout and raises no event.
    if (text == Text())
        return;
    _text = std::move(text);
    Invalidate();
    // Raised last, so that a handler reads the new text and gets a layout made from it.
    TextChanged();
}

void Label::Translate() {
    if (!_key->empty())
        Show(GetWorld().Get<Translator>().Translate(_key, _arguments));
}

} // namespace Engine
