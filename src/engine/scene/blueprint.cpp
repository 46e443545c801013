// Turns the XML of templates into blueprints.
#include "engine/scene/blueprint.h"

#include "engine/assets/asset_store.h"
#include "engine/scene/markup.h"
#include "engine/scene/parse.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "helmsa/lifetime.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {
namespace {

using Attribute = Blueprint::Attribute;
using Arguments = std::map<std::string, std::string, std::less<>>;

// `Get` starts at depth 0 and each include adds one, so an expansion at depth 16 may still build
// nodes but include nothing more.
constexpr int DeepestInclude = 16;

// Names in `with` only ever add components, each once. Any other attribute replaces the one of the
// same name, and an empty value just removes it.
void Set(Blueprint& blueprint, Attribute attribute) {
    if (attribute.Name == "with") {
        for (std::string_view component : Split(attribute.Value))
            if (std::ranges::find(blueprint.Components, component) == blueprint.Components.end())
                blueprint.Components.emplace_back(component);
        return;
    }
    std::erase_if(blueprint.Attributes, [&](const Attribute& old) { return old.Name == attribute.Name; });
    if (!attribute.Value.empty())
        blueprint.Attributes.push_back(std::move(attribute));
}

// Goes breadth first, so the shallowest match wins, and the earlier one on the same level. `top`
// itself is not tested.
Blueprint* Descendant(Blueprint& top, std::string_view name) {
    std::vector<Blueprint*> parents{&top};
    for (std::size_t next = 0; next < parents.size(); ++next) {
        for (Blueprint& child : parents[next]->Children) {
            if (child.ValueOf("name") == name)
                return &child;
            parents.push_back(&child);
        }
    }
    return nullptr;
}

/// "label.fontSize" is for the node named "label"; "Label.fontSize", when there is no such node, for a component here.
void Override(Blueprint& root, Attribute attribute) {
    const auto dot = attribute.Name.find('.');
    if (Blueprint* inner = dot == std::string::npos ? nullptr : Descendant(root, attribute.Name.substr(0, dot))) {
        attribute.Name.erase(0, dot + 1);
        // "panel.label.text" becomes "label.text" and is looked up again below `panel`, so each
        // part narrows the search.
        return Override(*inner, std::move(attribute));
    }
    Set(root, std::move(attribute));
}

/// Replaces every slot mark by the `guests` that ask for it, which are taken out of that list.
void FillSlots(Blueprint& host, std::vector<Blueprint>& guests) {
    // The list is emptied and rebuilt in order, so that guests end up exactly where their mark
    // stood.
    for (Blueprint& child : std::exchange(host.Children, {})) {
        if (!child.Slot) {
            FillSlots(child, guests);
            host.Children.push_back(std::move(child));
            continue;
        }
        // Guests are put in without being searched: a mark inside one belongs to the template that
        // wrote the guest, and waits for that template's own guests. When two marks share a name,
        // the first takes them all.
        for (Blueprint& guest : std::exchange(guests, {})) {
            // A guest without `slot` goes to a mark without a name, since both read as empty.
            const bool belongsHere = guest.ValueOf("slot") == *child.Slot;
            // The request is met, so the mark's own `slot` takes its place; where the mark has
            // none, the empty value removes it.
            if (belongsHere)
                Set(guest, {"slot", std::string(child.ValueOf("slot")), child.Where});
            (belongsHere ? host.Children : guests).push_back(std::move(guest));
        }
    }
}

/// One use of one template, with the values of its parameters.
class Expansion {
public:
    Expansion(BlueprintLibrary& library, const ComponentRegistry& registry, std::string_view key, int depth)
        : _library(library), _registry(registry), _key(key), _markup(library.Source(key)), _depth(depth) {
        // The attributes of the `Template` element declare the parameters, and their values are
        // the defaults.
        if (HasWrapper())
            for (pugi::xml_attribute parameter : _markup.Root().attributes())
                _arguments[parameter.name()] = parameter.value();
    }

    /// False when the template has no such parameter.
    bool Pass(const Attribute& argument) {
        // Never adds a parameter: an attribute that matches none is left to the caller, which
        // applies it to the finished root.
        const auto parameter = _arguments.find(argument.Name);
        if (parameter != _arguments.end())
            parameter->second = argument.Value;
        return parameter != _arguments.end();
    }

