// A template with its includes, parameters and slots worked out: all that is needed to build one node and its children.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Markup;
class World;

struct Blueprint {
    struct Attribute {
        std::string Name;
        std::string Value;
        /// The file and line that gave the value, which for an override is not the node's own.
        std::string Where;
    };

    std::string Where;
    std::vector<std::string> Components;
    std::vector<Attribute> Attributes;
    std::vector<Blueprint> Children;
    /// Set while this is no node but the mark of a slot.
    std::optional<std::string> Slot;

    const Attribute* Find(std::string_view name) const;
    /// Empty when there is no such attribute.
    std::string_view ValueOf(std::string_view name) const;
    bool IsPrototype() const { return ValueOf("prototype") == "true"; }
};

class BlueprintLibrary {
public:
    explicit BlueprintLibrary(World& world);
    ~BlueprintLibrary();

    void AddText(std::string key, std::string xml);
    bool Has(std::string_view key) const;
    const Markup& Source(std::string_view key);
    const Blueprint& Get(std::string_view key);

private:
    World& _world;
    /// Each template's text once read, or as it was added. Includes are expanded many times over.
    std::map<std::string, std::string, std::less<>> _texts;
    /// Parsed for the expansion under way, and dropped after it: a parsed file is many times the size of its text.
    std::map<std::string, std::unique_ptr<Markup>, std::less<>> _sources;
    std::map<std::string, Blueprint, std::less<>> _blueprints;
};

} // namespace Engine
