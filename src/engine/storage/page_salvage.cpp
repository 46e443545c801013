// SQLite's file format, as far as the rows of tables go. Every length and page number read is checked against the
// bytes that are there, since any of them may be damage.
#include "engine/storage/page_salvage.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace Engine {
namespace {

// The length is given outright so that the closing zero byte counts as part of the magic.
constexpr std::string_view FileMagic{"SQLite format 3\0", 16};
/// Our files keep SQLite's default, which stands in for a page size that no header tells any more.
constexpr std::uint32_t DefaultPageSize = 4096;
constexpr std::size_t FileHeaderSize = 100;
constexpr std::size_t LogHeaderSize = 32;
// A frame is this header and one page, so with pages of 4096 bytes the frames start at 32, 4152,
// 8272 and so on.
constexpr std::size_t FrameHeaderSize = 24;
// The lowest bit of the stored number varies with the byte order of the checksums, so it is masked
// off before comparing.
constexpr std::uint32_t LogMagic = 0x377f0682;

// Index pages carry other numbers, so a walk that meets one takes nothing from it.
enum PageType : std::uint8_t { InteriorTable = 5, LeafTable = 13 };

/// The whole file, mapped rather than read, so that a large one takes none of the memory that the game needs; nothing
/// when it is no regular file. A pipe or a folder in its place is never waited on.
class MappedFile {
public:
    explicit MappedFile(const std::filesystem::path& file) {
        const int descriptor = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            return;
        struct stat status{};
        // A length of zero cannot be mapped, so an empty file ends up like a missing one, with no
        // bytes.
        if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
            const auto size = static_cast<std::size_t>(status.st_size);
            if (void* const bytes = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0); bytes != MAP_FAILED)
                _bytes = {static_cast<const char*>(bytes), size};
        }
        // The mapping stays valid without the descriptor.
        close(descriptor);
    }
    // A copy would unmap the same bytes a second time.
    MappedFile(const MappedFile&) = delete;
    ~MappedFile() {
        if (!_bytes.empty())
            munmap(const_cast<char*>(_bytes.data()), _bytes.size());
    }

    std::string_view Bytes() const { return _bytes; }

private:
    std::string_view _bytes;
};

// Checks no bounds: the caller first makes sure that `at + size` fits. The result has room for
// four bytes; 0x10 0x00 gives 4096.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < size; ++index)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + index]);
    return value;
}

/// Reads forward from `at`. Empty when the bytes end first.
std::optional<std::uint64_t> Varint(std::string_view bytes, std::size_t& at) {
    // Each byte adds its low seven bits, and a set high bit says that another follows: 0x81 0x00
    // gives 1 << 7 | 0 = 128.
    std::uint64_t value = 0;
    for (int index = 0; index < 9; ++index) {
        if (at >= bytes.size())
            return std::nullopt;
        const auto byte = static_cast<std::uint8_t>(bytes[at++]);
        // The ninth byte adds all its eight bits, for 8 * 7 + 8 = 64 in total, so negative rowids
        // fit as well.
        if (index == 8)
            return value << 8 | byte;
        value = value << 7 | (byte & 0x7f);
        if (byte < 0x80)
            return value;
    }
    return value;
}

