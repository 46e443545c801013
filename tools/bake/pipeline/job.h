// The unit of baking.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Bake {

struct BakedFile {
    /// Below the output folder.
    std::string path;
    std::string bytes;
};

using BakedFiles = std::vector<BakedFile>;

struct Job {
    /// Unique, and fit to show in an error: usually the path of the source.
    std::string name;
    /// Covers everything that the files depend on. That includes the code of `make`, for which each recipe names a
    /// revision: raise it with any change to what the recipe makes.
    std::uint64_t fingerprint = 0;
    /// Runs on any thread, beside other jobs.
    std::function<BakedFiles()> make;
};

using Jobs = std::vector<Job>;

std::uint64_t Fingerprint(std::initializer_list<std::string_view> inputs);

/// A job for files that were quicker to make than to plan.
Job ReadyJob(std::string name, BakedFiles files);

} // namespace Bake
