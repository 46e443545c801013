// Regular expressions over UTF-8 text, in Perl's syntax.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Regex {
public:
    struct Options {
        bool IgnoreCase;
        /// "^" and "$" match at every line.
        bool Multiline;
    };

    /// Throws `std::invalid_argument` when the pattern is malformed.
    explicit Regex(std::string_view pattern, Options options = {});

    /// Bytes that are no UTF-8 match nothing and are otherwise left alone.
    bool IsFoundIn(std::string_view text) const;
    /// The text of one group of every match, from left to right; a group that took no part gives an empty text.
    std::vector<std::string> FindAll(std::string_view text, int group) const;
    /// The replacement is taken literally.
    std::string ReplaceAll(std::string_view text, std::string_view replacement) const;

private:
    struct Compiled;
    std::shared_ptr<const Compiled> _compiled;
};

} // namespace Engine
