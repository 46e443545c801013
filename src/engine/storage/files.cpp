// Whole-file operations over POSIX descriptors, which unlike streams can sync and say why they failed.
#include "engine/storage/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

namespace Engine {
namespace {

/// Steps into a folder, and never through a link.
constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

[[noreturn]] void ThrowError() {
    throw std::system_error(errno, std::generic_category());
}

class Descriptor {
public:
    explicit Descriptor(int descriptor) : _descriptor(descriptor) {
        if (descriptor < 0)
            ThrowError();
    }
    Descriptor(Descriptor&& other) noexcept : _descriptor(std::exchange(other._descriptor, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(_descriptor, other._descriptor);
        return *this;
    }
    ~Descriptor() {
        if (_descriptor >= 0)
            close(_descriptor);
    }

    int Get() const { return _descriptor; }

private:
    int _descriptor;
};

/// Never follows a link and never waits on a pipe: whatever is no regular file is refused.
class OpenFile {
public:
    OpenFile(const std::filesystem::path& path, int flags) : OpenFile(AT_FDCWD, path, flags) {}
    OpenFile(int folder, const std::filesystem::path& name, int flags)
        : _descriptor(openat(folder, name.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600)) {
        Check(_descriptor);
        struct stat status{};
        if (fstat(_descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
            close(_descriptor);
            throw std::system_error(S_ISDIR(status.st_mode) ? EISDIR : EINVAL, std::generic_category());
        }
    }
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() { close(_descriptor); }

    /// A file that grows while it is read is refused all the same once it passes `largest`.
    std::string ReadAll(std::size_t largest = std::numeric_limits<std::size_t>::max()) const {
        if (Size() > largest)
            throw std::system_error(EFBIG, std::generic_category());
        std::string contents = ReadUpTo(largest);
        char more = 0;
        if (contents.size() == largest && Check(TEMP_FAILURE_RETRY(read(_descriptor, &more, 1))) != 0)
            throw std::system_error(EFBIG, std::generic_category());
        return contents;
    }

    std::string ReadEnd(std::size_t size) const {
        const std::uintmax_t whole = Size();
        if (whole > size && lseek(_descriptor, static_cast<off_t>(whole - size), SEEK_SET) < 0)
            ThrowError();
        return ReadUpTo(size);
    }

    std::uintmax_t Size() const {
        struct stat status{};
        if (fstat(_descriptor, &status) != 0)
            ThrowError();
        return static_cast<std::uintmax_t>(status.st_size);
    }

    std::string ReadUpTo(std::size_t most) const {
        std::string contents;
        std::array<char, 1 << 16> buffer;
        while (contents.size() < most) {
            const std::size_t count = Check(
                TEMP_FAILURE_RETRY(read(_descriptor, buffer.data(), std::min(buffer.size(), most - contents.size()))));
            if (count == 0)
                break;
            contents.append(buffer.data(), count);
        }
        return contents;
    }

    void WriteAll(std::string_view rest) const {
        while (!rest.empty())
            rest.remove_prefix(Check(TEMP_FAILURE_RETRY(write(_descriptor, rest.data(), rest.size()))));
    }

    void Sync() const { Check(fsync(_descriptor)); }
    void Restrict() const { Check(fchmod(_descriptor, S_IRUSR | S_IWUSR)); }

private:
    static std::size_t Check(ssize_t result) {
        if (result < 0)
            throw std::system_error(errno, std::generic_category());
        return static_cast<std::size_t>(result);
    }

    int _descriptor;
};

constexpr std::size_t CopiesKept = 3;
constexpr std::string_view Companions[] = {"-wal", "-shm", "-journal"};
/// Copies are numbered on from the latest up to the last number of eight digits, so that the highest is always the
/// latest, the one that a salvage cut short began with. Names of nine digits are read as well, since an earlier
/// version numbered on past eight. Once the last number, or one above it, is taken, nothing more is set aside and
/// every copy stays as it is: a free number lower down would no longer tell the latest, and numbering the copies anew
/// would make the names that the log gave them wrong.
constexpr int LastAsideNumber = 99'999'999;
constexpr std::size_t AsideDigitsRead = 9;

/// For what follows ".bad" in a name: the copy's number, with the companion's suffix that follows it.
std::optional<std::pair<int, std::string>> AsideNumber(std::string_view rest) {
    std::string companion;
    for (const std::string_view suffix : Companions)
        if (rest.ends_with(suffix)) {
            companion = suffix;
            rest.remove_suffix(suffix.size());
        }
    if (rest.empty())
        return std::pair(1, companion);
    const std::string_view digits = rest.substr(1);
    if (rest[0] != '.' || digits.empty() || digits.size() > AsideDigitsRead || digits[0] == '0' ||
        !std::ranges::all_of(digits, [](char each) { return each >= '0' && each <= '9'; }))
        return std::nullopt;
    const int number = std::stoi(std::string(digits));
    return number < 2 ? std::nullopt : std::optional(std::pair(number, companion));
}

/// Every copy of the file set aside and every companion of one, by number.
std::vector<std::pair<int, std::string>> CopiesAside(const std::filesystem::path& file) {
    const std::string stem = file.filename().string() + ".bad";
    std::vector<std::pair<int, std::string>> copies;
    std::error_code error;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(stem))
            if (const auto copy = AsideNumber(std::string_view(name).substr(stem.size())))
                copies.push_back(*copy);
    }
    return copies;
}

/// The folder `step` within `at`. A link there is refused with ELOOP, as for a file, rather than with ENOTDIR.
Descriptor StepInto(const Descriptor& at, const std::filesystem::path& step) {
    const int inner = openat(at.Get(), step.c_str(), FolderFlags);
    struct stat status{};
    if (inner < 0 && errno == ENOTDIR && fstatat(at.Get(), step.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(status.st_mode))
        errno = ELOOP;
    return Descriptor(inner);
}

/// The folder `name` within `folder`, opened one step at a time, each made first where `makes`.
Descriptor OpenFolderWithin(const std::filesystem::path& folder, const std::filesystem::path& name, bool makes) {
    if (name.is_absolute() || std::ranges::find(name, std::filesystem::path("..")) != name.end())
        throw std::invalid_argument("\"" + name.string() + "\" leaves " + folder.string() + ".");
    Descriptor at(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (const std::filesystem::path& step : name) {
        if (step.empty() || step == ".")
            continue;
        if (makes && mkdirat(at.Get(), step.c_str(), S_IRWXU) != 0 && errno != EEXIST)
            ThrowError();
        at = StepInto(at, step);
    }
    return at;
}

std::vector<std::string> EntriesOf(const Descriptor& folder) {
    const int copy = fcntl(folder.Get(), F_DUPFD_CLOEXEC, 0);
    DIR* const listing = copy < 0 ? nullptr : fdopendir(copy);
    if (!listing) {
        const int error = errno;
        if (copy >= 0)
            close(copy);
        throw std::system_error(error, std::generic_category());
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> closing(listing, closedir);
    std::vector<std::string> entries;
    while (const dirent* entry = readdir(listing))
        if (const std::string_view name = entry->d_name; name != "." && name != "..")
            entries.emplace_back(name);
    return entries;
}

void RemoveAt(const Descriptor& folder, const std::string& name) {
    struct stat status{};
    if (fstatat(folder.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return;
        ThrowError();
    }
    const bool isFolder = S_ISDIR(status.st_mode);
    if (isFolder) {
        // One swapped for a link since the look is refused when it is opened.
        const Descriptor inner = StepInto(folder, name);
        for (const std::string& entry : EntriesOf(inner))
            RemoveAt(inner, entry);
    }
    if (unlinkat(folder.Get(), name.c_str(), isFolder ? AT_REMOVEDIR : 0) != 0 && errno != ENOENT)
        ThrowError();
}

/// For the callers that name a file by its whole path.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : ".";
}

/// What `read` gives, or none where there is no such file.
template <typename Read>
std::optional<std::string> UnlessMissing(Read read) {
    try {
        return read();
    } catch (const std::system_error& error) {
        if (error.code() == std::errc::no_such_file_or_directory)
            return std::nullopt;
        throw;
    }
}

} // namespace

void MakeFolders(const std::filesystem::path& folder) {
    if (folder.empty() || std::filesystem::is_directory(folder))
        return;
    MakeFolders(folder.parent_path());
    if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        throw std::system_error(errno, std::generic_category());
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    return UnlessMissing([&] { return OpenFile(file, O_RDONLY).ReadAll(); });
}

void ReplaceFile(const std::filesystem::path& file, std::string_view contents) {
    MakeFolders(file.parent_path());
    ReplaceFileWithin(FolderOf(file), file.filename(), contents);
}

void AppendToFile(const std::filesystem::path& file, std::string_view contents) {
    MakeFolders(file.parent_path());
    AppendToFileWithin(FolderOf(file), file.filename(), contents);
}

std::optional<std::string> ReadFileWithin(const std::filesystem::path& folder, const std::filesystem::path& name,
                                          std::size_t largest) {
    return UnlessMissing([&] {
        const Descriptor at = OpenFolderWithin(folder, name.parent_path(), false);
        return OpenFile(at.Get(), name.filename(), O_RDONLY).ReadAll(largest);
    });
}

std::optional<std::string> ReadFileEndWithin(const std::filesystem::path& folder, const std::filesystem::path& name,
                                             std::size_t size) {
    return UnlessMissing([&] {
        const Descriptor at = OpenFolderWithin(folder, name.parent_path(), false);
        return OpenFile(at.Get(), name.filename(), O_RDONLY).ReadEnd(size);
    });
}

void ReplaceFileWithin(const std::filesystem::path& folder, const std::filesystem::path& name,
                       std::string_view contents) {
    const Descriptor at = OpenFolderWithin(folder, name.parent_path(), true);
    const std::string file = name.filename().string();
    const std::string temporary = file + ".tmp";
    // A temporary left by a kill, or planted by someone else, is removed rather than written through.
    if (unlinkat(at.Get(), temporary.c_str(), 0) != 0 && errno != ENOENT)
        ThrowError();
    try {
        const OpenFile output(at.Get(), temporary, O_WRONLY | O_CREAT | O_EXCL);
        output.WriteAll(contents);
        output.Sync();
        if (renameat(at.Get(), temporary.c_str(), at.Get(), file.c_str()) != 0)
            ThrowError();
    } catch (const std::system_error&) {
        unlinkat(at.Get(), temporary.c_str(), 0);
        throw;
    }
}

void AppendToFileWithin(const std::filesystem::path& folder, const std::filesystem::path& name,
                        std::string_view contents) {
    const Descriptor at = OpenFolderWithin(folder, name.parent_path(), true);
    OpenFile(at.Get(), name.filename(), O_WRONLY | O_CREAT | O_APPEND).WriteAll(contents);
}

void MakeFoldersWithin(const std::filesystem::path& folder, const std::filesystem::path& name) {
    const Descriptor at = OpenFolderWithin(folder, name.parent_path(), true);
    // Whatever stands there already, a link included, is left as it is: making a folder never goes through it.
    if (mkdirat(at.Get(), name.filename().c_str(), S_IRWXU) != 0 && errno != EEXIST)
        ThrowError();
}

void RemoveWithin(const std::filesystem::path& folder, const std::filesystem::path& name) {
    std::optional<Descriptor> at;
    try {
        at.emplace(OpenFolderWithin(folder, name.parent_path(), false));
    } catch (const std::system_error& error) {
        // A missing folder on the way, or a file in its place, holds nothing.
        if (error.code() == std::errc::no_such_file_or_directory || error.code() == std::errc::not_a_directory)
            return;
        throw;
    }
    RemoveAt(*at, name.filename().string());
}

void KeepPrivate(const std::filesystem::path& file) {
    const OpenFile opened(file, O_RDONLY | O_CREAT);
    opened.Restrict();
}

void MakePrivateFolder(const std::filesystem::path& path) {
    std::filesystem::path folder = path.lexically_normal();
    if (!folder.has_filename())
        folder = folder.parent_path();
    std::filesystem::create_directories(folder.parent_path());
    if (mkdir(folder.c_str(), S_IRWXU) == 0)
        return;
    struct stat status{};
    if (errno != EEXIST || stat(folder.c_str(), &status) != 0)
        throw std::system_error(errno, std::generic_category());
    // A folder made before, or by hand, is closed as well; one of another user's is left to the lock to refuse.
    if (status.st_uid == geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0 &&
        chmod(folder.c_str(), S_IRWXU) != 0)
        throw std::system_error(errno, std::generic_category());
}

std::optional<std::string> NoFileAt(const std::filesystem::path& path) {
    struct stat status{};
    if (lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode))
        return std::nullopt;
    if (S_ISDIR(status.st_mode))
        return "a folder";
    if (S_ISLNK(status.st_mode))
        return "a link";
    return S_ISFIFO(status.st_mode) ? "a pipe" : "a device or socket";
}

std::filesystem::path SetFileAside(const std::filesystem::path& file) {
    const std::optional<std::filesystem::path> aside = NextAsideName(file);
    if (!aside)
        throw std::system_error(EEXIST, std::generic_category(),
                                AsideName(file, LatestAsideNumber(file)).filename().string() + " has the last number");
    std::filesystem::rename(file, *aside);
    PruneAside(file);
    return *aside;
}

std::optional<std::filesystem::path> NextAsideName(const std::filesystem::path& file) {
    const int latest = LatestAsideNumber(file);
    return latest < LastAsideNumber ? std::optional(AsideName(file, latest + 1)) : std::nullopt;
}

std::filesystem::path AsideName(const std::filesystem::path& file, int number) {
    return file.string() + ".bad" + (number == 1 ? "" : "." + std::to_string(number));
}

int LatestAsideNumber(const std::filesystem::path& file) {
    int latest = 0;
    for (const auto& [number, companion] : CopiesAside(file))
        latest = std::max(latest, number);
    return latest;
}

bool IsAsideName(std::string_view name) {
    for (std::size_t at = name.find(".bad"); at != std::string_view::npos; at = name.find(".bad", at + 1))
        if (AsideNumber(name.substr(at + 4)))
            return true;
    return false;
}

void PruneAside(const std::filesystem::path& file) {
    const std::vector<std::pair<int, std::string>> copies = CopiesAside(file);
    std::set<int> numbers;
    for (const auto& [number, companion] : copies)
        numbers.insert(number);
    while (numbers.size() > CopiesKept)
        numbers.erase(numbers.begin());
    for (const auto& [number, companion] : copies) {
        const std::filesystem::path path = AsideName(file, number).string() + companion;
        std::error_code error;
        if (!numbers.contains(number))
            std::filesystem::remove_all(path, error);
        else if (!companion.empty() && !NoFileAt(path) && std::filesystem::file_size(path, error) == 0)
            std::filesystem::remove(path, error);
    }
}

std::optional<std::string> ContainedPath(std::string_view name) {
    const std::filesystem::path path = std::filesystem::path(name).relative_path().lexically_normal();
    if (path.empty() || path == "." || *path.begin() == ".." || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    return path.string();
}

} // namespace Engine
