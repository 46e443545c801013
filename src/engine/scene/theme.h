// The named colours, text styles and eases of `content/theme.xml`.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class World;

class Theme {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    /// Begins with the theme in the world's `AssetStore`, if there is one.
    explicit Theme(World& world);

    void AddText(std::string_view xml);

    /// The attributes of `<kind name="name" .../>`, after those of the entry that its `base` names; null when there is
    /// no such entry.
    const Attributes* Find(std::string_view kind, std::string_view name) const;
    /// The `value` of that entry; or `text` itself, when it names none.
    std::string_view Resolve(std::string_view kind, std::string_view text) const;

private:
    std::map<std::string, std::map<std::string, Attributes, std::less<>>, std::less<>> _entries;
};

} // namespace Engine
