// Every installed view's template, in both languages, on the tallest and the squarest screen.
#include "core/localization/localization_model.h"
#include "drive/ui_survey.h"
#include "support/game_test.h"

namespace Corvantis::Tessary {
namespace {

constexpr double SecondsToOpen = 0.7;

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
        for (const UiNode& ui : SurveyUi(GetWorld()))
            if (Engine::Label* label = ui.Label(); label && label->Overflows())
                ADD_FAILURE() << ui.Path << " overflows: " << label->Text();
        // A text that one language lacks is only a warning.
        for (const LogEntry& entry : GetDriver().TakeLog())
            ADD_FAILURE() << view << " logged: " << entry.Text;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryViewTest,
                         testing::Values(Setting{1080, 2340, "EN"}, Setting{1080, 2340, "RU"},
                                         Setting{1536, 2048, "EN"}, Setting{1536, 2048, "RU"}),
                         [](const auto& info) { return info.param.Locale + std::to_string(info.param.Width); });

} // namespace
} // namespace Corvantis::Tessary
