// What boosts, boost items, hints and the disco ball do to a running level.
#include "core/view_management/view_names.h"
#include "drive/level/level_bot.h"
#include "engine/storage/data_folder.h"
#include "models/disco_ball/disco_ball.h"
#include "models/game/game_service.h"
#include "models/game_field/game_field_service.h"
#include "models/game_input/game_input.h"
#include "models/hints/hints.h"
#include "models/ingame_boosts/ingame_boosts.h"
#include "models/tutorials/tutorial.h"
#include "support/level_test.h"

namespace Corvantis::Tessary {
namespace {

using Ids = std::vector<std::string>;

class LevelBoosts : public LevelTest {
protected:
    IGameFieldBoostsHandler& Boosts() { return Get<IGameFieldBoostsHandler>(); }

    // Opens the clock from level 1 and keeps the lightning out of reach, so that just one kind of
    // boost drops. Call it before the level is booted.
    void UnlockClockHere() {
        Do(R"(patch Config/GlobalConfig {"ingameBoosts": [{"type": "Lightning", "unlockedFrom": 99, "value": 3},
                                                          {"type": "Clock", "unlockedFrom": 1, "value": 10}]})");
    }

    /// Offline, so that the built-in tuning stays in force.
    void PlayWithDiscoBall() {
        Do("net off");
        Do("set DiscoBallActivate 1");
        Do("set DiscoBallMergeIncrease 1");
        // Each merged triple fills a quarter of the meter, so the fourth drops the ball, which
        // then clears two triples.
        Do(R"(patch Config/DiscoBallConfigDefault
              {"UnlockLevel": 1, "MergePercent": 0.25, "LosePercent": 0, "TargetsCount": 2})");
        // Fifteen apples make five triples, one more than the meter needs, so the level is still
        // running when the ball drops.
        Play({{"apple", 15}}, {{"duck", 6}, {"car", 3}});
    }

    void TapWhenLanded(std::string_view id) {
        // The wait gives a dropped item time to come to rest before it is tapped.
        Run(2.5);
        Take({id});
    }
};

TEST_F(LevelBoosts, MagnetCompletesTheLargestGoalGroupOrIsRefusedForWantOfRoom) {
    Play({{"apple", 3}, {"star", 3}}, {{"duck", 3}, {"car", 3}, {"ball", 3}});
    Take({"apple", "star", "star"});
    // Two stars lie in the stash against one apple, so the magnet fetches the missing star. That
    // triple disappears and the apple is left.
    EXPECT_TRUE(Boosts().TryCollectThreeGoalItems());
    EXPECT_EQ(Stashed(), Ids{"apple"});
    Run(2);
    EXPECT_EQ(CountSound("Collect3"), 1);

    // The undo sends back the lone apple, so three apples are wanted again; the finished stars are
    // not returned.
    EXPECT_TRUE(Boosts().TryUndoCollection());
    EXPECT_EQ(Do("state")["goals"], (Json{{"apple", 3}, {"star", 0}}));
    Run(2);
    Take({"duck", "duck", "car", "car", "ball"});
    // Five places are taken and none by a goal item, so the magnet would have to bring three
    // apples at once. It refuses without moving any: the stash still holds five.
    EXPECT_FALSE(Boosts().TryCollectThreeGoalItems());
    EXPECT_EQ(Stashed().size(), 5u);
}

TEST_F(LevelBoosts, OverlappingFreezesAndFansLastUntilTheLastEnds) {
    Play({{"apple", 3}});
    const float before = TimeLeft();
    for (int run = 0; run < 2; ++run) {
        // The first freeze covers seconds 0 to 2.5, the second 2 to 4.5. At 4 the time has not
        // moved, and at 5 it has lost half a second. Durations that were added up would reach 5
        // and lose nothing.
        Boosts().FreezeTime(2.5f);
        Boosts().BlowItems();
        Run(2);
    }
    EXPECT_EQ(TimeLeft(), before);
    EXPECT_TRUE(Field().ItemsBlowing().Value());
    Run(1);
    EXPECT_NEAR(TimeLeft(), before - 0.5, 0.1);
    EXPECT_FALSE(Field().ItemsBlowing().Value());
    // The freezes overlap, so their end is heard once.
    EXPECT_EQ(CountSound("FreezeTimeEnd"), 1);
}

TEST_F(LevelBoosts, AFreezeDoesNotReachIntoTheNextLevel) {
    Play({{"apple", 3}});
    Boosts().FreezeTime(8);
    Get<IGameService>().LoseGame();
    Await(Get<IGameService>().StartGameOnCurrentLevel(true));
    // Only this one-second freeze may count in the new level: of two seconds played, one comes off
    // the 120. What was left of the eight would have kept the time at 120.
    Boosts().FreezeTime(1);
    Run(2);
    EXPECT_NEAR(TimeLeft(), 119, 0.1);
}

