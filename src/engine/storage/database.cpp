// The only file that talks to SQLite.
#include "engine/storage/database.h"

#include "engine/storage/files.h"
#include "helmsa/logger.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
namespace {

/// SQLite's default, which our files keep.
constexpr int PageSize = 4096;
/// How long the write-ahead log may grow before it is folded back into the file.
constexpr int LogPages = 4;

} // namespace

DatabaseError::DatabaseError(sqlite3* handle)
    : std::runtime_error(sqlite3_errmsg(handle)), _code(sqlite3_errcode(handle)) {}

// Our statements are fixed, so a plain error from one means that the tables are not ours.
bool DatabaseError::IsDamage() const {
    return _code == SQLITE_CORRUPT || _code == SQLITE_NOTADB || _code == SQLITE_ERROR;
}

DatabaseError DatabaseError::Damage(const std::string& message) {
    return {message, SQLITE_CORRUPT};
}

Statement::Statement(sqlite3* database, const char* sql) : _database(database), _statement(nullptr, sqlite3_finalize) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw DatabaseError(database);
    _statement.reset(statement);
}

void Statement::Bind(int parameter, std::int64_t value) {
    sqlite3_bind_int64(_statement.get(), parameter, value);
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
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(Int64(column), Limits::min(), Limits::max()));
}

std::int64_t Statement::Int64(int column) const {
    return sqlite3_column_int64(_statement.get(), column);
}

std::string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement.get(), column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement.get(), column))) : "";
}

