// Items under the finger, in flight and in the stash, as the player sees them.
#include "core/camera/camera_service.h"
#include "drive/level/level_bot.h"
#include "engine/input/input.h"
#include "engine/particles/line_renderer.h"
#include "engine/particles/particles.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/smooth_normals.h"
#include "engine/scene/templates.h"
#include "kestrow/fitters/scaler.h"
#include "models/game_field/game_field_service.h"
#include "models/game_input/item_click_handler.h"
#include "support/level_test.h"
#include "views/game_overlay/stash_view.h"
#include "views/item3d/effects/lightning_line.h"
#include "views/item3d/item_animations.h"
#include "views/item3d/outline.h"
#include "views/item3d/stash_motion.h"

#include <gmock/gmock.h>

namespace Corvantis::Tessary {
namespace {

using Engine::Node;
using Engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;
using Ids = std::vector<std::string>;

// Plays levels through LevelTest and judges them by the scene itself: node positions, scales,
// materials and spawned effects. The helpers read the state of the current frame, so a test has to
// run the game far enough before it looks.
class Item3d : public LevelTest {
protected:
    // The id must still have a source on the field, since the front of an empty list is taken
    // unchecked.
    Node& First(const std::string& id) { return *Field().GetItemSourcesById(id).front()->GameObject; }
    // The point holds for the current frame only. Ask again after the item or the camera has
    // moved.
    Vec2 OnScreen(const Node& node) {
        return Get<ICameraModel>().Camera().Value()->WorldToScreenPoint(node.WorldPosition());
    }
    bool Undo() { return Get<IGameFieldBoostsHandler>().TryUndoCollection(); }

    // The step makes the game handle the press before the caller looks. The finger stays down
    // until Release, which lets a test examine the held state.
    void Press(Vec2 point) {
        Get<Engine::Input>().FeedPress(point);
        GetDriver().Step();
    }

    void Release(Vec2 point) {
        Get<Engine::Input>().FeedRelease(point);
        GetDriver().Step();
    }

    // Highlights are appended after the item's own materials, so the last entry tells which one is
    // on top. An item whose last material is the electric one therefore counts as not outlined.
    static bool IsOutlined(const Node& item) {
        return item.Get<Engine::MeshRenderer>()->Materials.back()->Kind == Engine::Shading::OutlineFill;
    }

    /// What is drawn in each slot, up to the last one that shows anything.
    Ids ShownInSlots() {
        // An item rests at StashPositionOffset from its slot, so it is matched by distance and not
        // by equal positions.
        constexpr float WithinSlot = 1.2f;
        Ids shown;
        for (const StashView* slot : GetWorld().Root().GetAllInChildren<StashView>()) {
            // Each slot gets an entry even when it is empty, which keeps indices equal to slot
            // numbers. Two items near one slot run together into a single text such as
            // "appleball", so a pile-up can't pass for a correct row.
            shown.emplace_back();
            for (const auto& source : Field().AllItemSources())
                if (glm::distance(source->GameObject->WorldPosition(), slot->Transform().WorldPosition()) < WithinSlot)
                    shown.back() += source->Id;
        }
        // Only the empty tail goes. A gap in the middle stays as an empty text, and a row without
        // gaps can be compared directly with Stashed().
        while (!shown.empty() && shown.back().empty())
            shown.pop_back();
        return shown;
    }

    // The scales come from an earlier call to Scales(), made while the items lay at full size. An
    // id that was not there at that time makes at() throw.
    void ExpectAllOnTheFieldAtFullSize(const std::map<std::string, float>& scales) {
        const BorderData borders = Field().Borders();
        for (const auto& source : Field().AllItemSources()) {
            // Items that have been taken are inactive and belong to the stash or to a merge, so
            // the field's borders don't apply to them.
            if (!source->IsActive)
                continue;
            const Engine::Vec3 at = source->GameObject->WorldPosition();
            EXPECT_TRUE(at.x > borders.LeftBorder && at.x < borders.RightBorder && at.z > borders.BottomBorder &&
                        at.z < borders.TopBorder && at.y > 0)
                << source->Id << " lies at " << at.x << ", " << at.y << ", " << at.z;
            EXPECT_FLOAT_EQ(source->GameObject->LocalScale().x, scales.at(source->Id)) << source->Id;
        }
    }

