// The only file that talks to SQLite.
#include "engine/storage/database.h"

#include "engine/storage/files.h"
#include "helmsa/logger.h"

#include <sqlite3.h>

namespace Engine {

DatabaseError::DatabaseError(sqlite3* handle)
    : std::runtime_error(sqlite3_errmsg(handle)), _code(sqlite3_errcode(handle)) {}

// Our statements are fixed, so a plain error from one means that the tables are not ours.
bool DatabaseError::IsDamage() const {
    return _code == SQLITE_CORRUPT || _code == SQLITE_NOTADB || _code == SQLITE_ERROR;
}

Statement::Statement(sqlite3* database, const char* sql) : _database(database), _statement(nullptr, sqlite3_finalize) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw DatabaseError(database);
    _statement.reset(statement);
}

void Statement::Bind(int parameter, int value) {
    sqlite3_bind_int(_statement.get(), parameter, value);
}

void Statement::Bind(int parameter, std::string_view text) {
    sqlite3_bind_text64(_statement.get(), parameter, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}

bool Statement::Step() {
    const int result = sqlite3_step(_statement.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        throw DatabaseError(_database);
    return result == SQLITE_ROW;
}

bool Statement::IsInt(int column) const {
    return sqlite3_column_type(_statement.get(), column) == SQLITE_INTEGER;
}

int Statement::Int(int column) const {
    return sqlite3_column_int(_statement.get(), column);
}

std::string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement.get(), column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement.get(), column))) : "";
}

Database::Database(const std::filesystem::path& file) : _handle(nullptr, sqlite3_close) {
    sqlite3* handle = nullptr;
    const int result = sqlite3_open(file.c_str(), &handle);
    _handle.reset(handle);
    if (result != SQLITE_OK)
        throw DatabaseError(handle);
    // With a write-ahead log a commit survives a kill without waiting for the disk, which a frame cannot afford.
    if (sqlite3_exec(handle, "PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        throw DatabaseError(handle);
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file,
                                         const std::function<void(Database&)>& setUp) {
    const auto open = [&] {
        auto database = std::make_unique<Database>(file);
        setUp(*database);
        return database;
    };
    try {
        return open();
    } catch (const DatabaseError& error) {
        if (!error.IsDamage())
            throw;
        const std::filesystem::path aside = SetFileAside(file);
        for (const char* companion : {"-wal", "-shm"})
            std::filesystem::remove(file.string() + companion);
        Helmsa::Logger::LogError(file.filename().string() + " is damaged (" + error.what() + ") and was set aside as " +
                                 aside.filename().string() + "; starting afresh.");
        return open();
    }
}

void Database::Transact(const std::function<void()>& changes) {
    Run("BEGIN IMMEDIATE");
    try {
        changes();
        Run("COMMIT");
    } catch (...) {
        // This may fail in turn, since some errors end the transaction by themselves.
        sqlite3_exec(_handle.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace Engine
