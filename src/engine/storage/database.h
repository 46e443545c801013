// An SQLite file and its statements. Everything here throws `DatabaseError`.
#pragma once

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

    /// The file is no database, is corrupt, or holds some other schema.
    bool IsDamage() const;

private:
    int _code;
};

class Statement {
public:
    Statement(sqlite3* database, const char* sql);

    /// Parameters count from 1, columns from 0.
    void Bind(int parameter, int value);
    void Bind(int parameter, std::string_view text);

    /// True while there is a row to read.
    bool Step();
    bool IsInt(int column) const;
    int Int(int column) const;
    std::string Text(int column) const;

private:
    sqlite3* _database;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> _statement;
};

class Database {
public:
    explicit Database(const std::filesystem::path& file);

    /// Opens the file and runs `setUp` on it. If that shows the file to be damaged, it is set aside and both are done
    /// again on a new one.
    static std::unique_ptr<Database> Open(const std::filesystem::path& file,
                                          const std::function<void(Database&)>& setUp);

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
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _handle;
};

} // namespace Engine
