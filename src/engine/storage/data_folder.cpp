// The data folder's lock, the journal of saved files, and the retrying of writes that the disk refused.
#include "engine/storage/data_folder.h"

#include "engine/storage/file_writer.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "helmsa/logger.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <thread>
#include <utility>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Job = FileWriter::Job;

constexpr const char* DatabaseName = "player.db";
constexpr int FramesBetweenRetries = 30;
/// What a copy in the cache must leave free for the saves to grow into: many times what they take, logs and all.
constexpr std::uintmax_t RoomForSaves = 16 << 20;
/// Less than this free, a refused write is taken for want of room: a commit's pages, log and all.
constexpr std::uintmax_t RoomForACommit = 64 << 10;
constexpr int QuitAttempts = 5;
constexpr std::chrono::milliseconds BetweenQuitAttempts{200};
/// A saved file's contents lie in the key-value store, under this and its name, until the file itself is written.
constexpr std::string_view JournalPrefix = "unwritten file: ";

/// The system drops the lock with the process, so a killed game leaves none behind.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder) {
        MakePrivateFolder(folder);
        if (access(folder.c_str(), W_OK) == 0)
            _descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (_descriptor < 0)
            throw std::system_error(errno, std::generic_category());
        if (flock(_descriptor, LOCK_EX | LOCK_NB) != 0) {
            close(_descriptor);
            throw std::runtime_error("another game is running on it");
        }
    }
    FolderLock(const FolderLock&) = delete;
    ~FolderLock() { close(_descriptor); }

private:
    int _descriptor = -1;
};

/// Only records are saved through the journal, and all of them are JSON files.
std::optional<std::string> RecordName(std::string_view name) {
    std::optional<std::string> contained = ContainedPath(name);
    return contained && contained->ends_with(".json") ? contained : std::nullopt;
}