    // Keeps one value for each id, the last one read, and so relies on items of the same id
    // sharing a scale. Call it before anything is pressed or moved, because an animation changes
    // LocalScale.
    std::map<std::string, float> Scales() {
        std::map<std::string, float> scales;
        for (const auto& source : Field().AllItemSources())
            scales[source->Id] = source->GameObject->LocalScale().x;
        return scales;
    }
};

TEST_F(Item3d, APressOutlinesAtOnceAndOnlyAReleaseOnTheItemCollects) {
    Play({{"apple", 3}});
    Node& apple = First("apple");
    const float scale = apple.LocalScale().x;
    // Taking the sounds also empties the record, so the checks below hear only what this test
    // causes.
    GetDriver().TakeSounds();

    Press(OnScreen(apple));
    EXPECT_TRUE(IsOutlined(apple));
    EXPECT_FLOAT_EQ(apple.LocalScale().x, scale * 1.1f);
    // The finger comes up away from the apple, which drops the highlight and the enlarged size
    // without collecting.
    Release({1000, 1600});
    EXPECT_FALSE(IsOutlined(apple));
    EXPECT_FLOAT_EQ(apple.LocalScale().x, scale);
    EXPECT_THAT(Stashed(), IsEmpty());

    // The abandoned press must leave nothing behind: the same apple can still be taken by an
    // ordinary tap.
    GetDriver().Tap(OnScreen(apple));
    EXPECT_THAT(GetDriver().TakeSounds(), ElementsAre("Collect"));
    Run(1);
    EXPECT_THAT(GetDriver().TakeSounds(), ElementsAre("CollectEnd"));
    EXPECT_THAT(ShownInSlots(), ElementsAre("apple"));
    EXPECT_FALSE(IsOutlined(apple));
}

// A mesh is prepared for outlines once, whichever of its items comes first, and each highlight has one material.
TEST_F(Item3d, AnOutlineWidensItsMeshAlongNormalsWorkedOutOnceAndKeepsOneMaterialForEachHighlight) {
    Play({{"apple", 3}});
    Node& apple = First("apple");
    const auto& renderer = *apple.Get<Engine::MeshRenderer>();
    const auto& outlined = GetWorld().Get<Engine::OutlinedMeshes>();
    ASSERT_TRUE(outlined.IsPrepared(*renderer.SharedMesh));
    const auto normals = outlined.Find(*renderer.SharedMesh);
    for (const auto& other : Field().GetItemSourcesById("apple"))
        other->GameObject->Get<Outline>()->Initialize();
    EXPECT_EQ(outlined.Find(*renderer.SharedMesh), normals);

    Outline& outline = *apple.Get<Outline>();
    // A copy, since the renderer's own list changes with each highlight below.
    const std::vector<Engine::MaterialPtr> own = renderer.Materials;
    // Each Show needs a Hide of its own. Two Shows and one Hide leave one mask and fill pair after
    // the item's own materials, and the second Hide brings back exactly the original list.
    outline.Show();
    outline.Show();
    outline.Hide();
    ASSERT_EQ(renderer.Materials.size(), own.size() + 2);
    EXPECT_EQ(renderer.Materials[own.size()]->Kind, Engine::Shading::OutlineMask);
    EXPECT_EQ(renderer.Materials[own.size() + 1]->Kind, Engine::Shading::OutlineFill);
    outline.Hide();
    EXPECT_EQ(renderer.Materials, own);

    // Two calls leave two entries, but both hold the same material, so a repeated highlight
    // creates no new one.
    outline.ShowDiscoBallLightning({0.5f, 0.25f, 0, 1});
    outline.ShowDiscoBallLightning({0.5f, 0.25f, 0, 1});
    ASSERT_EQ(renderer.Materials.size(), own.size() + 2);
    EXPECT_EQ(renderer.Materials.back(), renderer.Materials[own.size()]);
    const Engine::Color tint = renderer.Materials.back()->Tint;
    // All channels are multiplied by about 4.786, alpha included: 0.5 becomes 2.393, 0.25 becomes
    // 1.196 and 1 becomes 4.786.
    EXPECT_NEAR(tint.R, 2.393f, 0.001f);
    EXPECT_NEAR(tint.G, 1.196f, 0.001f);
    EXPECT_NEAR(tint.A, 4.786f, 0.001f);
    EXPECT_EQ(outline.OutlineMode(), Outline::Mode::OutlineAndSilhouette);
}

// The item's scaler starts off, from the scale that the item has on the field, for an animation to switch on.
// The lightning boost marks its targets with the outline's crackle and their held size, and nothing more.
TEST_F(Item3d, ALightningTargetShowsOnlyTheCrackle) {
    Play({{"apple", 3}});
    const auto apple = Field().GetItemSourcesById("apple").front();
    Node& item = *apple->GameObject;
    // Counted before the target is marked, because an item may carry emitters of its own. The mark
    // must not add to them.
    const std::size_t effects = item.GetAllInChildren<Engine::Particles>().size();
    apple->SetLightningEffect();
    Run(0.1);
    EXPECT_EQ(item.Get<Engine::MeshRenderer>()->Materials.back()->Kind, Engine::Shading::Electric);
    EXPECT_EQ(item.GetAllInChildren<Engine::Particles>().size(), effects);
}

TEST_F(Item3d, AnItemsScalerWaitsAtItsFieldScale) {
    Play({{"apple", 3}});
    Node& apple = First("apple");
    auto& scaler = *apple.Get<Shared::Kestrow::Scaler>();
    EXPECT_FALSE(scaler.IsEnabled());
    const Engine::Vec3 onTheField = apple.LocalScale();
    scaler.SetEnabled(true);
    // The factor is relative to the item's scale on the field: 2 doubles whatever that scale was
    // and does not set the scale to 2.
    scaler.SetScale(2);
    Run(0.05);
    EXPECT_EQ(apple.LocalScale(), onTheField * 2.0f);
    scaler.SetEnabled(false);
}

// The lightning shines brighter than the ball's colour, as its light spot's particles are born in that colour.
TEST_F(Item3d, TheDiscoBallsLightningShinesInItsColour) {
    Play({{"apple", 3}});
    const Engine::Color orange{1, 0.5f, 0, 1};
    auto& templates = GetWorld().Get<Engine::Templates>();
    Node& lightning = templates.Instantiate("FxChainLightning", GetWorld().Root());
    lightning.Get<LineRendererPositionSetterComponent>()->SetColor(orange);
    // With red at 1 the product is the factor itself, 9.571865, while green at 0.5 comes to about
    // 4.786.
    const Engine::Color lit = orange * FollowTheObjectParticle::TintFactor;
    EXPECT_FLOAT_EQ(lit.R, 9.571865f);
    for (const Engine::LineRenderer* line : lightning.GetAllInChildren<Engine::LineRenderer>())
        EXPECT_EQ(line->GetColor(), lit);
    // Within both effects only the emitters on nodes named "tinted" take the colour. The others
    // stay white.
    for (const char* effect : {"head", "strike"})
        for (const Engine::Particles* emitter : lightning.Find(effect)->GetAllInChildren<Engine::Particles>())
            EXPECT_EQ(emitter->GetColor(), emitter->GetNode().Name() == "tinted" ? lit : Engine::Color::White())
                << effect;

    // Without its far end it waits, as it is, for one.
    lightning.Get<LineRendererPositionSetterComponent>()->SetPosition(lightning, nullptr);
    Run(0.2);
    EXPECT_TRUE(lightning.IsActive());
    EXPECT_TRUE(lightning.Get<LineRendererPositionSetterComponent>()->IsEnabled());

    auto& spot = *templates.Instantiate("FxLightSpot", GetWorld().Root()).Get<FollowTheObjectParticle>();
    spot.SetParticleColor(orange);
    spot.Play();
    Run(0.2);
    int orangeParticles = 0;
    for (Engine::Particles* emitter : spot.GetNode().GetAllInChildren<Engine::Particles>()) {
        // The emitter is drawn by hand into an empty list, so that the colours of its particles
        // can be read from the quads.
        Engine::DrawList list;
        list.Reset(GetWorld().ScreenSize());
        emitter->Draw(list, 1);
        for (const Engine::DrawList::Quad& quad : list.Quads())
            if (emitter->GetNode().Name() == "tinted" && quad.Colors[0].r > 0) {
                EXPECT_EQ(quad.Colors[0].b, 0);
                // Green is half of red in this orange. Doubling a rounded green doubles its
                // rounding error too, hence the tolerance: red 255 with green 128 gives 256
                // against 255.
                EXPECT_NEAR(2 * quad.Colors[0].g, quad.Colors[0].r, 2);
                ++orangeParticles;
            }
    }
    // Without this the test would pass when no tinted particle was drawn at all.
    EXPECT_GT(orangeParticles, 0);
}

TEST_F(Item3d, ANeighbourHopsAsideAndTheTripleMeetsInItsMiddleSlot) {
    Play({{"apple", 3}, {"ball", 3}, {"car", 3}});
    Take({"apple", "ball", "ball", "car"});
    Run(1);
    // The third ball joins the other two, so the balls fill slots 1 to 3 counted from zero, and
    // slot 2 is where they meet.
    const float middle = GetWorld().Root().GetAllInChildren<StashView>()[2]->Transform().WorldPosition().x;
    // Counts the burst's nodes directly under the root. One at the merge and none two seconds
    // later show that it is spawned once and then removed.
    const auto bursts = [this] {
        return std::ranges::count(GetWorld().Root().Children(), "Effects/ItemsRelease/ItemsRelease", &Node::Name);
    };

    Take({"ball"});
    // By now the car has hopped from slot 3 to slot 4, while the new ball is still on its way, so
    // its slot shows nothing yet.
    Run(0.14);
    EXPECT_THAT(ShownInSlots(), ElementsAre("apple", "ball", "ball", "", "car"));
    // CountSound counts what has sounded since it was last asked. The check for 0 further down
    // therefore means that no second merge follows this one.
    ASSERT_TRUE(RunUntil([this] { return CountSound("Merge") == 1; }, 1));
    for (const auto& ball : Field().GetItemSourcesById("ball"))
        EXPECT_NEAR(ball->GameObject->WorldPosition().x, middle, 0.5f);
    EXPECT_EQ(bursts(), 1);

    Run(2);
    EXPECT_THAT(ShownInSlots(), ElementsAre("apple", "car"));
    EXPECT_EQ(CountSound("Merge"), 0);
    EXPECT_EQ(bursts(), 0);
}

// Its height climbs as an OutQuint and its depth as the default OutQuad, both over the same time.
TEST_F(Item3d, TheMiddleOfATripleRisesAndRecedesOnItsOwnCurves) {
    Play({{"apple", 3}});
    Take({"apple", "apple"});
    Run(1);
    std::vector<Node*> stashed;
    for (const auto& apple : Field().GetItemSourcesById("apple"))
        if (!apple->IsActive)
            stashed.push_back(&*apple->GameObject);
    ASSERT_EQ(stashed.size(), 2u);
    // Slots run along x and the third apple lands beyond these two, so the one further along
    // becomes the middle of the triple.
    Node& middle = *std::ranges::max(stashed, {}, [](const Node* apple) { return apple->WorldPosition().x; });
    const Engine::Vec3 from = middle.WorldPosition();

    Take({"apple"});
    int samples = 0;
    // At most 120 frames are watched, and fewer if the apple is switched off first, as it is once
    // the triple has merged.
    for (int frame = 0; frame < 120 && middle.IsActive(); ++frame) {
        GetDriver().Step();
        const float risen = (middle.WorldPosition().y - from.y) / ItemAnimations::Released.YAmount;
        // Near the start the rise may not have begun, and near the end the height hardly changes,
        // so time can't be worked back from it reliably.
        if (risen < 0.05f || risen > 0.95f)
            continue;
        // Turns the OutQuint, 1 - (1 - t)^5, round to get the time from the height. Half the rise
        // gives t = 1 - 0.5^0.2, about 0.129, at which OutQuad has covered 1 - 0.871^2, about 0.24
        // of the depth.
        const float time = 1 - std::pow(1 - risen, 0.2f);
        const float receded = (middle.WorldPosition().z - from.z) / ItemAnimations::Released.ZAmount;
        EXPECT_NEAR(receded, 1 - (1 - time) * (1 - time), 0.03f) << "risen " << risen;
        ++samples;
    }
    // Makes sure that the curves were really compared, since the loop skips frames and may end
    // early.
    EXPECT_GE(samples, 3);
}

TEST_F(Item3d, AnItemTakenOutOfTheStashPopsOnTheStashRowAtTheHeightOfTheHeap) {
    Play({{"apple", 3}});
    Take({"apple"});
    Run(1);
    // A copy of the list from before the undo. Whatever is under the root afterwards and not in
    // this list was spawned by the undo.
    const auto before = GetWorld().Root().Children();
    ASSERT_TRUE(Undo());
    std::vector<Engine::Vec3> spawned;
    for (const auto& child : GetWorld().Root().Children())
        if (std::ranges::find(before, child) == before.end())
            spawned.push_back(child->WorldPosition());
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].y, 10);
    EXPECT_EQ(spawned[0].z, -30);
}

