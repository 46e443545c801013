// The writing thread.
#include "engine/storage/file_writer.h"

#include "engine/storage/files.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {

/// Returns why it failed, or nothing.
std::string Perform(const std::filesystem::path& folder, const FileWriter::Job& job) {
    try {
        (job.Appends ? AppendToFileWithin : ReplaceFileWithin)(folder, job.File.lexically_relative(folder),
                                                               job.Contents);
        return "";
    } catch (const std::system_error& error) {
        return error.code().message();
    }
}

} // namespace

// The thread is the last member declared, so the mutex, queue and flag that Work uses are built
// before it starts.
FileWriter::FileWriter(std::filesystem::path folder) : _folder(std::move(folder)), _thread(&FileWriter::Work, this) {}

FileWriter::~FileWriter() {
    {
        const std::lock_guard lock(_mutex);
        // Set under the lock, or Work could miss the notification between testing its condition
        // and going to sleep, and the join would hang.
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
}

void FileWriter::Add(Job job) {
    const std::lock_guard lock(_mutex);
    // A replacement makes earlier failures of the same file obsolete; an append leaves them to be
    // collected.
    if (!job.Appends)
        std::erase_if(_failed, [&](const Job& failed) { return failed.File == job.File; });
    _jobs.push_back(std::move(job));
    _changed.notify_all();
}

// Still false while the last job is being written, since Work pops it only afterwards.
bool FileWriter::IsIdle() {
    const std::lock_guard lock(_mutex);
    return _jobs.empty();
}

void FileWriter::WaitUntilIdle() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _jobs.empty(); });
}

std::vector<FileWriter::Job> FileWriter::TakeFailed() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_failed, {});
}

void FileWriter::Work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        // Stopping alone does not end the loop: jobs still queued are written first.
        if (_jobs.empty())
            return;

        // The reference outlives the unlock because push_back on a deque moves no element and only
        // this thread pops.
        const Job& running = _jobs.front();
        lock.unlock();
        std::string error = Perform(_folder, running);
        lock.lock();

        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        job.Error = std::move(error);
        const auto replacesJob = [&](const Job& later) { return !later.Appends && later.File == job.File; };
        // A failed write of a file is dropped if a replacement of it is queued, but kept if only
        // an append follows.
        if (!job.Error.empty() && std::ranges::none_of(_jobs, replacesJob))
            _failed.push_back(std::move(job));
        _changed.notify_all();
    }
}

} // namespace Engine