bool IsWithin(const fs::path& file, const fs::path& folder) {
    const fs::path relative = file.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

/// What the game reads at a start lies at the top of the folder: the databases and the records.
bool IsOwnFile(const fs::path& path) {
    const std::string name = path.filename().string();
    return !IsAsideName(name) && !name.ends_with(".tmp") && name.find(".salvage") == std::string::npos;
}

/// A file that the system will not let the game read is no damage, and setting it aside would start its feature
/// afresh: so the game refuses the folder before it has changed anything in it. What it reads at a start lies at the
/// top, and it must be able to list and empty every folder there; copies set aside and temporaries are never read,
/// and whatever lies deeper in is copies of downloads, fetched again when they cannot be read, and journals.
void RequireReadable(const fs::path& root) {
    std::error_code failure;
    for (fs::directory_iterator entry(root, failure), end; !failure && entry != end; entry.increment(failure)) {
        // Whatever is neither file nor folder is set aside when it is met.
        if (!IsOwnFile(entry->path()) || entry->is_symlink(failure) ||
            !(entry->is_directory(failure) || entry->is_regular_file(failure)))
            continue;
        const int descriptor = open(entry->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (descriptor < 0 && (errno == EACCES || errno == EPERM))
            throw DataFolderError("The data folder " + root.string() +
                                  " cannot be used: " + entry->path().filename().string() + " cannot be read (" +
                                  std::generic_category().message(errno) + "). Nothing in it was changed.");
        if (descriptor >= 0)
            close(descriptor);
    }
}

std::string NeverOpened(std::string_view oddity) {
    return "is " + std::string(oddity) + ", which the game never opens";
}

/// How a file is used decides what in the way of it is set aside.
enum class Use { Read, Append, Replace };

struct JournalEntry {
    std::string Key;
    bool IsSubmitted = false;
};

} // namespace

struct DataFolder::State {
    explicit State(const fs::path& path)
        // Links at and above the folder are the player's own, as a home on another disk is, and are resolved once
        // here: the database refuses a link anywhere in its path, and below the folder none is ever followed.
        : Root(fs::weakly_canonical(fs::absolute(path))), Lock(Root),
          Prefs((RequireReadable(Root), Root / DatabaseName)), Writer(Root) {
        std::vector<std::string> foreign;
        for (const auto& [key, value] : Prefs.Values()) {
            if (!key.starts_with(JournalPrefix))
                continue;
            if (const auto name = RecordName(key.substr(JournalPrefix.size()));
                name && std::holds_alternative<std::string>(value))
                Journal.emplace(Root / *name, JournalEntry{key});
            else
                foreign.push_back(key);
        }
        // Replaying such a row would let one stored value overwrite any file here, the database itself included.
        for (const std::string& key : foreign) {
            Helmsa::Logger::LogWarning("Dropped the stored \"" + Helmsa::Logger::Excerpt(key) +
                                       "\", which holds no record of this game.");
            Prefs.Delete(key);
            Prefs.Flush();
        }
    }

    fs::path Resolve(std::string_view name) const {
        const std::optional<std::string> relative = ContainedPath(name);
        if (!relative)
            throw std::invalid_argument("\"" + std::string(name) + "\" is no name within the data folder.");
        return Root / *relative;
    }

    void Submit(Job job) {
        if (!job.Appends)
            std::erase_if(Refused, [&](const Job& older) { return older.File == job.File; });
        const bool followsRefused = std::ranges::find(Refused, job.File, &Job::File) != Refused.end();
        if (!IsDiskFull && !followsRefused) {
            ClearWay(job.File, job.Appends ? Use::Append : Use::Replace);
            return Writer.Add(std::move(job));
        }
        if (IsDiskFull)
            Report(job.File, std::strerror(ENOSPC));
        Refused.push_back(std::move(job));
    }

    /// Nothing in the folder is opened through a link or in place of a folder or pipe: such a thing is set aside, as
    /// any file that makes no sense is, and the file is written anew.
    void ClearWay(const fs::path& file, Use use) {
        // A journal that a file stands in the way of would lose every line from then on.
        ClearFoldersTo(file.parent_path(), use != Use::Read, use == Use::Append);
        if (const std::optional<std::string> oddity = NoFileAt(file))
            MoveAside(file, NeverOpened(*oddity));
        if (const fs::path temporary = file.string() + ".tmp"; use == Use::Replace)
            if (const std::optional<std::string> oddity = NoFileAt(temporary))
                MoveAside(temporary, NeverOpened(*oddity));
    }

    /// Whatever stands in place of a folder on the way to `folder`, or in its place, is set aside before anything goes
    /// through it, and so is a file there where `clearsFiles`. So is, for a write, a folder that the game may not
    /// enter or write: the folders hold copies, which are fetched again, and journals.
    void ClearFoldersTo(const fs::path& folder, bool writes, bool clearsFiles = false) {
        fs::path path = Root;
        for (const fs::path& step : folder.lexically_relative(Root)) {
            if (step == ".")
                continue;
            path /= step;
            const std::optional<std::string> oddity = NoFileAt(path);
            if (oddity && *oddity != "a folder")
                MoveAside(path, NeverOpened(*oddity));
            else if (!oddity && clearsFiles && fs::is_regular_file(fs::symlink_status(path)))
                MoveAside(path, "is a file where a folder belongs");
            else if (oddity && writes && access(path.c_str(), R_OK | W_OK | X_OK) != 0)
                MoveAside(path, "is a folder of copies that the game may not open (" +
                                    std::generic_category().message(errno) + ")");
        }
    }

    /// `why` follows the name in the warning. One that cannot be set aside is told of once, and not at every write
    /// that goes through it.
    void MoveAside(const fs::path& path, const std::string& why) {
        Writer.WaitUntilIdle();
        std::string outcome;
        try {
            outcome = "was set aside as " + SetFileAside(path).filename().string();
            Unmovable.erase(path);
        } catch (const std::system_error& error) {
            if (!Unmovable.insert(path).second)
                return;
            outcome = "could not be set aside: " + error.code().message();
        }
        Helmsa::Logger::LogWarning(path.lexically_relative(Root).string() + " " + why + ", and " + outcome + ".");
    }

    /// `read` takes the name relative to the folder. What is written and still waits for the disk follows what it
    /// reads.
    std::optional<std::string> Read(std::string_view name,
                                    const std::function<std::optional<std::string>(const fs::path&)>& read) {
        const fs::path file = Resolve(name);
        if (const auto saved = Journal.find(file); saved != Journal.end())
            return Prefs.GetString(saved->second.Key);
        Settle();
        std::optional<std::string> contents;
        try {
            // Left alone, a folder in its place would refuse every save of the file, and a pipe would never answer.
            ClearWay(file, Use::Read);
            contents = read(file.lexically_relative(Root));
        } catch (const std::system_error& error) {
            // The file may be whole: setting it aside would lose what it holds.
            if (error.code() == std::errc::permission_denied || error.code() == std::errc::operation_not_permitted)
                throw DataFolderError(file.lexically_relative(Root).string() +
                                      " cannot be read: " + error.code().message() + ".");
            // A link planted since the look is set aside as any other. A file far past any that the game writes would
            // take, read whole, the memory that the game needs.
            if (error.code() == std::errc::too_many_symbolic_link_levels)
                ClearWay(file, Use::Read);
            else if (error.code() == std::errc::file_too_large)
                SetAside(file, "it is far larger than any the game writes");
            else
                SetAside(file, error.code().message());
        }
        for (const std::vector<Job>* jobs : {&Refused, &Held})
            for (const Job& job : *jobs)
                if (job.File == file)
                    contents = (job.Appends ? contents.value_or("") : "") + job.Contents;
        return contents;
    }

    void SetAside(const fs::path& file, std::string_view reason) {
        Settle();
        DropJournalWithin(file);
        std::string outcome;
        try {
            outcome = "was set aside as " + SetFileAside(file).filename().string();
        } catch (const std::system_error& error) {
            outcome = "could not be set aside: " + error.code().message();
        }
        Helmsa::Logger::LogWarning(file.filename().string() + " is unreadable (" + std::string(reason) + ") and " +
                                   outcome + ".");
    }

    void CollectRefused() {
        for (Job& job : Writer.TakeFailed()) {
            if (job.IsCopy)
                continue;
            Report(job.File, job.Error, job.Contents.size());
            Refused.push_back(std::move(job));
        }
    }

    /// After this the disk and `Refused` together tell the whole truth.
    void Settle() {
        Writer.WaitUntilIdle();
        CollectRefused();
    }

    void Retry() {
        for (Job& job : std::exchange(Refused, {}))
            Submit(std::move(job));
    }

    /// Files follow the commit that journals them, so that none can be ahead of the store.
    void Commit() {
        CommitPrefs();
        if (Prefs.IsFlushRequested())
            return;
        for (auto& [file, entry] : Journal)
            if (!std::exchange(entry.IsSubmitted, true))
                Submit({.File = file, .Contents = Prefs.GetString(entry.Key).value_or("")});
    }

    void TrimJournal() {
        if (Journal.empty() || !Writer.IsIdle())
            return;
        CollectRefused();
        DropFromJournal([this](const fs::path& file, const JournalEntry& entry) {
            return entry.IsSubmitted && std::ranges::find(Refused, file, &Job::File) == Refused.end();
        });
    }

    void Replace(Job job) {
        DropJournalWithin(job.File);
        std::erase_if(Held, [&](const Job& held) { return held.File == job.File; });
        Submit(std::move(job));
    }

    void DropFromJournal(const auto& isDropped) {
        std::erase_if(Journal, [&](const auto& each) {
            if (!isDropped(each.first, each.second))
                return false;
            Prefs.Delete(each.second.Key);
            Prefs.Flush();
            return true;
        });
    }

    void DropJournalWithin(const fs::path& path) {
        DropFromJournal([&](const fs::path& file, const JournalEntry&) { return IsWithin(file, path); });
    }

    void CommitPrefs() {
        if (!Prefs.IsFlushRequested() || (Holds > 0 && !IsQuitting))
            return;
        CanSave = false;
        if (IsDiskFull)
            return Report(Root / DatabaseName, std::strerror(ENOSPC));
        try {
            Prefs.Commit();
            CanSave = true;
            Reported.erase(Root / DatabaseName);
        } catch (const std::runtime_error& error) {
            Report(Root / DatabaseName, error.what());
        }
    }

    /// Appends tell of what has happened, so they wait for the commit of the frame that asked for them.
    void SubmitHeld() {
        if (!Prefs.IsFlushRequested())
            for (Job& job : std::exchange(Held, {}))
                Submit(std::move(job));
    }

    bool LeavesRoomForSaves(std::size_t size) const { return !IsDiskFull && HasRoomFor(size + RoomForSaves); }

    bool HasRoomFor(std::uintmax_t size) const {
        struct statvfs disk{};
        return statvfs(Root.c_str(), &disk) == 0 && std::uintmax_t(disk.f_bavail) * disk.f_frsize >= size;
    }

    /// Once for each file, or a full disk would fill the log as well.
    /// `size` is what was refused, where it is known.
    void Report(const fs::path& file, const std::string& reason, std::uintmax_t size = 0) {
        IsOutOfSpace = IsDiskFull || !HasRoomFor(size + RoomForACommit);
        if (Reported.insert(file).second)
            Helmsa::Logger::LogError("Could not write " + file.lexically_relative(Root).string() + ": " + reason +
                                     ". It will be tried again.");
    }

    fs::path Root;
    FolderLock Lock;
    KeyValueStore Prefs;
    FileWriter Writer;
    std::map<fs::path, JournalEntry> Journal;
    std::vector<Job> Refused;
    std::vector<Job> Held;
    std::set<fs::path> Reported;
    std::set<fs::path> Unmovable;
    int Frame = 0;
    int Holds = 0;
    bool IsDiskFull = false;
    bool CanSave = true;
    bool IsOutOfSpace = true;
    bool IsQuitting = false;
};

fs::path DataFolder::DefaultPath() {
    // A relative path would put the saves wherever the game happened to start, so it counts as none.
    const auto absolute = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value && fs::path(value).is_absolute() ? std::optional<fs::path>(value) : std::nullopt;
    };
    if (const std::optional<fs::path> dataHome = absolute("XDG_DATA_HOME"))
        return *dataHome / "quenby-glade";
    if (const std::optional<fs::path> home = absolute("HOME"))
        return *home / ".local/share/quenby-glade";
    throw DataFolderError("There is no home folder to keep progress in: set HOME, or name a folder with --data.");
}