// A slot change catches the ball in mid-jump: it hops over to its new slot at once, which bounces under it.
TEST_F(Item3d, AnItemPushedAlongInMidJumpHopsAtOnce) {
    Play({{"apple", 3}, {"ball", 3}});
    Take({"apple"});
    Run(1);
    Node& third = GetWorld().Root().GetAllInChildren<StashView>()[2]->GetNode();
    const Engine::Vec3 rest = third.LocalPosition();
    // The second apple goes in beside the first, so the ball, still in flight to slot 1, is pushed
    // on to slot 2, the third one.
    Take({"ball", "apple"});
    EXPECT_THAT(Stashed(), ElementsAre("apple", "apple", "ball"));
    bool bounced = false;
    // Sixteen frames are about 0.27 seconds at 60 a second. The short limit is what tests that the
    // hop comes at once.
    for (int frame = 0; frame < 16 && !bounced; ++frame) {
        GetDriver().Step();
        bounced = glm::distance(third.LocalPosition(), rest) > 0.5f;
    }
    EXPECT_TRUE(bounced);
}

// One item's way along the stash, away from the field's own items.
class StashMotionTest : public Item3d {
protected:
    // StashMotion is built from a component as well as a node, and this empty one fills that
    // place.
    struct Mover final : Engine::Component {};

