// Where a program finds the baked assets.
#pragma once

#include <filesystem>
#include <stdexcept>

namespace Engine {

/// Beside the executable's folder in a build tree, and under share/ in an installed copy.
inline std::filesystem::path FindAssets() {
    const auto prefix = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    for (const auto& folder : {prefix / "assets", prefix / "share/quenby-glade/assets"})
        if (std::filesystem::is_directory(folder))
            return folder;
    throw std::runtime_error("The game's assets are missing from " + prefix.string() + ".");
}

} // namespace Engine
