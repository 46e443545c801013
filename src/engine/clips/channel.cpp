// The properties that clips know by name; any other name is a number field of one of the node's components.
#include "engine/clips/channel.h"

#include "engine/ui/graphic.h"

#include <optional>
#include <stdexcept>

namespace Engine {
namespace {

/// Measured from where the template put the node, so that one clip serves wherever the node stands.
Channel Offset(Handle<Node> node, int axis) {
    // Read once, when the channel is made. For a node at x = 100, an offset of 20 puts it at 120
    // and reads back as 20.
    const float rest = node->AnchoredPosition()[axis];
    return {[=] { return node->AnchoredPosition()[axis] - rest; },
            [=](float offset) {
                // The position is read afresh and one axis replaced, so separate tracks for x and
                // y do not undo each other.
                Vec2 position = node->AnchoredPosition();
                position[axis] = rest + offset;
                node->SetAnchoredPosition(position);
            }};
}

Channel Scale(Handle<Node> node, int axis) {
    return {[=] { return node->LocalScale()[axis]; },
            [=](float factor) {
                Vec3 scale = node->LocalScale();
                scale[axis] = factor;
                node->SetLocalScale(scale);
            }};
}

std::optional<Channel> OfNode(Handle<Node> node, std::string_view property) {
    // The comparison doubles as the axis: false is 0 for x, true is 1 for y.
    if (property == "x" || property == "y")
        return Offset(node, property == "y");
    if (property == "scaleX" || property == "scaleY")
        return Scale(node, property == "scaleY");
    // Reads x on behalf of all axes, but sets them together.
    if (property == "scale")
        return Channel{[=] { return node->LocalScale().x; }, [=](float scale) { node->SetLocalScale(scale); }};
    // Reading folds the angle into -180..180, so 350 degrees counts as -10 and a blend to 0 takes
    // the short way round. Setting clears the turn about x and y.
    if (property == "rot")
        return Channel{[=] { return std::remainder(node->LocalEulerAngles().z, 360.0f); },
                       [=](float degrees) { node->SetLocalEulerAngles({0, 0, degrees}); }};
    if (property == "active")
        return Channel{[=] { return float(node->IsActiveSelf()); }, [=](float on) { node->SetActive(on != 0); }, true};
    return std::nullopt;
}

// The first component with a number field of that name wins, and such a field goes before the
// graphic's alpha. A missing field, or one of another type, fails the cast and the search goes on.
std::optional<Channel> OfComponents(Node& node, std::string_view property) {
    for (const std::shared_ptr<Component>& component : node.Components()) {
        // The getter captures the component to keep it alive, since both functions use a bare
        // pointer into it.
        if (auto* field = dynamic_cast<Param<float>*>(component->FindField(property)))
            return Channel{[component, field] { return **field; },
                           [field](float value) {
                               *field = value;
                               field->NotifyChanged();
                           }};
    }
    if (const Handle<Graphic> graphic = node.Get<Graphic>(); graphic && property == "alpha")
        return Channel{[=] { return graphic->Alpha(); }, [=](float alpha) { graphic->SetAlpha(alpha); }};
    return std::nullopt;
}

} // namespace

Channel FindChannel(Node& root, const Track& track) {
    if (Node* node = root.Find(track.NodePath)) {
        // The node's own names are tried first, so they hide component fields that are called the
        // same.
        if (auto channel = OfNode(node, track.Property))
            return *channel;
        if (auto channel = OfComponents(*node, track.Property))
            return *channel;
    }
    throw std::runtime_error(root.Path() + " has no " + track.NodePath + "." + track.Property + " to animate");
}

} // namespace Engine