/// The pages as a reader of the file would see them: those of the log's last whole commit over those of the file.
class Pages {
public:
    // The mappings are declared before the views and so are built first; in another order the
    // views would be taken from objects that do not exist yet.
    explicit Pages(const std::filesystem::path& file)
        : _mappedFile(file), _mappedLog(file.string() + "-wal"), _file(_mappedFile.Bytes()), _log(_mappedLog.Bytes()) {
        const bool hasHeader = _file.size() >= FileHeaderSize && std::string_view(_file).starts_with(FileMagic);
        if (hasHeader) {
            const std::uint32_t size = BigEndian(_file, 16, 2);
            // Two bytes cannot hold 65536, so the header stores 1 for it.
            _pageSize = size == 1 ? 65536 : size;
            _reserved = static_cast<std::uint8_t>(_file[20]);
        } else if (_log.size() >= LogHeaderSize) {
            // With the file's header gone, the log's own header still tells the page size.
            _pageSize = BigEndian(_log, 8, 4);
        }
        if (!std::has_single_bit(_pageSize) || _pageSize < 512 || _pageSize > 65536)
            _pageSize = DefaultPageSize;
        // At least 481 bytes of a page stay usable, which keeps the subtractions in `Payload` and
        // `ReadFreeList` above zero.
        if (_reserved >= _pageSize - 480)
            _reserved = 0;
        _count = static_cast<std::uint32_t>(_file.size() / _pageSize);
        // A commit in the log replaces the count taken from the file's size, so this comes after
        // it. The free list comes last, since page 1 and the list's own pages may be newer in the
        // log.
        ReadLog();
        if (hasHeader)
            ReadFreeList();
    }

    std::uint32_t Count() const { return _count; }
    std::uint32_t Usable() const { return _pageSize - _reserved; }

    /// Empty for a page that is not there whole.
    std::string_view Page(std::uint32_t number) const {
        if (number == 0 || number > _count)
            return {};
        if (const auto frame = _frames.find(number); frame != _frames.end())
            return std::string_view(_log).substr(frame->second, _pageSize);
        // Widened before multiplying, as 32 bits would wrap at 4 GiB: page 1048577 starts at
        // 1048576 * 4096.
        const std::size_t start = std::size_t(number - 1) * _pageSize;
        // The count may come from a commit in the log and exceed what the file itself holds.
        if (start + _pageSize > _file.size())
            return {};
        return std::string_view(_file).substr(start, _pageSize);
    }

    /// Pages that SQLite has freed hold nothing that is current.
    bool IsFree(std::uint32_t number) const { return _free.contains(number); }

private:
    /// Frames count only up to the last commit whose frames are all whole, as SQLite reads them.
    void ReadLog() {
        if (_log.size() < LogHeaderSize || (BigEndian(_log, 0, 4) & ~1u) != LogMagic ||
            BigEndian(_log, 8, 4) != _pageSize)
            return;
        const bool isBigEndian = BigEndian(_log, 0, 4) & 1;
        // Runs on from the log's header through every frame, so a frame's checksum only matches if
        // all before it were summed too.
        std::array<std::uint32_t, 2> sum{};
        const auto add = [&](std::size_t at, std::size_t size) {
            for (std::size_t word = at; word < at + size; word += 8) {
                std::uint32_t first = 0;
                std::uint32_t second = 0;
                if (isBigEndian) {
                    first = BigEndian(_log, word, 4);
                    second = BigEndian(_log, word + 4, 4);
                } else {
                    std::memcpy(&first, _log.data() + word, 4);
                    std::memcpy(&second, _log.data() + word + 4, 4);
                }
                // The second sum takes in the first one already updated, so these two lines cannot
                // change places. Wrapping at 32 bits is part of the checksum.
                sum[0] += first + sum[1];
                sum[1] += second + sum[0];
            }
        };
        add(0, 24);
        if (sum[0] != BigEndian(_log, 24, 4) || sum[1] != BigEndian(_log, 28, 4))
            return;
        // Page number to the offset of its content. Frames wait here until their commit turns up;
        // those left at the end are dropped, and a later frame of the same page replaces an
        // earlier one.
        std::map<std::uint32_t, std::size_t> pending;
        for (std::size_t frame = LogHeaderSize; frame + FrameHeaderSize + _pageSize <= _log.size();
             frame += FrameHeaderSize + _pageSize) {
            // SQLite starts the log over without clearing it, so frames of an earlier round may
            // follow. Their salts differ from the header's, which ends the reading.
            if (BigEndian(_log, frame + 8, 4) != BigEndian(_log, 16, 4) ||
                BigEndian(_log, frame + 12, 4) != BigEndian(_log, 20, 4))
                break;
            add(frame, 8);
            add(frame + FrameHeaderSize, _pageSize);
            if (sum[0] != BigEndian(_log, frame + 16, 4) || sum[1] != BigEndian(_log, frame + 20, 4))
                break;
            pending[BigEndian(_log, frame, 4)] = frame + FrameHeaderSize;
            // Only a commit's last frame has a number here other than zero: the size of the
            // database in pages after it.
            if (const std::uint32_t pagesAfterCommit = BigEndian(_log, frame + 4, 4)) {
                for (const auto& [number, at] : pending)
                    _frames[number] = at;
                pending.clear();
                _count = pagesAfterCommit;
            }
        }
    }

