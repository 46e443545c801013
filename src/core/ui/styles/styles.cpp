// The style setter and the kinds of style. An unknown id never throws.
#include "core/ui/styles/style_setter.h"
#include "engine/scene/templates.h"
#include "engine/scene/theme.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "helmsa/logger.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;
using Helmsa::Logger;

// Sets a colour on any target that has SetColor. An empty id leaves the present colour alone,
// while an id missing from the table resets the target to white without a log entry.
template <class Target>
class TintStyle : public BaseStyle {
public:
    void SetStyle(std::string_view id) override {
        if (id.empty())
            return;
        const Color* color = _colors->Find(id);
        _target->SetColor(color ? *color : Color::White());
    }

private:
    Ref<Target> _target{this, "target"};
    Param<StyleTable<Color>> _colors{this, "colors"};
};

class ColorStyle final : public TintStyle<Image> {};
class TextColorStyle final : public TintStyle<Label> {};

// Unlike the tints, this one keeps the label's present style when the id is unknown, and logs an
// error both for that and for an empty id.
class TextStyle final : public BaseStyle {
public:
    void SetStyle(std::string_view id) override {
        if (id.empty())
            Logger::LogError("Id is null or empty");
        else if (const std::string* style = _styles->Find(id))
            Restyle(*style);
        else
            Logger::LogError("Can't find style by Id: " + std::string(id));
    }

private:
    /// The size is the template's business: a title stays a title in any colour.
    void Restyle(std::string_view style) {
        // Read before SetStyle, which may bring a font size of its own; afterwards the template's
        // value would be lost.
        const float fontSize = _target->FontSize();
        _target->SetStyle(style);
        _target->SetFontSize(fontSize);
    }

    Ref<Label> _target{this, "target"};
    Param<StyleTable<std::string>> _styles{this, "styles"};
};

// An unknown id takes the sprite away by setting null, and an empty one leaves the present sprite
// in place.
class SpriteStyle final : public BaseStyle {
public:
    void SetStyle(std::string_view id) override {
        if (id.empty())
            return;
        const SpritePtr* sprite = _sprites->Find(id);
        _target->SetSprite(sprite ? *sprite : nullptr);
    }

private:
    Ref<Image> _target{this, "target"};
    Param<StyleTable<SpritePtr>> _sprites{this, "sprites"};
};

// Shows the nodes listed under one id and hides those listed under the others. Paths start from
// this component's node.
class ObjectStyle final : public BaseStyle {
public:
    void SetStyle(std::string_view id) override {
        // Hiding comes first because a node may be listed under several ids. With x and y under A
        // and y under B, choosing B hides both and then shows y; in the reverse order y would end
        // up hidden. An empty or unknown id leaves all the listed nodes hidden.
        for (const auto& [anyId, paths] : _objects->Entries)
            Show(paths, false);
        if (id.empty())
            return;
        if (const auto* paths = _objects->Find(id))
            Show(*paths, true);
        else
            Logger::LogError("Can't find style by ID: " + std::string(id));
    }

private:
    void Show(const std::vector<std::string>& paths, bool isShown) const {
        for (const std::string& path : paths) {
            if (Node* node = GetNode().Find(path))
                node->SetActive(isShown);
            else
                Logger::LogError(GetNode().Path() + " has no node \"" + path + "\" to style");
        }
    }

    Param<StyleTable<std::vector<std::string>>> _objects{this, "objects"};
};

// Keeps at most one instance under its node, the one made for _setId. Asking for the same id again
// keeps that instance and whatever state it has.
class PrefabStyle final : public BaseStyle {
public:
    void SetStyle(std::string_view id) override {
        if (id.empty() || id == _setId)
            return;
        if (_instance)
            _instance->Destroy();
        // Both fields are cleared before the lookup, so a failed one leaves neither an instance
        // nor an id behind, and the same id can be tried again later.
        _instance = nullptr;
        _setId.clear();

        Templates& templates = GetWorld().Get<Templates>();
        const std::string* prefab = _prefabs->Find(id);
        if (!prefab || !templates.Has(*prefab))
            return Logger::LogError("No prefab found in prefabStyle");
        _instance = templates.Instantiate(*prefab, GetNode());
        _setId = id;
    }

private:
    Param<StyleTable<std::string>> _prefabs{this, "prefabs"};
    std::string _setId;
    Handle<Node> _instance;
};

} // namespace

// Takes either the text itself or what the theme's "Styles" entry gives for it. The pairs are
// views that own no text, so a caller must copy what it keeps, as Parse does with the id.
std::vector<std::pair<std::string_view, std::string_view>> SplitStyles(std::string_view text, World& world) {
    std::vector<std::pair<std::string_view, std::string_view>> entries;
    for (const std::string_view entry : Split(world.Get<Theme>().Resolve("Styles", text), ",")) {
        const std::vector<std::string_view> parts = Split(entry, ":");
        // An entry needs a colon and one or two parts: "a" and "a: b: c" both throw. A lone part
        // is an id with an empty value, for which Parse leaves a default T.
        if (entry.find(':') == std::string_view::npos || parts.empty() || parts.size() > 2)
            ThrowExpected("\"id: value\"", entry);
        entries.emplace_back(parts[0], parts.size() > 1 ? parts[1] : "");
    }
    return entries;
}

// The styles are gathered once, here. Those that arrive later, such as any inside an instance made
// by PrefabStyle, are not in the list, and SetStyle does not reach them through this setter.
void StyleSetter::OnCreated() {
    for (BaseStyle* style : GetNode().GetAllInChildren<BaseStyle>())
        _styles.emplace_back(style);
}

void StyleSetter::SetStyle(std::string_view id) {
    // An id found in the configs is not passed on itself. Nodes that its assignments don't name
    // keep the look they had.
    if (const auto* assignments = _configs->Find(id)) {
        for (const std::string& assignment : *assignments)
            SetNamedStyle(assignment);
        return;
    }
    for (const Handle<BaseStyle>& style : _styles)
        if (style)
            style->SetStyle(id);
}

// Reaches every gathered style whose node has the name before the equals sign, so several styles
// on one node all get the id. Without the sign, npos + 1 wraps to 0 and the whole text serves as
// both name and id.
void StyleSetter::SetNamedStyle(std::string_view assignment) {
    const size_t equals = assignment.find('=');
    for (const Handle<BaseStyle>& style : _styles)
        if (style && style->GetNode().Name() == assignment.substr(0, equals))
            style->SetStyle(assignment.substr(equals + 1));
}

void InstallStyles(Plinthos::Installer& installer) {
    installer.InstallComponent<StyleSetter>();
    installer.InstallComponent<ColorStyle>();
    installer.InstallComponent<TextColorStyle>();
    installer.InstallComponent<TextStyle>();
    installer.InstallComponent<SpriteStyle>();
    installer.InstallComponent<ObjectStyle>();
    installer.InstallComponent<PrefabStyle>();
}

} // namespace Corvantis::Tessary
