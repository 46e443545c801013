// An SQLite file and its statements. Everything here throws `DatabaseError`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(sqlite3* handle);
    /// For a file that SQLite can read but that holds some other schema.
    static DatabaseError Damage(const std::string& message);

    /// The file is no database, is corrupt, or holds some other schema.
    bool IsDamage() const;

private:
    DatabaseError(const std::string& message, int code) : std::runtime_error(message), _code(code) {}

    int _code;
};

class Statement {
public:
    Statement(sqlite3* database, const char* sql);

    /// Parameters count from 1, columns from 0.
    void Bind(int parameter, std::int64_t value);
    void Bind(int parameter, std::string_view text);

    /// True while there is a row to read.
    bool Step();
    bool IsInt(int column) const;
    /// Clamped to the range of an int, so that a number too large for one is read as the largest, never wrapped.
    int Int(int column) const;
    std::int64_t Int64(int column) const;
    std::string Text(int column) const;

private:
    friend class Database;

    sqlite3* _database;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> _statement;
};

class Database {
public:
    explicit Database(const std::filesystem::path& file);

    /// Opens the file, checks it and runs `setUp` on it. If that shows the file to be damaged, it is set aside as with
    /// `Recover`.
    static std::unique_ptr<Database> Open(const std::filesystem::path& file,
                                          const std::function<void(Database&)>& setUp);
    /// Sets a damaged file aside and makes a new one in its place, holding every row of its tables that still reads,
    /// and runs `setUp` on that; or, if that fails as well, on an empty one. Logs what was kept.
    static std::unique_ptr<Database> Recover(std::unique_ptr<Database> damaged, const std::filesystem::path& file,
                                             const std::string& reason, const std::function<void(Database&)>& setUp);

    /// Throws a damage error unless `name` is a table.
    void RequireTable(const std::string& name);

    /// `values` take the places of the question marks.
    Statement Query(const char* sql, const auto&... values) {
        Statement statement(_handle.get(), sql);
        [[maybe_unused]] int parameter = 0;
        (statement.Bind(++parameter, values), ...);
        return statement;
    }

    void Run(const char* sql, const auto&... values) { Query(sql, values...).Step(); }

    /// When `changes` throws, the file is as it was.
    void Transact(const std::function<void()>& changes);

private:
    struct Salvage;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _handle;
};

} // namespace Engine
