// Writes files on a thread of its own, in the order asked, so that no frame waits for the disk.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

class FileWriter {
public:
    struct Job {
        std::filesystem::path File;
        std::string Contents;
        bool Appends = false;
        /// Of something that can be fetched again: once refused, it is dropped rather than tried again.
        bool IsCopy = false;
        /// Set on the jobs that `TakeFailed` returns.
        std::string Error;
    };

    /// Every job's file lies within the folder, and nothing below it is written through a link.
    explicit FileWriter(std::filesystem::path folder);
    /// Finishes the queued jobs first.
    ~FileWriter();

    void Add(Job job);
    bool IsIdle();
    void WaitUntilIdle();
    /// The jobs that failed and that no later write of the same file has replaced.
    std::vector<Job> TakeFailed();

private:
    void Work();

    const std::filesystem::path _folder;
    std::mutex _mutex;
    std::condition_variable _changed;
    /// The job being written stays at the front until it is done.
    std::deque<Job> _jobs;
    std::vector<Job> _failed;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace Engine
