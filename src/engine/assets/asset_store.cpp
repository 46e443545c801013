// Maps keys to the files of the baked folder.
#include "engine/assets/asset_store.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Beside the picture of a sprite that is sliced or dense: its density and its four margins.
constexpr std::string_view MetricsExtension = ".metrics";
/// `Picture::FromFile` reads nothing else.
constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";

// The order is the order of preference in Find: the text key "a/b" tries "a/b.json" before
// "a/b.txt". Each extension keeps its dot, to match what fs::path::extension returns. CanStandIn
// takes the front of three of these lists, so they must not become empty.
std::vector<std::string_view> ExtensionsOf(AssetKind kind) {
    switch (kind) {
    case AssetKind::Text: return {".json", ".txt"};
    case AssetKind::Markup: return {".xml"};
    case AssetKind::Sprite: return {".png"};
    case AssetKind::Mesh: return {".mesh"};
    case AssetKind::ItemPrefab: return {".prefab"};
    case AssetKind::Sound: return {".wav"};
    case AssetKind::Font: return {".ttf"};
    }
    return {};
}

// Judges the key by its steps without touching the disk. "a/../b" is refused although it would end
// up inside, while "a..b" passes because a whole step must equal "..". An absolute path has to go
// because joining it to _folder would discard _folder. An empty key passes, which Keys relies on
// to list everything.
bool StaysInside(std::string_view key) {
    const fs::path path(key);
    return path.is_relative() && key.find('\0') == std::string_view::npos &&
           std::none_of(path.begin(), path.end(), [](const fs::path& step) { return step == ".."; });
}

// The overload with an error code turns a missing or unreachable path into false instead of an
// exception.
bool IsFile(const fs::path& path) {
    std::error_code unreachable;
    return fs::is_regular_file(path, unreachable);
}

/// A replacement lies in the data folder, where a link in its place is never followed.
bool IsFileItself(const fs::path& path) {
    std::error_code unreachable;
    return fs::is_regular_file(fs::symlink_status(path, unreachable));
}

// A read that comes up short sets the stream's fail bit and throws, so a caller never gets a
// partly filled string.
std::string ReadAll(const fs::path& path) {
    std::string bytes(fs::file_size(path), '\0');
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes)))
        throw std::runtime_error("Cannot read " + path.string());
    return bytes;
}

} // namespace

MissingAsset::MissingAsset(std::string_view key)
    : runtime_error("No asset has the key \"" + std::string(key) + "\".") {}

AssetStore::AssetStore(fs::path folder) : _folder(std::move(folder)) {}

bool AssetStore::Contains(AssetKind kind, std::string_view key) const {
    return (kind == AssetKind::Text && _overrides.contains(key)) || Find(kind, key);
}

// Walks the baked folder and consults neither override map, so a text that exists through
// OverrideText alone is not listed, though Contains reports it.
std::vector<std::string> AssetStore::Keys(AssetKind kind, std::string_view folder) const {
    std::vector<std::string> keys;
    if (!StaysInside(folder))
        return keys;

    const auto extensions = ExtensionsOf(kind);
    std::error_code noSuchFolder;
    // With the error code, a folder that does not exist yields an end iterator and the result is
    // empty.
    for (const auto& entry : fs::recursive_directory_iterator(_folder / folder, noSuchFolder)) {
        if (std::ranges::count(extensions, entry.path().extension().native()) > 0)
            keys.push_back(entry.path().lexically_relative(_folder).replace_extension());
    }
    // Directory iteration has no specified order.
    std::ranges::sort(keys);
    return keys;
}

std::string AssetStore::LoadText(std::string_view key) const {
    const auto overridden = _overrides.find(key);
    return overridden != _overrides.end() ? overridden->second : ReadAll(PathOf(AssetKind::Text, key));
}

std::string AssetStore::LoadMarkup(std::string_view key) const {
    return ReadAll(PathOf(AssetKind::Markup, key));
}

