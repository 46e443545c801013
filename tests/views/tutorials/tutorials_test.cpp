// Tutorials, played by taps in real levels.
#include "core/camera/camera_service.h"
#include "core/ui/decor/racoon_animation.h"
#include "core/view_management/view_names.h"
#include "drive/level/field_sight.h"
#include "drive/ui_survey.h"
#include "engine/assets/asset_store.h"
#include "engine/camera/camera.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "models/collectables/collectables_challenge.h"
#include "models/game/game_service.h"
#include "models/game_input/game_input.h"
#include "models/ingame_boosts/ingame_boosts.h"
#include "models/portal/portal_service.h"
#include "models/tutorials/tutorial.h"
#include "models/tutorials/tutorials_service.h"
#include "models/weekly_challenge/weekly_challenge_service.h"
#include "platform/host/host.h"
#include "plinthos/view_manager.h"
#include "support/lesson_sight.h"
#include "support/level_test.h"
#include "views/tutorials/tutorial_elements.h"
#include "views/tutorials/tutorial_shade.h"

namespace Corvantis::Tessary {
namespace {

// Pixels from the bottom left, ten from the left edge and high up, where the tests that use it
// expect to hit the dark layer and not a hole. Those tests leave Options.ScreenSize alone: a
// screen such as 540x1080 would not contain this point.
constexpr Engine::Vec2 OnTheDark{10, 2150};

// Fixture that starts levels, begins tutorials and measures on the screen what they show. The
// tests come at a lesson in two ways: they boot into a level where the game shows its own, or they
// build one from a TutorialData through Begin. Saved values and events are read through the
// driver's text commands, positions from the live scene, so a rectangle holds just for the frame
// in which it was measured.
class TutorialsTest : public LevelTest {
protected:
    ITutorialsService& Tutorials() { return Get<ITutorialsService>(); }
    // A tutorial's id is also the key of its saved value, so the same name serves "get" here and
    // "set" in the tests that clear or preset a lesson.
    bool IsPassed(const std::string& id) { return Do("get " + id)["value"] == 1; }
    // Lets the game run on for up to 0.1, as a tutorial may need some frames after its last tap
    // before it reports its end.
    bool HasEnded() {
        return RunUntil([&] { return !Tutorials().IsTutorialInProgress(); }, 0.1);
    }

    // The promise tells how the run ended, so a test that has to know whether the flow succeeded
    // keeps it. Others drop it and go by events, saved values and the state of the field.
    Helmsa::Promise<> Begin(TutorialData data) {
        return Tutorials().BeginTutorial(Get<ITutorialFactory>().CreateTutorial(std::move(data)));
    }

    /// How far the finger's ring, which marks what it points at, is from the middle of the item, in pixels.
    float FingerDistance(const ItemSource& item) {
        // The camera gives a fraction of the screen, while the ring's position is in pixels, hence
        // the product below. On a 1080x2160 screen, (0.5, 0.4) becomes (540, 864).
        const Engine::Vec2 middle =
            Get<ICameraTransformPoints>().ConvertWorldToViewportPoint(item.WorldPosition.Value());
        return glm::distance(Engine::ScreenPosition(*GetWorld().Root().Find("Tutorial/finger/ripple")),
                             middle * Options.ScreenSize);
    }

    /// Whether two of the mascots shown stand on each other, as when a box speaks under the one beside the goals.
    bool MascotsOverlap() {
        std::vector<Engine::Rect> shown;
        // Hidden mascots stay in the tree, so inactive ones are left out, or a speaker that was
        // switched off would still count as overlapping.
        for (const auto* mascot : GetWorld().Root().GetAllInChildren<RacoonAnimationComponent>())
            if (mascot->GetNode().IsActive())
                shown.push_back(Engine::ScreenRect(mascot->GetNode()));
        // Starting the second index after the first compares each pair once and no mascot with
        // itself. With fewer than two shown the answer is false.
        for (std::size_t first = 0; first < shown.size(); ++first)
            for (std::size_t second = first + 1; second < shown.size(); ++second)
                if (!shown[first].Intersection(shown[second]).IsEmpty())
                    return true;
        return false;
    }

    /// The box of the lesson that shows keeps off the level's controls and what its holes lay bare, and the finger and
    /// the box keep off what the step names.
    void ExpectTheLessonShows(const std::string& box, const std::vector<Engine::Rect>& named,
                              const std::string& where) {
        const Engine::Rect rect = LessonBox(GetWorld(), box);
        for (const char* control :
             {"GameOverlay/pause", "bottom/stash", "boosts/magnet", "boosts/undo", "boosts/fan", "boosts/freeze"})
            EXPECT_FALSE(rect.Overlaps(Engine::ScreenRect(*FindUi(GetWorld(), control).Node))) << control << where;
        // A box may cover the rim of a hole but not its middle, so just the centre is tested,
        // unlike the controls above, which it may not touch at all.
        for (const Engine::Rect& hole : GetWorld().Root().Find("Tutorial/shade")->Get<TutorialShade>()->HolesOnScreen())
            EXPECT_FALSE(rect.Contains(hole.Center())) << "a hole" << where;
        // The name is qualified because this method hides the shared function of the same name,
        // and an unqualified call would look for it in the class.
        Tessary::ExpectTheLessonShows(GetWorld(), box, named, where);
    }

    /// Where a toy lies on the screen, as a square of so many world units about its middle.
    Engine::Rect ItemOnScreen(const ItemSource& item, float worldUnits) {
        const Engine::Vec2 middle =
            Get<ICameraTransformPoints>().ConvertWorldToViewportPoint(item.WorldPosition.Value()) * Options.ScreenSize;
        // HalfExtent is half of what the camera sees, so the whole view is twice that and half of
        // the square is worldUnits / (4 * HalfExtent) of the screen. With 8 units and a half
        // extent of 20, that is 0.1 of the screen to either side of the middle. Zero units give an
        // empty rectangle whose centre is the item's middle.
        const Engine::Vec2 half =
            worldUnits / (4.0f * Get<ICameraModel>().Camera().Value()->HalfExtent()) * Options.ScreenSize;
        return {middle - half, middle + half};
    }

    /// The toy of that id that the lesson teaches: the one that alone may be taken, or else the one nearest the finger.
    Engine::Rect NamedItem(const std::string& id, float worldUnits) {
        ItemSources items = Field().GetItemSourcesById(id);
        // The field still lists items that were taken, so the ones no longer live are dropped
        // before anything is counted.
        std::erase_if(items, [](const auto& item) { return !item->IsLive(); });
        // Exactly one collectable item means that the lesson has locked the others, which settles
        // the choice. With none or several, all live items stay in and the finger decides.
        if (std::ranges::count_if(items, &ItemSource::IsCollectable) == 1)
            std::erase_if(items, [](const auto& item) { return !item->IsCollectable; });
        // Thrown here because min_element on an empty list returns the end, which must not be
        // dereferenced below.
        if (items.empty())
            throw std::runtime_error("no " + id + " on the field");
        const Engine::Vec2 tip = Engine::ScreenPosition(*GetWorld().Root().Find("Tutorial/finger"));
        const auto nearest = std::ranges::min_element(
            items, {}, [&](const auto& item) { return glm::distance(ItemOnScreen(*item, 0).Center(), tip); });
        return ItemOnScreen(**nearest, worldUnits);
    }

