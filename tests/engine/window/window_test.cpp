/*
 * Checks that text is wrapped to ten characters a line.
 */
#include "engine/window/window.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Existing breaks stay, and a word that is too long is split after a slash. Length is in
// characters: "дом и сад" is nine, though sixteen bytes.
TEST(WindowTest, ABoxsTextIsBrokenIntoLinesThatFit) {
    const struct {
        const char* Text;
        const char* Lines;
    } cases[] = {
        {"short", "short"},
        {"one two three four", "one two\nthree four"},
        {"exactly ten", "exactly\nten"},
        {"first line\nsecond", "first line\nsecond"},
        {"a /tmp/very/long/path here", "a\n/tmp/very/\nlong/path\nhere"},
        {"дом и сад да", "дом и сад\nда"},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(BreakIntoLines(text, 10), lines) << text;
}

} // namespace
} // namespace Engine
