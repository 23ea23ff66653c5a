/*
 * Builds the rows of the file dialogs and sorts them. ListDataFiles scans the folder once per file
 * extension; listKind probes each match, turns the format code into a ListedKind and drops files
 * that get none. Where the kind asks for it, readCompany parses just the start of the file for the
 * company columns. Sorting compares the text that ListColumnText shows, so display formats also
 * decide the order.
 */
#include "files/file_listing.h"

#include "files/file_probe.h"
#include "files/record_io.h"
#include "model/review_records.h"
#include "platform/app_info.h"
#include "platform/era_date.h"
#include "platform/file_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace nv {

namespace {

// The header, the basic information and the period dates lie at the very start of a file.  A
// first read of a small prefix holds them in every ordinary file; texts are at most 64 KiB each,
// so the larger prefix holds them in any file that is not damaged.
constexpr qint64 FirstPrefixBytes = 256LL * 1024;
constexpr qint64 MaxListedPrefixBytes = 8LL * 1024 * 1024;

// `readable` starts out false, so a default-constructed value stands for a failed read.
struct CompanyColumns {
    QString name;
    QString kana;
    QString closingDate;
    bool readable = false;
};

// Reads the columns from `bytes`; false when the bytes end too early or are damaged.
bool readColumns(const QByteArray& bytes, bool readsPeriodDates, CompanyColumns& out, bool& pastEnd) {
    // The records lie one behind another, so the header must be read to reach the basic
    // information, and that to reach the dates. The first failure stops the chain.
    RecordReader reader(bytes);
    FileVersionData header;
    KihonInfoData kihon;
    PeriodDatesData dates;
    const bool read = ReadRecord(reader, header) && ReadRecord(reader, kihon) &&
                      (!readsPeriodDates || ReadRecord(reader, dates));
    // Set before the early return, because the caller needs it exactly when reading failed: it
    // separates a prefix that was too short from damaged content.
    pastEnd = reader.failure() == RecordFailure::PastEnd;
    if (!read)
        return false;
    out.name = TrimAtNul(kihon.CompanyName[0]);
    out.kana = TrimAtNul(kihon.CompanyKana[0]);
    out.closingDate = ClosingDateText(TrimAtNul(readsPeriodDates ? dates.EndDate[0] : kihon.Dates[1]));
    out.readable = true;
    return true;
}

CompanyColumns readCompany(const QString& path, bool readsPeriodDates) {
    CompanyColumns out;
    try {
        QFile file;
        if (!OpenRegularFile(file, path))
            return out;
        QByteArray bytes = file.read(FirstPrefixBytes);
        bool pastEnd = false;
        if (readColumns(bytes, readsPeriodDates, out, pastEnd))
            return out;
        // More bytes help only if the reader ran off the end of the prefix and the file goes on.
        // Damage, or a file that ends there, is final.
        if (!pastEnd || file.atEnd())
            return CompanyColumns{};
        // Continues behind the first read, so at most 8 MiB less 256 KiB, 8,126,464 bytes, are
        // added. Parsing then starts again from the first byte with a new reader.
        bytes += file.read(MaxListedPrefixBytes - bytes.size());
        if (!readColumns(bytes, readsPeriodDates, out, pastEnd))
            return CompanyColumns{};
    } catch (...) {
        // Discards columns filled before the exception, so no half-read company is listed.
        out = CompanyColumns{};
    }
    return out;
}

template <class Probe, class Kind>
void listKind(const QDir& dir, const QString& pattern, ListingPurpose purpose, Probe probe, Kind kindOf,
              std::vector<DataFileEntry>& out) {
    // Name filters ignore letter case unless QDir::CaseSensitive is given, so "A.TDF" matches
    // "*.tdf" as well.
    const QFileInfoList files =
        dir.entryInfoList({pattern}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : files) {
        const QString path = info.absoluteFilePath();
        const std::optional<ListedKind> kind = kindOf(probe(path).code, purpose);
        if (!kind)
            continue;
        DataFileEntry entry;
        entry.fileName = info.fileName();
        entry.iconKey = kind->iconKey;
        entry.kindText = kind->kindText;
        entry.modified = info.lastModified();
        // For kinds that are not read, `readable` keeps its default of true, so they do not look
        // damaged.
        if (kind->readsCompany) {
            const CompanyColumns company = readCompany(path, kind->readsPeriodDates);
            entry.companyName = company.name;
            entry.companyKana = company.kana;
            entry.closingDate = company.closingDate;
            entry.readable = company.readable;
        }
        out.push_back(std::move(entry));
    }
}

} // namespace