    // Both values are in pixels from the bottom left, the same space as ItemOnScreen, so they can
    // be compared with it directly.
    struct Pointer {
        Engine::Rect Glove;
        Engine::Vec2 Ring;
    };

    /// The lesson's finger as the driver lists it, turned to pixels from the bottom left.
    std::optional<Pointer> PointerShown() {
        // A fresh listing on each call, since the finger moves between frames. The first node
        // whose path ends in "pointer" is taken, and no such node gives an empty result, which
        // callers assert on.
        const Json ui = Do("ui");
        for (const Json& node : ui["nodes"])
            if (std::string_view(node["path"].get<std::string>()).ends_with("pointer")) {
                const std::vector<float> rect = node["rect"];
                const std::vector<float> tip = node["tip"];
                const float height = Options.ScreenSize.y;
                // The driver gives x, y, width and height with y counted from the top. On a screen
                // 2160 high, {100, 200, 50, 80} becomes x from 100 to 150 and y from 1880 to 1960:
                // the top edge turns into the larger y.
                return Pointer{{{rect[0], height - rect[1] - rect[3]}, {rect[0] + rect[2], height - rect[1]}},
                               {tip[0], height - tip[1]}};
            }
        return std::nullopt;
    }

    /// At each of so many rests of the finger, through a whole press, its glove leaves bare the middle of every toy
    /// that a tap could take but the one nearest its ring, which is of that id, and which a tap on the ring takes.
    void ExpectEveryRestTakes(const std::string& id, int rests, const std::string& where) {
        for (int rest = 0; rest < rests; ++rest) {
            const std::string at = fmt::format(" at rest {}{}", rest, where);
            std::optional<Pointer> pointer = PointerShown();
            // ASSERT leaves this helper but not the test that called it, so a failure here skips
            // the remaining rests and the caller goes on.
            ASSERT_TRUE(pointer) << "no finger" << at;
            // Gathered anew for each rest, because the tap that ended the rest before took one of
            // the toys.
            ItemSources live = Field().AllItemSources();
            std::erase_if(live, [](const auto& item) { return !item->IsLive(); });
            const auto middle = [&](const auto& item) { return ItemOnScreen(*item, 0).Center(); };
            // Chosen by the ring before the press is played through, and kept for the whole rest,
            // so that the bob of the hand cannot change which toy counts as the one pointed at.
            const auto pointed = *std::ranges::min_element(
                live, {}, [&](const auto& item) { return glm::distance(middle(item), pointer->Ring); });
            EXPECT_EQ(pointed->Id, id) << "the ring by another toy" << at;
            // Twenty-four frames of 0.05 cover 1.2 seconds. The toys' middles are worked out anew
            // in each, so a toy that still rolls is tested where it is.
            for (int frame = 0; frame < 24; ++frame) {
                for (const auto& item : live)
                    if (item != pointed && item->IsCollectable)
                        EXPECT_FALSE(pointer->Glove.Contains(middle(item)))
                            << "the glove on a " << item->Id << " at frame " << frame << at;
                Run(0.05);
                pointer = PointerShown();
                ASSERT_TRUE(pointer) << "the finger went" << at;
            }
            // The "tap" command counts y from the top and takes whole pixels, so the flip made in
            // PointerShown is undone here. A ring at (540.4, 900) on a screen 2160 high is tapped
            // at 540 1260.
            const glm::ivec2 tap = glm::round(Engine::Vec2{pointer->Ring.x, Options.ScreenSize.y - pointer->Ring.y});
            Do(fmt::format("tap {} {}", tap.x, tap.y));
            // Gives the tap time to take the toy and the finger time to move to its next rest
            // before the loop looks for it again.
            Run(1);
            EXPECT_FALSE(pointed->IsLive()) << "a tap on the ring left the " << pointed->Id << at;
        }
    }

    void StartWithConfig(const std::string& configPatch) {
        // Patched before the boot, so that the level already starts under the changed config.
        Do("patch Config/GlobalConfig " + configPatch);
        BootIntoPlay();
        Run(1.5);
    }

    void StartWithDiscoBall() {
        const std::string path = "DiscoBall/v1/Production/Config/DiscoBallConfig.json";
        // Starts from the host's own file and changes one value, so the rest of the disco ball's
        // config stays as it is there. A file that cannot be read throws at value().
        Json config = Json::parse(Get<Engine::AssetStore>().ReadFile("host/" + path).value());
        config["UnlockLevel"] = QuietLevel;
        // The override has to be in place before Play, or the level would start with the unlock
        // level of the unchanged file.
        Get<Host>().Override(path, Engine::HttpResponse::Answer(200, config.dump()));
        // Six ducks leave three over after a test has merged a triple.
        Play({{"duck", 6}}, {{"apple", 6}});
    }

