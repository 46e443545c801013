// What a reward view writes under its icon.
#include "core/view_management/view_names.h"
#include "models/rewards/reward_ids.h"
#include "plinthos/view_manager.h"
#include "support/economy_fixture.h"
#include "views/reward/reward_view.h"

namespace Corvantis::Tessary {
namespace {

// Puts a reward view on the current screen of the screen layer, feeds it rewards through its view
// model and reads back the labels on screen. Launch must come first in SetUp, because the layer's
// current view is dereferenced to become the new view's parent.
class RewardViewTest : public EconomyTest {
protected:
    void SetUp() override {
        Launch(2);
        auto& views = Get<Plinthos::IViewManager>();
        const Plinthos::ViewLayer& layer = views.GetLayer(LayerNames::ScreenLayer);
        Shown = Plinthos::ViewModel::Cast<RewardViewModel>(
            views.Create(*layer.CurrentView().Value(), ViewNames::RewardLayoutView, layer.Container()));
    }

    std::shared_ptr<RewardViewModel> Shown;
};

TEST_F(RewardViewTest, TheIdChoosesHowTheAmountIsWritten) {
    const std::pair<Reward, std::string> cases[] = {
        {{RewardIds::Coins, 250}, "250"},
        {{RewardIds::Magnet, 2.9f}, "x2"},
        {{RewardIds::DoubleWeeklyItems, 3600}, "60m"},
    };
    // Fractions are cut off, not rounded, so 2.9 magnets read "x2", and timed rewards carry
    // seconds: 3600 / 60 gives "60m".
    for (const auto& [reward, text] : cases) {
        Shown->SetReward(reward);
        EXPECT_EQ(TextOf("RewardLayoutView/amount"), text) << reward.Id;
    }
    // The locale changes before the next reward is set, so 900 / 60 = 15 is written with the
    // Russian unit.
    Do("locale RU");
    Shown->SetReward({RewardIds::InfinityLives, 900});
    EXPECT_EQ(TextOf("RewardLayoutView/amount"), "15м");
}

TEST_F(RewardViewTest, ACrossFadeEndsInTheNewStyleAndLeavesNoSecondLabel) {
    Shown->SetReward({RewardIds::Coins, 5});
    Shown->AnimateTextStyle("Red", 1);
    Run(0.5);
    EXPECT_EQ(TextOf("RewardLayoutView/twin"), "5");

    // Only 0.5 s of the first fade's 1 s have passed, so this one interrupts it, and 0.3 s later
    // its own 0.2 s are over.
    Shown->AnimateTextStyle("Green", 0.2f);
    Run(0.3);
    EXPECT_EQ(Shown->TextStyleName().Value(), "Green");
    EXPECT_TRUE(IsVisible("RewardLayoutView/amount"));
    EXPECT_FALSE(IsVisible("RewardLayoutView/twin"));
}

} // namespace
} // namespace Corvantis::Tessary