DataFolder::DataFolder(const fs::path& path) try : _state(std::make_unique<State>(path)) {
} catch (const DataFolderError&) {
    throw;
} catch (const std::runtime_error& error) {
    const auto* systemError = dynamic_cast<const std::system_error*>(&error);
    throw DataFolderError("The data folder " + path.string() +
                          " cannot be used: " + (systemError ? systemError->code().message() : error.what()) + ".");
}

DataFolder::~DataFolder() {
    _state->IsQuitting = true;
    _state->Prefs.Flush();
    Sync();
}

const fs::path& DataFolder::Path() const {
    return _state->Root;
}

KeyValueStore& DataFolder::Prefs() {
    return _state->Prefs;
}

bool DataFolder::Exists(std::string_view name) {
    const fs::path path = _state->Resolve(name);
    _state->Settle();
    _state->ClearFoldersTo(path.parent_path(), false);
    if (NoFileAt(path) == "a link")
        _state->MoveAside(path, NeverOpened("a link"));
    std::error_code unreachable;
    const fs::file_status status = fs::symlink_status(path, unreachable);
    return (fs::exists(status) && !fs::is_symlink(status)) ||
           std::ranges::any_of(_state->Journal, [&](const auto& entry) { return IsWithin(entry.first, path); }) ||
           std::ranges::any_of(_state->Refused, [&](const Job& job) { return IsWithin(job.File, path); }) ||
           std::ranges::any_of(_state->Held, [&](const Job& job) { return IsWithin(job.File, path); });
}

