// An SQLite file and its statements. Everything here throws `DatabaseError`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(sqlite3* handle);
    static DatabaseError Damage(const std::string& message);
    /// For a file that SQLite can read but that holds some other schema.
    static DatabaseError Foreign(const std::string& message);

    /// The file is no database, is corrupt, or holds some other schema.
    bool IsDamage() const;
    bool IsForeign() const { return _isForeign; }

private:
    DatabaseError(const std::string& message, int code, bool isForeign)
        : std::runtime_error(message), _code(code), _isForeign(isForeign) {}

    int _code;
    bool _isForeign = false;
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
    /// The statements that make a file's tables and indexes, each "IF NOT EXISTS". A file that holds anything else,
    /// or holds them otherwise, is damaged.
    using Schema = std::vector<const char*>;

    /// Throws a damage error when something other than a regular file stands in the place of the file or its log.
    /// `isAlone` keeps the log's index in memory from the start, which locks the file against any other connection.
    explicit Database(const std::filesystem::path& file, bool isAlone = false);

    /// Opens the file, checks it, makes what its schema lacks and runs `load` on it. If that shows the file to be
    /// damaged, it is tried without its log, and set aside with `Recover` when that does not mend it. A salvage that a
    /// kill left unfinished is finished first.
    static std::unique_ptr<Database> Open(const std::filesystem::path& file, const Schema& schema,
                                          const std::function<void(Database&)>& load);
    /// Sets a damaged file aside as NAME.bad, with its log, and puts a new one in its place, holding every row of its
    /// tables that still reads, and runs `load` on that; or, if that fails as well, on an empty one. Logs what was
    /// kept. `fill` adds to the new file what the caller holds besides, before it takes the old one's place, which it
    /// does only once it is whole: a kill at any step leaves the next `Open` to finish.
    static std::unique_ptr<Database> Recover(std::unique_ptr<Database> damaged, const std::filesystem::path& file,
                                             const Schema& schema, const std::string& reason,
                                             const std::function<void(Database&)>& load,
                                             const std::function<void(Database&)>& fill = {});

    /// `values` take the places of the question marks. A statement must end before its database, whose close would
    /// otherwise wait for it: so none is made of a database that ends with the expression.
    Statement Query(const char* sql, const auto&... values) & {
        Statement statement(_handle.get(), sql);
        [[maybe_unused]] int parameter = 0;
        (statement.Bind(++parameter, values), ...);
        return statement;
    }
    Statement Query(const char* sql, const auto&... values) && = delete;

    void Run(const char* sql, const auto&... values) { Query(sql, values...).Step(); }

    /// When `changes` throws, the file is as it was.
    void Transact(const std::function<void()>& changes);

private:
    struct Salvage;

    /// Throws a damage error when the file fails SQLite's check or holds what `schema` does not make.
    void Check(const Schema& schema);
    /// Closing it then folds nothing of its log into it.
    void Abandon();
    static std::unique_ptr<Database> FinishSalvage(const std::filesystem::path& file, const Schema& schema,
                                                   const std::function<void(Database&)>& load);
    static std::unique_ptr<Database> Salvaged(const std::filesystem::path& file, const std::filesystem::path& aside,
                                              const Schema& schema, const std::string& reason,
                                              const std::function<void(Database&)>& load,
                                              const std::function<void(Database&)>& fill = {});

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _handle;
};

} // namespace Engine
