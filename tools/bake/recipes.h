// The recipes: each reads its part of the content folder and plans the jobs that bake it.
#pragma once

#include "bake/pipeline/bakery.h"

#include <filesystem>

namespace Bake {

// A recipe throws `ContentError` for a source that it cannot even plan.
Jobs PlanItems(const std::filesystem::path& content);
Jobs PlanLevels(const std::filesystem::path& content);
Jobs PlanSounds(const std::filesystem::path& content);
Jobs PlanArt(const std::filesystem::path& content);
Jobs PlanTexts(const std::filesystem::path& content);
Jobs PlanLocalization(const std::filesystem::path& content);

/// Plans every recipe and runs the jobs. When planning fails, the output is left as it was.
BakeResult BakeContent(const std::filesystem::path& content, const BakeryOptions& options, std::ostream& progress);

} // namespace Bake