    void ExpectTheLevelIsFree() {
        // Comes first because it may run the game on, and the checks below need the tutorial to be
        // over.
        EXPECT_TRUE(HasEnded());
        EXPECT_FALSE(IsShowing(TutorialViewName));
        EXPECT_FALSE(Field().TimeFrozenForTutorial().Value());
        EXPECT_TRUE(Get<IGameInputService>().AreItemsInteractable());
        // A lesson locks items one by one, so each is looked at. Those already taken may stay
        // locked, since they are no longer live.
        for (const auto& item : Field().AllItemSources())
            EXPECT_TRUE(item->IsCollectable || !item->IsLive()) << item->Id;
    }
};

TEST_F(TutorialsTest, TheFirstLevelTeachesATripleAndThenTheGoals) {
    Ready();
    // Read before the lesson has had time to run. The same value after several seconds of play
    // proves that the countdown stood still.
    const float fullTime = TimeLeft();
    Run(1);
    EXPECT_EQ(LastParam("g_tutor_show", "tutor_id"), "FirstGameTutorial");
    EXPECT_EQ(LastParam("g_tutor_show", "event_id"), "(absent)");
    EXPECT_TRUE(IsVisible("outsideMessage/text"));
    EXPECT_FALSE(GetWorld().Root().Find("outsideMessage/speaker")->IsActive());
    EXPECT_FALSE(MascotsOverlap());

    Take({"duck"});
    Run(0.5);
    ItemSources ducks = Field().GetItemSourcesById("duck");
    std::erase_if(ducks, [](const auto& duck) { return !duck->IsLive(); });
    // With one duck taken, the finger has moved to a duck that is still on the field. Without the
    // filter above, the list could end in the one just collected.
    EXPECT_LT(FingerDistance(*ducks.back()), 10);

    Take({"duck", "duck"});
    Run(5);
    EXPECT_EQ(LastParam("g_tutor_step", "tutor_step"), "1");
    EXPECT_FALSE(IsVisible("outsideMessage/text"));
    EXPECT_TRUE(IsVisible("message/text"));
    // More than six seconds have been played by now, and not even a fraction of the countdown has
    // gone.
    EXPECT_EQ(TimeLeft(), fullTime);
    EXPECT_FALSE(IsPassed("FirstGameTutorial"));

    // No tap is made here: the step about the goals ends by itself, somewhere between 5 and 6.5
    // seconds after the triple.
    Run(1.5);
    EXPECT_EQ(LastParam("g_tutor_completed", "result"), "True");
    // Two steps give a single step event. It is sent on the way from the first to the second, and
    // the end of the last is told by the completed event.
    EXPECT_EQ(EventsNamed("g_tutor_step").size(), 1u);
    EXPECT_TRUE(IsPassed("FirstGameTutorial"));
    ExpectTheLevelIsFree();
}

TEST_F(TutorialsTest, TheFirstLevelsSpeakerStandsClearOfTheMascotBesideTheGoals) {
    for (const Engine::Vec2 screen : {Engine::Vec2(1080, 2160), {1080, 2340}, {1536, 2048}, {540, 1080}}) {
        // The size is set before Restart, so the game starts on that screen and lays itself out
        // for it from the beginning.
        Options.ScreenSize = screen;
        Restart();
        Ready();
        Run(1);
        EXPECT_FALSE(GetWorld().Root().Find("outsideMessage/speaker")->IsActive()) << screen.x << "x" << screen.y;
        EXPECT_FALSE(MascotsOverlap()) << screen.x << "x" << screen.y;
    }
}

TEST_F(TutorialsTest, AnInterruptedTutorialShowsAgain) {
    Ready();
    Run(1);
    Kill();
    // Showing a lesson does not save it as passed, which is why the next start can show it again.
    EXPECT_EQ(Do("get FirstGameTutorial")["value"], 0);
    Ready();
    Until(TutorialViewName);
}

TEST_F(TutorialsTest, ATapInTheHoleUsesTheBoostAndOneOnTheDarkDoesNot) {
    SetLevel({{"duck", 9}}, {{"apple", 9}});
    // All four boosts unlock from level 1, so their lessons fall due together and come up one
    // after another in a single level.
    StartWithConfig(R"({"boosters": [{"boostType": "Magnet", "unlockedFrom": 1},
        {"boostType": "Back", "unlockedFrom": 1}, {"boostType": "Fan", "unlockedFrom": 1},
        {"boostType": "Freeze", "unlockedFrom": 1, "duration": 10}]})");
    // Kept to tell whether the magnet worked: the goals change if the tap went through the hole to
    // the boost.
    const Json goals = Do("state")["goals"];
    EXPECT_EQ(LastParam("g_tutor_show", "tutor_id"), "MagnetTutorial");
    EXPECT_FALSE(Get<IGameInputService>().AreItemsInteractable());
    Tap("boosts/magnet");
    EXPECT_GE(CountSound("ButtonClick"), 1);
    Run(2);
    EXPECT_NE(Do("state")["goals"], goals);

    // The order of this list is the order in which the lessons follow each other. Each is ended by
    // a tap beside its hole, which counts as passed but must not spend the boost.
    for (const char* id : {"FanTutorial", "UndoTutorial", "FreezeTutorial"}) {
        EXPECT_EQ(LastParam("g_tutor_show", "tutor_id"), id);
        GetDriver().Tap(OnTheDark);
        Run(1);
        EXPECT_TRUE(IsPassed(id));
    }
    // The undo lesson needs something to undo, so one item is collected for it. Had the tap on the
    // dark used the boost, the stash would be empty.
    EXPECT_EQ(Stashed().size(), 1u) << "the item that was collected to be undone";
    // TimeFrozen belongs to the freeze boost, apart from TimeFrozenForTutorial, which
    // ExpectTheLevelIsFree checks.
    EXPECT_FALSE(Field().TimeFrozen().Value());
    ExpectTheLevelIsFree();
}

TEST_F(TutorialsTest, AnItemLessonBringsItsItemToTheTopAndOnlyThatCanBeTaken) {
    // The 150 apples bury the three ducks, so the lesson has to bring one up before it can be
    // pointed at.
    SetLevel({{"duck", 3}}, {{"apple", 150}});
    for (const char* id : {"Absent", "Duck"})
        Tutorials().AddCondition(id);
    // No donut lies on this field, so this lesson is passed over and the next one gets its turn.
    // The last check shows that it is not saved as passed either.
    Tutorials().AddItemLesson({{}, "Absent", "UNDO_TUTORIAL_MESSAGE", [] { return "donut"; }});
    Tutorials().AddItemLesson({{}, "Duck", "UNDO_TUTORIAL_MESSAGE", [] { return "duck"; }});
    BootIntoPlay();
    Run(4);

    const auto duck = Field().GetItemSourcesById("duck").front();
    EXPECT_LT(FingerDistance(*duck), 10);
    // Only the duck of the lesson offers a point to tap, though two more ducks lie on the field.
    EXPECT_EQ(std::ranges::count_if(LookAtField(GetDriver().GetGame()), [](const auto& item) { return !!item.Tap; }),
              1);
    Take({"duck"});
    ExpectTheLevelIsFree();
    EXPECT_EQ(Stashed(), std::vector<std::string>{"duck"});
    EXPECT_TRUE(IsPassed("Duck"));
    EXPECT_FALSE(IsPassed("Absent"));
}

// Wherever the flat item of its lesson lay, on its edge or at the field's edge, it is taken face up to where the hand
// that points at it stays on the screen.
TEST_F(TutorialsTest, AnItemLessonTakesItsItemFaceUpWhereItsHandStaysOnTheScreen) {
    Options.ScreenSize = {540, 1080};
    SetLevel({{"duck", 3}}, {{"apple", 90}, {"cookie", 30}});
    Tutorials().AddCondition("Coin");
    Tutorials().AddItemLesson({{}, "Coin", "UNDO_TUTORIAL_MESSAGE", [] { return "cookie"; }});
    BootIntoPlay();
    Run(4);

    ASSERT_TRUE(Tutorials().IsTutorialInProgress());
    const auto& coins = Field().GetItemSourcesById("cookie");
    // Thirty cookies lie on the field and the lesson picks one by itself, so the one it chose is
    // found by the finger standing on it.
    const auto pointed = std::ranges::find_if(coins, [&](const auto& coin) { return FingerDistance(*coin) < 10; });
    ASSERT_NE(pointed, coins.end());
    const Engine::Node& coin = *(*pointed)->GameObject;
    // The item's face looks along its own negative z axis, turned into world space here.
    const glm::vec3 face = coin.WorldRotation() * glm::vec3(0, 0, -1);
    const glm::vec3 toCamera = -(Engine::Camera::Main(GetWorld())->GetNode().WorldRotation() * glm::vec3(0, 0, 1));
    // Both vectors have length one, so their dot product is the cosine of the angle between them.
    // More than cos 30°, about 0.87, means that the face is tilted less than 30 degrees away from
    // the camera.
    EXPECT_GT(glm::dot(face, toCamera), std::cos(glm::radians(30.0f)));
    const Engine::Rect screen{{0, 0}, Options.ScreenSize};
    const Engine::Rect glove = Engine::ScreenRect(*GetWorld().Root().Find("Tutorial/finger/glove"));
    // The screen has no gaps, so two opposite corners inside it put the whole glove inside it.
    EXPECT_TRUE(screen.Contains(glove.Min) && screen.Contains(glove.Max));
}

