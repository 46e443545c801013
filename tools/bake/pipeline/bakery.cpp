// A stamp file in the output folder remembers, for each job, its fingerprint and the files it made.
#include "bake/pipeline/bakery.h"

#include "bake/pipeline/source.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace Bake {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::string_view StampFile = ".stamps";
constexpr auto WorthCaching = 50ms;
constexpr auto ProgressInterval = 2s;

// A fingerprint of 0 marks a job that failed or clashed with another. It does not match the job's
// real one, so the job runs again next time.
struct Stamp {
    std::uint64_t fingerprint = 0;
    std::vector<std::string> files;
};
// The field names become the keys of the stamp file. Renaming one makes older stamp files
// unreadable, and ReadStamps then starts from nothing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Stamp, fingerprint, files)

using Stamps = std::map<std::string, Stamp>;

/// Goes through a temporary name, so that a running game or another bake never reads half a file.
void WriteFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    // The thread's id keeps two writers of one path from sharing a partial file. It lies in the
    // same folder as the target, so the rename stays within one file system and replaces the old
    // file in one step.
    const fs::path partial = fmt::format("{}.{}.partial", path.string(), gettid());
    // The flush brings out a failed write here, before the rename could put an incomplete file in
    // place.
    if (!std::ofstream(partial, std::ios::binary).write(bytes.data(), std::ssize(bytes)).flush())
        throw std::runtime_error("Cannot write " + path.string());
    fs::rename(partial, path);
}

/// A level set is thousands of files, and most of them come out as they were after an edit of a few levels.
void WriteFileIfChanged(const fs::path& path, std::string_view bytes) {
    std::error_code error;
    // The sizes are compared first, so a file is read only if it has the right length. A missing
    // file sets the error and is written.
    if (fs::file_size(path, error) != bytes.size() || error || ReadBytes(path) != bytes)
        WriteFile(path, bytes);
}

// A missing or unreadable stamp file counts as a first bake: every job is due, and no old files
// are known.
Stamps ReadStamps(const fs::path& file) {
    try {
        return nlohmann::json::parse(ReadBytes(file)).get<Stamps>();
    } catch (const std::exception&) {
        return {};
    }
}

// Each file is its path, its length and its raw bytes: "a.txt" holding "hey" becomes "a.txt", "3"
// and "hey", with a line break after the first two only. The length lets the bytes hold line
// breaks of their own; a path must not.
std::string Pack(const BakedFiles& files) {
    std::string pack;
    for (const BakedFile& file : files)
        pack += fmt::format("{}\n{}\n", file.path, file.bytes.size()) + file.bytes;
    return pack;
}

// Gives no files if the pack is missing or ends within a file's bytes, which MakeOrRecall takes as
// not cached.
BakedFiles Unpack(const fs::path& pack) {
    std::ifstream in(pack, std::ios::binary);
    BakedFiles files;
    for (std::string path, size; std::getline(in, path) && std::getline(in, size);) {
        std::string bytes(std::stoul(size), '\0');
        if (!in.read(bytes.data(), std::ssize(bytes)))
            return {};
        files.push_back({path, std::move(bytes)});
    }
    return files;
}

// Serves a single run. Run fills _due and part of _after before any worker starts; the workers
// then share _after, _result and the progress under _mutex; once they have been joined, Run has
// them to itself again.
class Bakery {
public:
    Bakery(const BakeryOptions& options, std::ostream& progress)
        : _options(options), _progress(progress), _before(ReadStamps(options.output / StampFile)) {}

    // The order matters. Files can be claimed only when every job's list is known, and old ones
    // removed only when all claims are in. The stamps come last, so a bake that is cut short
    // leaves the old ones and the unfinished work is due again. _due points into the given jobs,
    // and the result is moved out at the end.
    BakeResult Run(const Jobs& jobs) {
        for (const Job& job : jobs) {
            if (IsFresh(job))
                _after[job.name] = _before.at(job.name);
            else
                _due.push_back(&job);
        }
        RunDueJobs();
        RemoveFilesOtherThan(ClaimFiles());
        WriteFile(_options.output / StampFile, nlohmann::json(_after).dump());
        return std::move(_result);
    }

private:
    // A job that makes no files is fresh as soon as its fingerprint matches.
    bool IsFresh(const Job& job) const {
        const auto stamp = _before.find(job.name);
        return !_options.force && stamp != _before.end() && stamp->second.fingerprint == job.fingerprint &&
               std::ranges::all_of(stamp->second.files, [&](auto& file) { return fs::exists(_options.output / file); });
    }

