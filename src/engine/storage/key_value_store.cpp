// The key-value store's table and transactions.
#include "engine/storage/key_value_store.h"

#include "engine/storage/files.h"
#include "helmsa/logger.h"

#include <sqlite3.h>

namespace Engine {
namespace {

struct DatabaseError : std::runtime_error {
    explicit DatabaseError(sqlite3* handle)
        : std::runtime_error(sqlite3_errmsg(handle)), Code(sqlite3_errcode(handle)) {}

    /// A plain error from our fixed statements means that the file holds some other schema.
    bool IsDamage() const { return Code == SQLITE_CORRUPT || Code == SQLITE_NOTADB || Code == SQLITE_ERROR; }

    int Code;
};

class Statement {
public:
    Statement(sqlite3* database, const char* sql) : _database(database) {
        if (sqlite3_prepare_v2(database, sql, -1, &_statement, nullptr) != SQLITE_OK)
            throw DatabaseError(database);
    }
    Statement(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(_statement); }

    void Bind(int index, std::int32_t value) { sqlite3_bind_int(_statement, index, value); }
    void Bind(int index, const std::string& text) {
        sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    /// True while there is a row to read.
    bool Step() {
        const int result = sqlite3_step(_statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            throw DatabaseError(_database);
        return result == SQLITE_ROW;
    }

    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column))) : "";
    }

    KeyValueStore::Value Value(int column) const {
        if (sqlite3_column_type(_statement, column) == SQLITE_INTEGER)
            return sqlite3_column_int(_statement, column);
        return Text(column);
    }

private:
    sqlite3* _database;
    sqlite3_stmt* _statement = nullptr;
};

} // namespace

class KeyValueStore::Database {
public:
    explicit Database(const std::filesystem::path& file) {
        sqlite3* handle = nullptr;
        const int result = sqlite3_open(file.c_str(), &handle);
        _handle.reset(handle);
        if (result != SQLITE_OK)
            throw DatabaseError(handle);
        // With a write-ahead log a commit survives a kill without waiting for the disk, which a frame cannot afford.
        Run("PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL");
        Run("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)");
    }

    Statement Prepare(const char* sql) { return Statement(_handle.get(), sql); }

    void Run(const char* sql) {
        if (sqlite3_exec(_handle.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DatabaseError(_handle.get());
    }

    void Write(const std::string& key, const Value* value) {
        Statement statement = Prepare(value ? "REPLACE INTO prefs VALUES(?, ?)" : "DELETE FROM prefs WHERE key = ?");
        statement.Bind(1, key);
        if (value)
            std::visit([&](const auto& held) { statement.Bind(2, held); }, *value);
        statement.Step();
    }

    /// May fail, since some errors end the transaction by themselves.
    void RollBack() { sqlite3_exec(_handle.get(), "ROLLBACK", nullptr, nullptr, nullptr); }

private:
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> _handle{nullptr, sqlite3_close};
};

KeyValueStore::KeyValueStore(const std::filesystem::path& file) {
    try {
        Open(file);
    } catch (const DatabaseError& error) {
        if (!error.IsDamage())
            throw;
        _database.reset();
        _values.clear();
        const std::filesystem::path aside = SetFileAside(file);
        for (const char* companion : {"-wal", "-shm"})
            std::filesystem::remove(file.string() + companion);
        Helmsa::Logger::LogError(file.filename().string() + " is damaged (" + error.what() + ") and was set aside as " +
                                 aside.filename().string() + "; starting afresh.");
        Open(file);
    }
}

KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::Open(const std::filesystem::path& file) {
    _database = std::make_unique<Database>(file);
    Statement rows = _database->Prepare("SELECT key, value FROM prefs");
    while (rows.Step())
        _values.emplace(rows.Text(0), rows.Value(1));
}

const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
    const auto entry = _values.find(key);
    return entry == _values.end() ? nullptr : &entry->second;
}

std::optional<std::int32_t> KeyValueStore::GetInt(std::string_view key) const {
    const auto* number = std::get_if<std::int32_t>(Find(key));
    return number ? std::optional(*number) : std::nullopt;
}

std::optional<std::string> KeyValueStore::GetString(std::string_view key) const {
    const auto* text = std::get_if<std::string>(Find(key));
    return text ? std::optional(*text) : std::nullopt;
}

void KeyValueStore::Set(std::string_view key, Value value) {
    if (const Value* current = Find(key); current && *current == value)
        return;
    _values.insert_or_assign(std::string(key), std::move(value));
    _changedKeys.emplace(key);
}

void KeyValueStore::Delete(std::string_view key) {
    if (_values.erase(std::string(key)) > 0)
        _changedKeys.emplace(key);
}

void KeyValueStore::Commit() {
    _database->Run("BEGIN IMMEDIATE");
    try {
        for (const std::string& key : _changedKeys)
            _database->Write(key, Find(key));
        _database->Run("COMMIT");
    } catch (const DatabaseError&) {
        _database->RollBack();
        throw;
    }
    _changedKeys.clear();
    _flushRequested = false;
}

} // namespace Engine