TEST_F(LevelBoosts, FiveClocksDropOnTheirUnlockLevelAndEachAddsItsTime) {
    UnlockClockHere();
    // Marks the clock's lesson as already shown, since it would otherwise come before the drop.
    Do("set IngameBoostTimeTutorial 1");
    SetLevel({{"apple", 3}});
    BootIntoPlay();
    // The two short runs enclose the moment of the drop, between 0.4 and 0.6 seconds after play
    // starts.
    Run(0.4);
    EXPECT_EQ(CountItems(ClockItemId), 0);
    Run(0.2);
    EXPECT_EQ(CountItems(ClockItemId), 5);

    TapWhenLanded(ClockItemId);
    Run(2);
    // One clock of the five was tapped, which raises the level's 120 seconds by its value of 10.
    // The clock itself takes no place in the stash.
    EXPECT_EQ(Field().MaxTime().Value(), 130);
    EXPECT_EQ(CountSound("ExtraTime"), 0);
    EXPECT_EQ(Stashed(), Ids{});
}

TEST_F(LevelBoosts, TheClocksLessonWaitsForAPauseAtTheStart) {
    UnlockClockHere();
    SetLevel({{"apple", 3}});
    BootIntoPlay();
    Tap("GameOverlay/pause");
    Until(ViewNames::PausePopup);
    // Long enough for the lesson to have begun if the pause did not hold it back. "(never fired)"
    // is the answer for an event that has not been sent.
    Run(4);
    EXPECT_TRUE(IsShowing(ViewNames::PausePopup));
    EXPECT_EQ(LastParam("g_tutor_show", "tutor_id"), "(never fired)");
    Tap("PausePopup/continue");
    Until(TutorialViewName);
    EXPECT_EQ(LastParam("g_tutor_show", "tutor_id"), "IngameBoostTimeTutorial");
}

TEST_F(LevelBoosts, APregameBoostFiresFirstAndDelaysTheDrop) {
    UnlockClockHere();
    Do("set IngameBoostTimeTutorial 1");
    Do(R"(patch Config/GlobalConfig {"pregameBoostsConfig": {"rememberSelection": true, "boosts": [
          {"boostType": "Lightning", "value": 3, "initialCount": 1, "unlockLevel": 0},
          {"boostType": "Clock", "value": 30, "initialCount": 1, "unlockLevel": 0}]}})");
    Do("set Lightning_PREGAME_BOOST_ENABLED 1");
    SetLevel({{"apple", 3}}, {{"duck", 6}});
    BootIntoPlay();
    // The lightning goes first and puts the clocks off by two seconds: they land between 2.4 and
    // 2.6, not between 0.4 and 0.6.
    Run(2.4);
    EXPECT_EQ(CountItems(ClockItemId), 0);
    Run(0.2);
    EXPECT_EQ(CountItems(ClockItemId), 5);
    Run(1);
    // The lightning removes three of the six ducks, which are not goal items.
    EXPECT_EQ(CountItems("duck"), 3);
}

TEST_F(LevelBoosts, ABoostTutorialThatNeverBeginsLetsTheCountdownGo) {
    UnlockClockHere();
    SetLevel({{"apple", 3}});
    BootIntoPlay();
    // Stops play before the lesson can begin. The time held for the lesson must be given back even
    // so, and no clocks may drop.
    Field().SetIsPlaying(false);
    Run(1);
    EXPECT_EQ(CountItems(ClockItemId), 0);
    EXPECT_FALSE(Field().TimeFrozenForTutorial().Value());
}

TEST_F(LevelBoosts, TheGameCanCloseWhileBoostsRun) {
    PlayWithDiscoBall();
    Get<IDiscoBallService>().CreateTutorialDiscoBall();
    TapWhenLanded(DiscoBallItemId);
    Boosts().BlowItems();
    Boosts().FreezeTime(10);
    Run(0.8);
    // The game closes with the disco ball, the fan and the freeze all in progress. Reaching the
    // next level's overlay is the whole check.
    Restart();
    Boot();
    Until("GameOverlay");
}

TEST_F(LevelBoosts, AHintEndsWithItsLevelAndIsThenForgotten) {
    Play({{"apple", 3}}, {{"duck", 3}});
    int resized = 0;
    const Helmsa::Lifetime watching;
    // The flag is added as a number, so a call counts only if it asks for scaling. Three ducks
    // make 3, and the second EndGame must leave it there.
    for (const auto& duck : Field().GetItemSourcesById("duck"))
        duck->HideOutline.Add(watching, [&](bool scale) { resized += scale; });
    Run(6.2);
    Get<IGameService>().LoseGame();
    EXPECT_EQ(resized, 3);
    Get<IIngameHintsService>().EndGame();
    EXPECT_EQ(resized, 3);
}

