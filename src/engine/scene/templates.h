// Builds nodes from the XML templates. `docs/content.md` describes the format.
#pragma once

#include "engine/scene/component.h"
#include "helmsa/type_name.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

class BlueprintLibrary;

/// Its text begins with the file and the line.
struct TemplateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The components that templates can name.
class ComponentRegistry {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;

    /// Throws when the name is taken.
    void Add(std::string name, Factory factory);
    template <class T>
    void Add(std::string name) {
        Add(std::move(name), [] { return std::make_shared<T>(); });
    }
    /// Each under the name of its class.
    template <class... T>
    void AddAll() {
        (Add<T>(std::string(Helmsa::TypeName<T>())), ...);
    }

    bool Has(std::string_view name) const { return _factories.contains(name); }
    std::shared_ptr<Component> Make(std::string_view name) const;

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

class Templates {
public:
    explicit Templates(World& world);
    ~Templates();

    /// Adds a template beside those in the world's `AssetStore`.
    void AddText(std::string key, std::string xml);
    bool Has(std::string_view key) const;
    /// The template with its includes expanded. It lives as long as the world.
    const Blueprint& Get(std::string_view key);

    /// Makes the nodes and components and fills their fields, but runs no hook: the tree is dormant until
    /// `Node::Wake`. When it throws, nothing is left behind.
    Node& Build(const Blueprint& blueprint, Node& parent);
    Node& Instantiate(const Blueprint& blueprint, Node& parent);
    Node& Instantiate(std::string_view key, Node& parent) { return Instantiate(Get(key), parent); }
    /// Builds `original` afresh from its part of its template, and gives the copy its present transform and rectangle.
    Node& Clone(const Node& original, Node& parent);

private:
    void BuildTree(const Blueprint& blueprint, Node& node);
    void LoadFields(Node& node);
    void LoadField(Field& field, const Blueprint& blueprint, const std::string& componentName);

    World& _world;
    std::unique_ptr<BlueprintLibrary> _library;
};

} // namespace Engine