Database::Database(const std::filesystem::path& file) : _handle(nullptr, sqlite3_close) {
    // SQLite would make the file as the umask allows, and its log and shared memory after it.
    KeepPrivate(file);
    sqlite3* handle = nullptr;
    const int result = sqlite3_open(file.c_str(), &handle);
    _handle.reset(handle);
    if (result != SQLITE_OK)
        throw DatabaseError(handle);
    // With a write-ahead log a commit survives a kill without waiting for the disk, which a frame cannot afford. Left
    // to itself the log runs to megabytes before it is folded back, which a small disk has no room for; folded back
    // every few pages, it is reused from its start and cut back to its limit, so that its size stays about that.
    const std::string setUp = "PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = " +
                              std::to_string(LogPages) +
                              "; PRAGMA journal_size_limit = " + std::to_string(LogPages * PageSize);
    if (sqlite3_exec(handle, setUp.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DatabaseError(handle);
}

/// The rows of a damaged file that can still be read, kept in memory while the file is set aside.
struct Database::Salvage {
    using Row = std::vector<std::unique_ptr<sqlite3_value, void (*)(sqlite3_value*)>>;

    struct Table {
        std::string Name;
        /// Empty for a view, whose rows go to a table of its name if the new file has one.
        std::string Schema;
        std::vector<Row> Rows;
    };

    explicit Salvage(Database& damaged) {
        try {
            Statement tables = damaged.Query("SELECT name, IIF(type = 'table', sql, '') FROM sqlite_master"
                                             " WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite_%'");
            while (tables.Step())
                Tables.push_back({tables.Text(0), tables.Text(1), {}});
        } catch (const DatabaseError&) {
            // With the schema unreadable there is nothing to save.
        }
        for (Table& table : Tables)
            table.Schema.empty() ? ReadAll(damaged, table) : ReadByRowid(damaged, table);
    }

    static void ReadAll(Database& damaged, Table& table) {
        try {
            Statement rows = damaged.Query(("SELECT * FROM " + Quoted(table.Name)).c_str());
            while (rows.Step())
                table.Rows.push_back(Copy(rows, 0));
        } catch (const DatabaseError&) {
            // It keeps what came before.
        }
    }

    /// Steps over rows that cannot be read to the first that can, so that damage to one page loses only the rows on
    /// it.
    static void ReadByRowid(Database& damaged, Table& table) {
        using Limits = std::numeric_limits<std::int64_t>;
        const std::string select = "SELECT rowid, * FROM " + Quoted(table.Name) + " WHERE rowid >= ? ORDER BY rowid";
        const auto canStartAt = [&](std::int64_t rowid) {
            try {
                damaged.Query(select.c_str(), rowid).Step();
                return true;
            } catch (const DatabaseError&) {
                return false;
            }
        };
        std::int64_t next = Limits::min();
        while (true) {
            try {
                Statement rows = damaged.Query(select.c_str(), next);
                while (rows.Step()) {
                    table.Rows.push_back(Copy(rows, 1));
                    if ((next = rows.Int64(0)) == Limits::max())
                        return;
                    ++next;
                }
                return;
            } catch (const DatabaseError&) {
                // Strides that double find a start beyond the damage, and halving them then finds the first.
            }
            std::int64_t failing = next;
            for (std::int64_t stride = 1;; stride = std::min(stride * 2, Limits::max() / 2)) {
                if (__builtin_add_overflow(failing, stride, &next))
                    return;
                if (canStartAt(next))
                    break;
                failing = next;
            }
            while (next - failing > 1) {
                const std::int64_t middle = failing + (next - failing) / 2;
                (canStartAt(middle) ? next : failing) = middle;
            }
        }
    }

    static Row Copy(const Statement& row, int firstColumn) {
        Row copy;
        sqlite3_stmt* statement = row._statement.get();
        for (int column = firstColumn; column < sqlite3_column_count(statement); ++column)
            copy.emplace_back(sqlite3_value_dup(sqlite3_column_value(statement, column)), sqlite3_value_free);
        return copy;
    }

    static std::string Quoted(const std::string& name) {
        std::string quoted = "\"";
        for (const char each : name)
            quoted += each == '"' ? std::string("\"\"") : std::string(1, each);
        return quoted + "\"";
    }

    /// Answers what it kept, for the log: a row that the new file holds already counts. A table that the new file has
    /// keeps its own schema.
    std::string CopyInto(Database& fresh) const {
        std::string kept;
        fresh.Transact([&] {
            for (const Table& table : Tables) {
                std::size_t count = 0;
                try {
                    if (!fresh.Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", table.Name)
                             .Step()) {
                        if (table.Schema.empty())
                            continue;
                        fresh.Run(table.Schema.c_str());
                    }
                    for (const Row& row : table.Rows) {
                        std::string insert = "INSERT OR IGNORE INTO " + Quoted(table.Name) + " VALUES(?";
                        for (std::size_t column = 1; column < row.size(); ++column)
                            insert += ", ?";
                        Statement statement(fresh._handle.get(), (insert + ")").c_str());
                        for (std::size_t column = 0; column < row.size(); ++column)
                            sqlite3_bind_value(statement._statement.get(), int(column) + 1, row[column].get());
                        statement.Step();
                        ++count;
                    }
                } catch (const DatabaseError&) {
                    // Rows that do not fit the table as it is now are lost.
                }
                kept += (kept.empty() ? "" : ", ") + std::to_string(count) + (count == 1 ? " row of " : " rows of ") +
                        table.Name;
            }
        });
        return kept;
    }

    std::vector<Table> Tables;
};

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file,
                                         const std::function<void(Database&)>& setUp) {
    std::unique_ptr<Database> database;
    try {
        database = std::make_unique<Database>(file);
        // Damage that no read has met yet would otherwise turn up as a refused write, long after this.
        Statement check = database->Query("PRAGMA quick_check(1)");
        if (check.Step() && check.Text(0) != "ok")
            throw DatabaseError::Damage(check.Text(0));
        setUp(*database);
        return database;
    } catch (const DatabaseError& error) {
        if (!error.IsDamage())
            throw;
        return Recover(std::move(database), file, error.what(), setUp);
    }
}

std::unique_ptr<Database> Database::Recover(std::unique_ptr<Database> damaged, const std::filesystem::path& file,
                                            const std::string& reason, const std::function<void(Database&)>& setUp) {
    std::optional<Salvage> salvage;
    if (damaged)
        salvage.emplace(*damaged);
    damaged.reset();
    const std::filesystem::path aside = SetFileAside(file);
    // The log goes with its file, so that the one aside reads as it did.
    std::error_code noLog;
    std::filesystem::rename(file.string() + "-wal", aside.string() + "-wal", noLog);
    std::filesystem::remove(file.string() + "-shm", noLog);
    std::string kept;
    auto database = std::make_unique<Database>(file);
    try {
        // Once to make the tables as they should be, and again to read them filled.
        setUp(*database);
        if (salvage) {
            kept = salvage->CopyInto(*database);
            setUp(*database);
        }
    } catch (const DatabaseError& error) {
        if (!error.IsDamage())
            throw;
        database.reset();
        std::filesystem::remove(file);
        database = std::make_unique<Database>(file);
        setUp(*database);
        kept.clear();
    }
    Helmsa::Logger::LogError(file.filename().string() + " is damaged (" + reason + ") and was set aside as " +
                             aside.filename().string() +
                             (kept.empty() ? "; nothing of it could be read."
                                           : "; the new one holds what could still be read: " + kept + "."));
    return database;
}

void Database::RequireTable(const std::string& name) {
    Statement type = Query("SELECT type FROM sqlite_master WHERE name = ?", name);
    if (!type.Step() || type.Text(0) != "table")
        throw DatabaseError::Damage(name + " is no table");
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
