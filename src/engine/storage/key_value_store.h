// The persistent key-value store: integers and texts, read from memory and kept in one SQLite table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace Engine {

class Database;

class KeyValueStore {
public:
    using Value = std::variant<std::int64_t, std::string>;

    /// A damaged file is set aside and the store starts empty. Throws when no database can be made there.
    explicit KeyValueStore(const std::filesystem::path& file);
    ~KeyValueStore();

    bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
    const auto& Values() const { return _values; }
    const Value* Find(std::string_view key) const;
    /// Empty when the key is missing or holds the other kind of value.
    std::optional<std::int64_t> GetInt(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;

    void Set(std::string_view key, Value value);
    void Delete(std::string_view key);

    /// Asks that every change so far be saved. That happens when the frame ends, so a frame is saved whole or not at
    /// all.
    void Flush() { _flushRequested = !_changedKeys.empty(); }
    bool IsFlushRequested() const { return _flushRequested; }
    /// Writes all changes as one transaction. When it throws they are still pending and the file is as it was. A file
    /// found damaged is set aside, and a new one gets every value.
    void Commit();

    /// How many changes have been made since the store was opened. Everything up to `CommittedChanges` is on the disk.
    std::uint64_t Changes() const { return _changes; }
    std::uint64_t CommittedChanges() const { return _committedChanges; }

private:
    void Load(Database& database);
    void WriteChanges();
    void WriteChanges(Database& database);

    std::filesystem::path _file;
    std::unique_ptr<Database> _database;
    std::map<std::string, Value, std::less<>> _values;
    std::set<std::string> _changedKeys;
    bool _flushRequested = false;
    std::uint64_t _changes = 0;
    std::uint64_t _committedChanges = 0;
};

} // namespace Engine
