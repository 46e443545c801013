// The only file that talks to SQLite.
#include "engine/storage/database.h"

#include "engine/storage/files.h"
#include "engine/storage/page_salvage.h"
#include "helmsa/logger.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>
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
    return {message, SQLITE_CORRUPT, false};
}

DatabaseError DatabaseError::Foreign(const std::string& message) {
    return {message, SQLITE_CORRUPT, true};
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

namespace {

namespace fs = std::filesystem;

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

bool IsRegular(const fs::path& path) {
    struct stat status{};
    return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

/// SQLite would wait for ever on a pipe, write through a link, and fail on a folder at every start.
void RequireFileOrNothing(const fs::path& path) {
    if (Exists(path) && !IsRegular(path))
        throw DatabaseError::Damage(path.filename().string() + " is not a file");
}

Connection InMemory() {
    sqlite3* handle = nullptr;
    sqlite3_open(":memory:", &handle);
    return {handle, sqlite3_close_v2};
}

/// Every table, index, view and trigger, with the statement that made it.
std::set<std::vector<std::string>> SchemaOf(sqlite3* database) {
    std::set<std::vector<std::string>> entries;
    Statement rows(database, "SELECT type, name, tbl_name, IFNULL(sql, '') FROM sqlite_master");
    while (rows.Step())
        entries.insert({rows.Text(0), rows.Text(1), rows.Text(2), rows.Text(3)});
    return entries;
}

/// What another program made in the file is damage: SQLite would take it, and then refuse our writes or run its
/// triggers on them.
void CheckFile(sqlite3* database, const Database::Schema& schema) {
    Statement check(database, "PRAGMA quick_check(1)");
    if (check.Step() && check.Text(0) != "ok")
        throw DatabaseError::Damage(check.Text(0));
    const Connection reference = InMemory();
    for (const char* statement : schema)
        if (sqlite3_exec(reference.get(), statement, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DatabaseError(reference.get());
    const auto ours = SchemaOf(reference.get());
    for (const auto& entry : SchemaOf(database))
        if (!ours.contains(entry))
            throw DatabaseError::Foreign("the " + entry[0] + " " + entry[1] + " is not ours");
}

std::string Quoted(const std::string& name) {
    std::string quoted = "\"";
    for (const char each : name)
        quoted += each == '"' ? std::string("\"\"") : std::string(1, each);
    return quoted + "\"";
}

/// The new file is built under this name, and takes the place of the old one only once it is whole. While it is
/// there and the file is not, the file set aside last is still to be salvaged.
fs::path SalvagePath(const fs::path& file) {
    return file.string() + ".salvage";
}

void Sync(const fs::path& path, int flags) {
    const int descriptor = open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0 || fsync(descriptor) != 0) {
        const int error = errno;
        if (descriptor >= 0)
            close(descriptor);
        throw std::system_error(error, std::generic_category(), path.string());
    }
    close(descriptor);
}

/// So that a rename in it outlasts more than a kill.
void SyncFolder(const fs::path& file) {
    Sync(fs::absolute(file).parent_path(), O_RDONLY | O_DIRECTORY);
}

/// Empties the new file, or makes it, and drops its log: whatever a kill left of it is built again.
void ClearSalvage(const fs::path& salvage) {
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        fs::remove_all(salvage.string() + suffix);
    if (Exists(salvage) && !IsRegular(salvage))
        fs::remove_all(salvage);
    Sync(salvage, O_WRONLY | O_CREAT | O_TRUNC);
    SyncFolder(salvage);
}

/// The log goes with the file set aside, so that the one aside reads as it did, and none is left for the new one.
void MoveLog(const fs::path& file, const fs::path& aside) {
    const fs::path log = file.string() + "-wal";
    std::error_code unknown;
    // An empty one, as opening the file makes, holds nothing to keep.
    if (Exists(log) && !Exists(aside.string() + "-wal") && (!IsRegular(log) || fs::file_size(log, unknown) != 0))
        fs::rename(log, aside.string() + "-wal");
    fs::remove_all(log);
    fs::remove_all(file.string() + "-shm");
    SyncFolder(file);
}

/// The URI that opens the file alone, as it is without its log, and changes nothing of it.
std::string WithoutLog(const fs::path& file) {
    std::string uri = "file:";
    for (const char each : fs::absolute(file).string())
        uri += each == '%' ? "%25" : each == '?' ? "%3f" : each == '#' ? "%23" : std::string(1, each);
    return uri + "?immutable=1";
}

bool IsWholeWithoutLog(const fs::path& file, const Database::Schema& schema) {
    if ((!Exists(file.string() + "-wal") && !Exists(file.string() + "-shm")) || !IsRegular(file))
        return false;
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open_v2(WithoutLog(file).c_str(), &handle,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
    const Connection alone(handle, sqlite3_close_v2);
    if (opened != SQLITE_OK)
        return false;
    try {
        CheckFile(handle, schema);
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

void SetLogAside(const fs::path& file, const std::string& reason) {
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path path = file.string() + suffix;
        // The shared memory is only an index of the log, made again from it.
        if (std::string_view(suffix) == "-shm" && IsRegular(path)) {
            fs::remove(path);
        } else if (Exists(path)) {
            const fs::path aside = SetFileAside(path);
            Helmsa::Logger::LogError(path.filename().string() + " does not belong to " + file.filename().string() +
                                     ", which is whole without it (" + reason + "), and was set aside as " +
                                     aside.filename().string() + ".");
        }
    }
    SyncFolder(file);
}

/// The shared memory is only an index of the log, which SQLite makes again from it, and a rollback journal is never
/// ours, since every database keeps a write-ahead log: anything but a file in their place is set aside alone, and
/// costs the log nothing.
void SetCompanionsAsideUnlessFiles(const fs::path& file) {
    for (const char* suffix : {"-shm", "-journal"}) {
        const fs::path companion = file.string() + suffix;
        if (!Exists(companion) || IsRegular(companion))
            continue;
        const fs::path aside = SetFileAside(companion);
        SyncFolder(file);
        Helmsa::Logger::LogError(companion.filename().string() + " is not a file and was set aside as " +
                                 aside.filename().string() + ".");
    }
}

void Create(Database& database, const Database::Schema& schema) {
    database.Transact([&] {
        for (const char* statement : schema)
            database.Run(statement);
    });
}

} // namespace

Database::Database(const std::filesystem::path& file, bool isAlone) : _handle(nullptr, sqlite3_close_v2) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        RequireFileOrNothing(file.string() + suffix);
    // SQLite would make the file as the umask allows, and its log and shared memory after it.
    KeepPrivate(file);
    // With a write-ahead log a commit survives a kill without waiting for the disk, which a frame cannot afford. Left
    // to itself the log runs to megabytes before it is folded back, which a small disk has no room for; folded back
    // every few pages, it is reused from its start and cut back to its limit, so that its size stays about that.
    const std::string setUp = "PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = " +
                              std::to_string(LogPages) +
                              "; PRAGMA journal_size_limit = " + std::to_string(LogPages * PageSize);
    // A disk with no room for the shared memory, the log's index, would refuse every start: the index is then kept in
    // memory, which locks the file against any other connection until this one closes.
    for (const bool keepsIndexInMemory : {isAlone, true}) {
        sqlite3* handle = nullptr;
        const int result = sqlite3_open_v2(file.c_str(), &handle,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
        _handle.reset(handle);
        if (result != SQLITE_OK)
            throw DatabaseError(handle);
        // Until the file has been read, closing it must fold no log into it: the log may be damage.
        Abandon();
        if (sqlite3_exec(handle, ((keepsIndexInMemory ? "PRAGMA locking_mode = EXCLUSIVE; " : "") + setUp).c_str(),
                         nullptr, nullptr, nullptr) == SQLITE_OK)
            break;
        const int error = sqlite3_extended_errcode(handle);
        if (keepsIndexInMemory ||
            (error != SQLITE_IOERR_SHMSIZE && error != SQLITE_IOERR_SHMOPEN && error != SQLITE_IOERR_SHMMAP))
            throw DatabaseError(handle);
        // What it grew before the disk refused is the room that a commit needs. Nobody else had it open, or it would
        // not have had to grow.
        _handle.reset();
        std::filesystem::remove(file.string() + "-shm");
    }
    sqlite3_db_config(_handle.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

void Database::Check(const Schema& schema) {
    CheckFile(_handle.get(), schema);
}

void Database::Abandon() {
    sqlite3_db_config(_handle.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

/// Copies the rows read from a damaged file's pages into the new one, each into the table of its name, or else into
/// the one table that has as many columns.
struct Database::Salvage {
    struct Shape {
        std::size_t Columns = 0;
        /// The column that stands for the rowid, whose value the record holds as a null.
        std::optional<std::size_t> RowidColumn;
    };

    explicit Salvage(Database& fresh) : _fresh(fresh) {
        Statement names = fresh.Query("SELECT name FROM sqlite_master WHERE type = 'table'"
                                      " AND name NOT LIKE 'sqlite_%' ORDER BY rowid");
        while (names.Step()) {
            _order.push_back(names.Text(0));
            _tables[names.Text(0)] = ShapeOf(fresh._handle.get(), names.Text(0));
        }
    }

    /// Answers what it kept, for the log, and nothing when it kept nothing. A row that the new file holds already
    /// counts.
    std::string CopyAll(const std::vector<SalvagedTable>& salvaged) {
        std::map<std::string, std::size_t> counts;
        _fresh.Transact([&] {
            for (const SalvagedTable& table : salvaged) {
                const auto named = _tables.find(table.Name);
                const std::optional<std::size_t> rowidColumn =
                    table.Schema.empty() ? std::nullopt : ShapeOfSchema(table.Name, table.Schema).RowidColumn;
                for (const SalvagedRow& row : table.Rows) {
                    const std::string* target = named != _tables.end() ? &named->first : Fitting(row.Values.size());
                    if (target && Insert(*target, row, rowidColumn))
                        ++counts[*target];
                }
            }
        });
        std::string kept;
        for (const std::string& name : _order)
            if (const std::size_t count = counts[name])
                kept +=
                    (kept.empty() ? "" : ", ") + std::to_string(count) + (count == 1 ? " row of " : " rows of ") + name;
        return kept;
    }

private:
    static Shape ShapeOf(sqlite3* database, const std::string& name) {
        Shape shape;
        std::vector<std::string> keyTypes;
        Statement columns(database, ("PRAGMA table_info(" + Quoted(name) + ")").c_str());
        for (; columns.Step(); ++shape.Columns)
            if (columns.Int(5) > 0) {
                keyTypes.push_back(columns.Text(2));
                shape.RowidColumn = shape.Columns;
            }
        // Only a key of one column declared INTEGER stands for the rowid.
        if (keyTypes.size() != 1 || keyTypes.front() != "INTEGER")
            shape.RowidColumn.reset();
        return shape;
    }

    /// The shape of a table as the damaged file declared it, found by making it in memory.
    static Shape ShapeOfSchema(const std::string& name, const std::string& schema) {
        const Connection memory = InMemory();
        if (sqlite3_exec(memory.get(), schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return {};
        try {
            return ShapeOf(memory.get(), name);
        } catch (const DatabaseError&) {
            return {};
        }
    }

    /// The one table with that many columns, if only one has.
    const std::string* Fitting(std::size_t columns) const {
        const std::string* found = nullptr;
        for (const auto& [name, shape] : _tables)
            if (shape.Columns == columns) {
                if (found)
                    return nullptr;
                found = &name;
            }
        return found;
    }

    bool Insert(const std::string& name, const SalvagedRow& row, std::optional<std::size_t> rowidColumn) {
        const Shape& shape = _tables.at(name);
        if (row.Values.size() > shape.Columns)
            return false;
        const std::optional<std::size_t> rowid = rowidColumn ? rowidColumn : shape.RowidColumn;
        std::string insert = "INSERT OR IGNORE INTO " + Quoted(name) + " VALUES(?";
        for (std::size_t column = 1; column < shape.Columns; ++column)
            insert += ", ?";
        Statement statement(_fresh._handle.get(), (insert + ")").c_str());
        sqlite3_stmt* bound = statement._statement.get();
        for (std::size_t column = 0; column < row.Values.size(); ++column) {
            const SalvagedValue& value = row.Values[column];
            const int parameter = int(column) + 1;
            using enum SalvagedValue::Kind;
            switch (value.Type) {
            case Integer: sqlite3_bind_int64(bound, parameter, value.Integer); break;
            case Real: sqlite3_bind_double(bound, parameter, value.Real); break;
            case Text: statement.Bind(parameter, value.Bytes); break;
            case Blob:
                sqlite3_bind_blob64(bound, parameter, value.Bytes.data(), value.Bytes.size(), SQLITE_TRANSIENT);
                break;
            case Null:
                if (rowid == column)
                    sqlite3_bind_int64(bound, parameter, row.Rowid);
                break;
            }
        }
        try {
            statement.Step();
        } catch (const DatabaseError&) {
            // A row that does not fit the table as it is now is lost.
            return false;
        }
        return true;
    }

    Database& _fresh;
    std::map<std::string, Shape> _tables;
    std::vector<std::string> _order;
};

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file, const Schema& schema,
                                         const std::function<void(Database&)>& load) {
    SetCompanionsAsideUnlessFiles(file);
    if (auto finished = FinishSalvage(file, schema, load))
        return finished;
    std::unique_ptr<Database> database;
    try {
        database = std::make_unique<Database>(file);
        // Damage that no read has met yet would otherwise turn up as a refused write, long after this.
        database->Check(schema);
        Create(*database, schema);
        load(*database);
        return database;
    } catch (const DatabaseError& error) {
        if (!error.IsDamage())
            throw;
        if (database)
            database->Abandon();
        database.reset();
        // A log that does not belong to the file, as one put back from a backup, must not cost the file. A schema not
        // ours is no sign of that: the log may well hold the file's latest commits as well.
        if (!error.IsForeign() && IsWholeWithoutLog(file, schema)) {
            SetLogAside(file, error.what());
            return Open(file, schema, load);
        }
        return Recover(nullptr, file, schema, error.what(), load);
    }
}

std::unique_ptr<Database> Database::FinishSalvage(const std::filesystem::path& file, const Schema& schema,
                                                  const std::function<void(Database&)>& load) {
    const std::filesystem::path salvage = SalvagePath(file);
    if (!Exists(salvage))
        return nullptr;
    const int latest = LatestAsideNumber(file);
    // Cut short before the file was set aside: it is checked again as if nothing had begun.
    if (Exists(file) || latest == 0) {
        for (const char* suffix : {"-wal", "-shm", "-journal", ""})
            std::filesystem::remove_all(salvage.string() + suffix);
        return nullptr;
    }
    const std::filesystem::path aside = AsideName(file, latest);
    MoveLog(file, aside);
    return Salvaged(file, aside, schema, "its salvage was cut short", load);
}

std::unique_ptr<Database> Database::Recover(std::unique_ptr<Database> damaged, const std::filesystem::path& file,
                                            const Schema& schema, const std::string& reason,
                                            const std::function<void(Database&)>& load,
                                            const std::function<void(Database&)>& fill) {
    if (damaged)
        damaged->Abandon();
    damaged.reset();
    const std::optional<std::filesystem::path> aside = NextAsideName(file);
    if (!aside)
        throw std::runtime_error(
            file.filename().string() + " is damaged (" + reason + "), and no copy of it can be set aside until " +
            AsideName(file, LatestAsideNumber(file)).filename().string() + " is moved away: it has the last number");
    ClearSalvage(SalvagePath(file));
    if (Exists(file))
        std::filesystem::rename(file, *aside);
    MoveLog(file, *aside);
    return Salvaged(file, *aside, schema, reason, load, fill);
}

std::unique_ptr<Database> Database::Salvaged(const std::filesystem::path& file, const std::filesystem::path& aside,
                                             const Schema& schema, const std::string& reason,
                                             const std::function<void(Database&)>& load,
                                             const std::function<void(Database&)>& fill) {
    const std::vector<SalvagedTable> tables = SalvagePages(aside);
    const std::filesystem::path salvage = SalvagePath(file);
    ClearSalvage(salvage);
    std::string kept;
    {
        // Its log's index grows with its first commits, where no fallback follows it: a disk with no room for that
        // would be told as failing rather than full. No other connection ever opens the new file.
        Database fresh(salvage, true);
        Create(fresh, schema);
        kept = Salvage(fresh).CopyAll(tables);
        if (fill)
            fill(fresh);
        // Folded back whole, so that the file that takes the old one's place needs no log of its own.
        fresh.Run("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    Sync(salvage, O_RDONLY);
    std::filesystem::rename(salvage, file);
    SyncFolder(file);
    // Only now is no salvage left to finish from the latest copy.
    PruneAside(file);
    auto database = std::make_unique<Database>(file);
    try {
        load(*database);
    } catch (const DatabaseError& error) {
        if (!error.IsDamage())
            throw;
        database.reset();
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(file.string() + suffix);
        database = std::make_unique<Database>(file);
        Create(*database, schema);
        load(*database);
        kept.clear();
    }
    Helmsa::Logger::LogError(file.filename().string() + " is damaged (" + reason + ") and was set aside as " +
                             aside.filename().string() +
                             (kept.empty() ? "; nothing of it could be read."
                                           : "; the new one holds what could still be read: " + kept + "."));
    return database;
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