    void SetUp() override {
        Play({{"apple", 3}});
        for (StashView* slot : GetWorld().Root().GetAllInChildren<StashView>())
            Slots.emplace_back(slot);
        // The node hangs under the root and is no item source of the field, so nothing but Motion
        // is meant to move it.
        Node& item = GetWorld().Root().AddChild("mover");
        Motion.emplace(item.Add<Mover>(), item, Engine::ItemPrefab{}, FieldScale);
        Item = &item;
    }

    // Reads where the slot is now. While the shelf bounces the result moves with it, so compare
    // positions once it is still.
    Engine::Vec3 RestIn(int slot) const {
        return Slots[slot]->Transform().WorldPosition() + ItemAnimations::MoveToStash.StashPositionOffset;
    }

    /// Whether the slot's shelf is seen to bounce within that time.
    bool Bounces(int slot, double seconds) {
        // The shelf must be still at the time of the call, because its position here is taken as
        // its rest. The game stops at the first frame that shows a bounce, so the full time passes
        // only when there is none.
        const Engine::Vec3 rest = Slots[slot]->GetNode().LocalPosition();
        for (int frame = 0; frame < seconds * 60; ++frame) {
            GetDriver().Step();
            if (glm::distance(Slots[slot]->GetNode().LocalPosition(), rest) > 0.5f)
                return true;
        }
        return false;
    }

