// Look-ups, their fallbacks, and placeholders.
#include "core/localization/locale_keys.h"
#include "core/localization/localization_model.h"
#include "support/game_test.h"

#include <algorithm>
#include <stdexcept>

namespace Corvantis::Tessary {
namespace {

using LocalizationTest = GameTest;

TEST_F(LocalizationTest, FallsBackOnTheDefaultLocaleAndThenOnTheMarker) {
    // A is in both locales, B only in the default one and C in neither, so the three look-ups
    // below each end at a different stage.
    Do(R"(patch Localization/EN {"localeData":[{"key":"A","value":"a"},{"key":"B","value":"b {0}"}]})");
    Do(R"(patch Localization/RU {"localeData":[{"key":"A","value":"я"}]})");
    auto& service = Get<ILocalizationService>();
    Await(service.LoadData());
    service.SetDefaultLocale("EN");
    service.SetLocale("RU");

    const auto& model = Get<ILocalizationModel>();
    EXPECT_EQ(model.GetLocalizedString("A"), "я");
    EXPECT_EQ(model.Format("B", 2), "b 2");
    EXPECT_EQ(model.GetLocalizedString("C"), "<MISSING_STRING>");
    ExpectLog("locale key = B; locale = RU!");
    ExpectLog("locale key = C; default locale = EN!");
    ExpectLog("Neither locale nor default locale data can not be found for C!");
}

// The reminders' keys are built from their number, and must be the table's.
TEST(LocaleKeys, TheRemindersAreNumberedOneToElevenFromTheTable) {
    // A missing key gives false before it is dereferenced, so a number without a key fails the
    // test and does not crash it.
    const auto inTable = [](const std::optional<std::string>& key) {
        return key && std::ranges::find(LocaleKeys::All, *key) != LocaleKeys::All.end();
    };
    // The numbers just outside the range on either side must give no key, not one that is built
    // but absent from the table.
    EXPECT_EQ(LocaleKeys::GetRetentionNotificationText(0), std::nullopt);
    EXPECT_EQ(LocaleKeys::GetRetentionNotificationText(12), std::nullopt);
    EXPECT_EQ(LocaleKeys::GetRetentionNotificationTitle(11), LocaleKeys::NOTIFICATION_RETENTION11_TITLE);
    for (int number = 1; number <= LocaleKeys::RetentionNotificationCount; ++number) {
        EXPECT_TRUE(inTable(LocaleKeys::GetRetentionNotificationTitle(number))) << number;
        EXPECT_TRUE(inTable(LocaleKeys::GetRetentionNotificationText(number))) << number;
    }
}

TEST(Format, FillsPlaceholders) {
    // The second half pads like a clock: with the format 00, 3 becomes 03, while 125 is already
    // longer and stays whole. Doubled braces come out as single ones, and 100.0f is written
    // without a fraction.
    EXPECT_EQ(Format("{1}/{0} {{x}} {2}:{0:00} {1:00}", 3, 125, 100.0f), "125/3 {x} 100:03 125");
    // There is one argument, so {1} points past the end. The rest are an unclosed brace, an empty
    // index, a negative one and a letter, and each must throw.
    for (const char* bad : {"{1}", "{0", "{}", "{-1}", "{a}"})
        EXPECT_THROW(Format(bad, 1), std::invalid_argument) << bad;
}

} // namespace

} // namespace Corvantis::Tessary
