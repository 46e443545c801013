// Text in a rectangle.
#pragma once

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout.h"

#include <functional>

namespace Engine {

/// The system through which the game gives labels the texts of their keys.
struct Translator {
    using Arguments = std::vector<std::string>;

    std::function<std::string(const std::string& key, const Arguments& arguments)> Translate =
        [](const std::string& key, const Arguments&) { return key; };
    /// Raise it when the language changes.
    Helmsa::Event<> Changed;
};

/// Wraps, and shrinks as far as `minFontSize` when it must.
class Label : public Graphic, public ILayoutElement {
public:
    Label() : Graphic(false) {}

    const std::string& Text() const { return _text; }
    /// The label stops following its key.
    void SetText(std::string text);
    /// Shows the key's text, in whatever language is chosen, from now on.
    void SetKey(std::string key, Translator::Arguments arguments = {});
    /// What goes in place of {0}, {1} and so on in the key's text.
    void SetFormattingArgs(Translator::Arguments arguments) { SetKey(_key, std::move(arguments)); }

    /// Takes the attributes of a `TextStyle` of the theme.
    void SetStyle(std::string_view name);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    Alignment GetAlignment() const { return _align; }
    void SetAlignment(Alignment alignment);
    void SetOutlineColor(Color color) { _outline = color; }
    void SetShadowColor(Color color) { _shadow = color; }
    /// Switch it off for text that a player wrote.
    void SetRich(bool isRich);

    const Font& GetFont() const;
    /// The room that `text` would ask for in this label, on one line.
    Vec2 PreferredSize(std::string_view text) const;
    bool Overflows() { return GetLayout().Overflows; }
    /// The glyphs as they are set now, in the node's space.
    const TextLayout& GetLayout();
    /// The id of the `<link=id>` at that point of the screen.
    std::optional<std::string> LinkAt(Vec2 screenPoint);
    /// Has the text set again, and `LaidOut` raised, before it is next shown.
    void Invalidate();

    Helmsa::Event<> TextChanged;
    /// The glyphs were just set. A handler may move them, and they stay so until they are set again.
    Helmsa::Event<TextLayout&> LaidOut;

    void Draw(DrawList& list, float opacity) override;
    LayoutSize Measure(Axis axis) override;

protected:
    void OnCreated() override;
    void OnRectChanged() override { _isStale = true; }
    void OnFieldChanged() override { Invalidate(); }

private:
    class StyleField final : public Field {
    public:
        using Field::Field;
        void Load(std::optional<std::string_view> name) override;
        bool IsPreset() const override { return true; }
    };

    TextFormat Format() const;
    void Show(std::string text);
    void Translate();

    StyleField _style{this, "style"};
    Param<std::string> _text{this, "text"};
    Param<std::string> _key{this, "key"};
    Param<float> _fontSize{this, "fontSize", 40};
    Param<std::optional<float>> _minFontSize{this, "minFontSize"};
    Param<Alignment> _align{this, "align"};
    Param<bool> _wrap{this, "wrap", true};
    Param<bool> _balance{this, "balance"};
    Param<bool> _rich{this, "rich", true};
    Param<float> _lineHeight{this, "lineHeight", 1.25f};
    Param<Color> _outline{this, "outline", Color::Clear()};
    Param<float> _outlineWidth{this, "outlineWidth"};
    Param<Color> _shadow{this, "shadow", Color::Clear()};
    Param<float> _shadowDrop{this, "shadowDrop"};

    Translator::Arguments _arguments;
    TextLayout _layout;
    std::optional<float> _preferredWidth;
    bool _isStale = true;
    bool _followsLanguage = false;
};

} // namespace Engine