TEST_F(LevelBoosts, AnIdlePlayerIsShownATripleUnlessItWouldNotFit) {
    SetLevel({{"apple", 6}, {"star", 3}, {"car", 3}}, {{"duck", 3}});
    BootIntoPlay();
    const Engine::Scheduler& clock = GetWorld().GetScheduler();
    const double start = clock.GameTime();
    std::vector<double> shown;
    const Helmsa::Lifetime watching;
    // The callbacks use the vector and the start time above. The lifetime is declared after both
    // and ends before them.
    for (const auto& duck : Field().GetItemSourcesById("duck"))
        duck->ShowOutline.Add(watching, [&] { shown.push_back(clock.GameTime() - start); });

    Run(16);
    EXPECT_EQ(CountSound("Hint"), 0);
    // Two rounds of three ducks, 0.15 seconds apart, the second starting eight seconds after the
    // first. The tolerance of 0.12 is smaller than that gap, so a skipped step would be noticed.
    const double expected[] = {7, 7.15, 7.3, 15, 15.15, 15.3};
    ASSERT_EQ(shown.size(), std::size(expected));
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_NEAR(shown[i], expected[i], 0.12);

    // Five different-kind leftovers without a triple fill the stash so far that three ducks would
    // not fit. Nine more seconds, longer than the pause between hints, bring no further outline.
    Take({"apple", "apple", "star", "star", "car"});
    Run(9);
    EXPECT_EQ(shown.size(), std::size(expected));
}

TEST_F(LevelBoosts, FourTriplesDropADiscoBallWhichClearsTwoMoreWhileTimeStands) {
    PlayWithDiscoBall();
    // Twelve taps that aim to win collect four triples of apples, and four quarters fill the
    // meter.
    for (int taps = 0; taps < 12; ++taps)
        MakeMove(GetDriver(), PlayAim::Win);
    ASSERT_TRUE(RunUntil([&] { return CountItems(DiscoBallItemId) == 1; }, 3));
    EXPECT_EQ(LastParam("discoball_dropped", "level_num"), "1");
    EXPECT_EQ(Get<IDiscoBallModel>().StateType().Value(), DiscoBallStateType::Cooldown);

    TapWhenLanded(DiscoBallItemId);
    EXPECT_EQ(EventsNamed("discoball_used").size(), 1u);
    const float stopped = TimeLeft();
    // Within this time the ball is still at work and the clock stands exactly; three seconds later
    // it runs again.
    Run(1.5);
    EXPECT_EQ(TimeLeft(), stopped);
    Run(3);
    EXPECT_LT(TimeLeft(), stopped);
    // Two triples were cleared, and both were ducks: all six are gone while the three cars remain.
    EXPECT_EQ(CountItems("duck"), 0);
    EXPECT_EQ(CountItems("car"), 3);
    EXPECT_EQ(CountItems(DiscoBallItemId), 0);
}

TEST_F(LevelBoosts, TheEndOfTheLevelStopsTheDiscoBallAndTheLightning) {
    PlayWithDiscoBall();
    Get<IDiscoBallService>().CreateTutorialDiscoBall();
    TapWhenLanded(DiscoBallItemId);
    Get<IGameFieldService>().DestroyNonGoalItems(3);
    // Stops in the middle of both effects. Losing must release the time and the input at once, and
    // the three seconds that follow show that no step of the ball comes late.
    Run(0.3);
    Get<IGameService>().LoseGame();
    EXPECT_FALSE(Field().IsTimeStop().Value());
    EXPECT_TRUE(Get<IGameInputService>().AreItemsInteractable());
    Run(3);
    EXPECT_EQ(CountSound("DiscoballSelect"), 0);
}

TEST_F(LevelBoosts, ADamagedDiscoBallCacheGivesWayToTheDownload) {
    Get<Engine::DataFolder>().Write("DiscoBallConfig.json", "{broken");
    // The number 77 marks the built-in tuning, so the count tells which source is in force: first
    // the built-in one, then the download once the network is back.
    Do(R"(patch Config/DiscoBallConfigDefault {"TargetsCount": 77})");
    Do("net off");
    Play({{"apple", 3}});
    EXPECT_EQ(Get<IDiscoBallModel>().TargetsCount(), 77);
    ExpectLog("DiscoBallConfig.json");

    Do("net on");
    EXPECT_TRUE(RunUntil([&] { return Get<IDiscoBallModel>().TargetsCount() != 77; }, 12));
}

// Tuning at its extremes plays on: a cooldown below none ends at once, a meter that takes nothing never fills, and one
// that overfills drops a single ball.
struct DiscoBallTuning {
    // Laid over the common tuning, so keys that it leaves out keep their values there.
    const char* Patch;
    std::size_t Drops;
};

