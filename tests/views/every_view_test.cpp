// Every installed view's template, in both languages, on the tallest and the squarest screen: its texts fit, and a
// Russian screen shows none in English.
#include "core/localization/localization_model.h"
#include "drive/ui_survey.h"
#include "support/game_test.h"

#include <algorithm>
#include <cctype>

namespace Corvantis::Tessary {
namespace {

constexpr double SecondsToOpen = 0.7;

/// Two Latin letters in a row and not one Russian: a text that a Russian screen shows in English.
bool LooksEnglish(std::string_view text) {
    // The first byte of every Russian letter in UTF-8.
    const auto isRussian = [](char c) { return (static_cast<unsigned char>(c) & 0xFE) == 0xD0; };
    const auto areLatin = [](char a, char b) {
        return std::isalpha(static_cast<unsigned char>(a)) && std::isalpha(static_cast<unsigned char>(b));
    };
    return std::ranges::none_of(text, isRussian) && std::ranges::adjacent_find(text, areLatin) != text.end();
}

struct Setting {
    int Width;
    int Height;
    const char* Locale;
};

class EveryViewTest : public GameTest, public testing::WithParamInterface<Setting> {};

TEST_P(EveryViewTest, HasItsReferencesAndTextsAndTheTextsFit) {
    Options.ScreenSize = {GetParam().Width, GetParam().Height};
    Boot();
    Until("TermsAndPrivacy");
    Get<ILocalizationService>().SetLocale(GetParam().Locale);

    for (const std::string& view : GetDriver().GetGame().GetInstaller().ViewNames()) {
        EXPECT_NO_THROW(Do("template " + view)) << view;
        Run(SecondsToOpen);
        for (const UiNode& ui : SurveyUi(GetWorld())) {
            Engine::Label* label = ui.Label();
            if (label && label->Overflows())
                ADD_FAILURE() << ui.Path << " overflows: " << label->Text();
            if (label && GetParam().Locale == std::string_view("RU") && LooksEnglish(label->Text()))
                ADD_FAILURE() << ui.Path << " is in English: " << label->Text();
        }
        // A text that one language lacks is only a warning.
        for (const LogEntry& entry : GetDriver().TakeLog())
            if (entry.Level != Helmsa::LogLevel::Info)
                ADD_FAILURE() << view << " logged: " << entry.Text;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryViewTest,
                         testing::Values(Setting{1080, 2340, "EN"}, Setting{1080, 2340, "RU"},
                                         Setting{1536, 2048, "EN"}, Setting{1536, 2048, "RU"}),
                         [](const auto& info) { return info.param.Locale + std::to_string(info.param.Width); });

} // namespace
} // namespace Corvantis::Tessary