    void ReadFreeList() {
        if (Page(1).size() < FileHeaderSize)
            return;
        std::uint32_t trunk = BigEndian(Page(1), 32, 4);
        // A trunk page that is already in the set ends the loop, so a damaged list that leads back
        // to itself still finishes.
        while (trunk != 0 && _free.insert(trunk).second) {
            const std::string_view page = Page(trunk);
            if (page.size() < 8)
                return;
            // A trunk page holds the next trunk, a count and then the leaves. The count is capped
            // at what fits: (4096 - 8) / 4 = 1022 with nothing reserved.
            const std::uint32_t leaves = std::min<std::uint32_t>(BigEndian(page, 4, 4), (Usable() - 8) / 4);
            for (std::uint32_t leaf = 0; leaf < leaves; ++leaf)
                _free.insert(BigEndian(page, 8 + leaf * 4, 4));
            trunk = BigEndian(page, 0, 4);
        }
    }

    MappedFile _mappedFile;
    MappedFile _mappedLog;
    std::string_view _file;
    std::string_view _log;
    std::uint32_t _pageSize = DefaultPageSize;
    std::uint8_t _reserved = 0;
    std::uint32_t _count = 0;
    // Page number to where its content starts in the log, past the frame's header.
    std::map<std::uint32_t, std::size_t> _frames;
    std::set<std::uint32_t> _free;
};

// Turns pages into rows. The set of visited pages is shared by all walks, so no page gives its
// rows twice and what is left over can be told apart as strays.
class Reader {
public:
    explicit Reader(const Pages& pages) : _pages(pages) {}

    /// Walks a table's tree from its root, as far as its pages can be read.
    void Walk(std::uint32_t root, std::vector<SalvagedRow>& rows) {
        // A stack, so what is pushed last is read first: children 5 and 6 with 7 as the rightmost
        // are pushed as 7, 6, 5 and read as 5, 6, 7.
        std::vector<std::uint32_t> pending{root};
        while (!pending.empty()) {
            const std::uint32_t number = pending.back();
            pending.pop_back();
            // Marked before it is read, so a child pointer that leads back up the tree cannot make
            // the walk go round for ever.
            if (_pages.IsFree(number) || !_visited.insert(number).second)
                continue;
            const std::string_view page = _pages.Page(number);
            if (page.empty())
                continue;
            // Page 1 begins with the file's header, and its tree header follows. Cell pointers
            // still count from the start of the page.
            const std::size_t header = number == 1 ? FileHeaderSize : 0;
            const auto type = static_cast<std::uint8_t>(page[header]);
            const std::size_t cellCount = BigEndian(page, header + 3, 2);
            if (type == InteriorTable) {
                // Right to left, so that the rows come out in their order.
                pending.push_back(BigEndian(page, header + 8, 4));
                for (std::size_t cell = cellCount; cell-- > 0;)
                    if (const std::size_t at = CellAt(page, header + 12, cell); at + 4 <= page.size())
                        pending.push_back(BigEndian(page, at, 4));
            } else if (type == LeafTable) {
                for (std::size_t cell = 0; cell < cellCount; ++cell)
                    if (auto row = ReadRow(page, CellAt(page, header + 8, cell)))
                        rows.push_back(std::move(*row));
            }
        }
    }