    void RunDueJobs() {
        // Declared before the workers, so it outlives them: their destructors join them at the end
        // of this function. Each increment hands an index to one worker, so no job runs twice.
        std::atomic<std::size_t> next = 0;
        std::vector<std::jthread> workers;
        // The core count may be reported as 0, hence at least one. Three due jobs on eight cores
        // start three threads, and no due jobs start none.
        const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
        while (workers.size() < std::min(cores, _due.size())) {
            workers.emplace_back([&] {
                for (std::size_t index = next++; index < _due.size(); index = next++)
                    RunJob(*_due[index]);
            });
        }
    }

    void RunJob(const Job& job) {
        Stamp stamp{job.fingerprint, {}};
        std::optional<std::string> error;
        // Nothing may escape from here, since an exception that leaves a thread ends the program.
        // A ContentError already names its file and line; others get the job's name in front.
        try {
            for (const BakedFile& file : MakeOrRecall(job)) {
                WriteFileIfChanged(_options.output / file.path, file.bytes);
                // Noted one by one, so that files written before a failure are still known to the
                // stamps.
                stamp.files.push_back(file.path);
            }
        } catch (const ContentError& failure) {
            error = failure.what();
        } catch (const std::exception& failure) {
            error = fmt::format("{}: {}", job.name, failure.what());
        }

        // Taken only after the slow work, so that jobs wait for each other just to record their
        // results.
        const std::scoped_lock lock(_mutex);
        if (error) {
            _result.errors.push_back(*error);
            stamp.fingerprint = 0;
        }
        _after[job.name] = std::move(stamp);
        CountFinishedJob();
    }

    BakedFiles MakeOrRecall(const Job& job) const {
        if (_options.cache.empty())
            return job.make();

        // The fingerprint alone names the pack, so builds that share the folder get each other's
        // files wherever fingerprints agree. Anything that changes a job's output has to be in it.
        const fs::path pack = _options.cache / fmt::format("{:016x}", job.fingerprint);
        // Forcing skips the reading but not the writing, so a slow job renews its pack.
        BakedFiles files = _options.force ? BakedFiles{} : Unpack(pack);
        if (files.empty()) {
            const auto start = Clock::now();
            files = job.make();
            // Quick jobs are not stored; they are simply made again.
            if (Clock::now() - start > WorthCaching)
                WriteFile(pack, Pack(files));
        }
        return files;
    }

    // Call with _mutex held. Reports at most once in each interval, except that the last job is
    // always reported.
    void CountFinishedJob() {
        ++_result.jobsRun;
        if (_result.jobsRun < std::ssize(_due) && Clock::now() - _lastProgress < ProgressInterval)
            return;
        _lastProgress = Clock::now();
        _progress << fmt::format("Baking: {} of {}", _result.jobsRun, _due.size()) << std::endl;
    }

    /// The job that makes each file. Two that make the same one are an error, and both run again next time.
    std::map<std::string, std::string> ClaimFiles() {
        // _after is sorted by name, so of two jobs that make one file the first by name gets the
        // claim and the later one is named in the error.
        std::map<std::string, std::string> makers;
        for (auto& [name, stamp] : _after) {
            for (const std::string& file : stamp.files) {
                const auto [claim, isFirst] = makers.try_emplace(file, name);
                if (isFirst)
                    continue;
                _result.errors.push_back(fmt::format("{}:1: {} is also baked from {}", name, file, claim->second));
                // Both lose their fingerprints because the file on disk holds the output of just
                // one of them, and neither can be taken as up to date.
                stamp.fingerprint = _after.at(claim->second).fingerprint = 0;
            }
        }
        return makers;
    }

    // Looks only at files from the old stamps, so anything else in the output folder is left
    // alone. A file that has moved from one job to another is among the makers and stays.
    void RemoveFilesOtherThan(const std::map<std::string, std::string>& makers) const {
        for (const auto& [name, stamp] : _before) {
            for (const std::string& file : stamp.files) {
                if (!makers.contains(file))
                    fs::remove(_options.output / file);
            }
        }
    }

    // Held by reference: the options and the stream must outlive the run.
    const BakeryOptions& _options;
    std::ostream& _progress;
    const Stamps _before;
    std::vector<const Job*> _due;

    std::mutex _mutex;
    Stamps _after;
    BakeResult _result;
    Clock::time_point _lastProgress = Clock::now();
};

} // namespace

BakeResult RunJobs(const Jobs& jobs, const BakeryOptions& options, std::ostream& progress) {
    return Bakery(options, progress).Run(jobs);
}

} // namespace Bake
