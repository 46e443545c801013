// The rows that a damaged SQLite file still holds, read from its pages as bytes. SQLite gives up on a file at the
// first page that it cannot read, where this steps over it: every whole page of rows is kept, also with the schema
// gone, and the write-ahead log is read as SQLite would, up to its last whole commit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

struct SalvagedValue {
    enum class Kind { Null, Integer, Real, Text, Blob };

    Kind Type = Kind::Null;
    std::int64_t Integer = 0;
    double Real = 0;
    /// The bytes of a text or a blob.
    std::string Bytes;
};

struct SalvagedRow {
    std::int64_t Rowid = 0;
    std::vector<SalvagedValue> Values;
};

struct SalvagedTable {
    /// Both empty for the rows of pages that no table that could be read leads to.
    std::string Name;
    std::string Schema;
    std::vector<SalvagedRow> Rows;
};

/// Reads `file` and `file-wal`, each only if it is a regular file. The tables of the schema come first, in its
/// order; the rows whose table is unknown last.
std::vector<SalvagedTable> SalvagePages(const std::filesystem::path& file);

} // namespace Engine