// Wherever the toy that a hand points at lies, up to a corner of the field, the whole hand is on the screen, beside
// the toy and off it.
TEST_F(TutorialsTest, AHandThatPointsAtAToyInACornerOfTheFieldStaysWholeOnTheScreen) {
    for (const Engine::Vec2 screen : {Engine::Vec2(540, 1080), {1080, 2160}, {1080, 2340}, {1536, 2048}}) {
        Options.ScreenSize = screen;
        Restart();
        Play({{"duck", 3}}, {{"apple", 6}});
        const BorderData borders = Field().Borders();
        // World units from the walls to the middle of a small toy that leans on both, and of one a little off them.
        for (const float inset : {2.0f, 3.0f})
            for (const auto [x, z] : {std::pair(borders.LeftBorder + inset, borders.BottomBorder + inset),
                                      {borders.LeftBorder + inset, borders.TopBorder - inset},
                                      {borders.RightBorder - inset, borders.BottomBorder + inset},
                                      {borders.RightBorder - inset, borders.TopBorder - inset}}) {
                const std::string where = fmt::format(" at {} {} on {}x{}", x, z, screen.x, screen.y);
                const auto duck = Field().GetItemSourcesById("duck").front();
                // Frozen so that the duck settles in the corner as it was set down and does not
                // roll away from the walls.
                duck->RotationFrozen.SetValue(true);
                duck->Move({x, 2, z});
                // The offset keeps the finger a set distance from the toy, and the checks below
                // hold the hand to it on whichever side of the toy it ends up.
                Begin({.Id = "Test",
                       .Steps = {CollectItemStepData{
                           .Item = duck, .PointerOffset = ItemPointerOffset, .HighlightSizeMultiplier = 2}}});
                // From its first frame through a whole beat of its bob.
                Engine::Rect reach{Engine::Vec2{std::numeric_limits<float>::max()},
                                   Engine::Vec2{std::numeric_limits<float>::lowest()}};
                bool isOnTheToy = false;
                for (int frame = 0; frame < 30; ++frame) {
                    Run(0.05);
                    const Engine::Node& glove = *GetWorld().Root().Find("Tutorial/finger/glove");
                    // The glove may not be up yet in the first frames, and a hidden one must not
                    // count towards the area it covers.
                    if (!glove.IsActive())
                        continue;
                    const Engine::Rect toy = ItemOnScreen(*duck, 8);
                    const Engine::Rect hand = Engine::ScreenRect(glove);
                    // A quarter is cut from each side of the 8-unit square, so the hand is tested
                    // against the middle 4 units. It may brush the outline but not cover the toy.
                    isOnTheToy |= hand.Overlaps({toy.Min + toy.Size() / 4.0f, toy.Max - toy.Size() / 4.0f});
                    // The rectangle starts inside out, with the largest value as its minimum and
                    // the lowest as its maximum, so the first hand seen replaces it and each later
                    // one can just widen it.
                    reach = {glm::min(reach.Min, hand.Min), glm::max(reach.Max, hand.Max)};
                }
                const Engine::Vec2 corner =
                    Get<ICameraTransformPoints>().ConvertWorldToViewportPoint({x, 0, z}) * screen;
                // A check on the setup: if the duck drifted more than 5% of the screen's height,
                // 108 pixels on a screen 2160 high, the checks below would say nothing about
                // corners.
                ASSERT_LT(glm::distance(ItemOnScreen(*duck, 0).Center(), corner), 0.05f * screen.y)
                    << "the toy left its corner" << where;
                const Engine::Vec2 tip = Engine::ScreenPosition(*GetWorld().Root().Find("Tutorial/finger"));
                // The offset is a negative fraction of the screen's height, hence the sign. Only
                // the distance is compared, as the side depends on the corner.
                EXPECT_NEAR(glm::distance(tip, ItemOnScreen(*duck, 0).Center()), -ItemPointerOffset.y * screen.y, 10)
                    << "the finger far from the toy" << where;
                EXPECT_FALSE(isOnTheToy) << "the hand on the toy" << where;
                // Cutting the covered area to the screen leaves it unchanged exactly when no part
                // of it sticks out. The message gives the overshoot past each edge, where a
                // positive number is off the screen.
                EXPECT_TRUE(Engine::Rect({0, 0}, screen).Intersection(reach) == reach)
                    << "the hand off the screen by " << -reach.Min.x << ", " << -reach.Min.y << ", "
                    << reach.Max.x - screen.x << ", " << reach.Max.y - screen.y << where;
                // Cancels the lesson without taking the duck, so the same duck can be moved to the
                // next corner.
                Do("close TutorialScreen");
                Run(0.5);
            }
    }
}

TEST_F(TutorialsTest, ThePortalsItemIsTaughtOnItsLevelOnlyAndTakenThroughTheHole) {
    // Counts by prefix, because several lessons of the portal share it, such as
    // PortalItemTutorial4, and none of them may show on level 3.
    const auto portalLessonsShown = [this] {
        return std::ranges::count_if(EventsNamed("g_tutor_show"), [](const AnalyticsEvent& event) {
            return AnalyticsValueToText(*event.Find("tutor_id")).starts_with("PortalItem");
        });
    };
    // Marks the lesson as not passed, so that it is the level that keeps it away and not the saved
    // value.
    Do("set PortalItemTutorial 0");
    StandAt(3);
    BootIntoPlay();
    Run(4);
    EXPECT_EQ(portalLessonsShown(), 0);

    Restart();
    StandAt(2);
    BootIntoPlay();
    Run(6);
    EXPECT_EQ(LastParam("g_tutor_show", "tutor_id"), "PortalItemTutorial");
    const std::string hammer = Get<IPortalService>().GetSpecialItemId();
    const auto liveHammers = [&] {
        ItemSources hammers = Field().GetItemSourcesById(hammer);
        std::erase_if(hammers, [](const auto& item) { return !item->IsLive(); });
        return hammers;
    };
    const ItemSources hammers = liveHammers();
    ASSERT_FALSE(hammers.empty());
    EXPECT_LT(FingerDistance(*hammers.front()), 10);

    Take({hammer});
    ExpectTheLevelIsFree();
    EXPECT_TRUE(IsPassed("PortalItemTutorial"));
    // Exactly one was taken: the tap in the hole did not collect the other special items on the
    // field.
    EXPECT_EQ(liveHammers().size(), hammers.size() - 1);
}

TEST_F(TutorialsTest, TheDiscoBallHoldsTheCountdownThroughBothItsTutorials) {
    StartWithDiscoBall();
    const float fullTime = TimeLeft();
    Run(1);
    Take({"DiscoBall"});
    Run(8);
    EXPECT_TRUE(IsPassed("DiscoBallActivate"));
    EXPECT_EQ(LastParam("g_tutor_show", "tutor_id"), "DiscoBallMergeIncrease");
    // Nine seconds have passed, with the gap between the two lessons among them. A countdown let
    // go between them would show here.
    EXPECT_EQ(TimeLeft(), fullTime);
    Take({"duck", "duck", "duck"});
    Run(1);
    EXPECT_TRUE(IsPassed("DiscoBallMergeIncrease"));
    ExpectTheLevelIsFree();
}

