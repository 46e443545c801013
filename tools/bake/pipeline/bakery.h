// Brings a folder of baked assets up to date.
#pragma once

#include "bake/pipeline/job.h"

#include <filesystem>
#include <iosfwd>

namespace Bake {

struct BakeryOptions {
    std::filesystem::path output;
    /// A folder in which several builds share the results of slow jobs; empty for none.
    std::filesystem::path cache;
    /// Runs every job, whatever was baked before.
    bool force = false;
};

struct BakeResult {
    int jobsRun = 0;
    std::vector<std::string> errors;
};

/// Runs, on every core, the jobs whose fingerprint has changed or whose files are gone, and removes the files that no
/// job makes any more. A job that fails stops no other, and is tried again next time.
BakeResult RunJobs(const Jobs& jobs, const BakeryOptions& options, std::ostream& progress);

} // namespace Bake
