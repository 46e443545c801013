/*
 * Drives values that notify on change, and what is built on them: conversions, aggregates and
 * awaited conditions. Handlers write what they hear into a list, so the tests check the order of
 * calls as well as their number. A write calls its handlers before SetValue returns, which is why
 * results are read on the next line and why a handler can write, unbind or destroy in the middle
 * of a notification. Passing false as the last argument of Bind leaves out the call at binding.
 */
#include "helmsa/aggregate.h"
#include "helmsa/enum_names.h"
#include "helmsa/mutable.h"
#include "helmsa/runtime.h"

#include <gmock/gmock.h>

namespace Helmsa {
namespace {

using testing::ElementsAre;
using testing::Property;
using testing::Throws;

// The parameters of a method decide its kind of handler: none, the new value, or the previous and
// the new one. EndLifetime is made public so that a test can end a listener early.
struct Listener : Owner {
    void OnBlind() { heard.push_back("blind"); }
    void OnValue(int value) { heard.push_back(std::to_string(value)); }
    void OnFull(int previous, int value) { heard.push_back(std::to_string(previous) + ">" + std::to_string(value)); }
    using Owner::EndLifetime;

    std::vector<std::string> heard;
};

TEST(Mutable, NotifiesOnBindOnChangeAndWhenForced) {
    Mutable<int> value(1);
    Listener listener;
    value.Bind(&listener, &Listener::OnValue);
    // An equal value is silent, while ForceSet below reports the same 2 again.
    value.SetValue(1);
    value.SetValue(2);
    value.ForceSet(2);
    EXPECT_THAT(listener.heard, ElementsAre("1", "2", "2"));
}

TEST(Mutable, CallsKindsInFixedOrder) {
    using enum HandlerKind;
    Mutable<int> value;
    std::vector<HandlerKind> order;
    // Bound in an order unlike the expected one, so that only the kind can explain the order of
    // the calls.
    for (const HandlerKind kind : {Value, Full, RawValue, Blind, RawFull})
        value.Source()->Bind(kind, {{}, [&order, kind](const int*, const int*) { order.push_back(kind); }}, false);
    value.SetValue(1);
    EXPECT_THAT(order, ElementsAre(Blind, RawFull, Full, RawValue, Value));
}

// NaN never equals itself, so a plain comparison would report a change on every write. A list is
// reported even when the new one is equal, here empty for empty.
TEST(Mutable, NanIsNoChangeButAnEqualListIs) {
    Mutable<std::optional<float>> number(NAN);
    Mutable<std::vector<int>> list;
    int changes = 0;
    number.Bind({}, [&] { ++changes; }, false);
    number.SetValue(NAN);
    EXPECT_EQ(changes, 0);
    list.Bind({}, [&] { ++changes; }, false);
    list.SetValue({});
    EXPECT_EQ(changes, 1);
}

TEST(Mutable, LaterHandlersHearANestedWrite) {
    Mutable<int> value;
    Listener listener;
    // The nested write of 9 calls both handlers, and its own repeat of 9 changes nothing, which
    // ends the recursion. Back in the outer write the listener gets the current 9, not the 1 that
    // started it.
    value.Bind({}, [&](int) { value.SetValue(9); }, false);
    value.Bind(&listener, &Listener::OnValue, false);
    value.SetValue(1);
    EXPECT_THAT(listener.heard, ElementsAre("9", "9"));
}

// The handlers of a write are settled when it starts, so unbinding one does not stop its call, but
// an ended owner is checked just before the call. The value is on the heap so that a handler can
// destroy it during its own SetValue.
TEST(Mutable, HandlerUnboundMidwayIsStillCalledButAnEndedOneIsNot) {
    auto value = std::make_unique<Mutable<int>>();
    Listener unbound, ended;
    value->Bind(
        {},
        [&](int) {
            value->Unbind(&unbound, &Listener::OnValue);
            ended.EndLifetime();
            value.reset();
        },
        false);
    value->Bind(&unbound, &Listener::OnValue, false);
    value->Bind(&ended, &Listener::OnValue, false);
    value->SetValue(1);
    EXPECT_THAT(unbound.heard, ElementsAre("1"));
    EXPECT_THAT(ended.heard, ElementsAre());
}

TEST(Mutable, ProxiesUntilWritten) {
    Mutable<int> source(1), proxy(1);
    Listener listener;
    proxy.Bind(&listener, &Listener::OnFull);
    // Linking to a source with an equal value is silent. The proxy then follows it to 2, and its
    // own write of 5 cuts the link, so the source's 3 is not heard.
    proxy.Proxy(source);
    source.SetValue(2);
    proxy.SetValue(5);
    source.SetValue(3);
    EXPECT_THAT(listener.heard, ElementsAre("1>1", "1>2", "2>5"));
}

TEST(MappedValue, ConvertsOutlivesItsHandleAndRefusesADoubleBind) {
    Mutable<int> source(1);
    Listener listener;
    // The converted value is a temporary, and the binding alone keeps it delivering "200" later.
    source.ConvertTo([](int x) { return x * 100; }).Bind(&listener, &Listener::OnValue, false);
    const auto tens = source.ConvertTo([](int x) { return x * 10; });
    // On a converted value a handler of previous and new is not called at binding, so the first
    // entry is "10" from OnValue. It later runs before the "200" handler, although that was bound
    // first.
    tens.Bind(&listener, &Listener::OnFull);
    tens.Bind(&listener, &Listener::OnValue);
    EXPECT_THROW(tens.Bind(&listener, &Listener::OnValue), std::invalid_argument);
    tens.Unbind(&listener, &Listener::OnValue);
    source.SetValue(2);
    EXPECT_THAT(listener.heard, ElementsAre("10", "10>20", "200"));
}

// An aggregate calls full, value and blind handlers in that order, unlike a Mutable, where blind
// comes first. It works on after its handle leaves the block, and drops its subscription to the
// sources when its last handler goes.
TEST(Aggregate, NotifiesFullValueBlindAndLetsGoWithItsLastHandler) {
    Mutable<int> a(1), b(2);
    Listener listener;
    bool released = false;
    a.OnSubscriptionsCleared().Add({}, [&] { released = true; });
    {
        const auto sum = Aggregate([](int x, int y) { return x + y; }, a, b);
        EXPECT_EQ(sum.Value(), 3);
        // An aggregate cannot be the source of another one.
        EXPECT_THROW(Aggregate([](int x) { return x; }, sum), std::logic_error);
        sum.Bind(&listener, &Listener::OnBlind, false);
        sum.Bind(&listener, &Listener::OnValue, false);
        sum.Bind(&listener, &Listener::OnFull);
    }
    a.SetValue(5);
    EXPECT_THAT(listener.heard, ElementsAre("3>7", "7", "blind"));
    listener.EndLifetime();
    EXPECT_TRUE(released);
}

// Several of these write into one shared list, so the order between listeners can be seen.
struct Tagged : Owner {
    Tagged(std::string tag, std::vector<std::string>* heard) : tag(std::move(tag)), heard(heard) {}
    void OnValue(int value) { heard->push_back(tag + std::to_string(value)); }