class ExtremeDiscoBall : public LevelBoosts, public testing::WithParamInterface<DiscoBallTuning> {};

TEST_P(ExtremeDiscoBall, PlaysOnWithoutAFault) {
    Do("net off");
    Do("set DiscoBallActivate 1");
    Do("set DiscoBallMergeIncrease 1");
    Do(R"(patch Config/DiscoBallConfigDefault
          {"UnlockLevel": 1, "MergePercent": 0.25, "LosePercent": 0, "TargetsCount": 2})");
    // Both patches must be in place before play starts, which is why the set-up is written out
    // here.
    Do(std::string("patch Config/DiscoBallConfigDefault ") + GetParam().Patch);
    Play({{"apple", 15}}, {{"duck", 6}, {"car", 3}});
    while (Field().IsPlaying().Value()) {
        MakeMove(GetDriver(), PlayAim::Win);
        Run(0.3);
    }
    Until(ViewNames::WinPopup);
    EXPECT_EQ(EventsNamed("discoball_dropped").size(), GetParam().Drops);
}

// Five triples are merged in a level. At a quarter each the fourth drops one ball; at a full meter
// each and without a cooldown, all five do. Zero and negative amounts drop none, and an amount of
// 100 still gives one.
INSTANTIATE_TEST_SUITE_P(, ExtremeDiscoBall,
                         testing::Values(DiscoBallTuning{R"({"Cooldown": -1})", 1},
                                         DiscoBallTuning{R"({"MergePercent": 1, "Cooldown": -1})", 5},
                                         DiscoBallTuning{R"({"MergePercent": 0})", 0},
                                         DiscoBallTuning{R"({"MergePercent": -1})", 0},
                                         DiscoBallTuning{R"({"MergePercent": 100})", 1}));

class LevelFrenzy : public LevelBoosts, public testing::WithParamInterface<int> {
protected:
    void ActAtRandom() {
        Engine::Random& dice = GetDriver().Dice();
        std::vector<SeenItem> items = LookAtField(GetDriver().GetGame());
        // Leaves out items that have no point to tap, and the apples, so that random taps do not
        // work towards winning the level.
        std::erase_if(items, [](const SeenItem& item) { return !item.Tap || item.Id == "apple"; });
        const size_t stashedBefore = Stashed().size();
        switch (dice.Range(0, 14)) {
        case 0: Boosts().TryUndoCollection(); break;
        case 1: Boosts().TryCollectThreeGoalItems(); break;
        case 2: Boosts().BlowItems(); break;
        case 3: Get<IGameFieldService>().ClearStash(); break;
        case 4: Get<IIngameBoostsService>().CreateBoost(IngameBoostType(dice.Range(0, 2)), 1); break;
        default:
            // With one free place left, another item could fill the stash and lose the level, so
            // an item is sent back instead.
            if (Stashed().size() >= StashSize - 1)
                Boosts().TryUndoCollection();
            else if (!items.empty())
                GetDriver().Tap(*dice.Pick(items).Tap);
        }
        // An item that is sent back in mid-jump objects to being collected again before that jump has ended.
        Run(Stashed().size() < stashedBefore ? 0.3f : dice.Range(0.0f, 0.2f));
    }
};

TEST_P(LevelFrenzy, TapsAndBoostsInAnyOrderKeepTheStashAndTheItemsInStep) {
    // Set before play starts, so that the game's dice are seeded by it and a failing run can be
    // repeated.
    Options.Seed = GetParam();
    Play({{"apple", 60}}, {{"duck", 12}, {"car", 12}, {"star", 12}}, 600);
    for (int action = 0; action < 80 && IsPlaying(GetDriver()); ++action)
        ActAtRandom();
    // Lets items in flight arrive, since the comparison below holds only at rest.
    Run(5);

    Ids offField;
    for (const auto& item : Field().AllItemSources()) {
        if (!item->IsActive)
            offField.push_back(item->Id);
    }
    // What is inactive on the field must be just what the stash holds, duplicates included; the
    // order may differ.
    EXPECT_TRUE(std::ranges::is_permutation(offField, Stashed()));
    for (const char* id : {"apple", "duck", "car", "star"})
        EXPECT_EQ(CountItems(id) % TripleSize, 0) << id;
    if (IsPlaying(GetDriver())) {
        // An emptied stash gives the bot room, and the level must still be winnable after all that
        // was done to it.
        Get<IGameFieldService>().ClearStash();
        EXPECT_EQ(Do("play win")["result"], "won");
    }
}

INSTANTIATE_TEST_SUITE_P(, LevelFrenzy, testing::Values(1, 2));

} // namespace
} // namespace Corvantis::Tessary
