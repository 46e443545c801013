// Whole-file operations over POSIX descriptors, which unlike streams can sync and say why they failed.
#include "engine/storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <system_error>

namespace Engine {
namespace {

/// Never follows a link and never waits on a pipe: whatever is no regular file is refused.
class OpenFile {
public:
    OpenFile(const std::filesystem::path& path, int flags)
        : _descriptor(open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600)) {
        Check(_descriptor);
        struct stat status{};
        if (fstat(_descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
            close(_descriptor);
            throw std::system_error(S_ISDIR(status.st_mode) ? EISDIR : EINVAL, std::generic_category());
        }
    }
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() { close(_descriptor); }

    std::string ReadAll() const {
        std::string contents;
        std::array<char, 1 << 16> buffer;
        while (const std::size_t count = Check(TEMP_FAILURE_RETRY(read(_descriptor, buffer.data(), buffer.size()))))
            contents.append(buffer.data(), count);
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

} // namespace

void MakeFolders(const std::filesystem::path& folder) {
    if (folder.empty() || std::filesystem::is_directory(folder))
        return;
    MakeFolders(folder.parent_path());
    if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        throw std::system_error(errno, std::generic_category());
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    try {
        return OpenFile(file, O_RDONLY).ReadAll();
    } catch (const std::system_error& error) {
        if (error.code() == std::errc::no_such_file_or_directory)
            return std::nullopt;
        throw;
    }
}

void ReplaceFile(const std::filesystem::path& file, std::string_view contents) {
    MakeFolders(file.parent_path());
    const std::filesystem::path temporary = file.string() + ".tmp";
    // A temporary left by a kill, or planted by someone else, is removed rather than written through.
    if (unlink(temporary.c_str()) != 0 && errno != ENOENT)
        throw std::system_error(errno, std::generic_category());
    try {
        const OpenFile output(temporary, O_WRONLY | O_CREAT | O_EXCL);
        output.WriteAll(contents);
        output.Sync();
        std::filesystem::rename(temporary, file);
    } catch (const std::system_error&) {
        unlink(temporary.c_str());
        throw;
    }
}

void AppendToFile(const std::filesystem::path& file, std::string_view contents) {
    MakeFolders(file.parent_path());
    OpenFile(file, O_WRONLY | O_CREAT | O_APPEND).WriteAll(contents);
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
    std::filesystem::path aside = file.string() + ".bad";
    for (int number = 2; std::filesystem::exists(aside); ++number)
        aside = file.string() + ".bad." + std::to_string(number);
    std::filesystem::rename(file, aside);
    return aside;
}

std::optional<std::string> ContainedPath(std::string_view name) {
    const std::filesystem::path path = std::filesystem::path(name).relative_path().lexically_normal();
    if (path.empty() || path == "." || *path.begin() == ".." || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    return path.string();
}

} // namespace Engine