// Opening a lesson closes what lies over the level, so one that falls due under the pause waits for the player.
TEST_F(TutorialsTest, ALessonDueUnderThePausePopupWaitsForThePlayerToComeBack) {
    StartWithDiscoBall();
    const float fullTime = TimeLeft();
    Run(1);
    Take({"DiscoBall"});
    // The pause button has to be tapped in the gap between the two lessons, so the test first
    // waits for the first one's view to go.
    ASSERT_TRUE(RunUntil([&] { return !IsShowing(TutorialViewName); }, 1));
    Tap("GameOverlay/pause");
    Until(ViewNames::PausePopup);
    // As long as the second lesson took to come up in the test above, yet the last one shown is
    // still the first.
    Run(8);
    EXPECT_TRUE(IsShowing(ViewNames::PausePopup));
    EXPECT_EQ(LastParam("g_tutor_show", "tutor_id"), "DiscoBallActivate");

    Tap("PausePopup/continue");
    Run(2);
    EXPECT_EQ(LastParam("g_tutor_show", "tutor_id"), "DiscoBallMergeIncrease");
    // The countdown was held through the gap and the pause as well, though no lesson was on the
    // screen.
    EXPECT_EQ(TimeLeft(), fullTime);
    Take({"duck", "duck", "duck"});
    Run(1);
    EXPECT_TRUE(IsPassed("DiscoBallMergeIncrease"));
    ExpectTheLevelIsFree();
}

// Each row brings a lesson of the first levels up and names what its step speaks of. The portal's first lesson comes
// before the banner, the disco ball's under it, which brings the boosts up into the lower part of the screen.
TEST_F(TutorialsTest, TheLessonsBoxesLieClearOfTheControlsAndTheFinger) {
    const auto control = [this](const char* path) { return Engine::ScreenRect(*FindUi(GetWorld(), path).Node); };
    // Goes by the order of children in the stash's template, so a change of order there moves this
    // rectangle to another node.
    const auto firstInTheStash = [this] {
        return Engine::ScreenRect(FindUi(GetWorld(), "bottom/stash").Node->Child(1).Child(0));
    };
    const auto atLevel = [this](int level) {
        StandAt(level);
        BootIntoPlay();
        Run(6);
    };
    // The challenge's window stands open all week, on the first level that holds its item.
    const auto atChallenge = [&](const char* section, int level) {
        // Doubled braces come out of fmt as single ones, which gives {"gemChallengeConfig":
        // {"startDay": 0, "duration": 168}} for the gem challenge.
        Do(fmt::format(R"(patch Config/GlobalConfig {{"{}": {{"startDay": 0, "duration": 168}}}})", section));
        atLevel(level);
    };
    const auto underTheBanner = [this] {
        Do(R"(remote {"AdRemoteConfig": {"BannerMinLevel": 0}})");
        // Both lessons are cleared, whichever row runs, since the loop below clears just the row's
        // own and the second lesson follows the first.
        for (const char* id : {"DiscoBallActivate", "DiscoBallMergeIncrease"})
            Do(fmt::format("set {} 0", id));
        Do("set LIVES_AMOUNT 5");
        StartWithDiscoBall();
        Run(1);
    };
    // The hand leaves bare the caption of the disco ball's bar, the icon of the boost that it presses and every other
    // boost that the player has, with its count, and a resting hand the goal toys beside the one that it points at.
    const auto pressing = [&](const char* boost) {
        // The boost is captured by value because the returned function runs after pressing has
        // returned, when its parameter is gone. The helpers captured by reference live in the
        // test's body and outlast the call.
        return [&, boost] {
            std::vector rects{control(fmt::format("boosts/{}/squish/unlocked/icon", boost).c_str())};
            // A locked boost may be covered, so just the unlocked ones are added, once as the
            // whole button and once as the counter, which may stick out of it.
            for (const char* other : {"magnet", "undo", "fan", "freeze"})
                if (std::string_view(other) != boost &&
                    FindUi(GetWorld(), fmt::format("boosts/{}", other)).Node->Find("squish/unlocked")->IsActive())
                    for (const char* part : {"", "/squish/unlocked/counter"})
                        rects.push_back(control(fmt::format("boosts/{}{}", other, part).c_str()));
            for (const Engine::Label* label :
                 FindUi(GetWorld(), "bottom/discoBall").Node->GetAllInChildren<Engine::Label>())
                if (label->GetNode().IsActive())
                    rects.push_back(Engine::ScreenRect(label->GetNode()));
            return rects;
        };
    };
    const auto besideTheFirstGoal = [this] {
        const Engine::Vec2 pointed = NamedItem(Field().GoalItems().front().Id, 0).Center();
        std::vector<Engine::Rect> toys;
        // The toy pointed at is told apart by an exact match of its centre. That works because
        // both sides come from ItemOnScreen in the same frame and so give the same numbers.
        for (const GoalItem& goal : Field().GoalItems())
            for (const auto& item : Field().GetItemSourcesById(goal.Id))
                if (item->IsLive() && ItemOnScreen(*item, 0).Center() != pointed)
                    toys.push_back(ItemOnScreen(*item, 4));
        return toys;
    };
    // Named, Bare and Toy are functions and not values because what they measure exists only after
    // Reach has brought the lesson up.
    struct Lesson {
        const char* Id;
        std::function<void()> Reach;
        const char* Box;
        std::function<std::vector<Engine::Rect>()> Named;
        // An empty list by default, which makes the loop over the hand's frames skip the row.
        std::function<std::vector<Engine::Rect>()> Bare = [] { return std::vector<Engine::Rect>{}; };
        /// The toy that a finger on the field points at, and at how many rests.
        std::function<std::string()> Toy = {};
        int Rests = 1;
    };
    const auto goal = [this] { return Field().GoalItems().front().Id; };
    const auto hammer = [this] { return Get<IPortalService>().GetSpecialItemId(); };
    // The rows are filled in by position, so one that gives a Toy has to give something for Bare
    // before it.
    const auto none = [] { return std::vector<Engine::Rect>{}; };
    // One lesson may have several rows, one for each step worth measuring: the first row's lesson
    // comes again, played on past its triple to the step about the goals.
    const std::vector<Lesson> lessons{
        {"FirstGameTutorial", [&] { atLevel(0); }, "outsideMessage",
         [&] { return std::vector{NamedItem(Field().GoalItems().front().Id, 8)}; }, besideTheFirstGoal, goal, 3},
        {"FirstGameTutorial",
         [&] {
             atLevel(0);
             Take({"duck", "duck", "duck"});
             Run(1);
         },
         "message", [&] { return std::vector{control("goalsArea/goals")}; }},
        {"PortalItemTutorial", [&] { atLevel(2); }, "message",
         [&] { return std::vector{NamedItem(Get<IPortalService>().GetSpecialItemId(), 8)}; }, none, hammer},
        {"PortalItemTutorial4", [&] { atLevel(4); }, "message",
         [&] { return std::vector{NamedItem(Get<IPortalService>().GetSpecialItemId(), 8)}; }, none, hammer},
        {"PortalItemTutorial6", [&] { atLevel(6); }, "message",
         [&] { return std::vector{NamedItem(Get<IPortalService>().GetSpecialItemId(), 8)}; }, none, hammer},
        {"MagnetTutorial", [&] { atLevel(3); }, "message", [&] { return std::vector{control("boosts/magnet")}; },
         pressing("magnet")},
        {"UndoTutorial", [&] { atLevel(5); }, "message",
         [&] { return std::vector{control("boosts/undo"), firstInTheStash()}; }, pressing("undo")},
        {"FanTutorial", [&] { atLevel(9); }, "message", [&] { return std::vector{control("boosts/fan")}; },
         pressing("fan")},
        {"FreezeTutorial", [&] { atLevel(11); }, "message",
         [&] { return std::vector{control("boosts/freeze"), control("top/clock")}; }, pressing("freeze")},
        {"IngameBoostLightningTutorial", [&] { atLevel(13); }, "message",
         [&] { return std::vector{NamedItem(IngameBoostItemId(IngameBoostType::Lightning), 8)}; }, none,
         [] { return IngameBoostItemId(IngameBoostType::Lightning); }},
        {"IngameBoostTimeTutorial", [&] { atLevel(17); }, "message",
         [&] { return std::vector{NamedItem(IngameBoostItemId(IngameBoostType::Clock), 8)}; }, none,
         [] { return IngameBoostItemId(IngameBoostType::Clock); }},
        {"WeeklyChallengeTutorial",
         [&] {
             // Patched before the boot inside atLevel, so that the challenge is open on the level
             // the row stands at.
             Do(R"(patch Config/WeeklyChallenge {"unlockLevel": 23})");
             atLevel(23);
         },
         "message", [&] { return std::vector{NamedItem(Get<IWeeklyChallengeModel>().RequiredItemId().Value(), 8)}; },
         none, [&] { return std::string(Get<IWeeklyChallengeModel>().RequiredItemId().Value()); }},
        {"GemChallengeTutorial", [&] { atChallenge("gemChallengeConfig", 27); }, "message",
         [&] { return std::vector{NamedItem(Get<IGemChallengeService>().RequiredItem(), 8)}; }, none,
         [&] { return std::string(Get<IGemChallengeService>().RequiredItem()); }},
        {"CoinsChallengeTutorial", [&] { atChallenge("coinsChallengeConfig", 32); }, "message",
         [&] { return std::vector{NamedItem(Get<ICoinsChallengeService>().RequiredItem(), 8)}; }, none,
         [&] { return std::string(Get<ICoinsChallengeService>().RequiredItem()); }},
        {"DiscoBallActivate", underTheBanner, "message", [&] { return std::vector{NamedItem("DiscoBall", 8)}; }, none,
         [] { return "DiscoBall"; }},
        {"DiscoBallMergeIncrease",
         [&] {
             // The second lesson is reached the way a player does it, by taking the ball that the
             // first one points at.
             underTheBanner();
             Take({"DiscoBall"});
             Run(8);
         },
         "outsideMessage", [&] { return std::vector{control("bottom/discoBall")}; }},
    };
    for (const Engine::Vec2 screen : {Engine::Vec2(540, 1080), {1080, 2160}, {1080, 2340}, {1536, 2048}})
        for (const Lesson& lesson : lessons) {
            const std::string where = fmt::format(" in {} at {}x{}", lesson.Id, screen.x, screen.y);
            Options.ScreenSize = screen;
            Restart();
            // An earlier row or screen size may have left the lesson passed, and then it would not
            // come up again.
            Do(fmt::format("set {} 0", lesson.Id));
            Do("set LIVES_AMOUNT 5");
            lesson.Reach();
            // An ASSERT, as the rectangles below would be measured against a different lesson and
            // fail with misleading messages. It ends the whole test, not just the row.
            ASSERT_EQ(LastParam("g_tutor_show", "tutor_id"), lesson.Id) << where;
            ExpectTheLessonShows(lesson.Box, lesson.Named(), where);
            // From the hand's rest through a whole press.
            const std::vector<Engine::Rect> bare = lesson.Bare();
            for (int frame = 0; frame < 24 && !bare.empty(); ++frame) {
                const Engine::Rect hand = Engine::ScreenRect(*GetWorld().Root().Find("Tutorial/finger/glove"));
                for (const Engine::Rect& each : bare)
                    EXPECT_FALSE(hand.Overlaps(each)) << "the hand on a neighbour at frame " << frame << where;
                Run(0.05);
            }
            // Comes last in the row because its taps take toys off the field and may end the
            // lesson.
            if (lesson.Toy)
                ExpectEveryRestTakes(lesson.Toy(), lesson.Rests, where);
        }
}