std::optional<ListedKind> ListedTdfKind(int formatCode, ListingPurpose purpose) {
    if (purpose != ListingPurpose::Open)
        return std::nullopt;
    if (formatCode == TdfFormat::V70 || formatCode == TdfFormat::V71)
        return ListedKind{u"c2004"_s, u"計算2004形式"_s, true, false};
    // The probe forms these codes as V80 or V90 plus the minor version, which lets one range test
    // cover them.
    if (formatCode >= TdfFormat::V80 && formatCode <= TdfFormat::V93) {
        // Only 8.5 and 9.3 take the closing date from the period dates; the layouts between keep
        // it in the basic information.
        const bool periodDates = formatCode == TdfFormat::V85 || formatCode == TdfFormat::V93;
        return ListedKind{u"c2006"_s, u"計算2006形式"_s, true, periodDates};
    }
    return std::nullopt;
}

std::optional<ListedKind> ListedTsfKind(int formatCode, ListingPurpose purpose) {
    // Tested before the purpose, since the current format appears in both dialogs; the older codes
    // below are for saving only.
    if (formatCode == TsfFormatCurrent)
        return ListedKind{u"tsf2006"_s, u"シミュレーション結果2006形式"_s, true, false};
    if (purpose != ListingPurpose::Save)
        return std::nullopt;
    switch (formatCode) {
    case 1:
        return ListedKind{u"tsf2003"_s, u"シミュレーション結果99形式"_s, false, false};
    case 2:
        return ListedKind{u"tsf2003"_s, u"シミュレーション結果2000形式"_s, false, false};
    case 3:
        return ListedKind{u"tsf2003"_s, u"シミュレーション結果2002形式"_s, false, false};
    case 4:
        return ListedKind{u"tsf2003"_s, u"シミュレーション結果2003形式"_s, false, false};
    case 5:
    case 6:
        return ListedKind{u"tsf2004"_s, u"シミュレーション結果2004形式"_s, true, false};
    default:
        return std::nullopt;
    }
}

QString ListingFolder(const QString& dataPath) {
    QString folder = dataPath.trimmed();
    // Stopping at one character keeps the root "/" intact, while "/data//" becomes "/data".
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    QString program = GetAppPath();
    while (program.size() > 1 && program.endsWith(u'/'))
        program.chop(1);
    const QString parent = GetParentPath(program);
    return GetLongPath(parent.isEmpty() ? u"/"_s : parent).value_or(parent);
}

std::vector<DataFileEntry> ListDataFiles(const QString& folder, ListingPurpose purpose) {
    std::vector<DataFileEntry> entries;
    const QDir dir(folder);
    // The empty name needs its own test: QDir takes an empty path as the current directory, which
    // would then be listed.
    if (folder.isEmpty() || !dir.exists())
        return entries;
    if (purpose == ListingPurpose::Open)
        listKind(dir, u"*.tdf"_s, purpose, ProbeTdfFile, ListedTdfKind, entries);
    listKind(dir, u"*.tsf"_s, purpose, ProbeTsfFile, ListedTsfKind, entries);
    // Each scan was sorted only within its own extension; this merges both kinds into one order.
    SortDataFiles(entries, ListColumn::FileName, true);
    return entries;
}

QString ListColumnText(const DataFileEntry& entry, int column) {
    switch (column) {
    case ListColumn::FileName:
        return entry.fileName;
    case ListColumn::Kind:
        return entry.kindText;
    case ListColumn::Modified:
        // Zero-padded fields from year to minute make text order equal time order: "2024/02/10
        // 09:05" sorts before "2024/11/01 08:00".
        return entry.modified.isValid() ? entry.modified.toString(u"yyyy/MM/dd HH:mm"_s) : QString();
    case ListColumn::Company:
        return entry.companyName;
    case ListColumn::Kana:
        return entry.companyKana;
    case ListColumn::ClosingDate:
        return entry.closingDate;
    default:
        return {};
    }
}

void SortDataFiles(std::vector<DataFileEntry>& entries, int column, bool ascending) {
    std::stable_sort(entries.begin(), entries.end(), [&](const DataFileEntry& a, const DataFileEntry& b) {
        const int order =
            QString::compare(ListColumnText(a, column), ListColumnText(b, column), Qt::CaseInsensitive);
        // Both directions use a strict comparison. Negating the ascending test for descending
        // order would call equal entries smaller than each other, which std::stable_sort does not
        // allow.
        return ascending ? order < 0 : order > 0;
    });
}

QString ClosingDateText(const QString& stored) {
    const std::optional<QDate> date = ParseDateText(stored);
    return date ? date->toString(u"yyyy/MM/dd"_s) : QString();
}

} // namespace nv
