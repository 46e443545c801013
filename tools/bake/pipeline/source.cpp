// Reads sources and their XML.
#include "bake/pipeline/source.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace Bake {

namespace fs = std::filesystem;

ContentError::ContentError(const fs::path& file, int line, std::string_view problem)
    : runtime_error(fmt::format("{}:{}: {}", file.string(), line, problem)) {}

int Source::LineAt(std::size_t offset) const {
    return 1 + static_cast<int>(std::ranges::count(std::string_view(text).substr(0, offset), '\n'));
}

// Reads exactly as many bytes as the file had when it was measured, and throws if there are fewer.
// A missing file throws already when its size is asked for.
std::string ReadBytes(const fs::path& file) {
    std::string bytes(fs::file_size(file), '\0');
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes)))
        throw std::runtime_error("Cannot read " + file.string());
    return bytes;
}

// The name is the file name without folder or extension, unlike in ReadSources, which keeps the
// folders below the one it searches.
Source ReadSource(const fs::path& file) {
    return {file, file.stem(), ReadBytes(file)};
}

// A missing folder is no error and gives no sources. Extensions include the dot and match by case;
// an empty list takes every file. A file "a/b.xml" below the folder is named "a/b".
std::vector<Source> ReadSources(const fs::path& folder, const std::vector<std::string>& extensions) {
    std::vector<Source> sources;
    if (!fs::is_directory(folder))
        return sources;

    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& path = entry.path();
        if (entry.is_regular_file() &&
            (extensions.empty() || std::ranges::count(extensions, path.extension().native()) > 0))
            sources.push_back({path, path.lexically_relative(folder).replace_extension(), ReadBytes(path)});
    }
    // The file system lists entries in no fixed order. Sorting gives the same order in every run.
    std::ranges::sort(sources, {}, &Source::path);
    return sources;
}

// A run of separators counts as one, so "a, b" is two words and no word is ever empty.
std::vector<std::string> Words(std::string_view text) {
    constexpr std::string_view Separators = " \t\r\n,;";
    std::vector<std::string> words;
    for (auto start = text.find_first_not_of(Separators); start != text.npos;) {
        // After the last word this is npos: the substring then stops at the end of the text, and
        // the next search finds nothing, which ends the loop.
        const auto end = text.find_first_of(Separators, start);
        words.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(Separators, end);
    }
    return words;
}

// Shared by all elements of one file. A pugixml node is only a handle into its document, so each
// Element holds on to this to keep its node valid and its source text at hand for line numbers.
struct Element::Document {
    Source source;
    pugi::xml_document xml;
};

Element::Element(std::shared_ptr<const Document> document, pugi::xml_node node)
    : _document(std::move(document)), _node(node) {}

Element Element::Parse(Source source) {
    auto document = std::make_shared<Document>();
    document->source = std::move(source);
    // Refers to the stored copy, as the parameter has been moved from.
    const Source& file = document->source;
    // Processing instructions are dropped by default; FurtherKeys needs them kept.
    const auto result = document->xml.load_string(file.text.c_str(), pugi::parse_default | pugi::parse_pi);
    if (!result)
        throw ContentError(file.path, file.LineAt(result.offset), result.description());
    return {document, document->xml.document_element()};
}

const Source& Element::File() const {
    return _document->source;
}

std::vector<Element> Element::Children(std::string_view name) const {
    std::vector<Element> children;
    for (const pugi::xml_node child : _node.children()) {
        // Skips text and other nodes that are not elements. An empty name takes every element.
        if (child.type() == pugi::node_element && (name.empty() || name == child.name()))
            children.push_back(At(child));
    }
    return children;
}

std::string Element::Markup() const {
    std::ostringstream markup;
    _node.print(markup, "", pugi::format_raw);
    return markup.str();
}

std::vector<std::string> Element::FurtherKeys() const {
    // Looks for a processing instruction named "keys" beside the root element. If there is none,
    // the null node's value is empty and no keys come out.
    const pugi::xml_node line = _document->xml.find_child(
        [](pugi::xml_node node) { return node.type() == pugi::node_pi && node.name() == std::string_view("keys"); });
    return Words(line.value());
}

// Insists that the attribute is there, but accepts an empty one.
std::string Element::Text(const char* attribute) const {
    if (!Has(attribute))
        Fail(fmt::format("<{}> needs \"{}\"", Name(), attribute));
    return _node.attribute(attribute).value();
}

std::string Element::Text(const char* attribute, std::string_view fallback) const {
    return Has(attribute) ? Text(attribute) : std::string(fallback);
}

float Element::Number(const char* attribute) const {
    // Called before Numbers, which reads a missing attribute as an empty list, so that the error
    // says the attribute is needed.
    const std::string text = Text(attribute);
    const std::vector<float> numbers = Numbers(attribute);
    if (numbers.size() != 1)
        Fail(fmt::format("\"{}\" takes one number, not \"{}\"", attribute, text));
    return numbers.front();
}

float Element::Number(const char* attribute, float fallback) const {
    return Has(attribute) ? Number(attribute) : fallback;
}

int Element::Integer(const char* attribute) const {
    const float number = Number(attribute);
    const auto whole = static_cast<int>(number);
    // Compares the value after cutting off its fraction: "3.0" is accepted as 3, while "2.5"
    // becomes 2 and fails.
    if (static_cast<float>(whole) != number)
        Fail(fmt::format("\"{}\" takes a whole number", attribute));
    return whole;
}

int Element::Integer(const char* attribute, int fallback) const {
    return Has(attribute) ? Integer(attribute) : fallback;
}

std::vector<float> Element::Numbers(const char* attribute, std::size_t groupSize) const {
    std::vector<float> numbers;
    // A missing or empty attribute gives an empty list, which fits any group size.
    for (const std::string& word : Words(_node.attribute(attribute).value())) {
        const char* end = word.data() + word.size();
        // The number must take up the whole word, so "1.5x" is refused.
        if (std::from_chars(word.data(), end, numbers.emplace_back()).ptr != end)
            Fail(fmt::format("\"{}\" in \"{}\" is not a number", word, attribute));
    }
    if (numbers.size() % groupSize != 0)
        Fail(fmt::format("\"{}\" takes numbers in groups of {}", attribute, groupSize));
    return numbers;
}

// Turns a misspelt attribute into an error, where a reader with a fallback would quietly use its
// default. Child elements are not checked.
void Element::AllowOnly(std::string_view attributes) const {
    const std::vector<std::string> allowed = Words(attributes);
    for (const pugi::xml_attribute attribute : _node.attributes()) {
        if (std::ranges::count(allowed, attribute.name()) == 0)
            Fail(fmt::format("<{}> has no attribute \"{}\"", Name(), attribute.name()));
    }
}

void Element::Fail(std::string_view problem) const {
    throw ContentError(File().path, File().LineAt(std::max<std::ptrdiff_t>(_node.offset_debug(), 0)), problem);
}

} // namespace Bake
