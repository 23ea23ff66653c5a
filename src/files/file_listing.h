#pragma once

// What the program's own open and save dialogs list of a data folder: each data file that the
// probes accept, with its kind, modification time, company name, reading and closing date.  The
// listing never shows a message and never fails: a file that the probe refuses is left out, and
// a file whose records behind the header cannot be read is listed without its company.

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace nv {

// Which dialog lists: the open dialog shows company data files of 7.0 and later and current
// simulation files; the save dialog shows every simulation file that the probe knows.
enum class ListingPurpose { Open, Save };

struct DataFileEntry {
    QString fileName; // the name inside the folder
    QString iconKey;  // "c2004", "c2006", "tsf2003", "tsf2004" or "tsf2006"
    QString kindText; // "計算2006形式", "シミュレーション結果2006形式", ...
    QDateTime modified;
    QString companyName; // CompanyName[0]; empty when not read
    QString companyKana; // CompanyKana[0]
    QString closingDate; // "yyyy/MM/dd", empty when the stored date is not a date
    // False when the file's records could not be read (a damaged file that passed the probe).
    bool readable = true;
};

// The list's columns, in order.
namespace ListColumn {
inline constexpr int FileName = 0;
inline constexpr int Kind = 1;
inline constexpr int Modified = 2;
inline constexpr int Company = 3;
inline constexpr int Kana = 4;
inline constexpr int ClosingDate = 5;
inline constexpr int Count = 6;
} // namespace ListColumn

// How a file of a probe's format code is listed; nullopt leaves it out.
struct ListedKind {
    QString iconKey;
    QString kindText;
    bool readsCompany = false;     // the basic information is read for the company columns
    bool readsPeriodDates = false; // the base period's closing date replaces the basic one
};
std::optional<ListedKind> ListedTdfKind(int formatCode, ListingPurpose purpose);
std::optional<ListedKind> ListedTsfKind(int formatCode, ListingPurpose purpose);

// The folder that the dialogs list: `dataPath` when it names an existing folder, else the parent
// of the program folder.  Without a trailing "/".
QString ListingFolder(const QString& dataPath);

// Every listed file of `folder`, sorted ascending by file name.
std::vector<DataFileEntry> ListDataFiles(const QString& folder, ListingPurpose purpose);

// The text of one column of an entry, as the list shows it.
QString ListColumnText(const DataFileEntry& entry, int column);
// Sorts by one column's text (letter case ignored; ties keep their order).
void SortDataFiles(std::vector<DataFileEntry>& entries, int column, bool ascending);

// The closing date as the list shows it: "yyyy/MM/dd", or empty when `stored` is not a date.
QString ClosingDateText(const QString& stored);

} // namespace nv
