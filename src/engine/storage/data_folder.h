// The folder that holds everything one installation keeps: the key-value store and whole files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

class KeyValueStore;

/// The folder cannot be used. The message is one sentence for the player.
class DataFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Names are relative to the folder (a leading "/" is ignored); one that would leave it throws `std::invalid_argument`.
/// Writes return at once and never fail the caller: a read sees them straight away, and one that the disk refuses is
/// logged and tried again. Whoever must not promise the player what may be lost asks `CanSave` and `IsSaved`.
class DataFolder {
public:
    /// `$XDG_DATA_HOME/quenby-glade`.
    static std::filesystem::path DefaultPath();

    /// Makes the folder if need be and locks it against a second game. Throws `DataFolderError`.
    explicit DataFolder(const std::filesystem::path& path);
    /// Saves whatever is still unsaved.
    ~DataFolder();

    const std::filesystem::path& Path() const;
    KeyValueStore& Prefs();

    /// A link in its place or on the way to it is set aside, as for a read, and counts as nothing.
    bool Exists(std::string_view name);
    /// Far past any file that the game writes: a larger one is damage.
    static constexpr std::size_t LargestRead = 64 << 20;
    /// Empty when there is no such file, or when it cannot be read, or holds more than `largest` bytes, and was set
    /// aside unread.
    std::optional<std::string> Read(std::string_view name, std::size_t largest = LargestRead);
    /// Only the last `size` bytes of the file, however large it has grown: for a journal that is trimmed from its
    /// tail. The first line may be cut.
    std::optional<std::string> ReadEnd(std::string_view name, std::size_t size);
    /// For player state: the file is saved in the same transaction as the values flushed in this frame, so a kill never
    /// leaves a reward paid in one and still owed in the other. Records are JSON: a name must end in ".json".
    void Save(std::string_view name, std::string contents);
    void Write(std::string_view name, std::string contents);
    /// Several times any configuration or picture that the host serves.
    static constexpr std::size_t LargestCopy = 1 << 20;
    /// For a copy that only the room on the disk bounds.
    static constexpr std::size_t AnySize = std::numeric_limits<std::size_t>::max();

    /// For a copy of something that can be fetched again: it is written only where it leaves the saves room, and is
    /// no larger than `largest`. False when it was not written.
    bool Cache(std::string_view name, std::string contents, std::size_t largest = LargestCopy);
    /// Goes to the disk once the values flushed so far are committed, so that no record tells of a change that a kill
    /// took back. Journals are appended to, and like copies in the cache they give way to the saves: the line is
    /// dropped where it would not leave them room.
    void Append(std::string_view name, std::string contents);
    /// Deletes a file, or a folder with all that is in it. A link on the way, or in place of what is deleted, is set
    /// aside instead, and so is a folder that holds what the system will not let the game remove. Throws when the
    /// system refuses otherwise.
    void Delete(std::string_view name);
    /// Makes the folder and the missing ones above it, setting aside a link on the way. Throws `std::system_error`
    /// when the system refuses.
    void MakeFolder(std::string_view name);
    /// Keeps a file that makes no sense as NAME.bad, out of the way of the next write, and logs why.
    void SetAside(std::string_view name, std::string_view reason);

    /// Commits what the frame flushed. The loop calls it before the frame is shown.
    void EndFrame();
    /// Returns when everything asked for so far is on the disk or has been refused. True when it is all on the disk.
    bool Sync();
    /// For the end of the game: commits what is unsaved, and tries again for a moment while the disk refuses it.
    /// False when a stored value or a saved record is not committed.
    bool SaveBeforeQuit();
    /// Makes every write fail, as on a full disk.
    void SetDiskFull(bool isFull);

    /// False from a commit that the disk refused until the next one that it takes.
    bool CanSave() const;
    /// Whether the disk had no room when it last refused a write, rather than having room and refusing all the same.
    bool IsOutOfSpace() const;
    /// Counts the changes to the stored values: everything up to that count is committed when `IsSaved` says so.
    std::uint64_t Changes() const;
    bool IsSaved(std::uint64_t changes) const;
    /// While one is held no frame is committed, so that what several frames change is committed at once. A quit
    /// commits all the same. It must end before the folder does.
    [[nodiscard]] std::shared_ptr<void> HoldCommits();

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace Engine
