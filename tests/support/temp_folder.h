// A folder that lasts as long as the test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Corvantis::Tessary {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "tessary-XXXXXX";
        _path = mkdtemp(pattern.data());
    }
    TempFolder(const TempFolder&) = delete;
    ~TempFolder() { std::filesystem::remove_all(_path); }

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace Corvantis::Tessary