    Blueprint Expand() const {
        const pugi::xml_node element = HasWrapper() ? _markup.Root().first_child() : _markup.Root();
        if (!element || element.next_sibling())
            Fail(_markup.Root(), "a template has exactly one root");
        Blueprint root = Expand(element);
        // Looks at the element as written here. If the root of `shop` is itself an include of
        // `panel`, the inner expansion names it "panel", and this renames it "shop".
        if (!element.attribute("name"))
            Set(root, {"name", _key, root.Where});
        return root;
    }

private:
    // Only a template wrapped in `Template` can have parameters; without the wrapper the file's
    // root element is the node itself.
    bool HasWrapper() const { return std::string_view(_markup.Root().name()) == "Template"; }

    Blueprint Expand(pugi::xml_node element) const {
        const std::string_view kind = element.name();
        if (kind == "Include")
            return Include(element, Substitute(element, element.attribute("template").value()));
        // A registered component hides a template of the same name, which can then be reached only
        // through `Include`.
        if (kind != "Node" && kind != "Slot" && !_registry.Has(kind))
            return Include(element, kind);

        Blueprint blueprint{.Where = _markup.Where(element), .Children = ExpandChildren(element)};
        if (kind == "Slot")
            blueprint.Slot = element.attribute("name").value();
        else if (kind != "Node")
            blueprint.Components.emplace_back(kind);
        // Comes after the element's own component is in the list, so a `with` that repeats it adds
        // nothing.
        for (Attribute& attribute : AttributesOf(element))
            Set(blueprint, std::move(attribute));
        return blueprint;
    }

    Blueprint Include(pugi::xml_node element, std::string_view key) const {
        if (!_library.Has(key))
            Fail(element, fmt::format("there is no component or template named \"{}\"", key));
        // A template may be named like a component that it contains. If that component is not
        // registered, its element is taken for the template again, and only this limit ends the
        // descent.
        if (_depth == DeepestInclude)
            Fail(element, fmt::format("\"{}\" includes itself, or is a component that is not registered", key));
        Expansion included(_library, _registry, key, _depth + 1);
        std::vector<Attribute> overrides = AttributesOf(element);
        // Must come before `Expand`, which reads the arguments. What names a parameter is used up
        // here; the rest stays as overrides.
        std::erase_if(overrides, [&](const Attribute& attribute) { return included.Pass(attribute); });

        Blueprint root = included.Expand();
        // The node reports the place of its use, while its attributes keep the places that gave
        // their values.
        root.Where = _markup.Where(element);
        // Done before the guests move in, so a dotted name finds nodes of the included template
        // and never a guest that happens to share the name.
        for (Attribute& attribute : overrides)
            Override(root, std::move(attribute));
        // Expanded by this object, so a "$name" in a guest means a parameter of the including
        // template, not of the included one.
        std::vector<Blueprint> guests = ExpandChildren(element);
        FillSlots(root, guests);
        for (Blueprint& guest : guests) {
            // A leftover guest that names no slot becomes a last child of the root. One that still
            // names a slot has found no mark for it.
            if (const Attribute* slot = guest.Find("slot"))
                throw TemplateError(fmt::format("{}: \"{}\" has no slot \"{}\"", slot->Where, key, slot->Value));
            root.Children.push_back(std::move(guest));
        }
        return root;
    }

    std::vector<Blueprint> ExpandChildren(pugi::xml_node element) const {
        std::vector<Blueprint> children;
        for (pugi::xml_node child : element) {
            if (child.type() != pugi::node_element)
                Fail(element, "text belongs in an attribute");
            // Tested before the child is expanded, so a child left out is never looked up and
            // cannot fail. Without `if` it stays; an empty result or "false" drops it, but "0"
            // keeps it.
            const std::string condition = Substitute(child, child.attribute("if").as_string("true"));
            if (!condition.empty() && condition != "false")
                children.push_back(Expand(child));
        }
        return children;
    }

    std::vector<Attribute> AttributesOf(pugi::xml_node element) const {
        const bool isInclude = std::string_view(element.name()) == "Include";
        const std::string where = _markup.Where(element);
        std::vector<Attribute> attributes;
        // These steer the expansion and must not reach the node. On elements other than `Include`,
        // `template` is an ordinary attribute.
        for (pugi::xml_attribute attribute : element.attributes())
            if (const std::string name = attribute.name(); name != "if" && !(isInclude && name == "template"))
                attributes.push_back({name, Substitute(element, attribute.value()), where});
        return attributes;
    }

