#pragma once

// What the readers of the company data file layouts share: the outcome of a read, loading the
// file's bytes, and the checked reading of the lists whose length the file stores.

#include "files/file_probe.h"
#include "files/record_io.h"
#include "model/company_data.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace nv {

// The outcome of a reader.  A failed read carries the message for the error reporter; the
// readers themselves show nothing.
struct ReadResult {
    bool ok = false;
    int errorNumber = 0;
    QString message;
    // Byte offset of the field that failed; -1 when the failure was not inside the bytes.
    qsizetype failedAt = -1;
    // A message about the file's contents (damaged, too large), which names the file once the
    // reader's caller knows which file the user opened (named()).
    enum class Contents { Other, Damaged, TooLarge } contents = Contents::Other;

    static ReadResult success() { return ReadResult{true, 0, {}, -1}; }
    static ReadResult failure(int number, QString text, qsizetype at = -1) {
        return ReadResult{false, number, std::move(text), at};
    }
    // The failure of a walk over damaged or truncated bytes.
    static ReadResult damaged(const RecordReader& reader);
    static ReadResult damaged(qsizetype at = -1);
    // This result with a message about the contents that names the file at `path`.
    ReadResult named(const QString& path) const;
};

// Error numbers with which read failures reach the error reporter (the description is always
// the program's own message).
namespace ReadErrorNumber {
inline constexpr int Damaged = 62;    // input past end of file
inline constexpr int CannotOpen = 75; // path or file access error
} // namespace ReadErrorNumber
inline constexpr int OutOfMemoryErrorNumber = 7;

// Sane upper bounds of the lists a file sizes; a stored count beyond them marks a damaged file.
inline constexpr std::int32_t MaxRegisterEntries = 30'000;
inline constexpr std::int32_t MaxTextListEntries = 100'000;
inline constexpr std::int16_t MaxRosterPages = 2'000;
// Company data files are a few megabytes at most.
inline constexpr qint64 MaxCompanyFileBytes = 64LL * 1024 * 1024;

// Runs a reader so that nothing escapes it: running out of memory becomes error 7, anything else
// a damaged file.
template <class Read> ReadResult GuardedRead(Read&& read) noexcept {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        return ReadResult::failure(OutOfMemoryErrorNumber, QString());
    } catch (...) {
        try {
            return ReadResult::damaged();
        } catch (...) {
            return ReadResult{};
        }
    }
}

// The whole file, or nothing with `error` set (cannot open, too large).
std::optional<QByteArray> ReadWholeFile(const QString& path, ReadResult& error,
                                        qint64 maxBytes = MaxCompanyFileBytes);

// Reads `count` entries (already checked) into `list`.
template <class Entry> bool ReadEntries(RecordReader& reader, std::vector<Entry>& list, std::int32_t count) {
    if (!reader.canHold(count, MinEncodedSize<Entry>()))
        return false;
    list.assign(static_cast<std::size_t>(count), Entry{});
    for (Entry& entry : list) {
        if (!reader.ok())
            return false;
        reader(entry);
    }
    return reader.ok();
}

// The register count and its entries.  A count of 0 or less cannot size the register and fails.
template <class Entry> bool ReadRegister(RecordReader& reader, std::vector<Entry>& list) {
    const auto count = reader.count32(1, MaxRegisterEntries, MinEncodedSize<Entry>());
    return count && ReadEntries(reader, list, *count);
}

// The text list count and its entries.  `zeroMeansOne`: the newer readers take a stored 0 as 1
// (and read one entry); the older ones fail on it.
bool ReadTextList(RecordReader& reader, CompanyData& data, bool zeroMeansOne);

// GyosyuValueCount s and the s + 1 entries of GyosyuValueList.
bool ReadGyosyuValues(RecordReader& reader, CompanyData& data);

// Entries 1 to 6 of the 7.x and 8.0-8.4 layouts: header, KihonInfo, GyosyuValueCount and its
// list, one byte that nobody reads, YenMode.
bool ReadOlderHead(RecordReader& reader, CompanyData& data, FileVersionData& header);

// A roster page count, stored just before the period's staff record: 1 to MaxRosterPages, and
// the pages must fit in the bytes left.
template <class Line> std::optional<std::int16_t> ReadRosterPages(RecordReader& reader) {
    return reader.count16(1, MaxRosterPages, MinEncodedSize<Line>() * RosterLinesPerPage);
}

// The roster just read must have the page count stored before it, 20 lines a page, both
// dimensions from 0; anything else would send every later use of the roster out of bounds.
// Files differ in the order of the two dimensions in the roster's header (pages first or lines
// first; the elements follow with the page index varying fastest either way): a header naming
// the lines first is taken in the program's own order, pages first.
template <class Line>
bool CheckRosterShape(RecordReader& reader, DynGrid2<Line>& roster, std::int16_t pages) {
    if (!reader.ok())
        return false;
    if (roster.count1 == RosterLinesPerPage && roster.count2 == pages && roster.count1 != roster.count2) {
        std::swap(roster.count1, roster.count2);
        std::swap(roster.lower1, roster.lower2);
    }
    if (roster.count1 != pages || roster.count2 != RosterLinesPerPage || roster.lower1 != 0 ||
        roster.lower2 != 0) {
        reader.fail(RecordFailure::BadShape);
        return false;
    }
    return true;
}

} // namespace nv