TEST_F(TutorialsTest, TheDiscoBallLetsGoWhenItsSecondTutorialIsNotDue) {
    // With the second lesson already passed, nothing follows the first, so the hold on the
    // countdown that normally spans both has to be released at the end of the first.
    Do("set DiscoBallMergeIncrease 1");
    StartWithDiscoBall();
    GetDriver().Tap(OnTheDark);
    ExpectTheLevelIsFree();
}

TEST_F(TutorialsTest, LeavingTheLevelCancelsItsTutorialAndTheLock) {
    StartWithDiscoBall();
    Await(Get<IGameService>().QuitGame());
    // Quitting ends the lesson as not completed, and it is not saved as passed.
    EXPECT_EQ(LastParam("g_tutor_completed", "result"), "False");
    EXPECT_FALSE(IsPassed("DiscoBallActivate"));
    EXPECT_FALSE(Tutorials().IsTutorialInProgress());
}

TEST_F(TutorialsTest, TheEasyModePassesAllButTheFirst) {
    StandAt(0);
    StartWithConfig(R"({"gameModeConfig": {"ModeType": "classic_easy"}})");
    Take({"duck", "duck", "duck"});
    Run(8);
    EXPECT_EQ(EventsNamed("g_tutor_show").size(), 1u);
    // The magnet's lesson was never shown, as the single show event is that of the first level.
    // This mode saves it as passed without showing it.
    EXPECT_TRUE(IsPassed("MagnetTutorial"));
}

TEST_F(TutorialsTest, StepsCarryTheirMessageAndAutoCompleteDelayOn) {
    Play({{"duck", 3}});
    const TutorialStepConfig first{
        .Delay = 1, .AutoCompleteDelay = 2, .Message = {{{0.1f, 0.5f}, {0.9f, 0.6f}, "Hello"}}};
    // The second step is given nothing of its own, so its text and its end have to come from the
    // first.
    const auto flow = Begin({.Id = "Test", .EventId = "event", .Steps = {GeneralStepData{first}, GeneralStepData{}}});
    // The first step takes about 3 seconds, 1 of delay and 2 until it ends by itself, so at 4 the
    // second is on, still with the first one's text.
    Run(4);
    EXPECT_EQ(LastParam("g_tutor_step", "event_id"), "event");
    EXPECT_EQ(TextOf("message/text"), "Hello");
    // Now at 5.2 seconds. The second step began at about 3 and took over the 2 seconds to its end,
    // so it is done at about 5. Had the delay of 1 been carried on as well, it would last until
    // about 6.
    Run(1.2);
    EXPECT_TRUE(flow.IsSucceeded());
}

