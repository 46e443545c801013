// Whole-file operations. They block, and throw `std::system_error` when the system refuses. None follows a link or
// opens anything but a regular file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Empty when there is no such file.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

/// Makes missing folders, each its owner's alone. Whatever happens, the file holds either its old contents or the new.
void ReplaceFile(const std::filesystem::path& file, std::string_view contents);

void AppendToFile(const std::filesystem::path& file, std::string_view contents);

/// Makes the folder and the missing ones above it, each its owner's alone.
void MakeFolders(const std::filesystem::path& folder);

/// Makes the file if it is missing and lets nobody but its owner read or write it.
void KeepPrivate(const std::filesystem::path& file);

/// Makes the folder, and the missing ones above it, and closes it to all but its owner.
void MakePrivateFolder(const std::filesystem::path& folder);

/// What stands there in place of a regular file ("a folder", "a link", ...); empty for a file or for nothing.
std::optional<std::string> NoFileAt(const std::filesystem::path& path);

/// Renames the file to NAME.bad, or NAME.bad.2 and so on when that is taken, and returns the new path.
std::filesystem::path SetFileAside(const std::filesystem::path& file);

/// The name without leading slashes and with "." and ".." resolved; empty when it leaves its folder or names nothing in
/// it.
std::optional<std::string> ContainedPath(std::string_view name);

} // namespace Engine