    // The one value fills x, y and z. It differs from 1 so that a return to the field scale can't
    // be mistaken for a return to unit scale.
    static constexpr Engine::Vec3 FieldScale{2};
    std::vector<Engine::Handle<StashView>> Slots;
    // Empty until SetUp, since it can't be built before its node exists.
    std::optional<StashMotion> Motion;
    // Refers to the node added under the scene's root and does not own it. Null until SetUp.
    Node* Item = nullptr;
};

// A slot change during the dip on landing settles the item on its new slot at once.
TEST_F(StashMotionTest, ASlotChangeDuringTheLandingSettlesOnTheNewSlot) {
    Motion->FlyInto(Slots[0], {});
    // Long enough to have arrived at slot 0, short enough to be still in the dip.
    Run(0.45);
    Motion->Follow({Slots[1]});
    // No frame runs between Follow and this check, so the item has to be placed by the call
    // itself. The check a second later shows that no remainder of the dip draws it back.
    EXPECT_LT(glm::distance(Item->WorldPosition(), RestIn(1)), 0.01f);
    Run(1);
    EXPECT_LT(glm::distance(Item->WorldPosition(), RestIn(1)), 0.01f);
}

// Neither a new flight nor a way out of the stash stops the hops that are under way.
TEST_F(StashMotionTest, HopsUnderWayGoOnWhateverComesNext) {
    // Both ways out are tried on the same item, which flies into slot 0 again at the start of each
    // pass.
    for (const bool isTakenAgain : {true, false}) {
        Motion->FlyInto(Slots[0], {});
        Run(1);
        Motion->Follow({Slots[1], Slots[2], Slots[3]});
        // The first of three hops has only just begun. A bounce of slot 3 after the next call
        // proves that the remaining hops were kept.
        Run(0.05);
        if (isTakenAgain)
            Motion->FlyInto(Slots[0], {});
        else
            Motion->ReturnToField();
        EXPECT_TRUE(Bounces(3, 1)) << isTakenAgain;
        Run(1);
        if (!isTakenAgain)
            EXPECT_EQ(Item->LocalScale(), FieldScale);
    }
}

