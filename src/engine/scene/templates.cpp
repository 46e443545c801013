// Builds nodes and components from blueprints.
#include "engine/scene/templates.h"

#include "engine/scene/blueprint.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {
namespace {

// Turns blueprints into nodes in two passes. BuildTree makes the whole tree of dormant nodes,
// gives them rectangle and transform through NodeReader, adds components and refuses attributes
// that nothing takes; LoadFields then fills the components' fields. Build returns the tree still
// dormant, and Instantiate and Clone wake it last. Explaining puts the place in the source before
// errors in attributes and components, and a failed build destroys its half-made tree.
constexpr std::string_view NodeAttributes[] = {"name",   "tag",   "layer", "active", "size",  "margin",
                                               "anchor", "pivot", "pos",   "rot",    "scale", "prototype"};

bool IsNodeAttribute(std::string_view name) {
    return std::ranges::find(NodeAttributes, name) != std::end(NodeAttributes);
}

void Explaining(std::string_view where, std::string_view subject, auto action) {
    try {
        action();
    } catch (const TemplateError&) {
        // Already names its place, so nested calls don't add a second prefix.
        throw;
    } catch (const std::exception& error) {
        throw TemplateError(fmt::format("{}: {}: {}", where, subject, error.what()));
    }
}

/// Gives a node the attributes that are its own.
class NodeReader {
public:
    NodeReader(const Blueprint& blueprint, Node& node) : _blueprint(blueprint), _node(node) {}

    void Read() const {
        _node.SetName(std::string(_blueprint.ValueOf("name")));
        _node.SetTag(std::string(_blueprint.ValueOf("tag")));
        _node.SetLayer(std::string(_blueprint.ValueOf("layer")));
        _node.SetActive(Get("active", true));
        // Goes before ReadTransform, which adds `pos` to the anchored position that this leaves.
        ReadRect();
        ReadTransform();
    }

private:
    void ReadRect() const {
        // Four numbers are the low corner, then the high one. Otherwise the anchor is a single
        // point and also the default pivot, so "top" hangs the node by its own top edge.
        const auto corners = WordCount("anchor") == 4 ? Get<std::vector<float>>("anchor", {}) : std::vector<float>();
        const Alignment anchor = corners.empty() ? Get("anchor", Alignment{}) : Alignment{};
        const Vec2 pivot = Get("pivot", anchor).Fraction;
        const Insets margin = Get("margin", Insets{});
        const Vec2 lowMargin{margin.Left, margin.Bottom};

        Vec2 min = anchor.Fraction, max = anchor.Fraction, size{0}, position{0};
        for (int axis : {0, 1}) {
            const std::optional<float> length = Length(axis);
            if (!corners.empty()) {
                min[axis] = corners[axis];
                max[axis] = corners[axis + 2];
            } else if (!length) {
                min[axis] = 0;
                max[axis] = 1;
            }
            // Without a length the margins come off the anchored span: margin 10 and pivot 0.5
            // give size -20 and position 10 - 10 = 0, which is 180 wide in a parent of 200. With a
            // length, the margin on that axis is ignored.
            size[axis] = length.value_or(-margin.Total()[axis]);
            if (!length)
                position[axis] = lowMargin[axis] + size[axis] * pivot[axis];
        }
        _node.SetPivot(pivot);
        _node.SetAnchors(min, max);
        _node.SetSizeDelta(size);
        _node.SetAnchoredPosition(position);
    }

    /// None along an axis that stretches.
    std::optional<float> Length(int axis) const {
        const Blueprint::Attribute* size = _blueprint.Find("size");
        if (!size) {
            // Without a size both axes stretch, except in a blueprint with a sprite that is placed
            // by `pos` or a point anchor: there the length is 0.
            const bool isPlaced = _blueprint.Find("pos") || (_blueprint.Find("anchor") && WordCount("anchor") != 4);
            return isPlaced && _blueprint.Find("sprite") ? std::optional(0.0f) : std::nullopt;
        }
        std::optional<float> length;
        Explaining(size->Where, size->Name, [&] {
            const auto words = Split(size->Value);
            if (words.empty() || words.size() > 2)
                ThrowExpected("one or two lengths", size->Value);
            // "* 40" stretches horizontally and is 40 high; a single word counts for both axes.
            if (const std::string_view word = axis == 0 ? words.front() : words.back(); word != "*")
                Parse(word, _node.GetWorld(), length);
        });
        return length;
    }

    void ReadTransform() const {
        const Vec3 offset = Get("pos", Vec3{0});
        const Vec2 anchored = _node.AnchoredPosition() + Vec2{offset};
        // Needed for the depth alone. It overwrites the anchored position, which is why that was
        // computed before and is set again after. A single number in `pos` fills x and y, not the
        // depth.
        _node.SetLocalPosition({0, 0, WordCount("pos") == 3 ? offset.z : 0});
        _node.SetAnchoredPosition(anchored);
        // A single angle turns about z; parsed as a Vec3 it would fill all three axes. Likewise
        // two scales leave z at 1, where a Vec3 would make it 0.
        _node.SetLocalEulerAngles(WordCount("rot") == 1 ? Vec3{0, 0, Get("rot", 0.0f)} : Get("rot", Vec3{0}));
        _node.SetLocalScale(WordCount("scale") == 2 ? Vec3{Get("scale", Vec2{1}), 1} : Get("scale", Vec3{1}));
    }

    std::size_t WordCount(std::string_view name) const { return Split(_blueprint.ValueOf(name)).size(); }

