// The improved input mode, in which a near miss still takes an item.
#include "core/camera/camera_service.h"
#include "models/game_input/item_input_processor.h"
#include "support/level_test.h"

namespace Corvantis::Tessary {
namespace {

using Ids = std::vector<std::string>;

// An item under the finger, Pixels away from the touch along the screen's x axis.
struct Near {
    std::string Id;
    float Pixels;
    bool IsInsideInnerRadius = false;
};

using ItemRanking = GameTest;

TEST_F(ItemRanking, PrefersWhatFitsTheStashAndThenWhatIsClosest) {
    // Two A are stashed and one B, so an A would complete a triple and wins even from 30 pixels
    // against a B at 5. A kind that is not stashed is taken only from within the inner radius,
    // where the closest wins: D at 10 beats C at 20, and E at 5 does not count.
    const Stash stash{"A", "A", "B"};
    const std::pair<std::vector<Near>, std::string> cases[] = {
        {{{"B", 5}, {"A", 30}}, "A"},
        {{{"C", 1, true}, {"B", 30}}, "B"},
        {{{"C", 20}}, ""},
        {{{"C", 20, true}, {"D", 10, true}, {"E", 5}}, "D"},
        {{{"B", 5}, {"special", 1}, {"A", 30}}, "A"},
        {{{"A", 30}, {"special", 10}, {"B", 5}}, "special"},
        {{{"special", 10}}, ""},
    };
    for (const auto& [touched, expected] : cases) {
        // The payloads keep pointers to the handlers, and a deque leaves its elements in place as
        // it grows at the end; a vector could move them and leave the pointers dangling.
        std::deque<ItemClickHandler> handlers;
        std::vector<ItemInputPayload> payloads;
        for (const Near& item : touched) {
            handlers.emplace_back(Get<IGameInputService>()).Data = {item.Id, item.Id == "special"};
            payloads.push_back({&handlers.back(), {item.Pixels, 0, 100}, item.IsInsideInnerRadius});
        }
        const ItemClickHandler* chosen = ChooseTouchedHandler({0, 0}, payloads, stash);
        EXPECT_EQ(chosen ? chosen->Data->Id : "", expected) << "of " << touched.size() << " from " << touched[0].Id;
    }
}

using BetterInput = LevelTest;

TEST_F(BetterInput, ForgivesANearMissButNotAPressThatBeganOnTheUi) {
    Do(R"(remote {"IsBetterInputActive": true})");
    Play({{"ball", 3}});
    ASSERT_TRUE(Get<IGameInputService>().IsBetterInputActive());
    const auto& ball = *Field().AllItemSources().front();
    ball.Move({8, 3, 5});
    Run(1);
    // Gives the screen point that lies the given number of world units from the ball along x, read
    // from the ball's position at the time of the call.
    const auto beside = [&](float units) -> Engine::Vec2 {
        const Engine::Vec3 point = ball.GameObject->WorldPosition() + Engine::Vec3{units, 0, 0};
        return Get<ICameraModel>().Camera().Value()->WorldToScreenPoint(point);
    };

    const Engine::Vec2 onBoosts{250, 120};
    // This drag ends right on the ball and is refused only for where it began; the tap after it
    // misses by 6 units, which is too far to be forgiven. The one expectation below covers both.
    GetDriver().Drag(onBoosts, beside(0), 0.3);
    GetDriver().Tap(beside(6));
    EXPECT_EQ(Stashed(), Ids{});

    GetDriver().Tap(beside(2.4f));
    EXPECT_EQ(Stashed(), Ids{"ball"});
}

} // namespace
} // namespace Corvantis::Tessary