TEST_F(Item3d, TakingAnItemAgainInMidJumpCutsTheJumpShort) {
    ExpectLog("Move started while jump is not completed");
    Play({{"apple", 3}});
    Take({"apple"});
    const ItemSources apples = Field().GetItemSourcesById("apple");
    // The apple has to be found before the undo. Afterwards it is active like the others and can't
    // be told from them.
    const auto taken = *std::ranges::find_if(apples, [](const auto& apple) { return !apple->IsActive; });
    ASSERT_TRUE(Undo());
    // The click goes straight to the handler, with no need to hit an item in mid-jump on the
    // screen.
    taken->GameObject->Get<ItemClickHandler>()->Click();
    Run(1);
    EXPECT_THAT(ShownInSlots(), ElementsAre("apple"));
}

TEST_F(Item3d, UndoingANewItemLeavesTheTripleThatHadItsSlotAlone) {
    Play({{"apple", 3}, {"ball", 3}});
    Take({"apple", "apple", "apple", "ball"});
    EXPECT_TRUE(Undo());
    // The merging apples are still listed at this point. The undo must give back the ball alone
    // and make none of them active again.
    for (const auto& apple : Field().GetItemSourcesById("apple"))
        EXPECT_FALSE(apple->IsActive);
    // Once the merge has run its course the apples are gone for good.
    Run(2);
    EXPECT_EQ(CountItems("apple"), 0);
}

