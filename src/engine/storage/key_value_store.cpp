// The key-value store's table and transactions.
#include "engine/storage/key_value_store.h"

#include "engine/storage/database.h"

namespace Engine {
namespace {

// The value column has no declared type, so SQLite stores integers and texts as they are given,
// and Load can tell them apart.
const Database::Schema Schema{"CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)"};

void LoadNothing(Database&) {}

} // namespace

KeyValueStore::KeyValueStore(const std::filesystem::path& file) : _file(file) {
    // Opened in the body, not the initializer list, because Load fills _values, which is declared
    // after _database.
    _database = Database::Open(file, Schema, [this](Database& database) { Load(database); });
}

// Defined here because the unique_ptr can delete a Database only where that type is complete.
KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::Load(Database& database) {
    // Without this, values from an earlier load would win, since emplace leaves existing keys
    // alone.
    _values.clear();
    Statement rows = database.Query("SELECT key, value FROM prefs");
    while (rows.Step())
        _values.emplace(rows.Text(0), rows.IsInt(1) ? Value(rows.Int64(1)) : Value(rows.Text(1)));
}

const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
    const auto entry = _values.find(key);
    return entry == _values.end() ? nullptr : &entry->second;
}

std::optional<std::int64_t> KeyValueStore::GetInt(std::string_view key) const {
    // For a missing key Find gives null, which get_if accepts and answers with null, as it does
    // for the other kind of value.
    const auto* number = std::get_if<std::int64_t>(Find(key));
    return number ? std::optional(*number) : std::nullopt;
}

std::optional<std::string> KeyValueStore::GetString(std::string_view key) const {
    const auto* text = std::get_if<std::string>(Find(key));
    return text ? std::optional(*text) : std::nullopt;
}

void KeyValueStore::Set(std::string_view key, Value value) {
    // Setting an equal value counts as no change: setting 5 twice raises _changes by one and marks
    // the key once.
    if (const Value* current = Find(key); current && *current == value)
        return;
    _values.insert_or_assign(std::string(key), std::move(value));
    _changedKeys.emplace(key);
    ++_changes;
}

void KeyValueStore::Delete(std::string_view key) {
    // Deleting a missing key marks nothing.
    if (_values.erase(std::string(key)) > 0) {
        _changedKeys.emplace(key);
        ++_changes;
    }
}

void KeyValueStore::Commit() {
    try {
        WriteChanges();
    } catch (const DatabaseError& error) {
        if (!error.IsDamage())
            throw;
        // Memory holds every value, so the new file is given all of them over what could be saved of the old,
        // before it takes the old one's place.
        for (const auto& [key, value] : _values)
            _changedKeys.insert(key);
        _database = Database::Recover(std::move(_database), _file, Schema, error.what(), LoadNothing,
                                      [this](Database& fresh) { WriteChanges(fresh); });
    }
    // Reached only once the transaction has succeeded; a throw above leaves the keys and the flush
    // request pending for the next Commit.
    _changedKeys.clear();
    _flushRequested = false;
    _committedChanges = _changes;
}

void KeyValueStore::WriteChanges() {
    // Left empty by a recovery that failed half-way.
    if (!_database)
        _database = Database::Open(_file, Schema, LoadNothing);
    WriteChanges(*_database);
}

void KeyValueStore::WriteChanges(Database& database) {
    database.Transact([&] {
        // The set holds keys alone and values are looked up now, so a key set to 1 and then 2 is
        // written once, as 2, and one set and then deleted gets just the DELETE.
        for (const std::string& key : _changedKeys) {
            if (const Value* value = Find(key))
                std::visit([&](const auto& held) { database.Run("REPLACE INTO prefs VALUES(?, ?)", key, held); },
                           *value);
            else
                database.Run("DELETE FROM prefs WHERE key = ?", key);
        }
    });
}

} // namespace Engine
