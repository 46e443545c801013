// The lobby's queue, its chests, and the way into a level.
#include "core/localization/localization_model.h"
#include "core/storage/storage_model.h"
#include "core/ui/chest_type.h"
#include "core/view_management/view_names.h"
#include "drive/ready.h"
#include "drive/ui_survey.h"
#include "engine/assets/asset_store.h"
#include "engine/audio/audio_mixer.h"
#include "engine/particles/particles.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "helmsa/enum_names.h"
#include "kestrow/progress_bar.h"
#include "models/bonus_chest/bonus_chests.h"
#include "models/bonus_chest/open_chest_payload.h"
#include "models/collectables/collectables_challenge.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/rewards/reward_ids.h"
#include "models/tutorials/tutorial_keys.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/view_manager.h"
#include "support/lesson_sight.h"
#include "support/level_test.h"
#include "views/reward/reward_view.h"

#include <gmock/gmock.h>

namespace Corvantis::Tessary {
namespace {

using testing::AnyOf;
using testing::ElementsAre;

class MainScreenTest : public LevelTest {
protected:
    /// The second level: nothing is unlocked yet but what a test patches in.
    void OpenLobby() {
        // The settings go in before the boot. A test that needs others, such as chest intervals or
        // a star count, makes them before it calls this method.
        Do("set GDPR_ACCEPTED 1");
        Do("set LEVEL_KEY 1");
        Do("set LEVEL_SUM_KEY 1");
        Do(R"(patch Config/GlobalConfig {"miscsConfig": {"firstExitToMainScreenAfter": 0}})");
        Boot();
        Until("MainScreen");
    }

    void SetChestIntervals(int stars, int levels) {
        // The star chest also has a remote config, which is nulled before the interval is patched
        // into the global one.
        Do(R"(remote {"StarChestRemoteConfig": null})");
        // Intervals of 10 stars and 1 level become {"starChestConfig": {"starsInterval": 10},
        // "levelChestConfig": {"levelInterval": 1}}. An interval of 0 stands for a chest that does
        // not fill.
        const Json chests{{"starChestConfig", {{"starsInterval", stars}}},
                          {"levelChestConfig", {{"levelInterval", levels}}}};
        Do("patch Config/GlobalConfig " + chests.dump());
    }

    /// A level won with the star chest this many stars wide, and back to the lobby, where its bar runs up.
    void WinIntoLobby(int starsInterval) {
        // The interval has to be set before the level is played, as the bar runs up against it on
        // the way back. The three apples are the whole level, so taking them wins it.
        SetChestIntervals(starsInterval, 5);
        Play({{"apple", 3}});
        Take({"apple", "apple", "apple"});
        Tap("WinPopup/close");
        Until("MainScreen");
    }

    // The first tap opens the lid and the second takes the rewards. The daily gift opens in the
    // same popup, so this serves for it as well.
    void TakeChest() {
        Tap("OpenChestPopup/open");
        Tap("OpenChestPopup/open");
        Run(0.3);
    }