std::optional<std::string> DataFolder::Read(std::string_view name, std::size_t largest) {
    return _state->Read(name,
                        [&](const fs::path& relative) { return ReadFileWithin(_state->Root, relative, largest); });
}

std::optional<std::string> DataFolder::ReadEnd(std::string_view name, std::size_t size) {
    std::optional<std::string> contents =
        _state->Read(name, [&](const fs::path& relative) { return ReadFileEndWithin(_state->Root, relative, size); });
    if (contents && contents->size() > size)
        contents->erase(0, contents->size() - size);
    return contents;
}

void DataFolder::Save(std::string_view name, std::string contents) {
    if (!RecordName(name))
        throw std::invalid_argument("\"" + std::string(name) + "\" is no name of a record.");
    const fs::path file = _state->Resolve(name);
    const std::string key = std::string(JournalPrefix) + file.lexically_relative(_state->Root).string();
    _state->Prefs.Set(key, std::move(contents));
    _state->Prefs.Flush();
    _state->Journal[file] = {key};
}

void DataFolder::Write(std::string_view name, std::string contents) {
    _state->Replace({.File = _state->Resolve(name), .Contents = std::move(contents)});
}

bool DataFolder::Cache(std::string_view name, std::string contents, std::size_t largest) {
    const fs::path file = _state->Resolve(name);
    if (contents.size() > largest || !_state->LeavesRoomForSaves(contents.size()))
        return false;
    _state->Replace({.File = file, .Contents = std::move(contents), .IsCopy = true});
    return true;
}

