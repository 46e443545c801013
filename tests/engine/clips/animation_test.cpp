// Clips: their keys, their events, and one following another.
#include "engine/clips/animation.h"
#include "engine/ui/graphic.h"
#include "support/world_test.h"

namespace Engine {
namespace {

class AnimationTest : public WorldTest {
protected:
    // Builds a player over one arm whose rest position is y 20. Track positions are added to the
    // rest, so Lift, which ends at 100, leaves the arm at 120.
    Animation& MakePlayer(const std::string& attributes = "") {
        TheWorld.Get<ClipLibrary>().Add("test", R"(<Clips>
            <Clip name="Lift" next="Rest">
              <Track node="arm" y="0:0 1:100" active="0:1 0.75:0 0.9:1" ease="Linear"/>
              <Event time="0.5" call="Half" argument="way"/>
            </Clip>
            <Clip name="Rest" loop="true" length="1"><Event time="0.1" call="Round"/></Clip>
            <Clip name="Fade"><Track alpha="0:1 1:0"/></Clip>
            <Clip name="Broken"><Track node="leg" x="0:0"/></Clip>
          </Clips>)");
        Node& root = Make(R"(<Animation clips="test" with="CanvasGroup" )" + attributes +
                          R"(><Node name="arm" pos="0 20" size="10"/></Animation>)");
        Arm = root.Find("arm");
        Animation& player = *root.Get<Animation>();
        player.EventReached.Add({}, [this](const std::string& call, const std::string& with) { Heard += call + with; });
        return player;
    }

    Node* Arm = nullptr;
    std::string Heard;
};

TEST_F(AnimationTest, PlaysKeysAndEventsAndGoesOnToTheNextClip) {
    const Helmsa::Promise<> over = MakePlayer().Play();
    // At 60 steps a second this is 0.8 s: y is 20 + 80 = 100, and the arm is hidden between its
    // keys at 0.75 and 0.9.
    Step(48);
    EXPECT_NEAR(Arm->AnchoredPosition().y, 100, 0.01f);
    EXPECT_FALSE(Arm->IsActiveSelf());
    EXPECT_TRUE(over.IsPending());
    // The total is now 152 steps, about 2.53 s. Lift ended at 1 s and fulfilled the promise,
    // though Rest goes on looping; Rest's event at 0.1 s has come round twice.
    Step(14 + 90);
    EXPECT_TRUE(over.IsSucceeded());
    EXPECT_EQ(Arm->AnchoredPosition().y, 120);
    EXPECT_EQ(Heard, "HalfwayRoundRound");
}

TEST_F(AnimationTest, APuppetBlendsBackToRestAndItsQueueWaitsForTheRound) {
    Animation& player = MakePlayer(R"(blend="0.5")");
    player.Play("Lift", true);
    // Lift loops here, so the queued clip waits for the end of the current round, at 1 s, instead
    // of cutting it short.
    player.Queue("Fade", false);
    Step(61 + 15);
    // About a quarter of a second into the half-second blend, the arm is halfway from 120 back to
    // 20, hence 70.
    EXPECT_NEAR(Arm->AnchoredPosition().y, 70, 6);
    Step(60);
    EXPECT_EQ(Arm->AnchoredPosition().y, 20);
    EXPECT_EQ(player.GetNode().Get<CanvasGroup>()->Alpha(), 0);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AnimationTest, AnEventMayHideThePlayer) {
    Animation& player = MakePlayer();
    // The handler switches the player off in the middle of its own clip. The promise must still be
    // fulfilled, or whoever awaits it would be stuck, and Rest must not begin.
    player.On("Half", {}, [&] { player.SetActive(false); });
    const Helmsa::Promise<> over = player.Play("Lift");
    Step(90);
    EXPECT_TRUE(over.IsSucceeded());
    EXPECT_EQ(Heard, "Halfway");
}

TEST_F(AnimationTest, MistakesAreNamed) {
    Animation& player = MakePlayer();
    EXPECT_THROW(player.Play("Missing"), std::invalid_argument);
    // The clip names a node that the player lacks. Adding it to the library succeeded, so the
    // mistake shows only on playing.
    EXPECT_THROW(player.Play("Broken"), std::runtime_error);
    try {
        // The key times run backwards, and the message must point to the third line, where the
        // track stands.
        TheWorld.Get<ClipLibrary>().Add("bad", "<Clips>\n<Clip>\n<Track x='1:0 0:1'/></Clip></Clips>");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(std::string_view(error.what()).starts_with("clips/bad.xml:3:")) << error.what();
    }
}

} // namespace

} // namespace Engine
