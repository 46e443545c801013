// What becomes of a name.
#include "core/censorship/censorship_service.h"
#include "support/game_test.h"

namespace Corvantis::Tessary {
namespace {

using CensorshipTest = GameTest;

// Adds a small list of its own to the shipped bad words and runs names through Censor before and
// after Initialize.
TEST_F(CensorshipTest, ReplacesEveryMatchOfEveryList) {
    Do(R"(patch badwords {"more":{"JustWord":["abc",""],"wholeSentence":["no way"],"regex":["d[e3]f","^xyz$",1337]}})");
    auto& censorship = Get<ICensorshipService>();
    // Until the lists are loaded a name passes unchanged and a warning is logged.
    EXPECT_EQ(censorship.Censor("abc"), "abc");
    ExpectLog("Censorship data is not initialized!");

    Await(censorship.Initialize());
    // Each match becomes three stars whatever its length, so "abc" next to "def" gives six. ^ and
    // $ hold for single lines, and the empty word in the list matches nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"ABCdef", "******"},
        {"xabcx d3f", "x***x ***"},
        {"No way, 1337", "***, ***"},
        {"a\nxyz\nxyz!", "a\n***\nxyz!"},
        {"МУДАК", "***"},
        {"\xFF abc", "\xFF ***"},
        {"Cassie Peacock", "Cassie Peacock"},
        {"", ""},
    };
    for (const auto& [name, censored] : cases)
        EXPECT_EQ(censorship.Censor(name), censored);
}

} // namespace

} // namespace Corvantis::Tessary
