/*
 * Builds effects from XML on a canvas, runs the game for a while and judges them by the quads they
 * draw. This covers colour and glow, the lifetime of nested emitters, starting and stopping,
 * trails, and attraction to a target. Counts follow from rate, delay and lifetime, so the running
 * times are chosen to fall clearly between two changes.
 */
#include "engine/particles/particles.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "support/game_test.h"

namespace Engine {
namespace {

class ParticlesTest : public Corvantis::Tessary::GameTest {
protected:
    /// On a canvas, in the middle of the screen.
    Handle<Particles> Make(const std::string& xml) {
        Node& canvas = GetWorld().Root().AddChild();
        canvas.Add<Canvas>();
        GetWorld().Get<Templates>().AddText("Effect", xml);
        return GetWorld().Get<Templates>().Instantiate("Effect", canvas).Get<Particles>();
    }

    /// Where each particle shows.
    std::vector<Vec2> Seen() {
        // Draws into a list of its own and takes the midpoint of two opposite corners of each
        // quad, which is its centre even when the quad is rotated.
        DrawList list;
        list.Reset(GetWorld().ScreenSize());
        GetWorld().Get<DrawQueue>().Draw(list);
        std::vector<Vec2> centers;
        for (const DrawList::Quad& quad : list.Quads())
            centers.push_back((quad.Positions[0] + quad.Positions[2]) / 2.f);
        return centers;
    }
};

// Brighter than white is light: the particle keeps its hue, not white or a clamped yellow, and a halo grows around it.
TEST_F(ParticlesTest, AColourBrighterThanWhiteKeepsItsHueAndGlows) {
    const auto effect = Make(R"(<Particles sprites="fx/dot" burst="1" lifetime="1" width="100" fade="1"/>)");
    Run(0.1);
    const auto drawn = [&] {
        DrawList list;
        list.Reset(GetWorld().ScreenSize());
        GetWorld().Get<DrawQueue>().Draw(list);
        std::vector<std::pair<glm::u8vec4, float>> quads;
        // The first corner's colour and the diagonal stand for the quad; the diagonal does not
        // change with rotation.
        for (const DrawList::Quad& quad : list.Quads())
            quads.emplace_back(quad.Colors[0], glm::distance(quad.Positions[0], quad.Positions[2]));
        return quads;
    };
    const auto plain = drawn();
    ASSERT_EQ(plain.size(), 1u);

    // The strongest channel is far above 1. Dividing by it gives back 1, 0.5 and 0, which are the
    // bytes 255, 128 and 0 expected below.
    effect->SetColor(Color{1, 0.5f, 0, 1} * 9.571865f);
    const auto lit = drawn();
    ASSERT_EQ(lit.size(), 2u);
    EXPECT_EQ(lit[0].first, glm::u8vec4(255, 128, 0, 255));
    EXPECT_EQ(lit[0].second, plain[0].second);
    EXPECT_EQ(lit[1].first.a, 0); // added to what lies below
    // The halo keeps red at twice green. Doubling the rounded green can miss by a little, hence
    // the tolerance.
    EXPECT_NEAR(2 * lit[1].first.g, lit[1].first.r, 2);
    EXPECT_EQ(lit[1].first.b, 0);
    EXPECT_GT(lit[1].second, 2 * plain[0].second);

    // A colour with no channel above 1 has intensity 1 and so no glow.
    const Light within = Light::Of({0.2f, 0.4f, 0.6f, 0.5f});
    EXPECT_EQ(within.Intensity, 1);
    EXPECT_EQ(within.GlowStrength(), 0);
}

TEST_F(ParticlesTest, AnEffectDestroysItselfOnlyAfterItsLastEmitter) {
    const auto effect = Make(R"(<Particles sprites="fx/dot" burst="3" lifetime="0.2" destroyWhenDone="true">
                                  <Particles sprites="fx/dot" delay="0.5" burst="2" lifetime="0.5"/>
                                </Particles>)");
    // The checks fall at 0.1, 0.4 and 0.8 s. The outer burst dies at 0.2 s and the inner one lives
    // from 0.5 to 1 s, so at 0.4 s nothing shows and yet the effect must survive. By 1.2 s it is
    // gone.
    for (const auto& [seconds, count] : {std::pair{0.1, 3u}, {0.3, 0u}, {0.4, 2u}}) {
        Run(seconds);
        ASSERT_TRUE(effect);
        EXPECT_EQ(Seen().size(), count);
    }
    Run(0.4);
    EXPECT_FALSE(effect);
}

TEST_F(ParticlesTest, TheOutermostEmitterStartsAndStopsTheEffect) {
    const auto effect = Make(R"(<Particles autoPlay="false">
                                  <Particles sprites="fx/dot" loop="true" rate="20" lifetime="0.5"/>
                                </Particles>)");
    Run(1);
    EXPECT_FALSE(effect->IsAlive());

    effect->Play();
    Run(3);
    // In a steady state, 20 particles a second times a life of 0.5 s makes 10.
    EXPECT_NEAR(Seen().size(), 10, 1);

    effect->Stop();
    Run(0.25);
    // Stopping ends the emission but not the particles already out: half a lifetime later about
    // half remain, and after 0.55 s none.
    EXPECT_NEAR(Seen().size(), 5, 1);
    Run(0.3);
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(ParticlesTest, ATrailHasNoGapsHoweverFastItIsCarried) {
    const auto trail = Make(R"(<Particles sprites="fx/dot" loop="true" detached="true" trailSpacing="100"/>)");
    Run(0.1);
    // The node jumps 350 at once. Particles must lie 100 apart along the way, and those already
    // emitted stay where they were.
    trail->GetNode().SetAnchoredPosition({350, 0});
    Run(0.1);
    EXPECT_EQ(Seen(), (std::vector<Vec2>{{640, 1080}, {740, 1080}, {840, 1080}}));
}

TEST_F(ParticlesTest, AttractedParticlesEndOnTheTargetAndReportIt) {
    const auto effect = Make(R"(<Particles sprites="fx/dot" burst="4" speed="200" fade="1" scale="0.5"/>)");
    // The target is a sibling on the same canvas, and the two are compared by screen position, as
    // drawn.
    Node& target = effect->GetNode().Parent()->AddChild();
    target.SetAnchoredPosition({300, 600});
    effect->SetAttractor(target);
    int arrivals = 0;
    effect->Arrived.Add(Helmsa::Scope{}, [&] { ++arrivals; });

    // Just before the end all four still show, close to the target; a tenth of a second later each
    // has reported its arrival once.
    Run(0.98);
    ASSERT_EQ(Seen().size(), 4u);
    for (const Vec2 point : Seen())
        EXPECT_LT(glm::distance(point, ScreenPosition(target)), 100);
    Run(0.1);
    EXPECT_EQ(arrivals, 4);
}

} // namespace
} // namespace Engine