// Taps and undos a few frames apart catch items in every jump, fall, dip and hop.
TEST_F(Item3d, HoweverFastThePlayerIsThePictureEndsUpMatchingTheRules) {
    Play({{"star", 3}}, {{"apple", 18}, {"ball", 18}, {"car", 18}});
    const auto scales = Scales();
    Engine::Random& dice = GetDriver().Dice();
    for (int round = 0; round < 6; ++round) {
        for (int move = 0; move < 12; ++move) {
            std::vector<SeenItem> items = LookAtField(GetDriver().GetGame());
            // Tapping needs a screen point, so items without one are dropped, and Pick below can
            // use Tap unchecked. The stars are never tapped and stay on the field through all
            // rounds.
            std::erase_if(items, [](const SeenItem& item) { return !item.Tap || item.Id == "star"; });
            // A tap happens only with five items or fewer in the stash, so it never holds more
            // than six. An undo with nothing to take back is harmless here, and its result is
            // ignored.
            if (items.empty() || Stashed().size() > 5 || dice.Value() < 0.3f)
                Undo();
            else
                GetDriver().Tap(*dice.Pick(items).Tap);
            // Pauses this short let the next move begin while the last one is still being
            // animated.
            Run(dice.Range(0.0f, 0.3f));
        }
        // The picture may lag behind the rules during play. It is compared only after everything
        // has had time to settle.
        Run(2.5);
        ASSERT_EQ(ShownInSlots(), Stashed()) << "round " << round;
        ExpectAllOnTheFieldAtFullSize(scales);
    }
}

TEST_F(Item3d, ABigHeapLosesNothingToTheFanOrToUndosAndSleepsAgain) {
    Play({{"apple", 36}}, {{"ball", 36}, {"car", 36}, {"duck", 36}, {"star", 36}, {"dice", 36}, {"rocket", 36}});
    const auto scales = Scales();
    const auto isAsleep = [this] { return GetWorld().Get<Engine::Physics>().IsAsleep(); };
    EXPECT_TRUE(RunUntil(isAsleep, 2));

    Get<IGameFieldBoostsHandler>().BlowItems();
    // The heap was asleep when the fan started, so waiting for sleep straight away could end
    // before the fan had done anything.
    Run(2.5);
    EXPECT_TRUE(RunUntil(isAsleep, 5));

    // Two of each kind make no triple, so all six items stay in the stash and can be undone one by
    // one.
    Take({"apple", "apple", "ball", "ball", "car", "car"});
    Run(1);
    while (Undo())
        GetDriver().Step();
    EXPECT_TRUE(RunUntil(isAsleep, 5));
    ExpectAllOnTheFieldAtFullSize(scales);
}

