// The fixture of tests that run an endless sale of their own making.
#pragma once

#include "engine/storage/data_folder.h"
#include "models/endless_sale/endless_sale.h"
#include "models/endless_sale/endless_sale_service.h"
#include "platform/host/host.h"
#include "support/store_test.h"

namespace Corvantis::Tessary {

// Builds the JSON of a sale and feeds it to the game before start-up, then reads back what the
// game made of it. `Offer` makes one reward, `Sale` wraps offers in a dated event, and `BootWith`
// plants the schedule, the player's level and the config before it boots. `Queue` asks the running
// service, while `SavedEntries` reads the state file on disk.
class EndlessSaleTest : public StoreTest {
protected:
    static constexpr const char* Window = "EndlessSaleHalfRewardsWindow";
    static constexpr const char* Product = "quenby_g_endless_sale_tier_1";
    static constexpr double Hour = 3600;

    static Json Offer(const std::string& id, const std::string& price, int coins, int cooldown = 0,
                      const std::string& product = Product) {
        return {{"Id", id},
                {"InAppId", product},
                {"PriceType", price},
                {"CooldownSec", cooldown},
                {"Rewards", {{{"Id", "COINS_REWARD"}, {"Value", coins}}}}};
    }

    /// It ends two hours after the test's start. Its blocks are two gifts, from three templates, and an ad offer.
    Json Sale(const std::vector<Json>& offers, const Json& patch = Json::object(), const std::string& id = "sale") {
        Json data{{"RewardsLayoutType", "half"},
                  {"Elements", offers},
                  {"RandomElements",
                   {{"FreeGiftsMin", 2},
                    {"FreeGiftsMax", 2},
                    {"PaidType", "reward"},
                    {"FreeGifts", {Offer("a", "paid", 1), Offer("b", "", 2), Offer("c", "", 3)}},
                    {"PaidGifts", {Offer("z", "free", 4)}}}}};
        // A merge patch joins nested objects, replaces arrays whole and removes a key whose value
        // is null. So {"RandomElements": {"FreeGiftsMax": 3}} keeps the minimum of 2 and all the
        // templates, but a patched "FreeGifts" must list every template it wants.
        data.merge_patch(patch);
        // With a start at 12:00 the sale runs from 11:00 to 14:00, so it is already open at the
        // first boot.
        return {{"Id", id}, {"TimeFrom", HourText(-1)}, {"TimeTo", HourText(2)}, {"EventDataModel", data}};
    }

    /// Starts the game as far as the main screen, with the sale's tutorials passed unless they are wanted.
    void BootWith(const Json& sale, bool withTutorials = false) {
        // The unlock level is the one given to `StandAt` below; change both together.
        const std::string schedule = Json{{"UnlockLevel", QuietLevel}, {"MetaEventModels", {sale}}}.dump();
        // A run plays the copy that the run before it fetched.
        if (Data().Exists("EndlessSaleEventsConfig.json"))
            Data().Write("EndlessSaleEventsConfig.json", schedule);
        Get<Host>().Override("EndlessSale/v1/Production/Configs/EndlessSaleEvents.json",
                             Engine::HttpResponse::Answer(200, schedule));
        StandAt(QuietLevel);
        PatchConfig(R"({"miscsConfig": {"firstExitToMainScreenAfter": 0},
                        "endlessSaleConfig": {"focusCountToShow": 3, "unfocusedSecToCountFocus": 60}})");
        // Asking for the tutorials only leaves the stored flags alone. It does not clear flags
        // that an earlier run on the same folder has saved.
        if (!withTutorials) {
            Do("set EndlessSaleFirstVisit 1");
            Do("set EndlessSaleFirstPaidReward 1");
        }
        Boot();
        Until("MainScreen");
    }

    IEndlessSaleService& Service() { return Get<IEndlessSaleService>(); }
    Engine::DataFolder& Data() { return Get<Engine::DataFolder>(); }
    // Before the first save the file is missing and "{}" stands in for it, so the answer is null
    // rather than an empty list.
    Json SavedEntries() { return Json::parse(Data().Read("EndlessSaleState.json").value_or("{}"))["EventStateModels"]; }

    std::vector<std::string> Queue() {
        std::vector<std::string> ids;
        for (const SaleOfferPtr& offer : Service().GetRewardsToDisplay(false, false))
            ids.push_back(offer->Id());
        return ids;
    }

    // Whole seconds since 1970 are turned into ticks counted from `UnixEpochTicks`, then shifted
    // by the hours, which may be negative. The text is in local time.
    std::string HourText(int hour) const {
        const auto unixSeconds = std::chrono::floor<std::chrono::seconds>(_start).time_since_epoch().count();
        return ToLocalTime({UnixEpochTicks + unixSeconds * TicksPerSecond + hour * TicksPerHour}).ToString();
    }

private:
    // Copied once, when the fixture is built. `Kill` and `Restart` move `Options.Now` on, but the
    // sale's hours stay where they were, so a test can restart past its end.
    Engine::Clock::TimePoint _start = Options.Now;
};

} // namespace Corvantis::Tessary
