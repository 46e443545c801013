// Whole-file operations over POSIX descriptors, which unlike streams can sync and say why they failed.
#include "engine/storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <system_error>

namespace Engine {
namespace {

class OpenFile {
public:
    OpenFile(const std::filesystem::path& path, int flags) : _descriptor(open(path.c_str(), flags | O_CLOEXEC, 0600)) {
        Check(_descriptor);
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

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file))
        return std::nullopt;
    return OpenFile(file, O_RDONLY).ReadAll();
}

void ReplaceFile(const std::filesystem::path& file, std::string_view contents) {
    std::filesystem::create_directories(file.parent_path());
    const std::filesystem::path temporary = file.string() + ".tmp";
    try {
        const OpenFile output(temporary, O_WRONLY | O_CREAT | O_TRUNC);
        output.WriteAll(contents);
        output.Sync();
        std::filesystem::rename(temporary, file);
    } catch (const std::system_error&) {
        unlink(temporary.c_str());
        throw;
    }
}

void AppendToFile(const std::filesystem::path& file, std::string_view contents) {
    std::filesystem::create_directories(file.parent_path());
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
    if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        throw std::system_error(errno, std::generic_category());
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