SpritePtr AssetStore::LoadSprite(std::string_view key) const {
    // An entry may outlive its sprite; lock then gives null and the sprite is loaded afresh.
    if (const auto known = _sprites.find(key); known != _sprites.end())
        if (SpritePtr alive = known->second.lock())
            return alive;

    Sprite sprite{Picture::FromFile(PathOf(AssetKind::Sprite, key)), {}};
    // Without a metrics file the sprite keeps density 1 and no border. ReadFile goes straight to
    // the baked folder, so a picture replaced through OverrideFile is still shown with the baked
    // metrics.
    if (const auto metrics = ReadFile(std::string(key).append(MetricsExtension))) {
        SliceBorder& border = sprite.border;
        // The order of the numbers is the format: "2 10 12 14 16" means density 2, left 10, top
        // 12, right 14, bottom 16.
        std::istringstream(*metrics) >> sprite.density >> border.left >> border.top >> border.right >> border.bottom;
    }
    auto loaded = std::make_shared<const Sprite>(std::move(sprite));
    // Sweeping on each real load keeps the map from collecting entries for sprites that nobody
    // holds.
    std::erase_if(_sprites, [](const auto& entry) { return entry.second.expired(); });
    _sprites[std::string(key)] = loaded;
    return loaded;
}

// Unlike sprites, meshes are not remembered: two calls give two objects, and PerMesh treats them
// as different. Hold on to the pointer to share the work.
std::shared_ptr<const Mesh> AssetStore::LoadMesh(std::string_view key) const {
    return std::make_shared<const Mesh>(DecodeMesh(ReadAll(PathOf(AssetKind::Mesh, key))));
}

std::shared_ptr<const ItemPrefab> AssetStore::LoadItemPrefab(std::string_view key) const {
    return std::make_shared<const ItemPrefab>(DecodePrefab(ReadAll(PathOf(AssetKind::ItemPrefab, key))));
}

fs::path AssetStore::PathOf(AssetKind kind, std::string_view key) const {
    if (auto path = Find(kind, key))
        return *std::move(path);
    throw MissingAsset(key);
}

std::optional<std::string> AssetStore::ReadFile(std::string_view path) const {
    if (!StaysInside(path) || !IsFile(_folder / path))
        return std::nullopt;
    return ReadAll(_folder / path);
}

void AssetStore::OverrideText(std::string key, std::string text) {
    _overrides[std::move(key)] = std::move(text);
}

// The name must equal the string that Find builds, key plus extension, such as "Avatar/fox.png".
// The replacement is examined at each lookup, not here, and a sprite already held elsewhere keeps
// being returned from _sprites.
void AssetStore::OverrideFile(std::string file, fs::path replacement) {
    _fileOverrides[std::move(file)] = std::move(replacement);
}

bool AssetStore::CanStandIn(std::string_view file, std::string_view bytes) {
    const fs::path extension = fs::path(file).extension();
    try {
        // The signature is tested first because FromBytes also accepts JPEG, which FromFile would
        // reject once the replacement is in use.
        if (extension == ExtensionsOf(AssetKind::Sprite).front())
            return bytes.starts_with(PngSignature) && Picture::FromBytes(bytes) != nullptr;
        // The decoded result is dropped; what matters is whether decoding throws.
        if (extension == ExtensionsOf(AssetKind::Mesh).front())
            DecodeMesh(bytes);
        else if (extension == ExtensionsOf(AssetKind::ItemPrefab).front())
            DecodePrefab(bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<fs::path> AssetStore::Find(AssetKind kind, std::string_view key) const {
    if (!StaysInside(key))
        return std::nullopt;
    // For each extension a replacement beats the baked file, and a replacement that is no regular
    // file falls back to it. The extension still comes first: a baked ".json" wins over a replaced
    // ".txt".
    for (const std::string_view extension : ExtensionsOf(kind)) {
        const std::string file = std::string(key).append(extension);
        if (const auto other = _fileOverrides.find(file); other != _fileOverrides.end() && IsFileItself(other->second))
            return other->second;
        if (fs::path path = _folder / file; IsFile(path))
            return path;
    }
    return std::nullopt;
}

} // namespace Engine