// The box spans its anchors, less the template's margins, on a tablet as on a phone.
TEST_F(TutorialsTest, AMessageSpansItsAnchorsOnAWideScreen) {
    Options.ScreenSize = {1536, 2048};
    Play({{"duck", 3}});
    const TutorialStepConfig step{.Message = {{{0.1f, 0.5f}, {0.9f, 0.6f}, "Hello"}}};
    Begin({.Id = "Test", .Steps = {GeneralStepData{step}}});
    Run(1);
    const Engine::Node& message = *FindUi(GetWorld(), "message").Node;
    // The anchors run from 0.1 to 0.9 of the parent's width, and the margins take 20 units: a
    // parent 1000 wide gives a box of 780.
    EXPECT_FLOAT_EQ(message.Size().x, 0.8f * message.Parent()->Size().x - 20);
}

TEST_F(TutorialsTest, ATapThatItselfClosesTheOverlayStillPassesIt) {
    Play({{"duck", 3}});
    Engine::Node& pause = *FindUi(GetWorld(), "pause").Node;
    auto& clicked = pause.Get<Engine::Button>()->Clicked;
    // The pause button's own handler is replaced by one that closes the tutorial's layer in the
    // middle of the tap. Closing normally cancels a tutorial, and here the tap has to win.
    clicked.Clear();
    clicked.Add({}, [&] { Get<Plinthos::IViewManager>().Close(LayerNames::TutorialScreen); });
    Begin({.Id = "Test", .Steps = {ClickMaskedRectTransformStepData{.Mask = {pause}}}});
    Tap("pause");
    ExpectTheLevelIsFree();
    EXPECT_TRUE(IsPassed("Test"));
}

TEST_F(TutorialsTest, PresetsPutTheirOwnHoleFirstAndTheFurtherOnesAfterIt) {
    using enum PointSelectAnimationType;
    Play({{"duck", 3}, {"apple", 6}});
    Engine::Node& pause = *FindUi(GetWorld(), "pause").Node;
    // The same node as the second step's own mask, at half its multiplier, so the two can be told
    // apart by size in the checks below.
    const TutorialMaskData further{pause, 1, nullptr, MaskImageType::Simple};
    // This tutorial is built but never begun. Its steps are read straight from the factory's
    // result.
    const auto tutorial = Get<ITutorialFactory>().CreateTutorial(
        {.Id = "Test",
         .Steps = {
             ClickMaskedPositionStepData{
                 .PointerPosition = {0.5f, 0.4f}, .PointerAnimationType = SlideUp, .AdditionalMaskRects = {further}},
             ClickMaskedRectTransformStepData{.Mask = {pause, 2, nullptr, MaskImageType::Simple},
                                              .PointerAnimationType = SlideDown,
                                              .AdditionalMaskRects = {further}},
             CollectItemStepData{.Item = Field().GetItemSourcesById("duck").front(), .AdditionalMaskRects = {further}},
             MaskRectTransformStepData{}}});
    const std::deque<TutorialStep>& steps = tutorial->Steps;
    for (const std::size_t index : {0u, 1u, 2u})
        EXPECT_EQ(steps[index].Holes.size(), 2u) << index;
    // A step that points at a bare position has no control to lay open, so its own hole has no
    // size, and the further one still comes second.
    EXPECT_EQ(steps[0].Holes[0].Size, Engine::Vec2(0));
    EXPECT_EQ(steps[0].Holes[0].ViewportPoint.Value(), Engine::Vec2(0));
    // Both holes lie around the pause button, with multipliers 1 and 2, so one is half the size of
    // the other. This shows which hole stands in which place.
    EXPECT_EQ(steps[0].Holes[1].Size, steps[1].Holes[0].Size / 2.0f);
    EXPECT_EQ(steps[0].Finger.Value()->Animation, SlideUp);
    EXPECT_EQ(steps[1].Finger.Value()->Animation, SlideDown);
    EXPECT_EQ(steps[1].Holes[0].ImageType, MaskImageType::Simple);
    ASSERT_EQ(steps[3].Holes.size(), 1u) << "a hole of no size, so that a tap still ends the step";
    EXPECT_EQ(steps[3].Holes[0].Size, Engine::Vec2(0));

    bool hasHeardARelease = false;
    // A second, separate run on the same level: merging the three ducks releases the stash, which
    // the step passes on to its callback before it ends.
    Begin({.Id = "First", .Steps = {FirstLevelStepData{.OnStashRelease = [&] { hasHeardARelease = true; }}}});
    Take({"duck", "duck", "duck"});
    Run(1);
    EXPECT_TRUE(hasHeardARelease);
    EXPECT_TRUE(IsPassed("First"));
}

TEST_F(TutorialsTest, ADarkLayerWithoutHolesPassesEveryTapOnAndEndsNothing) {
    Play({{"duck", 3}});
    Begin({.Id = "Test", .Steps = {GeneralStepData{}}});
    Run(0.5);
    auto& shade = *GetWorld().Root().Find("Tutorial/shade")->Get<TutorialShade>();
    // Called on the shade directly to take all its holes away while the step is still in progress.
    shade.Show({}, 0.5f);
    int taps = 0;
    shade.Tapped.Add({}, [&] { ++taps; });
    GetDriver().Tap(Engine::ScreenRect(*FindUi(GetWorld(), "pause").Node).Center());
    Until("PausePopup");
    // The popup proves that the tap went through, and the count that the shade did not report it,
    // so a step waiting for Tapped would not end.
    EXPECT_EQ(taps, 0);
}

// A control lies over a toy that can be taken: a tap in the hole reaches the control, and the toy pressed as well.
TEST_F(TutorialsTest, ATapInAHoleReachesTheControlBelowAndTheItemPressedAlike) {
    Play({{"duck", 3}}, {{"apple", 6}});
    const std::vector<SeenItem> items = LookAtField(GetDriver().GetGame());
    const auto item = std::ranges::find_if(items, [](const SeenItem& each) { return each.Tap.has_value(); });
    ASSERT_NE(item, items.end());
    Get<Engine::Templates>().AddText("Probe", R"(<Button size="160 160"/>)");
    Engine::Node& overlay = FindUi(GetWorld(), "pause").Node->GetInParents<Plinthos::ViewBase>()->GetNode();
    Engine::Node& probe = Get<Engine::Templates>().Instantiate("Probe", overlay);
    // Turns the pixel to tap into a fraction of the screen. Equal minimum and maximum anchors pin
    // the button to that point instead of stretching it.
    const Engine::Vec2 anchor = *item->Tap / GetWorld().ScreenSize();
    probe.SetAnchors(anchor, anchor);
    int clicks = 0;
    probe.Get<Engine::Button>()->Clicked.Add({}, [&] { ++clicks; });
    // Lets the new button get its place before a hole is cut around it.
    Run(0.1);

    const auto flow = Begin({.Id = "Test", .Steps = {ClickMaskedRectTransformStepData{.Mask = {probe}}}});
    Run(0.5);
    GetDriver().Tap(*item->Tap);
    Run(0.5);
    // One tap did both jobs: the button heard one click and the toy below went to the stash.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Stashed(), std::vector<std::string>{item->Id});
    EXPECT_TRUE(flow.IsSucceeded());
}