    // Seeing the lobby is not enough: this stays false while the curtain is still lifting or a
    // queued window is yet to come.
    bool TakesTaps() { return IsOnMainScreen(GetDriver()); }
    int Stored(const char* key) { return Get<IStorageModel>().LoadInt(key); }
};

TEST_F(MainScreenTest, WithNothingDueItTakesTapsAsSoonAsTheCurtainHasLifted) {
    OpenLobby();
    // The play button can be seen this early although taps are still refused. They have to be
    // taken at most 0.6 seconds later, 0.75 in all.
    Run(0.15);
    EXPECT_TRUE(IsVisible("MainScreen/play"));
    EXPECT_FALSE(TakesTaps());
    EXPECT_TRUE(RunUntil([this] { return TakesTaps(); }, 0.6));
}

TEST_F(MainScreenTest, ThePlayButtonsLevelFollowsAChangeOfLanguage) {
    OpenLobby();
    EXPECT_EQ(TextOf("difficultyLook/title"), "Level 1");
    // The language changes while the lobby is open, so the title has to follow without the screen
    // being opened again.
    Get<ILocalizationService>().SetLocale("RU");
    Run(0.1);
    EXPECT_EQ(TextOf("difficultyLook/title"), "Уровень 1");
}

TEST_F(MainScreenTest, OnAWideScreenTheChestsAndTheWeeklyBarKeepAPhonesWidth) {
    // Empty on the first pass, where the width is compared with itself. The tablet's pass then has
    // the phone's width to match.
    std::optional<float> phoneWidth;
    for (const Engine::Vec2 screen : {Engine::Vec2(1080, 2340), {1536, 2048}}) {
        Options.ScreenSize = screen;
        Restart();
        OpenLobby();
        const auto bounds = [this](std::string_view path) { return FindUi(GetWorld(), path).Bounds; };
        const Engine::Rect weekly = bounds("top/weekly");
        // The outer edges of the two chests line up with those of the weekly bar, so the row and
        // the bar are equally wide on either screen.
        EXPECT_NEAR(bounds("chests/starChest").Min.x, weekly.Min.x, 0.5) << screen.x;
        EXPECT_NEAR(bounds("chests/levelChest").Max.x, weekly.Max.x, 0.5) << screen.x;
        // In the canvas's own units, which a wide screen only scales.
        const float width = FindUi(GetWorld(), "top/weekly").Node->Size().x;
        EXPECT_EQ(width, phoneWidth.value_or(width)) << screen.x;
        phoneWidth = width;
    }
}

// With every event of level 40 running, each side button, counter, chest, bar and piece of the glade's decor keeps to
// its own place, on the tallest screen, the squarest and the smallest.
TEST_F(MainScreenTest, AtLevelFortyNothingOnTheLobbyCoversAnything) {
    for (const Engine::Vec2 screen : {Engine::Vec2(1080, 2340), {1536, 2048}, {540, 1080}}) {
        Options.ScreenSize = screen;
        Restart();
        // OpenLobby is not used here, since it would put the player back on level 1.
        Do("set LEVEL_KEY 40");
        Do("set LEVEL_SUM_KEY 40");
        Ready();
        Run(1);

        // The decor's pieces stand against one another, and the level's ribbon sits on the play button's plate.
        using Piece = std::pair<std::string, Engine::Rect>;
        // Controls are checked against one another and against the decor, but pieces of decor are
        // not checked among themselves.
        std::vector<Piece> controls;
        std::vector<Piece> decor;
        for (const char* path :
             {"header/avatar", "header/LivesCounter", "header/CoinsCounter", "header/settings", "chests/starChest",
              "chests/levelChest", "top/weekly", "safeArea/start", "MainScreen/tabs"})
            controls.emplace_back(path, FindUi(GetWorld(), path).Bounds);
        for (const char* path :
             {"decor/stump", "decor/ball", "decor/duck", "gladeHouse", "redMushrooms", "purpleMushroom"})
            decor.emplace_back(path, FindUi(GetWorld(), path).Bounds);
        int sideButtons = 0;
        for (const char* column : {"sides/leftIndicators", "sides/rightIndicators"}) {
            for (const auto& button : FindUi(GetWorld(), column).Node->Children()) {
                // Inactive buttons take no room on the screen, so their bounds are left out of the
                // comparison.
                if (button->IsActive()) {
                    controls.emplace_back(button->Name(), Engine::ScreenRect(*button));
                    ++sideButtons;
                }
            }
        }
        // Without this count, an event that failed to start would only leave a button out, and the
        // overlap checks would pass with less to compare.
        EXPECT_EQ(sideButtons, 9) << screen.x;
        const auto expectApart = [&](const Piece& one, const Piece& other) {
            EXPECT_FALSE(one.second.Overlaps(other.second))
                << one.first << " and " << other.first << " at " << screen.x;
        };
        // Starting from the next control meets each pair once. Nine fixed controls and nine side
        // buttons make 18, so 153 pairs, and 108 more against the six pieces of decor.
        for (auto one = controls.begin(); one != controls.end(); ++one) {
            for (auto other = std::next(one); other != controls.end(); ++other)
                expectApart(*one, *other);
            for (const Piece& piece : decor)
                expectApart(*one, piece);
        }
        // A challenge's bar lies under its icon, not over it.
        for (const char* challenge : {"gemChallenge", "coinsChallenge"})
            for (const UiNode& bar : MatchUi(GetWorld(), std::string(challenge) + "/bar"))
                expectApart({bar.Path, bar.Bounds},
                            {"its icon", Engine::ScreenRect(*bar.Node->Parent()->Find("ring")->Find("icon"))});
        // The text must come from the service's own figures: a progress of 3 out of 20 would read
        // "3/20".
        const ICollectablesChallenge& gems = Get<IGemChallengeService>();
        EXPECT_EQ(TextOf("gemChallenge/bar"),
                  fmt::format("{}/{}", gems.CurrentProgress().Value(), gems.RequiredProgress().Value()))
            << screen.x;
    }
}

TEST_F(MainScreenTest, TheDailyGiftAndBothChestsComeInOrderBeforeAnyTapIsTaken) {
    // At level 1 with 25 stars, these intervals make both chests due at once.
    SetChestIntervals(10, 1);
    Do(R"(patch Config/GlobalConfig {"dailyBonusConfig": {"unlockLevel": 0}})");
    // Marks the gift's lesson as already seen, so that it does not step in between the windows.
    Do("set DailyRewardFirstLookTutorial 1");
    Do("set STARS_COUNT 25");
    OpenLobby();
    Tap("DailyBonusPopup/claim");
    // This is the daily gift. The star chest and the level chest follow with the two later calls.
    TakeChest();
    EXPECT_FALSE(TakesTaps());

    Until("OpenChestPopup");
    // Read only once the star chest's popup is up, so that coins from the daily gift do not count
    // towards what this chest pays.
    const int coins = Do("state")["coins"];
    TakeChest();
    EXPECT_THAT(Do("state")["coins"].get<int>() - coins, AnyOf(5, 10, 15));
    // 25 stars fill an interval of 10 twice, yet both fills are collected in one opening: one
    // event, and the mark moves from 0 to 20.
    EXPECT_EQ(EventsNamed("star_chest_collected").size(), 1u);
    EXPECT_EQ(Stored("LAST_COLLECTED_STARS"), 20);
    // The level chest's mark must not move before its own popup has been opened and taken.
    EXPECT_EQ(Stored("LAST_CHEST_LEVEL"), 0);
    EXPECT_FALSE(TakesTaps());

    // Called before the chest is opened, with its result dropped. The later call reads what has
    // been played by then.
    CountSound("CoinAppear");
    TakeChest();
    EXPECT_EQ(Stored("LAST_CHEST_LEVEL"), 1);
    EXPECT_GE(CountSound("CoinAppear"), 1);
    Tap("starChest/button");
    Run(0.5);
    // Of the 25 stars 20 have been collected, so 5 remain towards the next chest.
    EXPECT_EQ(TextOf("StarChestInfo/bar"), "5/10");
}

// What a chest pays is seen landing: the next window of the lobby waits until the last of it has reached its counter.
// The star chest is followed by the level chest; on the next start the daily gift is followed by the level chest
// again, whose progress has been seen already, so that nothing of its own flies first. A new player's daily gift is
// followed by the star chest.
TEST_F(MainScreenTest, AChestsRewardsLandBeforeTheNextWindowOpens) {
    // An interval of 1 makes the level chest due at level 1, and 99 puts it out of reach. The
    // first case opens the level chest without taking it, which is why it is due again in the
    // second. There the 20 stars already collected leave only 5, too few for a star chest, so the
    // third case needs a new player.
    const struct {
        const char* Case;
        bool IsDailyGift;
        int LevelInterval;
        bool IsNewPlayer;
    } cases[] = {
        {"the star chest", false, 1, false},
        {"the daily gift before the level chest", true, 1, false},
        {"the daily gift before the star chest", true, 99, true},
    };
    for (const auto& row : cases) {
        if (row.IsNewPlayer)
            RestartAsANewPlayer();
        SetChestIntervals(10, row.LevelInterval);
        // The doubled braces are fmt's way of writing single ones. An unlock level of 0 brings the
        // gift, and 99 keeps it away.
        Do(fmt::format(R"(patch Config/GlobalConfig {{"dailyBonusConfig": {{"unlockLevel": {}}}}})",
                       row.IsDailyGift ? 0 : 99));
        Do("set DailyRewardFirstLookTutorial 1");
        Do("set STARS_COUNT 25");
        OpenLobby();
        if (row.IsDailyGift)
            Tap("DailyBonusPopup/claim");
        else
            Until("OpenChestPopup");
        Tap("OpenChestPopup/open");
        // The chest is open and at rest before anything is watched, so its own popup cannot be
        // taken for the next window.
        Run(2);
        int landed = 0;
        std::optional<int> landedAtNextOpening;
        std::optional<int> coinsShownAtNextOpening;
        // Declared after the values its callbacks write to, and so destroyed before them at the
        // end of each pass.
        Helmsa::Lifetime watching;
        Get<IProceduralAnimationService>().RewardReachTarget.Add(watching, [&](ContainerType) { ++landed; });
        Get<Plinthos::IViewManager>().OpeningLayer().Bind(
            watching,
            [&](const std::optional<std::string>& layer) {
                // The layer is empty when none is opening. Only the first opening is recorded, as
                // later ones would overwrite the moment being tested.
                if (layer && !landedAtNextOpening) {
                    landedAtNextOpening = landed;
                    coinsShownAtNextOpening = std::stoi(TextOf("CoinsCounter/value"));
                }
            },
            false);
        Tap("OpenChestPopup/open");
        ASSERT_TRUE(RunUntil([&] { return landedAtNextOpening.has_value(); })) << row.Case;
        // Leaves time for stragglers. A reward that landed after the next window began to open
        // would push the count above the one recorded.
        Run(3);
        // Keeps the next comparison from passing as 0 against 0 when nothing has flown.
        EXPECT_GT(landed, 0) << row.Case;
        EXPECT_EQ(landedAtNextOpening, landed) << row.Case;
        // The counter on the screen, as it stood when the next window began to open, must already
        // show the full balance.
        EXPECT_EQ(coinsShownAtNextOpening, Do("state")["coins"].get<int>()) << row.Case;
        EXPECT_TRUE(IsShowing(ViewNames::OpenChestPopup)) << row.Case;
        // What has been stored carries over to the next case unless that one asks for a new
        // player.
        Restart();
    }
}

// The ends of the bar lie under its frame, so the fill runs between them.
TEST_F(MainScreenTest, AChestsBarFillsBetweenTheEndsOfItsFrame) {
    SetChestIntervals(10, 5);
    Do("set STARS_COUNT 3");
    OpenLobby();
    ASSERT_TRUE(RunUntil([this] { return TakesTaps(); }, 5));
    // The bar runs up to its value, so it is given time to come to rest before it is read.
    Run(2);
    const auto& bar = *GetWorld().Root().Find("starChest/bar")->Get<Shared::Kestrow::ProgressBar>();
    // 3 stars out of 10 are a progress of 0.3, which gives 0.062 + 0.2628 = 0.3248. A full bar
    // stands at 0.938, as far from the right end as an empty one is from the left.
    EXPECT_FLOAT_EQ(bar.Value(), 0.062f + 0.3f * 0.876f);
}

// Its values run between the ends of a frame that it does not reach under: so it shows them across its track, and
// nothing at all when it is empty.
TEST_F(MainScreenTest, AChestsBarShowsItsProgressAcrossItsTrack) {
    SetChestIntervals(10, 5);
    OpenLobby();
    ASSERT_TRUE(RunUntil([this] { return TakesTaps(); }, 5));
    Engine::Node& indicator = *GetWorld().Root().Find("starChest/bar");
    const Engine::Rect track = Engine::ScreenRect(*indicator.Find("track"));
    for (const float progress : {0.0f, 0.25f, 1.0f}) {
        // Sets the value directly, past the run-up. The three passes give 0.062, 0.281 and 0.938.
        indicator.Get<Shared::Kestrow::ProgressBar>()->SetValueNonAnim(0.062f + progress * 0.876f);
        Run(0.05);
        const Engine::Image& paint = *indicator.Find("paint")->Get<Engine::Image>();
        // At zero the fill is switched off altogether, since 0.062 would otherwise leave a sliver
        // of it in view.
        EXPECT_EQ(paint.IsEnabled(), progress > 0) << progress;
        if (progress > 0)
            EXPECT_NEAR(Engine::ScreenRect(paint.GetNode()).Max.x, track.PointAt({progress, 0}).x, 1) << progress;
    }
}

// The counter reads each star as it lands, never one that is still in the air.
TEST_F(MainScreenTest, TheStarChestCountsItsStarsAsTheyLand) {
    WinIntoLobby(10);
    int landed = 0;
    Helmsa::Lifetime counting;
    // Rewards of other kinds may land in the same stretch, so only those that reach the star
    // container are counted.
    Get<IProceduralAnimationService>().RewardReachTarget.Add(
        counting, [&](ContainerType container) { landed += container == ContainerType::StarChallenge; });
    const int stars = Get<IStarChestService>().CurrentStars().Value();
    // With a single star there would be no moment at which some had landed and others were still
    // flying.
    ASSERT_GT(stars, 1);
    // The bar reads like "3/10", and stoi stops at the slash, which leaves the 3.
    const auto counted = [this] { return std::stoi(TextOf("starChest/bar")); };
    ASSERT_TRUE(RunUntil([&]() -> bool {
        // Checked each time the condition is polled, so a counter that runs ahead of the stars is
        // caught on the way and not only at the end.
        EXPECT_LE(counted(), landed);
        return counted() == stars;
    }));
    EXPECT_EQ(landed, stars);
}

// The lobby may go while a bar runs up: the bar stops there, yet its progress counts as seen and a full chest opens.
TEST_F(MainScreenTest, ABarWhoseLobbyGoesHalfwayStillCountsAsSeenAndOpensItsChest) {
    // An interval this short lets one win fill the chest, so the bar is on its way to the full
    // mark when the lobby is taken away.
    WinIntoLobby(2);
    const auto& bar = *GetWorld().Root().Find("starChest/bar")->Get<Shared::Kestrow::ProgressBar>();
    ASSERT_TRUE(RunUntil([&] { return bar.Value() > 0.3f; }, 5));
    // The two bounds make sure that the bar is caught midway: it has left its start, but is well
    // short of the 0.938 at which it is full.
    ASSERT_LT(bar.Value(), 0.7f);
    // The progress must not count as seen yet, or the check at the end would prove nothing about
    // the lobby's going.
    ASSERT_LT(Get<IStarChestService>().LastSeenProgress(), 1);
    // Takes the lobby away in the middle of the run, without any closing animation.
    Get<Plinthos::IViewManager>().GetLayer(LayerNames::ScreenLayer).ClearInstantly();
    EXPECT_TRUE(RunUntil([this] { return IsShowing(ViewNames::OpenChestPopup); }, 3));
    EXPECT_EQ(Get<IStarChestService>().LastSeenProgress(), 1);
}

// A hard level wears the kit's leafed ribbon under the popup's own, which keeps the level's number.
TEST_F(MainScreenTest, AHardLevelsTagIsASmallRibbonBelowTheLevelsTitle) {
    const std::tuple<int, const char*, const char*> levels[] = {{44, "hard", "ui/ribbon_small_berry"},
                                                                {49, "veryHard", "ui/ribbon_small_plum"}};
    for (const auto& [level, tag, sprite] : levels) {
        Restart();
        StandAt(level);
        Do(R"(patch Config/GlobalConfig {"miscsConfig": {"firstExitToMainScreenAfter": 0}})");
        Ready();
        Tap("MainScreen/play");
        Until("PlayStartPopup");
        EXPECT_EQ(TextOf("PlayStartPopup/title"), fmt::format("Level {}", level));
        // The tag's name is also the name of its node under the popup, so level 44 looks up
        // "PlayStartPopup/hard".
        const Engine::Node& mark = *FindUi(GetWorld(), std::string("PlayStartPopup/") + tag).Node;
        EXPECT_EQ(mark.Get<Engine::Image>()->GetSprite(), Get<Engine::AssetStore>().LoadSprite(sprite)) << tag;
    }
}

TEST_F(MainScreenTest, AChestWithoutAnIntervalNeverFills) {
    // Zero must be read as "no chest" and not as "due at once". With 25 stars in hand the lobby
    // still opens with no chest popup in the way.
    SetChestIntervals(0, 0);
    Do("set STARS_COUNT 25");
    OpenLobby();
    EXPECT_TRUE(RunUntil([this] { return TakesTaps(); }, 2));
    // Asks the service directly, since the lobby does not offer this chest. An unavailable chest
    // gives an empty list and a line in the log.
    EXPECT_TRUE(Get<IStarChestService>().CollectChest().empty());
    ExpectLog("never fill");
    ExpectLog("Attempt to open unavailable star chest!");
}

TEST_F(MainScreenTest, TheChimesStopWheneverTheChestPopupEnds) {
    OpenLobby();
    const auto isLooping = [this] { return Get<Engine::AudioMixer>().IsLooping("Audio/ChimesLoop"); };
    // One chest with a reward and one with none, which end in different ways: the first by a
    // second tap, the second by itself.
    for (const bool isEmpty : {false, true}) {
        // Captures by value, so the payload's function does not depend on the loop's variable.
        const auto opener = [isEmpty] {
            return isEmpty ? std::vector<Reward>{} : std::vector{Reward{RewardIds::Coins, 5}};
        };
        Get<Plinthos::IViewManager>().Open(LayerNames::PopupLayer, ViewNames::OpenChestPopup,
                                           std::make_shared<OpenChestPayload>(ChestType::Star, opener));
        Tap("OpenChestPopup/open");
        Run(1.5);
        // True when exactly one of the two holds: the chimes loop over a chest with rewards, and
        // are already silent over an empty one.
        EXPECT_NE(isLooping(), isEmpty);
        if (!isEmpty) {
            Tap("OpenChestPopup/open");
            EXPECT_FALSE(isLooping()) << "the tap that takes the rewards stops them";
        }
        Run(0.5);
        EXPECT_FALSE(IsShowing(ViewNames::OpenChestPopup)) << isEmpty;
        EXPECT_FALSE(isLooping()) << isEmpty;
    }
}

// A gift as much as a chest: once open, what stood shut shows its inside, standing on the body and rising above it.
TEST_F(MainScreenTest, EveryChestShowsItsInsideOnceOpen) {
    OpenLobby();
    ASSERT_TRUE(RunUntil([this] { return TakesTaps(); }, 5));
    // Goes through the enum itself, so a chest type added later is covered without a change here.
    for (const ChestType type : Helmsa::EnumValues<ChestType>()) {
        const auto opener = [] { return std::vector{Reward{RewardIds::Coins, 5}}; };
        Get<Plinthos::IViewManager>().Open(LayerNames::PopupLayer, ViewNames::OpenChestPopup,
                                           std::make_shared<OpenChestPayload>(type, opener));
        Tap("OpenChestPopup/open");
        Run(1.5);
        const Engine::Node& inside = *GetWorld().Root().Find("chest/openLid");
        const Engine::Rect body = Engine::ScreenRect(*GetWorld().Root().Find("chest/body"));
        const Engine::Rect open = Engine::ScreenRect(inside);
        EXPECT_TRUE(inside.IsActive() && inside.Get<Engine::Image>()->GetSprite()) << Helmsa::NameOf(type);
        // Y grows upwards here. For a body 100 high whose top is at 100, the inside must start
        // below 100 and reach past 130: it overlaps the body and still stands out by three tenths
        // of its height.
        EXPECT_LT(open.Min.y, body.Max.y) << Helmsa::NameOf(type);
        EXPECT_GT(open.Max.y, body.Max.y + 0.3f * body.Height()) << Helmsa::NameOf(type);
        Tap("OpenChestPopup/open");
        Run(1);
        // The popup has to be gone before the next type is opened, or the next tap might land on
        // the old one.
        ASSERT_FALSE(IsShowing(ViewNames::OpenChestPopup)) << Helmsa::NameOf(type);
    }
}

// One, two and three rewards each have a layout of their own; from four on they go into the general one, a view each.
// Whichever shows stands in the middle of the screen.
TEST_F(MainScreenTest, AChestLaysOutItsRewardsByTheirCount) {
    // In order of the count. The index is the count, capped at 4, less one: 1 gives "oneReward",
    // while 4 and 5 both give "generalRewards".
    const char* const layouts[] = {"oneReward", "twoRewards", "threeRewards", "generalRewards"};
    for (const Engine::Vec2 screen : {Engine::Vec2(540, 1080), {1536, 2048}}) {
        Options.ScreenSize = screen;
        Restart();
        OpenLobby();
        ASSERT_TRUE(RunUntil([this] { return TakesTaps(); }, 5));
        for (const int count : {1, 2, 3, 4, 5}) {
            const std::string where = fmt::format("{} rewards at {}x{}", count, screen.x, screen.y);
            const auto opener = [count] {
                std::vector<Reward> rewards;
                // Each amount is different (10, 20, 30 and so on), so a label shows which reward
                // its view holds and the order can be checked.
                for (int index = 0; index < count; ++index)
                    rewards.push_back({RewardIds::Coins, static_cast<float>(10 * (index + 1))});
                return rewards;
            };
            Get<Plinthos::IViewManager>().Open(LayerNames::PopupLayer, ViewNames::OpenChestPopup,
                                               std::make_shared<OpenChestPayload>(ChestType::Star, opener));
            Tap("OpenChestPopup/open");
            Run(1.5);
            const std::string shown = layouts[std::min(count, 4) - 1];
            // All four layouts are looked at, so one left visible beside the right one fails as
            // well.
            for (const char* layout : layouts)
                EXPECT_EQ(IsVisible(std::string("OpenChestPopup/") + layout), layout == shown)
                    << layout << ", " << where;
            const std::vector<RewardView*> views =
                FindUi(GetWorld(), "OpenChestPopup/" + shown).Node->GetAllInChildren<RewardView>();
            // Stops the test here on a wrong count, because the first view is read on the next
            // line and each of the others is matched to its amount by index.
            ASSERT_EQ(views.size(), static_cast<std::size_t>(count)) << where;
            Engine::Rect together = Engine::ScreenRect(views[0]->GetNode());
            for (std::size_t index = 0; index < views.size(); ++index) {
                EXPECT_EQ(views[index]->GetNode().GetInChildren<Engine::Label>()->Text(),
                          std::to_string(10 * (index + 1)))
                    << index << ", " << where;
                together = together.Union(Engine::ScreenRect(views[index]->GetNode()));
            }
            // The views are measured together, as one rectangle around them all, and its middle
            // must be the screen's: 270 at a width of 540. Only the horizontal position is
            // checked.
            EXPECT_NEAR(together.Center().x, screen.x / 2, 1) << where;
            Tap("OpenChestPopup/open");
            Run(1);
            ASSERT_FALSE(IsShowing(ViewNames::OpenChestPopup)) << where;
        }
    }
}

TEST_F(MainScreenTest, AChestPopupGoneAsItOpensIsLoggedAndTheLobbyGoesOn) {
    SetChestIntervals(10, 5);
    Do("set STARS_COUNT 25");
    OpenLobby();
    auto& views = Get<Plinthos::IViewManager>();
    // Clears the layer from within the very signal that reports the popup open, so the popup is
    // gone before the lobby can work with it. The handler is added after OpenLobby and so must be
    // in place before the chest's turn comes.
    views.ViewOpened.Add({}, [&views](const std::string& layer, const std::string& name, const Plinthos::Payload&) {
        if (name == ViewNames::OpenChestPopup)
            views.GetLayer(layer).ClearInstantly();
    });
    ExpectError("Chest view was not opened or was closed right after opening.");
    // The queue must not hang on a popup that has gone: the lobby has to reach the point of taking
    // taps.
    EXPECT_TRUE(RunUntil([this] { return TakesTaps(); }, 10));
}

TEST_F(MainScreenTest, AChestsFirstLookSparklesAgainAsTheLobbyLetsItGo) {
    OpenLobby();
    // Lets the first look play out. The particles left are then cleared, so that only a new burst
    // can make the system alive again.
    Run(3);
    auto& sparkles = *GetWorld().Root().Find("starChest/firstDisplay")->GetInChildren<Engine::Particles>();
    sparkles.Clear();
    ASSERT_FALSE(sparkles.IsAlive());
    Get<Plinthos::IViewManager>().GetLayer(LayerNames::ScreenLayer).ClearInstantly();
    // No frame is run after the lobby has been cleared, so the burst has to start in the clearing
    // itself.
    EXPECT_TRUE(sparkles.IsAlive());
}

TEST_F(MainScreenTest, TheTutorialsTapReachesTheGiftThroughTheBlocker) {
    // Unlike in the tests above, the gift's lesson is not marked as seen, so it runs here and the
    // tap has to get through what it puts over the lobby.
    Do(R"(patch Config/GlobalConfig {"dailyBonusConfig": {"unlockLevel": 0}})");
    OpenLobby();
    Run(2);
    Tap("DailyBonusButton/button");
    Until("DailyBonusPopup");
    Ready();
    // The lesson stores its key when it has been gone through, which is the same value other tests
    // write to skip it.
    EXPECT_EQ(Stored("DailyRewardFirstLookTutorial"), 1);
}

TEST_F(MainScreenTest, WithoutALifeARefillStartsTheLevelWithNoFurtherTap) {
    Do("set LIVES_AMOUNT 0");
    // Enough to pay for the refill, so that the buy button leads on into the level.
    Do("set COINS_AMOUNT 9000");
    OpenLobby();
    Tap("MainScreen/play");
    Tap("PlayStartPopup/play");
    Tap("OutOfLivesPopup/buy");
    Until("GameOverlay");
    // The level starts from the play already asked for. A second event would mean that the refill
    // had pressed play again.
    EXPECT_EQ(EventsNamed("play_pressed").size(), 1u);
}

// A play tapped while the popup still comes in is answered before the popup has come to rest, when its lessons begin.
TEST_F(MainScreenTest, APlayerWhoHasAskedToPlayIsNotTaughtTheBoostsUnderThePopupThatAnswers) {
    Do("set LIVES_AMOUNT 0");
    Do("set GDPR_ACCEPTED 1");
    // Level 15 is where the start popup teaches the lightning boost, so there is a lesson here
    // that could begin.
    Do("set LEVEL_KEY 15");
    Do("set LEVEL_SUM_KEY 15");
    Ready();
    Tap("MainScreen/play");
    Tap("PlayStartPopup/play");
    Run(1);
    Tap("OutOfLivesPopup/close");
    Run(1);
    EXPECT_FALSE(IsVisible("OutOfLivesPopup"));
    // The lesson can still be started, so it has not been used up beneath the popup that covered
    // it.
    EXPECT_TRUE(Get<ITutorialsService>().IsCanStartTutorial(TutorialKeys::PregameBoostLightningTutorial));
}

// The start popup's lessons, on a phone and a tablet, where the popup stands taller than the box's place in the Part.
TEST_F(MainScreenTest, TheBoostLessonsOfTheStartPopupLeaveTheBoostAndThePlayBare) {
    for (const auto& [level, boost] : {std::pair{15, "boosts/lightning"}, {21, "boosts/clock"}})
        for (const Engine::Vec2 screen : {Engine::Vec2(540, 1080), {1080, 2160}, {1536, 2048}}) {
            const std::string where = fmt::format(" at level {} at {}x{}", level, screen.x, screen.y);
            Options.ScreenSize = screen;
            // A lesson is given once, so each pass needs a player who has not had it.
            RestartAsANewPlayer();
            Do("set GDPR_ACCEPTED 1");
            Do(fmt::format("set LEVEL_KEY {}", level));
            Do(fmt::format("set LEVEL_SUM_KEY {}", level));
            // Keeps the gift's lesson out of the way, so that the first one to come up is the
            // boost's.
            Do("set DailyRewardFirstLookTutorial 1");
            Ready();
            Tap("MainScreen/play");
            Until("Tutorial");
            Run(1.5);
            // Measured after the popup has had time to settle, and handed on with the play button
            // as the areas the message must leave clear.
            const auto rect = [this](const char* path) { return Engine::ScreenRect(*FindUi(GetWorld(), path).Node); };
            ExpectTheLessonShows(GetWorld(), "message", {rect(boost), rect("PlayStartPopup/play")}, where);
        }
}

TEST_F(MainScreenTest, ABeginnerWithoutALifeGetsTheLobbyInPlaceOfALevel) {
    // Level 0 is the very beginning. With no life to spend the level cannot be entered, so the
    // boot has to end in the lobby.
    StandAt(0);
    Do("set LIVES_AMOUNT 0");
    Boot();
    Until("MainScreen");
}

TEST_F(MainScreenTest, ClosingABoostOfferBringsBackThePopupItCameFrom) {
    // With none in stock, a tap on the boost opens the offer to buy it.
    Do("set Lightning_PREGAME_BOOST_COUNT 0");
    Do("set LAST_CHEST_LEVEL 10"); // that chest could hold a lightning
    Do("set GDPR_ACCEPTED 1");
    Do("set LEVEL_KEY 16");
    Do("set LEVEL_SUM_KEY 16");
    Ready();
    std::vector<std::string> opened;
    Helmsa::Lifetime watching;
    // Added only after the lobby is ready, so that windows opened on the way there do not get into
    // the list.
    Get<Plinthos::IViewManager>().ViewOpened.Add(watching, [&](auto&, auto& view, auto&) { opened.push_back(view); });
    Tap("MainScreen/play");
    Tap("PlayStartPopup/lightning");
    Tap("BuyResources/close");
    Run(1);
    // The exact list is checked: the popup comes back once after the offer is closed, and nothing
    // else opens in between.
    EXPECT_THAT(opened, ElementsAre("PlayStartPopup", "BuyResources", "PlayStartPopup"));
}

} // namespace
} // namespace Corvantis::Tessary
