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

/// These take a name within `folder` and follow no link below it, not even one planted while they run: a step of the
/// name that is a link is refused with `too_many_symbolic_link_levels`. Folders that they make are their owner's alone.
/// Empty when there is no such file; a file of more than `largest` bytes is refused with `file_too_large`, unread.
std::optional<std::string> ReadFileWithin(const std::filesystem::path& folder, const std::filesystem::path& name,
                                          std::size_t largest);
/// Only the last `size` bytes of the file, however large it is.
std::optional<std::string> ReadFileEndWithin(const std::filesystem::path& folder, const std::filesystem::path& name,
                                             std::size_t size);
void ReplaceFileWithin(const std::filesystem::path& folder, const std::filesystem::path& name,
                       std::string_view contents);
void AppendToFileWithin(const std::filesystem::path& folder, const std::filesystem::path& name,
                        std::string_view contents);
void MakeFoldersWithin(const std::filesystem::path& folder, const std::filesystem::path& name);
/// Removes a file, or a folder with all that is in it; a link in it is removed itself. Nothing there is no error.
void RemoveWithin(const std::filesystem::path& folder, const std::filesystem::path& name);

/// Makes the file if it is missing and lets nobody but its owner read or write it.
void KeepPrivate(const std::filesystem::path& file);

/// Makes the folder, and the missing ones above it, and closes it to all but its owner.
void MakePrivateFolder(const std::filesystem::path& folder);

/// What stands there in place of a regular file ("a folder", "a link", ...); empty for a file or for nothing.
std::optional<std::string> NoFileAt(const std::filesystem::path& path);

/// Renames the file to NAME.bad, or NAME.bad.N numbered on from the latest, and returns the new path. Only the newest
/// copies are kept. Refuses, and leaves the file where it is, once the copies have taken the last number.
std::filesystem::path SetFileAside(const std::filesystem::path& file);
/// The name of the next copy of the file set aside; none once the copies have taken the last number.
std::optional<std::filesystem::path> NextAsideName(const std::filesystem::path& file);

/// NAME.bad for the first copy set aside, NAME.bad.N for the Nth.
std::filesystem::path AsideName(const std::filesystem::path& file, int number);
/// The number of the latest copy set aside, so that the highest is always the latest; 0 when there is none.
int LatestAsideNumber(const std::filesystem::path& file);
/// Whether the name is that of a copy set aside, or of its log or shared memory.
bool IsAsideName(std::string_view name);
/// Removes all but the newest three copies of the file set aside, each with its companions, and the companions that
/// are empty. The latest is never removed, since a salvage cut short reads it.
void PruneAside(const std::filesystem::path& file);

/// The name without leading slashes and with "." and ".." resolved; empty when it leaves its folder or names nothing in
/// it.
std::optional<std::string> ContainedPath(std::string_view name);

} // namespace Engine