    template <class T>
    T Get(std::string_view name, T value) const {
        if (const Blueprint::Attribute* attribute = _blueprint.Find(name))
            Explaining(attribute->Where, name, [&] { Parse(attribute->Value, _node.GetWorld(), value); });
        return value;
    }

    const Blueprint& _blueprint;
    Node& _node;
};

bool IsTaken(std::string_view attribute, const Blueprint& blueprint, const Node& node) {
    for (std::size_t index = 0; index < blueprint.Components.size(); ++index) {
        const std::string prefix = blueprint.Components[index] + '.';
        // Relies on the node's components standing in the blueprint's order. For a component
        // Label, "Label.text" and "text" both look for the field `text`.
        if (node.Components()[index]->FindField(attribute.substr(attribute.starts_with(prefix) ? prefix.size() : 0)))
            return true;
    }
    return IsNodeAttribute(attribute);
}

} // namespace

void ComponentRegistry::Add(std::string name, Factory factory) {
    // `name` is copied, not moved, since the message needs it when the name is taken.
    if (!_factories.emplace(name, std::move(factory)).second)
        throw std::logic_error(fmt::format("Two components are named \"{}\".", name));
}

std::shared_ptr<Component> ComponentRegistry::Make(std::string_view name) const {
    const auto factory = _factories.find(name);
    if (factory == _factories.end())
        throw std::invalid_argument("there is no such component");
    return factory->second();
}

Templates::Templates(World& world) : _world(world), _library(std::make_unique<BlueprintLibrary>(world)) {}

Templates::~Templates() = default;

void Templates::AddText(std::string key, std::string xml) {
    _library->AddText(std::move(key), std::move(xml));
}

bool Templates::Has(std::string_view key) const {
    return _library->Has(key);
}

const Blueprint& Templates::Get(std::string_view key) {
    return _library->Get(key);
}

Node& Templates::Build(const Blueprint& blueprint, Node& parent) {
    Node& node = parent.AddDormantChild({});
    try {
        BuildTree(blueprint, node);
        // Waits until the whole tree stands, so that loading a field can already find the other
        // nodes and components in it.
        node.Visit([this](Node& built) { LoadFields(built); });
    } catch (...) {
        node.DestroyNow();
        throw;
    }
    return node;
}

Node& Templates::Instantiate(const Blueprint& blueprint, Node& parent) {
    Node& node = Build(blueprint, parent);
    node.Wake();
    return node;
}

Node& Templates::Clone(const Node& original, Node& parent) {
    if (!original._blueprint)
        throw std::logic_error(fmt::format("\"{}\" was not built from a template.", original.Path()));
    // The copy takes over only the original's own active flag, rectangle and transform. Name, tag,
    // layer, fields and children come out as the blueprint has them, not as they have since
    // become.
    Node& copy = Build(*original._blueprint, parent);
    copy.SetActive(original._isActiveSelf);
    copy.SetPivot(original._pivot);
    copy.SetAnchors(original._anchorMin, original._anchorMax);
    copy.SetSizeDelta(original._sizeDelta);
    copy.SetLocalPosition({0, 0, original._z});
    copy.SetAnchoredPosition(original._anchoredPosition);
    copy.SetLocalRotation(original._rotation);
    copy.SetLocalScale(original._scale);
    copy.Wake();
    return copy;
}

void Templates::BuildTree(const Blueprint& blueprint, Node& node) {
    // The node keeps a plain pointer, which LoadFields and Clone read later, so the blueprint must
    // outlive it.
    node._blueprint = &blueprint;
    NodeReader(blueprint, node).Read();
    for (const std::string& name : blueprint.Components)
        Explaining(blueprint.Where, name, [&] { node.Adopt(_world.Get<ComponentRegistry>().Make(name)); });
    // Comes after the components are adopted, because IsTaken asks for their fields.
    for (const Blueprint::Attribute& attribute : blueprint.Attributes)
        if (!IsTaken(attribute.Name, blueprint, node))
            throw TemplateError(fmt::format("{}: nothing here takes \"{}\"", attribute.Where, attribute.Name));
    for (const Blueprint& child : blueprint.Children)
        if (!child.IsPrototype())
            BuildTree(child, node.AddDormantChild({}));
}

void Templates::LoadFields(Node& node) {
    const Blueprint& blueprint = *node._blueprint;
    for (std::size_t index = 0; index < blueprint.Components.size(); ++index)
        for (bool presets : {true, false})
            for (Field* field : node._components[index]->_fields)
                if (field->IsPreset() == presets)
                    LoadField(*field, blueprint, blueprint.Components[index]);
}

void Templates::LoadField(Field& field, const Blueprint& blueprint, const std::string& componentName) {
    const std::string fullName = fmt::format("{}.{}", componentName, field.Name());
    const Blueprint::Attribute* attribute = blueprint.Find(fullName);
    // The full name wins. A field named like a node attribute, say `size`, is reached only by its
    // full name; another bare name can serve several components at once.
    if (!attribute && !IsNodeAttribute(field.Name()))
        attribute = blueprint.Find(field.Name());
    // An absent attribute is passed as nullopt, which leaves it to Load what that means; an error
    // then names the blueprint's place.
    Explaining(attribute ? attribute->Where : blueprint.Where, fullName,
               [&] { field.Load(attribute ? std::optional<std::string_view>(attribute->Value) : std::nullopt); });
}

} // namespace Engine