void DataFolder::Append(std::string_view name, std::string contents) {
    if (!_state->LeavesRoomForSaves(contents.size()))
        return;
    _state->Held.push_back({.File = _state->Resolve(name), .Contents = std::move(contents), .Appends = true});
}

void DataFolder::Delete(std::string_view name) {
    const fs::path path = _state->Resolve(name);
    _state->Settle();
    for (std::vector<Job>* jobs : {&_state->Refused, &_state->Held})
        std::erase_if(*jobs, [&](const Job& job) { return IsWithin(job.File, path); });
    _state->DropJournalWithin(path);
    _state->ClearFoldersTo(path.parent_path(), false);
    if (NoFileAt(path) == "a link")
        return _state->MoveAside(path, NeverOpened("a link"));
    try {
        RemoveWithin(_state->Root, path.lexically_relative(_state->Root));
    } catch (const std::system_error& error) {
        // What another user left among copies is set aside with the folder that holds it.
        if (error.code() != std::errc::permission_denied && error.code() != std::errc::operation_not_permitted)
            throw;
        _state->MoveAside(path, "holds what the game may not remove (" + error.code().message() + ")");
    }
}

void DataFolder::MakeFolder(std::string_view name) {
    const fs::path path = _state->Resolve(name);
    _state->ClearFoldersTo(path, true, true);
    MakeFoldersWithin(_state->Root, path.lexically_relative(_state->Root));
}

void DataFolder::SetAside(std::string_view name, std::string_view reason) {
    _state->SetAside(_state->Resolve(name), reason);
}

void DataFolder::EndFrame() {
    _state->TrimJournal();
    _state->Commit();
    _state->SubmitHeld();
    _state->CollectRefused();
    if (++_state->Frame % FramesBetweenRetries == 0)
        _state->Retry();
}

bool DataFolder::Sync() {
    _state->Commit();
    _state->SubmitHeld();
    _state->Settle();
    _state->Retry();
    _state->Settle();
    _state->TrimJournal();
    _state->CommitPrefs();
    return !_state->Prefs.IsFlushRequested() && _state->Refused.empty() && _state->Held.empty();
}

// A record whose file the disk refused is committed with the stored values, and written at the next start; the
// other files are the platform's or can be fetched again. So only the stored values can be lost.
bool DataFolder::SaveBeforeQuit() {
    _state->IsQuitting = true;
    _state->Prefs.Flush();
    for (int attempt = 1;; ++attempt) {
        if (Sync() || !_state->Prefs.IsFlushRequested())
            return true;
        if (attempt == QuitAttempts)
            return false;
        std::this_thread::sleep_for(BetweenQuitAttempts);
    }
}

void DataFolder::SetDiskFull(bool isFull) {
    _state->Settle();
    _state->IsDiskFull = isFull;
    _state->Reported.clear();
}

bool DataFolder::CanSave() const {
    return _state->CanSave;
}

bool DataFolder::IsOutOfSpace() const {
    return _state->IsOutOfSpace;
}

std::uint64_t DataFolder::Changes() const {
    return _state->Prefs.Changes();
}

bool DataFolder::IsSaved(std::uint64_t changes) const {
    return _state->Prefs.CommittedChanges() >= changes;
}

std::shared_ptr<void> DataFolder::HoldCommits() {
    ++_state->Holds;
    return {nullptr, [state = _state.get()](void*) { --state->Holds; }};
}

} // namespace Engine
