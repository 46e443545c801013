// The list of recipes.
#include "bake/recipes.h"

#include <algorithm>
#include <iterator>

namespace Bake {

BakeResult BakeContent(const std::filesystem::path& content, const BakeryOptions& options, std::ostream& progress) {
    // The slowest jobs come first, so that the quick ones fill the cores at the end.
    constexpr decltype(&PlanArt) Recipes[] = {PlanLevels, PlanSounds, PlanItems, PlanArt, PlanTexts, PlanLocalization};

    Jobs jobs;
    BakeResult planning;
    for (const auto plan : Recipes) {
        try {
            std::ranges::move(plan(content), std::back_inserter(jobs));
        } catch (const std::exception& error) {
            planning.errors.emplace_back(error.what());
        }
    }
    return planning.errors.empty() ? RunJobs(jobs, options, progress) : planning;
}

} // namespace Bake
