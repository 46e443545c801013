// The files of the content folder, and errors that point into them.
#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Bake {

/// Its text reads "file:line: what is wrong".
class ContentError : public std::runtime_error {
public:
    ContentError(const std::filesystem::path& file, int line, std::string_view problem);
};

struct Source {
    std::filesystem::path path;
    /// The path below the folder that was searched, without its extension.
    std::string name;
    std::string text;

    int LineAt(std::size_t offset) const;
};

std::string ReadBytes(const std::filesystem::path& file);
Source ReadSource(const std::filesystem::path& file);
/// Every file below a folder with one of the extensions (with any, when none is given), sorted by path.
std::vector<Source> ReadSources(const std::filesystem::path& folder, const std::vector<std::string>& extensions = {});

/// Splits at white space, commas and semicolons.
std::vector<std::string> Words(std::string_view text);

/// An XML element that knows where it was written. It keeps its document alive.
class Element {
public:
    /// The root of a source. Throws `ContentError` for malformed XML, as every reader below does for a malformed value.
    static Element Parse(Source source);

    const Source& File() const;
    pugi::xml_node Node() const { return _node; }
    std::string_view Name() const { return _node.name(); }
    std::vector<Element> Children(std::string_view name = {}) const;
    /// The element as text without its comments and layout, for fingerprints.
    std::string Markup() const;
    /// The keys named by a `<?keys ...?>` line before the root.
    std::vector<std::string> FurtherKeys() const;

    bool Has(const char* attribute) const { return !_node.attribute(attribute).empty(); }
    std::string Text(const char* attribute) const;
    std::string Text(const char* attribute, std::string_view fallback) const;
    float Number(const char* attribute) const;
    float Number(const char* attribute, float fallback) const;
    int Integer(const char* attribute) const;
    int Integer(const char* attribute, int fallback) const;
    /// None when the attribute is absent; otherwise a whole number of groups.
    std::vector<float> Numbers(const char* attribute, std::size_t groupSize = 1) const;

    /// Refuses every attribute that is not among these space-separated names.
    void AllowOnly(std::string_view attributes) const;
    [[noreturn]] void Fail(std::string_view problem) const;
    /// Another node of the same document.
    Element At(pugi::xml_node node) const { return {_document, node}; }

private:
    struct Document;

    Element(std::shared_ptr<const Document> document, pugi::xml_node node);

    std::shared_ptr<const Document> _document;
    pugi::xml_node _node;
};

} // namespace Bake
