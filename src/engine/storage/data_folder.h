// The folder that holds everything one installation keeps: the key-value store and whole files.
#pragma once

#include <filesystem>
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
/// logged and tried again.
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

    bool Exists(std::string_view name);
    /// Empty when there is no such file, or when it cannot be read and was set aside.
    std::optional<std::string> Read(std::string_view name);
    /// For player state: the file is saved in the same transaction as the values flushed in this frame, so a kill never
    /// leaves a reward paid in one and still owed in the other. Records are JSON: a name must end in ".json".
    void Save(std::string_view name, std::string contents);
    void Write(std::string_view name, std::string contents);
    void Append(std::string_view name, std::string contents);
    /// Deletes a file, or a folder with all that is in it. Throws when the system refuses.
    void Delete(std::string_view name);
    /// Keeps a file that makes no sense as NAME.bad, out of the way of the next write, and logs why.
    void SetAside(std::string_view name, std::string_view reason);

    /// Commits what the frame flushed. The loop calls it before the frame is shown.
    void EndFrame();
    /// Returns when everything asked for so far is on the disk or has been refused.
    void Sync();
    /// Makes every write fail, as on a full disk.
    void SetDiskFull(bool isFull);

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace Engine