// The finger slid off the duck before it let go, but inside the duck's hole.
TEST_F(TutorialsTest, ATapInAnItemsHoleEndsTheStepThoughItMissedTheItem) {
    Play({{"duck", 3}}, {{"apple", 6}});
    const auto tutorial = Get<ITutorialFactory>().CreateTutorial(
        {.Id = "Test",
         .Steps = {
             CollectItemStepData{.Item = Field().GetItemSourcesById("duck").front(), .HighlightSizeMultiplier = 3}}});
    // The tutorial is kept in a variable, and not begun through Begin, because the test reads its
    // hole afterwards.
    const auto flow = Tutorials().BeginTutorial(tutorial);
    Run(1);
    const TutorialHole& hole = tutorial->Steps[0].Holes[0];
    // The hole's centre and size are fractions of the screen. It reaches 0.5 of its size from the
    // centre, so 0.45 along both axes lands just inside its corner.
    const Engine::Vec2 inside = (hole.ViewportPoint.Value() + hole.Size * 0.45f) * GetWorld().ScreenSize();
    GetDriver().Tap(inside);
    Run(0.5);
    EXPECT_TRUE(flow.IsSucceeded());
    EXPECT_TRUE(Stashed().empty());
}

TEST_F(TutorialsTest, AnElementShowsFromTheStartOfItsShowAndLetsGoOfItsLastRecord) {
    Play({{"duck", 3}});
    Begin({.Id = "Test", .Steps = {GeneralStepData{{.Message = {{{0.1f, 0.5f}, {0.9f, 0.6f}, "Hello"}}}}}});
    Run(1);
    auto& message = *GetWorld().Root().Find("Tutorial/message")->Get<MessageAtPointComponent>();
    EXPECT_TRUE(message.IsShown());
    // Without the immediate flag the clip plays: IsShown turns false at once, while the node stays
    // active until the promise settles. Code that asks whether the element shows must not go by
    // the node.
    const Helmsa::Promise<> hidden = message.Hide(false);
    EXPECT_FALSE(message.IsShown());
    EXPECT_TRUE(message.GetNode().IsActiveSelf()) << "while its clip plays";
    Run(0.3);
    EXPECT_FALSE(hidden.IsPending());
    EXPECT_FALSE(message.GetNode().IsActiveSelf());
    const Helmsa::Promise<> shown = message.Show();
    EXPECT_TRUE(message.IsShown());
    EXPECT_TRUE(shown.IsPending());
    Run(0.4);
    EXPECT_FALSE(shown.IsPending());
    // The immediate form plays no clip, so the node is off by the time the call returns.
    message.Hide(true);
    EXPECT_FALSE(message.GetNode().IsActiveSelf());

    auto& finger = *GetWorld().Root().Find("Tutorial/finger")->Get<PointSelectComponent>();
    Helmsa::Mutable<Engine::Vec2> first({0.2f, 0.2f});
    Helmsa::Mutable<Engine::Vec2> second({0.7f, 0.7f});
    finger.Setup({first});
    // A second Setup has to let go of the first position. If it kept listening, the change to
    // first below would pull the finger to 0.3.
    finger.Setup({second});
    first.SetValue({0.3f, 0.3f});
    EXPECT_EQ(finger.GetNode().AnchorMin(), Engine::Vec2(0.7f));
    second.SetValue({0.6f, 0.6f});
    EXPECT_EQ(finger.GetNode().AnchorMin(), Engine::Vec2(0.6f));
}

TEST_F(TutorialsTest, ACancelledOrBrokenRunGivesTheFieldBack) {
    Play({{"duck", 3}, {"apple", 6}});
    bool hasHeardARelease = false;
    // The run is cancelled in its first step, so the one that would listen for the stash's release
    // is never reached.
    Begin({.Id = "Cancelled",
           .Steps = {CollectItemStepData{Field().AllItemSources().front()},
                     ReleaseStashStepData{[&] { hasHeardARelease = true; }}}});
    Run(0.5);
    Do("close TutorialScreen");
    ExpectTheLevelIsFree();

    // Announced before the step runs, as the error is expected in the log.
    ExpectLog("broken step");
    // The step asks for the items to be blocked and then throws, so the field has to be given back
    // although the step never ended in the ordinary way.
    const TutorialStepConfig broken{.CollectionBlocked = true,
                                    .PreDelayCallback = [] { throw std::runtime_error("broken step"); }};
    // Await does not throw here: the exception from the callback ends in the log and does not
    // reach the one who began the tutorial.
    Await(Begin({.Id = "Broken", .Steps = {GeneralStepData{broken}}}));
    ExpectTheLevelIsFree();

    // A triple that can still be taken shows that the field works, and the silent callback that
    // the cancelled run left no listener behind.
    Take({"duck", "duck", "duck"});
    Run(1);
    EXPECT_FALSE(hasHeardARelease);
    EXPECT_TRUE(EventsNamed("g_tutor_step").empty());
    EXPECT_FALSE(IsPassed("Cancelled") || IsPassed("Broken"));
}

TEST_F(TutorialsTest, AnOverlayThatCannotOpenLeavesTheCountdownRunning) {
    Play({{"duck", 3}});
    // Built before the template is replaced, so that what fails is the opening of the view and not
    // the making of the tutorial.
    const auto tutorial = Get<ITutorialFactory>().CreateTutorial({.Id = "Test"});
    // The view is replaced by one with no elements in it, so opening it throws. Unlike a broken
    // step, this does reach the caller.
    Get<Engine::Templates>().AddText(TutorialViewName, "<TutorialView/>");
    EXPECT_ANY_THROW(Await(Tutorials().BeginTutorial(tutorial)));
    ExpectTheLevelIsFree();
}

TEST_F(TutorialsTest, ASecondTutorialOnALayerCancelsTheFirst) {
    Play({{"duck", 3}});
    const auto first = Begin({.Id = "First", .Steps = {MaskRectTransformStepData{}}});
    Run(0.2);
    const auto second = Begin({.Id = "Second", .Steps = {MaskRectTransformStepData{}}});
    // Settles without any tap, because beginning the second tutorial is what ends the first. The
    // wait would not end if the first were left in progress.
    Await(first);
    // The step has a hole of no size, so a tap on the dark is enough to end it and have it saved
    // as passed.
    GetDriver().Tap(OnTheDark);
    Await(second);
    EXPECT_FALSE(IsPassed("First"));
    EXPECT_TRUE(IsPassed("Second"));
    ExpectTheLevelIsFree();
}

} // namespace
} // namespace Corvantis::Tessary
