// The backward search that the stash and the lists use to find the last of a kind.
#include "kestrow/list_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvantis::Shared::Kestrow {
namespace {

// Checks LastIndexOf against expected positions and against the number of elements it had to look
// at, and checks that an empty predicate is refused.
TEST(ListSearch, FindsTheLastAcceptedElementLookingFromTheEnd) {
    const struct {
        std::vector<std::string> List;
        int Index;
        int Looked;
    } cases[] = {
        {{}, -1, 0},
        {{"B", "C"}, -1, 2},
        {{"A", "B", "C"}, 0, 3},
        {{"A", "B", "A", "C"}, 2, 2},
        {{"A", "A", "A"}, 2, 1},
    };
    for (const auto& [list, index, looked] : cases) {
        int calls = 0;
        // The comma counts the call before the answer is given. In A, B, A, C the search looks at
        // C and then A, so it stops at index 2 after two calls.
        EXPECT_EQ(LastIndexOf(list, [&](const std::string& id) { return ++calls, id == "A"; }), index) << list.size();
        EXPECT_EQ(calls, looked) << list.size();
    }
}

TEST(ListSearch, RefusesAnEmptyPredicate) {
    const std::vector<int> list{1, 2};
    try {
        LastIndexOf(list, {});
        FAIL() << "an empty predicate was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "predicate");
    }
}

} // namespace
} // namespace Corvantis::Shared::Kestrow