    /// A parameter's name is letters and digits, so "$1.99" is plain text and "$ramp_pressed" ends at the underscore.
    std::string Substitute(pugi::xml_node element, std::string_view text) const {
        std::string result;
        for (std::size_t at = 0; at < text.size();) {
            // The cast keeps the bytes of non-ASCII text from reaching `isalpha` as negative
            // numbers, for which it is undefined.
            if (text[at] != '$' || at + 1 == text.size() || !std::isalpha(std::uint8_t(text[at + 1]))) {
                result += text[at++];
                continue;
            }
            const std::size_t start = ++at;
            // Takes the longest run: "$widthpx" asks for `widthpx`, even if there is a parameter
            // `width`.
            while (at < text.size() && std::isalnum(std::uint8_t(text[at])))
                ++at;
            const auto argument = _arguments.find(text.substr(start, at - start));
            if (argument == _arguments.end())
                Fail(element, fmt::format("there is no parameter \"{}\"", text.substr(start, at - start)));
            // The value is not scanned again, so a "$" inside it stays plain text.
            result += argument->second;
        }
        return result;
    }

    [[noreturn]] void Fail(pugi::xml_node element, std::string_view problem) const {
        throw TemplateError(fmt::format("{}: {}", _markup.Where(element), problem));
    }

    BlueprintLibrary& _library;
    const ComponentRegistry& _registry;
    std::string _key;
    // Owned by the library's `_sources`, whose unique pointers keep it in place while nested
    // includes add more. It lasts only until `Get` ends.
    const Markup& _markup;
    int _depth;
    Arguments _arguments;
};

} // namespace

// The result points into `Attributes` and holds only until that list changes.
const Blueprint::Attribute* Blueprint::Find(std::string_view name) const {
    const auto attribute = std::ranges::find(Attributes, name, &Attribute::Name);
    return attribute == Attributes.end() ? nullptr : &*attribute;
}

std::string_view Blueprint::ValueOf(std::string_view name) const {
    const Attribute* attribute = Find(name);
    return attribute ? std::string_view(attribute->Value) : std::string_view();
}

BlueprintLibrary::BlueprintLibrary(World& world) : _world(world) {}

// Defined here because deleting the parsed files needs the complete `Markup`, which the header
// only declares.
BlueprintLibrary::~BlueprintLibrary() = default;

void BlueprintLibrary::AddText(std::string key, std::string xml) {
    // Parsed once now only to refuse what is not well formed.
    const Markup checked(key, xml);
    // An added text takes precedence over an asset of the same key. Blueprints that `Get` has
    // already built stay as they are.
    _texts[std::move(key)] = std::move(xml);
}

bool BlueprintLibrary::Has(std::string_view key) const {
    // The store may be absent, in which case only added texts count.
    const auto* assets = _world.Find<AssetStore>();
    return _texts.contains(key) || (assets && assets->Contains(AssetKind::Markup, key));
}

const Markup& BlueprintLibrary::Source(std::string_view key) {
    if (!Has(key))
        throw TemplateError(fmt::format("There is no template named \"{}\".", key));
    auto source = _sources.find(key);
    if (source == _sources.end()) {
        // The store is needed only for a key without a text, and then the check above has already
        // found it there.
        auto text = _texts.find(key);
        if (text == _texts.end())
            text = _texts.emplace(key, _world.Get<AssetStore>().LoadMarkup(key)).first;
        source = _sources.emplace(key, std::make_unique<Markup>(std::string(key), text->second)).first;
    }
    return *source->second;
}

const Blueprint& BlueprintLibrary::Get(std::string_view key) {
    if (const auto known = _blueprints.find(key); known != _blueprints.end())
        return known->second;
    // Runs on an exception too, and only after the expansions that refer to the parsed files are
    // gone.
    const Helmsa::ScopeExit forget([this] { _sources.clear(); });
    // Includes are expanded afresh rather than taken from `_blueprints`, because their parameters
    // differ from use to use. What is kept is the form with default values.
    Blueprint blueprint = Expansion(*this, _world.Get<ComponentRegistry>(), key, 0).Expand();
    std::vector<Blueprint> noGuests;
    // With no guests this simply removes the slot marks that are left.
    FillSlots(blueprint, noGuests);
    // Reached only on success, so a failed template is tried anew next time. The reference stays
    // valid as others are added, since a map does not move its entries.
    return _blueprints.emplace(key, std::move(blueprint)).first->second;
}

} // namespace Engine