// The fan only lifts items and lets them sink: in the air nothing of its own turns them aside.
TEST_F(Item3d, TheFanMovesItemsOnlyUpAndDownAndAGustGoesOnTheWayTheLastOneLeftOff) {
    Play({{"apple", 3}}, {{"duck", 6}});
    // Holds a body only while its last sampled position was in the open, so that a change of speed
    // is measured between neighbouring samples.
    std::map<const Engine::RigidBody*, Vec2> sidewaysSpeeds;
    float mostTurned = 0;
    float highest = 0;
    const BorderData borders = Field().Borders();
    // Clear of the floor and the walls, which knock items about.
    const auto isInTheOpen = [&](Engine::Vec3 at) {
        constexpr float Clearance = 5;
        return at.y > 4 && at.x > borders.LeftBorder + Clearance && at.x < borders.RightBorder - Clearance &&
               at.z > borders.BottomBorder + Clearance && at.z < borders.TopBorder - Clearance;
    };
    Get<IGameFieldBoostsHandler>().BlowItems();
    RunUntil([&] {
        for (const auto& source : Field().AllItemSources()) {
            const auto& body = *source->GameObject->Get<Engine::RigidBody>();
            const Vec2 sideways{body.Velocity().x, body.Velocity().z};
            const Engine::Vec3 at = source->GameObject->WorldPosition();
            highest = std::max(highest, at.y);
            // Close to a wall or the floor the stored speed is forgotten. Otherwise a knock would
            // be counted as a turn when the item came back into the open.
            if (!isInTheOpen(at))
                sidewaysSpeeds.erase(&body);
            else if (sidewaysSpeeds.contains(&body))
                mostTurned = std::max(mostTurned, glm::distance(sideways, sidewaysSpeeds[&body]));
            if (isInTheOpen(at))
                sidewaysSpeeds[&body] = sideways;
        }
        return !Field().ItemsBlowing().Value();
    });
    // Shows that the fan did lift items. With nothing in the air the sideways check would pass
    // without measuring anything.
    EXPECT_GT(highest, 10);
    EXPECT_LT(mostTurned, 0.5f);

    // Taken above the turning height, it sinks; a gust that starts while it is low again goes on pulling it down,
    // so it falls faster than it would without the fan.
    Node& apple = First("apple");
    auto& body = *apple.Get<Engine::RigidBody>();
    // Gives the change of vertical speed over 0.2 seconds from height 8, negative when falling.
    // The impulse of minus velocity times mass cancels the motion left from before, so both
    // measurements start alike.
    const auto fallFromMidway = [&] {
        apple.SetWorldPosition({apple.WorldPosition().x, 8, apple.WorldPosition().z});
        GetDriver().Step();
        body.AddImpulse(-body.Velocity() * body.Mass());
        const float before = body.Velocity().y;
        Run(0.2);
        return body.Velocity().y - before;
    };
    Field().SetItemsBlowing(true);
    // One step at height 12 with the fan on turns the apple's direction to downward. The fan then
    // stops, and that direction has to outlast the free fall measured next.
    apple.SetWorldPosition({apple.WorldPosition().x, 12, apple.WorldPosition().z});
    GetDriver().Step();
    Field().SetItemsBlowing(false);
    const float freeFall = fallFromMidway();
    Field().SetItemsBlowing(true);
    // More negative means faster: if free fall changes the speed by -2, the gust has to bring it
    // below -3.
    EXPECT_LT(fallFromMidway(), freeFall - 1);
    Field().SetItemsBlowing(false);
}

// The parameter is the level's number, counted from zero.
struct PickReports : Item3d, testing::WithParamInterface<int> {};

TEST_P(PickReports, ComeFromTheFirstThreeLevelsOnly) {
    StandAt(GetParam());
    Ready();
    // The bot takes the portal's hammers first, and those never enter the stash.
    for (int move = 0; move < 8 && Stashed().empty(); ++move)
        MakeMove(GetDriver(), PlayAim::Win);
    ASSERT_EQ(Stashed().size(), 1u);
    // Levels 0, 1 and 2 are the first three. At level 2 the event carries "2" and the item's id,
    // and at level 3 it is not sent at all.
    const bool isReported = GetParam() <= 2;
    EXPECT_EQ(LastParam("item_picked", "level_num"), isReported ? std::to_string(GetParam()) : "(never fired)");
    EXPECT_EQ(LastParam("item_picked", "item_id"), isReported ? Stashed().front() : "(never fired)");
}

// The last level that reports and the first that doesn't.
INSTANTIATE_TEST_SUITE_P(Item3d, PickReports, testing::Values(2, 3));

} // namespace
} // namespace Corvantis::Tessary
