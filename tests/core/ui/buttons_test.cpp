// How buttons and popups answer the player.
#include "core/ui/buttons/button_animation.h"
#include "core/ui/buttons/toggle_button.h"
#include "core/ui/popups/popup_animation.h"
#include "engine/tween/tweener.h"
#include "platform/haptics.h"
#include "support/kit_test.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;
using Names = std::vector<std::string>;
using ButtonsTest = KitTest;

TEST_F(ButtonsTest, APressSquishesSoundsAndVibratesUnlessTheButtonIsOff) {
    int pulses = 0;
    Get<Haptics>().Played.Add({}, [&] { ++pulses; });
    auto& button = Make<Button>("<PillButton/>");
    // The squish is applied to a child of the button, so that is the node whose scale is read.
    const auto scale = [&] { return button.GetNode().Find("squish")->LocalScale().x; };

    Press(Middle);
    EXPECT_FLOAT_EQ(scale(), 0.95f);
    EXPECT_EQ(TakeSounds(), Names{"ButtonClick"});
    EXPECT_EQ(pulses, 1);
    // A held button recovers when the finger slides off it and squishes again when the finger
    // returns. The return counts as the same press: the checks at the end still find one pulse and
    // no further sound.
    Move({540, 100});
    EXPECT_FLOAT_EQ(scale(), 1);
    Move(Middle);
    EXPECT_FLOAT_EQ(scale(), 0.95f);
    Release(Middle);
    EXPECT_FLOAT_EQ(scale(), 1);

    button.SetInteractable(false);
    Press(Middle);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_EQ(TakeSounds(), Names{});
    EXPECT_EQ(pulses, 1);
}

TEST_F(ButtonsTest, TheAdButtonRunsOneIdleLoopAndNoneOnceHidden) {
    auto& button = Make<AdButtonAnimation>("<AdButton/>");
    // The number of active tweens stands for the idle loop: a press stops it, and a release must
    // start exactly one again.
    const auto tweens = [&] { return GetWorld().Get<Tweener>().ActiveCount(); };
    EXPECT_EQ(tweens(), 1);
    Press(Middle);
    EXPECT_EQ(tweens(), 0);
    Release(Middle);
    EXPECT_EQ(tweens(), 1);

    button.SetActive(false);
    button.SetActive(true);
    // Shown again, the badge starts from nothing and grows.
    EXPECT_EQ(button.GetNode().Find("rewardBadge")->LocalScale().x, 0);
    Run(0.1);
    // Hiding the button in the middle of that growth must end the tween and also leave the badge
    // at full size, not stuck at the scale it had reached.
    button.SetActive(false);
    Run(1);
    EXPECT_EQ(tweens(), 0);
    EXPECT_FLOAT_EQ(button.GetNode().Find("rewardBadge")->LocalScale().x, 1);
}

TEST_F(ButtonsTest, ASwitchReportsOnlyThePlayersChanges) {
    auto& toggle = Make<ToggleButton>("<Switch/>");
    std::vector<bool> reports;
    toggle.OnChanged.Add({}, [&](bool isOn) { reports.push_back(isOn); });
    // A value set from code is not reported. The tap then turns the switch off, and that is the
    // only report.
    toggle.SetValue(true);
    GetDriver().Tap(Middle);
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_TRUE(toggle.GetNode().Find("inactiveView")->IsActive());
}

TEST_F(ButtonsTest, ATallPopupShrinksToFitAndAClosingOneTakesNoTaps) {
    // With a button this tall the window does not fit the screen, so it comes to rest at a scale
    // of 0.8 and not 1.
    auto& popup = Make<PopupAnimation>(R"(<Popup><Button name="big" size="* 2264"/></Popup>)");
    int arrivals = 0;
    int clicks = 0;
    popup.AnimationComplete.Add({}, [&] { ++arrivals; });
    popup.GetNode().Find("big")->Get<Button>()->Clicked.Add({}, [&] { ++clicks; });
    // It springs up without fading in.
    Run(1 / 60.0);
    EXPECT_EQ(popup.GetNode().Get<CanvasGroup>()->Alpha(), 1);
    Run(1);
    const Node& window = *popup.GetNode().Find("window");
    EXPECT_FLOAT_EQ(window.LocalScale().y, 0.8f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(TakeSounds(), Names{"PopupOpen"});

    const Helmsa::Promise<> closed = popup.PlayClosing();
    // The tap comes before the closing is awaited, so it lands on the big button while the popup
    // is still on screen, and must not count as a click.
    GetDriver().Tap(Middle);
    Await(closed);
    EXPECT_EQ(clicks, 0);
}

} // namespace

} // namespace Corvantis::Tessary
