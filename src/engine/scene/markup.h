// An XML file that can say where each of its elements stands.
#pragma once

#include <pugixml.hpp>

#include <string>

namespace Engine {

class Markup {
public:
    /// Throws `TemplateError` when the text is not well formed.
    Markup(std::string key, std::string text);

    pugi::xml_node Root() const { return _document.document_element(); }
    /// "Key.xml:12"
    std::string Where(pugi::xml_node element) const { return Where(element.offset_debug()); }

private:
    std::string Where(std::ptrdiff_t offset) const;

    std::string _key;
    std::string _text;
    pugi::xml_document _document;
};

} // namespace Engine