    /// The rows of the pages that no walk has reached: the trees whose roots are lost first, then lone leaves.
    std::vector<SalvagedRow> Strays() {
        std::vector<SalvagedRow> rows;
        // Interior pages go first, because walking them marks the leaves below; only leaves
        // without a readable parent remain for the second round.
        for (const std::uint8_t type : {InteriorTable, LeafTable})
            for (std::uint32_t number = 1; number <= _pages.Count(); ++number)
                if (const std::string_view page = _pages.Page(number);
                    !page.empty() && !_visited.contains(number) && static_cast<std::uint8_t>(page[0]) == type)
                    Walk(number, rows);
        return rows;
    }

private:
    // Gives the page's size when the pointer itself lies outside the page. Both callers then find
    // no bytes at that place and skip the cell.
    static std::size_t CellAt(std::string_view page, std::size_t pointers, std::size_t cell) {
        const std::size_t at = pointers + cell * 2;
        return at + 2 <= page.size() ? BigEndian(page, at, 2) : page.size();
    }

    std::optional<SalvagedRow> ReadRow(std::string_view page, std::size_t at) {
        const std::optional<std::uint64_t> size = Varint(page, at);
        const std::optional<std::uint64_t> rowid = Varint(page, at);
        // When the size cannot be read, `at` is at the end of the page, so the rowid is missing
        // too. A length above 1 GiB is taken as damage.
        if (!size || !rowid || *size > (1u << 30))
            return std::nullopt;
        const std::optional<std::string> payload = Payload(page, at, *size);
        if (!payload)
            return std::nullopt;
        SalvagedRow row{static_cast<std::int64_t>(*rowid), {}};
        if (!ReadRecord(*payload, row.Values))
            return std::nullopt;
        return row;
    }

    /// What is stored on the page, and the rest from its chain of overflow pages.
    std::optional<std::string> Payload(std::string_view page, std::size_t at, std::uint64_t size) {
        const std::uint64_t usable = _pages.Usable();
        const std::uint64_t most = usable - 35;
        std::uint64_t local = size;
        // Too long for the page: with 4096 usable bytes, `most` is 4061 and `least` 489. A payload
        // of 5000 keeps 489 + 4511 % 4092 = 908 here and fills one overflow page with the other
        // 4092. One of 4500 would keep 4500, which is over `most`, so it keeps 489.
        if (size > most) {
            const std::uint64_t least = (usable - 12) * 32 / 255 - 23;
            const std::uint64_t fitted = least + (size - least) % (usable - 4);
            local = fitted <= most ? fitted : least;
        }
        // The four extra bytes are the number of the first overflow page, right after the local
        // part.
        if (at + local + (local < size ? 4 : 0) > page.size())
            return std::nullopt;
        std::string payload(page.substr(at, local));
        std::uint32_t next = local < size ? BigEndian(page, at + local, 4) : 0;
        while (payload.size() < size) {
            const std::string_view overflow = _pages.Page(next);
            // An overflow page belongs to one row, so meeting it again means a loop or damage. A
            // chain that ends early gives page 0, which is empty. Either way the whole row is
            // dropped.
            if (overflow.empty() || !_visited.insert(next).second)
                return std::nullopt;
            const std::size_t part = std::min<std::size_t>(size - payload.size(), usable - 4);
            payload += overflow.substr(4, part);
            next = BigEndian(overflow, 0, 4);
        }
        return payload;
    }

