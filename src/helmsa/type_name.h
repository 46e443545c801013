// A type's name as it is written in the source, for templates and error texts.
#pragma once

#include <string_view>

namespace Helmsa {

/// Cuts the one template argument out of a function's pretty name, without its namespaces.
constexpr std::string_view TemplateArgumentName(std::string_view function) {
    function.remove_prefix(function.find("= ") + 2);
    function = function.substr(0, function.find_first_of(";]"));
    const auto lastScope = function.substr(0, function.find('<')).rfind("::");
    return lastScope == std::string_view::npos ? function : function.substr(lastScope + 2);
}

template <class T>
constexpr std::string_view TypeName() {
    return TemplateArgumentName(__PRETTY_FUNCTION__);
}

} // namespace Helmsa
