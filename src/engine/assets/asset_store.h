// The baked assets, found by key.
#pragma once

#include "engine/assets/mesh.h"
#include "engine/assets/picture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// `Text` is JSON or plain text, `Markup` is XML: templates, the theme, clips. A texture is the picture of a `Sprite`.
enum class AssetKind { Text, Markup, Sprite, Mesh, ItemPrefab, Sound, Font };

class MissingAsset : public std::runtime_error {
public:
    explicit MissingAsset(std::string_view key);
};

/// Reads the folder that the bake fills, where each asset lies at its key plus an extension. Keys may come from outside
/// the game: one that would leave the folder names no asset. Every `Load` throws `MissingAsset` for an unknown key.
class AssetStore {
public:
    explicit AssetStore(std::filesystem::path folder);

    bool Contains(AssetKind kind, std::string_view key) const;
    /// The keys of one kind below a folder such as "Avatar", or everywhere when it is empty; sorted.
    std::vector<std::string> Keys(AssetKind kind, std::string_view folder = {}) const;

    std::string LoadText(std::string_view key) const;
    /// The text has the lines of its source file, so a position in it can be reported as it stands.
    std::string LoadMarkup(std::string_view key) const;
    /// One key gives one sprite for as long as anybody holds it, so a renderer may tell pictures apart by address.
    SpritePtr LoadSprite(std::string_view key) const;
    std::shared_ptr<const Mesh> LoadMesh(std::string_view key) const;
    std::shared_ptr<const ItemPrefab> LoadItemPrefab(std::string_view key) const;
    /// For the libraries that open sounds and fonts themselves.
    std::filesystem::path PathOf(AssetKind kind, std::string_view key) const;

    /// The bytes of a file named with its extension, such as "host/catalog.json".
    std::optional<std::string> ReadFile(std::string_view path) const;

    /// From now on `LoadText` answers with this text, whether or not the key was baked.
    void OverrideText(std::string key, std::string text);
    /// From now on a baked file, named with its extension, is read from `replacement`.
    void OverrideFile(std::string file, std::filesystem::path replacement);
    /// Whether bytes from outside the game load as the kind of file that its extension names. Pictures, meshes and
    /// items are checked whole; what the game reads as text or hands to a library is taken as it is.
    static bool CanStandIn(std::string_view file, std::string_view bytes);

private:
    std::optional<std::filesystem::path> Find(AssetKind kind, std::string_view key) const;

    std::filesystem::path _folder;
    std::map<std::string, std::string, std::less<>> _overrides;
    std::map<std::string, std::filesystem::path> _fileOverrides;
    /// Not kept for their own sake: a screen or a level that has gone takes its pictures along.
    mutable std::map<std::string, std::weak_ptr<const Sprite>, std::less<>> _sprites;
};

} // namespace Engine
