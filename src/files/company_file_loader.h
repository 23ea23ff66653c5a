#pragma once

// The one entry for reading a company data file (".tdf") into the data model: probe, read with
// the reader of the file's generation (the oldest formats only through the maker's converter),
// sum the detailed statements of the newer files, and complete what older formats lack.
//
// A load never changes the data the user has open unless it succeeds: the file is read into a
// fresh CompanyData, which replaces the open one only at the end.  After a successful load the
// open command prepares the working data (BuildSummary, LoadGijyutuData, LoadKojidakaAmounts,
// LoadSonotaItems, the tax sheet and the scores); that belongs to the open command, not here.

#include "files/file_probe.h"
#include "model/company_data.h"

#include <QString>
#include <QStringView>

#include <memory>

namespace nv {

// The maker's converter of company data files of majors 0 to 6 into the 7.1 layout.  It does not
// exist on this platform; a converter installed here would be used as is.
class OldFormatConverter {
public:
    virtual ~OldFormatConverter() = default;
    // Writes a 7.1-layout copy of `source` to `destination`; true when the copy was written.
    virtual bool DataConvert(const QString& source, const QString& destination) = 0;
};

struct TdfLoadOptions {
    // The converter of the oldest formats; none when null, and such files are then refused with
    // a message that says so.
    OldFormatConverter* converter = nullptr;
};

struct TdfLoadResult {
    bool loaded = false;
    // The probe's format code (0 when the probe refused the file).
    int format = TdfFormat::Refused;
    // Only when loaded: the data read, completed.
    std::unique_ptr<CompanyData> data;

    // Why the file was not loaded, as the user is to be told: a refusal before reading (probe,
    // converter) is a plain warning; a failed read goes to the error reporter with its number.
    enum class Failure { None, Refused, ReadError };
    Failure failure = Failure::None;
    int errorNumber = 0;
    QString message;
};

// Reads the file without showing anything.
TdfLoadResult ReadCompanyFile(const QString& path, const TdfLoadOptions& options = {});

// Shows the message of a failed load: a refusal in a warning box under the program's title, a
// read error through the error reporter.
void ReportLoadFailure(const TdfLoadResult& result);

// As the program loads a file: reads it, reports a failure, and on success replaces `data` with
// what was read.  True when the file was read; `data` is untouched otherwise.
bool LoadTdfFile(const QString& path, CompanyData& data, const TdfLoadOptions& options = {});

// The completion steps after a successful read of a file of format code `format`: default note
// texts, the 8.0-8.4 shift of one profit-and-loss detail item, the 8.1-8.4 cost-detail label and
// difference, full-width register texts and one balance-sheet label.
void CompleteLoadedData(CompanyData& data, int format);

// Statements in the format published in July 2006 (set by the 9.x readers); the open command
// refuses such a file after the load.
bool IsJuly2006Statements(const CompanyData& data);

// Half-width characters (ASCII and half-width katakana, voiced marks joined) in their full-width
// forms.
QString ToFullWidth(QStringView text);

} // namespace nv
