/*
 * Checks how the container builds objects from their constructor parameters, shares them, picks a
 * binding and tears them down. Roof needs Floor and Floor needs Journal, while Hen and Egg need
 * each other and so can't be built. Roof and Floor log their destruction to a shared list.
 */
#include "plinthos/container.h"

#include <gmock/gmock.h>

namespace Plinthos {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Journal {
    std::vector<std::string>* Lines = nullptr;
};

struct Floor {
    // Binds to the list itself, so the destructor doesn't need the Journal alive; the pointer must
    // already be set.
    explicit Floor(Journal& journal) : Lines(*journal.Lines) {}
    ~Floor() { Lines.push_back("floor"); }
    std::vector<std::string>& Lines;
};

struct Roof {
    Roof(Floor& floor, const Journal&) : Below(floor) {}
    ~Roof() { Below.Lines.push_back("roof"); }
    Floor& Below;
};

struct Egg;
struct Hen {
    explicit Hen(Egg&) {}
};
struct Egg {
    explicit Egg(Hen&) {}
};

TEST(Container, SharesSingleInstancesAndDestroysUsersFirst) {
    std::vector<std::string> destroyed;
    {
        Container container;
        // Users are registered before what they need, so teardown in reverse order of registration
        // would fail this test.
        container.AddSingle<Roof>();
        container.AddSingle<Floor>();
        container.AddSingle<Journal>();
        // Must precede resolving Roof, because building Floor dereferences this pointer.
        container.Resolve<Journal>().Lines = &destroyed;
        EXPECT_EQ(&container.Resolve<Roof>().Below, &container.Resolve<Floor>());
    }
    EXPECT_THAT(destroyed, ElementsAre("roof", "floor"));
}

TEST(Container, ErrorsNameTheChain) {
    Container container;
    container.AddSingle<Roof>();
    container.AddSingle<Floor>();
    container.AddSingle<Hen>();
    container.AddSingle<Egg>();
    EXPECT_THAT([&] { container.Resolve<Roof>(); },
                ThrowsMessage<std::logic_error>(HasSubstr("No binding for Journal (Roof -> Floor -> Journal)")));
    EXPECT_THAT([&] { container.Resolve<Hen>(); }, ThrowsMessage<std::logic_error>(HasSubstr("Hen -> Egg -> Hen")));
}

TEST(Container, NamedAndReservedBindingsReachOnlyWhoTheyAreFor) {
    std::vector<std::string> privateLines;
    Journal reserved{&privateLines}, named;
    Container container;
    container.Add(TypeOf<Journal>, [&] { return &reserved; }).OnlyInto = &TypeOf<Floor>;
    container.Add(TypeOf<Journal>, [&] { return &named; }).Name = "diary";
    EXPECT_EQ(&container.Make<Floor>()->Lines, &privateLines);
    EXPECT_EQ(&container.Resolve<Journal>("diary"), &named);
    // One binding is reserved for Floor and the other needs its name, so a plain request matches
    // neither.
    EXPECT_THROW(container.Resolve<Journal>(), std::logic_error);
}

} // namespace
} // namespace Plinthos
