// Records to JSON and back.
#include "engine/json/json.h"

#include <gmock/gmock.h>

#include <map>

namespace Engine {
namespace {

// Written to JSON as a number, but read by name as well.
enum class Shade { Light, Dark };

struct Toy {
    std::string Name = "unnamed";
    int Count = 7;
    std::int64_t Made = 0;
    float Size = 0;
    Shade Tone{};
    std::optional<bool> IsSoft;
    std::vector<Toy> Parts;
    std::map<int, std::string> Notes;

    bool operator==(const Toy&) const = default;

    // One list serves both reading and writing. The name field has two keys: "name" is the one
    // written, and "title" is also accepted on reading.
    void Keys(auto& key) {
        key("name", "title", Name);
        key("count", Count);
        key("made", Made);
        key("size", Size);
        key("tone", Tone);
        key("soft", IsSoft);
        key("parts", Parts);
        key("notes", Notes);
    }
};

TEST(Json, RoundTripKeepsEveryDigitAndCharacter) {
    // The large number lies above 2^53, so passing it through a double would lose its last digit.
    const Toy toy{"a\"\\\n{ё:", -3,    638'000'000'000'000'001, 0.1f,
                  Shade::Dark,  false, {Toy{}, Toy{}},          {{2, "["}, {3, ""}}};
    EXPECT_EQ(ReadJson<Toy>(WriteJson(toy)), toy);
    // A float is written with the fewest digits that restore it, 0.1 and not 0.10000000149, and an
    // empty optional becomes null.
    EXPECT_EQ(WriteJson(Toy{.Size = 0.1f}),
              R"({"name":"unnamed","count":7,"made":0,"size":0.1,"tone":0,"soft":null,"parts":[],"notes":{}})");
}

TEST(Json, AbsentNullAndUnknownKeysChangeNothing) {
    // By default the case of a key counts, so "Count" is unknown and the count stays 7.
    EXPECT_EQ(ReadJson<Toy>(R"({"name":null,"Count":1,"other":[1]})"), Toy{});
    EXPECT_EQ(ReadJson<Toy>(R"({"title":"top","tone":"Dark"})"), (Toy{.Name = "top", .Tone = Shade::Dark}));
}

TEST(Json, ModesDifferInWhatTheyForgive) {
    // This mode ignores the case of keys and converts between text and numbers, yet still refuses
    // an array for a number. Lenient skips such a value and reads on.
    EXPECT_EQ(ReadJson<Toy>(R"({"COUNT":"4","Name":5})", JsonMode::CaseBlind), (Toy{.Name = "5", .Count = 4}));
    const char* halfBad = R"({"count":[],"size":2})";
    EXPECT_THROW(ReadJson<Toy>(halfBad, JsonMode::CaseBlind), JsonError);
    EXPECT_EQ(ReadJson<Toy>(halfBad, JsonMode::Lenient), Toy{.Size = 2});
}

TEST(Json, RefusesWhatIsNotTheRecord) {
    // The nesting sits under an unknown key, so even skipped content must end in an error and not
    // exhaust the stack.
    const std::string deep = "{\"x\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    // Among these, 3000000000 exceeds the int limit of 2147483647, 1e300 fits no 64-bit integer,
    // enum names are case-sensitive, and "x" is no integer key.
    for (const char* text : {"", "{oops", "[]", R"({"count":3000000000})", R"({"made":1e300})", R"({"tone":"dark"})",
                             R"({"notes":{"x":""}})", deep.c_str()})
        EXPECT_THROW(ReadJson<Toy>(text), JsonError) << std::string_view(text).substr(0, 30);
    EXPECT_THAT([] { ReadJson<Toy>(R"({"parts":[{},{"size":"big"}]})"); },
                testing::ThrowsMessage<JsonError>(testing::HasSubstr("/parts/1/size")));
}

} // namespace

} // namespace Engine
