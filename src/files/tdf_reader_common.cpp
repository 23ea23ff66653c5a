/*
 * Turns failures into results with a message and loads the lists that the layouts have in common.
 * Each list reader checks the stored count against its limits before it sizes anything, then fills
 * the list and records the count. Messages about a file's contents start without a path and get
 * one later through the `contents` mark.
 */
#include "files/tdf_reader_common.h"

#include "files/file_probe.h"
#include "platform/file_utils.h"

namespace nv {

ReadResult ReadResult::damaged(const RecordReader& reader) {
    return damaged(reader.failedAt());
}

ReadResult ReadResult::damaged(qsizetype at) {
    ReadResult result = failure(ReadErrorNumber::Damaged, FileMessages::Damaged(), at);
    result.contents = Contents::Damaged;
    return result;
}

// Works on a copy; results marked Other keep the message they have.
ReadResult ReadResult::named(const QString& path) const {
    ReadResult result = *this;
    if (contents == Contents::Damaged)
        result.message = FileMessages::Damaged(path);
    else if (contents == Contents::TooLarge)
        result.message = FileMessages::TooLarge(path);
    return result;
}

std::optional<QByteArray> ReadWholeFile(const QString& path, ReadResult& error, qint64 maxBytes) {
    // Read to the file's own size, never into a buffer of the limit: a company file is small and
    // the limit is large.
    SmallFileRead read = ReadSmallFile(path, maxBytes);
    if (read.error == SmallFileError::TooLarge) {
        error = ReadResult::failure(ReadErrorNumber::Damaged, FileMessages::TooLarge());
        // failure() leaves the mark at Other, so it is set afterwards; without it named() would
        // not add the path.
        error.contents = ReadResult::Contents::TooLarge;
        return std::nullopt;
    }
    if (!read.bytes) {
        // These messages already name the path, so the mark stays at Other.
        error = ReadResult::failure(ReadErrorNumber::CannotOpen, read.error == SmallFileError::NotRegular
                                                                     ? FileMessages::NotRegularFile(path)
                                                                     : FileMessages::CannotOpen(path));
        return std::nullopt;
    }
    return std::move(read.bytes);
}

bool ReadTextList(RecordReader& reader, CompanyData& data, bool zeroMeansOne) {
    const std::int32_t minimum = zeroMeansOne ? 0 : 1;
    const auto count = reader.count32(minimum, MaxTextListEntries, MinEncodedSize<TextListData>());
    if (!count)
        return false;
    // A count of 0 gets this far only with `zeroMeansOne`, since the minimum is 1 otherwise.
    const std::int32_t entries = *count == 0 ? 1 : *count;
    if (!ReadEntries(reader, data.TextList, entries))
        return false;
    data.TextListCount = entries;
    return true;
}

bool ReadGyosyuValues(RecordReader& reader, CompanyData& data) {
    // Entries 0..s: s + 1 of them, so s stops one short of the 16-bit limit.
    const auto count = reader.count16(0, 32766, MinEncodedSize<GyosyuValueData>(), 1);
    if (!count)
        return false;
    // Widened to 32 bits before the 1 is added.
    if (!ReadEntries(reader, data.GyosyuValueList, std::int32_t{*count} + 1))
        return false;
    // Keeps the stored s, one less than the list's size: five entries give 4.
    data.GyosyuValueCount = *count;
    return true;
}

bool ReadOlderHead(RecordReader& reader, CompanyData& data, FileVersionData& header) {
    reader(header), reader(data.KihonInfo);
    if (!reader.ok() || !ReadGyosyuValues(reader, data))
        return false;
    std::uint8_t unused = 0;
    // The unused byte must still be read, or YenMode would be taken from the wrong place.
    reader(unused), reader(data.YenMode);
    return reader.ok();
}

} // namespace nv