    static bool ReadRecord(std::string_view record, std::vector<SalvagedValue>& values) {
        // `at` moves through the header of types while `body` moves through the values behind it.
        // The header's size counts its own bytes, so the values start exactly there.
        std::size_t at = 0;
        const std::optional<std::uint64_t> headerSize = Varint(record, at);
        if (!headerSize || *headerSize > record.size())
            return false;
        std::size_t body = *headerSize;
        while (at < *headerSize) {
            const std::optional<std::uint64_t> type = Varint(record, at);
            if (!type)
                return false;
            SalvagedValue value;
            std::size_t size = 0;
            // Even types are blobs and odd ones texts, with the length folded in: 22 is a blob and
            // 23 a text, both of 5 bytes.
            if (*type >= 12) {
                size = (*type - 12) / 2;
                value.Type = *type % 2 == 0 ? SalvagedValue::Kind::Blob : SalvagedValue::Kind::Text;
            } else if (*type == 7) {
                size = 8;
                value.Type = SalvagedValue::Kind::Real;
            } else if (*type == 8 || *type == 9) {
                // The values 0 and 1 are told by the type alone and take no bytes in the body.
                value = {SalvagedValue::Kind::Integer, static_cast<std::int64_t>(*type - 8)};
            } else if (*type >= 1 && *type <= 6) {
                // Indexed by the type itself; types 5 and 6 jump to 6 and 8 bytes.
                size = std::array<std::size_t, 7>{0, 1, 2, 3, 4, 6, 8}[*type];
                value.Type = SalvagedValue::Kind::Integer;
            } else if (*type != 0) {
                return false;
            }
            if (body + size > record.size())
                return false;
            // The constants 0 and 1 are left out by their size of 0: they have their value
            // already, and the shift below would be by 64 bits, which is undefined.
            if (value.Type == SalvagedValue::Kind::Integer && size > 0) {
                std::uint64_t bits = 0;
                for (std::size_t index = 0; index < size; ++index)
                    bits = bits << 8 | static_cast<std::uint8_t>(record[body + index]);
                // Sign-extended from the width stored.
                const int unused = 64 - int(size) * 8;
                // A single byte 0xfe goes up by 56 bits and comes back with its sign copied down,
                // giving -2.
                value.Integer = static_cast<std::int64_t>(bits << unused) >> unused;
            } else if (value.Type == SalvagedValue::Kind::Real) {
                std::uint64_t bits = 0;
                for (std::size_t index = 0; index < 8; ++index)
                    bits = bits << 8 | static_cast<std::uint8_t>(record[body + index]);
                value.Real = std::bit_cast<double>(bits);
            } else if (value.Type == SalvagedValue::Kind::Text || value.Type == SalvagedValue::Kind::Blob) {
                // Copied, since the record is a local string of `ReadRow` that is gone when the
                // row is returned.
                value.Bytes = record.substr(body, size);
            }
            body += size;
            values.push_back(std::move(value));
        }
        return true;
    }

    const Pages& _pages;
    std::set<std::uint32_t> _visited;
};

} // namespace

std::vector<SalvagedTable> SalvagePages(const std::filesystem::path& file) {
    const Pages pages(file);
    // One reader for all the walks, as they share its visited pages. It refers to `pages`, which
    // therefore has to outlive it.
    Reader reader(pages);
    std::vector<SalvagedRow> schema;
    reader.Walk(1, schema);
    std::vector<SalvagedTable> tables;
    for (const SalvagedRow& entry : schema) {
        const auto& values = entry.Values;
        using enum SalvagedValue::Kind;
        // The schema's columns are type, name, table name, root page and SQL. Indexes, views and
        // triggers have another type and are passed over.
        if (values.size() == 5 && values[0].Type == Text && values[0].Bytes == "table" && values[1].Type == Text &&
            values[3].Type == Integer && values[4].Type == Text)
            tables.push_back({values[1].Bytes, values[4].Bytes, {}});
        else
            continue;
        // A root of 0, as virtual tables have, leads to no page and leaves the table without rows.
        reader.Walk(static_cast<std::uint32_t>(values[3].Integer), tables.back().Rows);
    }
    // Has to follow every named walk, or rows would be taken from the tables they belong to. The
    // entry is added even when it has no rows.
    tables.push_back({{}, {}, reader.Strays()});
    return tables;
}

} // namespace Engine