    std::string tag;
    std::vector<std::string>* heard;
};

TEST(Aggregate, CallsAHandlerBoundTwiceTwiceInARowWhereItWasFirstBound) {
    Mutable<int> a(1), b(2);
    std::vector<std::string> heard;
    Tagged first("a", &heard), second("b", &heard);
    const auto sum = Aggregate([](int x, int y) { return x + y; }, a, b);
    sum.Bind(&first, &Tagged::OnValue, false);
    sum.Bind(&second, &Tagged::OnValue, false);
    sum.Bind(&first, &Tagged::OnValue, false);
    a.SetValue(5);
    EXPECT_THAT(heard, ElementsAre("a7", "a7", "b7"));

    heard.clear();
    // Unbind takes away one of the two bindings, so the handler is still called once, in its old
    // place.
    sum.Unbind(&first, &Tagged::OnValue);
    b.SetValue(3);
    EXPECT_THAT(heard, ElementsAre("a8", "b8"));
}

// The promise is taken by value so that the suspended coroutine has its own; the list must outlive
// the wait.
Promise<> Note(Promise<int> wait, std::vector<int>* heard) {
    heard->push_back(co_await wait);
}

TEST(ValueWait, ResumesInsideTheWriteAndOnlyOnce) {
    const Runtime runtime;
    Mutable<int> value(1);
    std::vector<int> heard;
    Note(value.WillBe([](int x) { return x > 3; }), &heard);
    // 2 fails the predicate and leaves the wait bound; 4 resumes the coroutine before SetValue
    // returns.
    value.SetValue(2);
    EXPECT_THAT(heard, ElementsAre());
    value.SetValue(4);
    EXPECT_THAT(heard, ElementsAre(4));

    // A handler ahead of the wait writes again: the nested write completes it, and the outer one finds it done.
    value.Bind({}, [&](int x) { value.SetValue(x == 6 ? 7 : x); }, false);
    Note(value.WillBe([](int x) { return x > 5; }), &heard);
    value.SetValue(6);
    EXPECT_THAT(heard, ElementsAre(4, 7));
    // A condition that already holds succeeds at once, without a write.
    EXPECT_TRUE(value.WillBeEqual(7).IsSucceeded());
}

// A wait is refused at the call, so that nothing is bound that would throw at whoever writes the value next.
TEST(ValueWait, RefusesAMissingValueOrPredicateBeforeBindingAnything) {
    Mutable<int> value(1);
    const auto naming = [](const char* name) { return Throws<ArgumentNull>(Property(&ArgumentNull::ParamName, name)); };
    for (const bool checkCurrentValue : {true, false})
        EXPECT_THAT([&] { value.WillBe(nullptr, checkCurrentValue); }, naming("predicate"));
    EXPECT_THAT([] { IBindable<int>().WillBe([](int) { return true; }); }, naming("bindable"));
    // With both missing the bindable is named, so it is checked before the predicate.
    EXPECT_THAT([] { IBindable<int>().WillBe(nullptr); }, naming("bindable"));
    EXPECT_NO_THROW(value.SetValue(2));
}

// A negative value and a gap make sure that names are not found by counting from zero.
enum class Fruit { None = -1, Apple, Pear = 16 };

TEST(EnumNames, ComeFromTheDeclaration) {
    EXPECT_EQ(NameOf(Fruit::Pear), "Pear");
    EXPECT_EQ(NameOf(static_cast<Fruit>(3)), "");
    EXPECT_EQ(ParseEnum<Fruit>("apple"), std::nullopt);
    EXPECT_EQ(ParseEnum<Fruit>("apple", true), Fruit::Apple);
    EXPECT_THAT(EnumValues<Fruit>(), ElementsAre(Fruit::None, Fruit::Apple, Fruit::Pear));
    EXPECT_EQ(TypeName<Listener>(), "Listener");
}

} // namespace
} // namespace Helmsa
