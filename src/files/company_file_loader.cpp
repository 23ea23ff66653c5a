/*
 * Turns a company file into a filled CompanyData, or into a result that says why it could not. The
 * probe's format code drives everything: it selects the reader, its distance from the generation's
 * first code is the minor version handed to that reader, and CompleteLoadedData uses it again to
 * choose the repairs. Exceptions during reading become a failed result, whereas those in the
 * repair and summing steps are swallowed, so a flaw there does not cost the user the file.
 * LoadTdfFile ties reading, reporting and replacing the caller's data together.
 */
#include "files/company_file_loader.h"

#include "files/detail_aggregation.h"
#include "files/tdf_reader_7.h"
#include "files/tdf_reader_80.h"
#include "files/tdf_reader_85.h"
#include "model/numeric.h"
#include "model/string_table.h"
#include "platform/error_reporter.h"
#include "platform/message_service.h"

#include <QDir>
#include <QTemporaryFile>

#include <new>

namespace nv {

using namespace Qt::StringLiterals;

namespace {

// Full-width forms of the half-width katakana U+FF61..U+FF9F.
constexpr char16_t fullWidthKana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C,
};
// joinedKana and ToFullWidth index the table with c - 0xFF61, so it needs one entry for each code
// of the range, 63 in all.
static_assert(std::size(fullWidthKana) == 0xFF9F - 0xFF61 + 1);

constexpr char16_t VoicedMark = 0xFF9E;
constexpr char16_t SemiVoicedMark = 0xFF9F;

// The full-width kana of `c` joined with the voiced or semi-voiced mark that follows it, or 0
// when the two do not join.
char16_t joinedKana(char16_t c, char16_t mark) {
    // In Unicode the voiced kana directly follows its plain form, and in the ha row the
    // semi-voiced one comes after that. U+FF76 maps to U+30AB and joins to U+30AC; U+FF8A maps to
    // U+30CF and joins to U+30D0 or, with the other mark, U+30D1.
    if (mark == VoicedMark) {
        if ((c >= 0xFF76 && c <= 0xFF84) || (c >= 0xFF8A && c <= 0xFF8E))
            return static_cast<char16_t>(fullWidthKana[c - 0xFF61] + 1);
        // The voiced u does not follow its plain form in Unicode, so adding 1 would give the wrong
        // kana.
        if (c == 0xFF73) // ｳﾞ
            return 0x30F4;
    }
    if (mark == SemiVoicedMark && c >= 0xFF8A && c <= 0xFF8E)
        return static_cast<char16_t>(fullWidthKana[c - 0xFF61] + 2);
    return 0;
}

const QString& noteNone() {
    static const QString text = u"該当なし"_s;
    return text;
}
const QString& noteOmitted() {
    static const QString text = u"記載省略"_s;
    return text;
}
const QString& noteTaxExcluded() {
    static const QString text = u"消費税抜処理"_s;
    return text;
}

template <class Grid>
void defaultIfEmpty(Grid& notes, std::size_t row, std::size_t column, const QString& text) {
    if (notes(row, column).isEmpty())
        notes(row, column) = text;
}

// Fills only empty cells, so a note the user entered stays and a second pass changes nothing. Rows
// 10 and 14 of Notes1 and row 5 of Notes2 get the "omitted" text instead of "none"; row 15 holds
// three figures rather than a text.
void defaultNotes(ZaimuNotesData& n) {
    defaultIfEmpty(n.Notes1, 0, 0, noteTaxExcluded());
    for (std::size_t row = 1; row <= 13; ++row)
        defaultIfEmpty(n.Notes1, row, 0, row == 10 ? noteOmitted() : noteNone());
    defaultIfEmpty(n.Notes1, 14, 0, noteOmitted());
    for (std::size_t column = 0; column <= 2; ++column)
        defaultIfEmpty(n.Notes1, 15, column, u"0"_s);
    for (std::size_t row = 16; row <= 22; ++row)
        defaultIfEmpty(n.Notes1, row, 0, noteNone());
    for (std::size_t row = 0; row <= 6; ++row)
        defaultIfEmpty(n.Notes2, row, 0, row == 5 ? noteOmitted() : noteNone());
    defaultIfEmpty(n.Notes3, 0, 0, noteNone());
    defaultIfEmpty(n.Notes4, 0, 0, noteTaxExcluded());
    defaultIfEmpty(n.Notes5, 0, 0, noteNone());
}

// Item 30 of the corporate profit-and-loss detail gained two rows (1 and 4) after 8.4.
void shiftNonOperatingDetail(ZaimuDetailTable101Data& t) {
    auto& a = t.Amount;
    constexpr std::size_t item = 30;
    // Runs downwards so that each row is read before it is overwritten: old row 11 goes to 13, old
    // row 3 to 5. The former contents of rows 12 and 13 are dropped, and row 0 stays.
    for (std::size_t row = 13; row >= 5; --row)
        a(item, row) = a(item, row - 2);
    a(item, 4) = QString();
    // Row 3 must take row 2 before row 2 takes row 1. Rows 1 and 4 end up empty. The shift is not
    // repeatable: a second run on the same data would move the amounts again.
    a(item, 3) = a(item, 2);
    a(item, 2) = a(item, 1);
    a(item, 1) = QString();
    t.Flag(item, 10) = 0;
    t.Flag(item, 11) = 0;
    t.Flag(item, 12) = 1;
    t.Flag(item, 13) = 1;
}

// 8.1 to 8.4 kept the subcontracted labour inside the labour cost of the sole proprietor's cost
// detail; it becomes its own row.
void splitSubcontractedLabour(KojinDetailTablePLData& t) {
    t.Text(3, 1) = u"労務外注費"_s;
    const double subcontracted = NumText(t.Amount(3, 1));
    const double labour = NumText(t.Amount(3, 0));
    const double value = subcontracted <= labour ? labour - subcontracted : subcontracted;
    // When no text comes back for the value, the labour amount stays as it was read.
    if (const auto text = DetailNumberText(value))
        t.Amount(3, 0) = *text;
}

// Swallows whatever the step throws, including a failed allocation. Changes made before the throw
// remain, and the rest of that step is skipped; callers therefore wrap independent repairs
// separately.
template <class Step> void bestEffort(Step&& step) {
    try {
        step();
    } catch (...) {
    }
}

TdfLoadResult refusedResult(int format, QString message) {
    TdfLoadResult result;
    result.format = format;
    result.failure = TdfLoadResult::Failure::Refused;
    result.message = std::move(message);
    return result;
}

// `path` is the file the user opened (not the converted copy that was read instead).
TdfLoadResult readErrorResult(int format, const ReadResult& read, const QString& path) {
    TdfLoadResult result;
    result.format = format;
    result.failure = TdfLoadResult::Failure::ReadError;
    result.errorNumber = read.errorNumber;
    result.message = read.named(path).message;
    return result;
}

// The oldest formats: converted into a 7.1-layout copy in the temporary folder, which is read
// and removed again whatever happens.
TdfLoadResult readConverted(const QString& path, int format, OldFormatConverter* converter,
                            CompanyData& data) {
    if (!converter)
        return refusedResult(format, FileMessages::OldFormatNoConverter());
    QTemporaryFile copy(QDir::tempPath() + u"/XXXXXX.tdf"_s);
    copy.setAutoRemove(true);
    if (!copy.open())
        return refusedResult(format, FileMessages::ConversionFailed());
    // open() created the file and fixed its name; closing releases the handle so that the
    // converter can write to that path. The file itself stays until `copy` is destroyed, which
    // covers each return below.
    copy.close();
    bool converted = false;
    try {
        // A converter that throws is treated like one that returns false.
        converted = converter->DataConvert(path, copy.fileName());
    } catch (...) {
        converted = false;
    }
    if (!converted)
        return refusedResult(format, FileMessages::ConversionFailed());
    // The copy has the 7.1 layout, hence minor version 1, while the result keeps the format code
    // of the file the user opened.
    const ReadResult read = ReadTdf7File(copy.fileName(), 1, data);
    if (!read.ok)
        return readErrorResult(format, read, path);
    TdfLoadResult result;
    result.loaded = true;
    result.format = format;
    return result;
}

TdfLoadResult readByFormat(const QString& path, int format, const TdfLoadOptions& options,
                           CompanyData& data) {
    using namespace TdfFormat;
    // The range tests and the subtractions below rely on the codes of one generation being
    // consecutive and in order; V71 - V70, for instance, must be 1.
    if (format >= Old0To1 && format <= Old6)
        return readConverted(path, format, options.converter, data);

    ReadResult read;
    if (format == V70 || format == V71) {
        read = ReadTdf7File(path, format - V70, data);
    } else if (format >= V80 && format <= V84) {
        read = ReadTdf80File(path, format - V80, data);
    } else if (format == V85 || format == V86) {
        read = ReadTdf85File(path, format - V85, data);
        // Runs even if the read failed, which does no harm to the outcome: read.ok is checked
        // below and ReadCompanyFile then discards the data.
        bestEffort([&] { CalcZaimuDetails(data); });
    } else if (format >= V90 && format <= V93) {
        read = ReadTdf90File(path, format - V90, data);
        bestEffort([&] { CalcZaimuDetails(data); });
    } else {
        return refusedResult(format, FileMessages::UnknownVersion());
    }
    if (!read.ok)
        return readErrorResult(format, read, path);
    TdfLoadResult result;
    result.loaded = true;
    result.format = format;
    return result;
}

} // namespace

QString ToFullWidth(QStringView text) {
    QString result;
    // The result is never longer than the input, since a character yields one character and a
    // joined pair yields one for two.
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x21 && c <= 0x7E) {
            // The printable ASCII characters lie at a constant distance from their full-width
            // forms: 0x41 becomes 0xFF21. The space does not fit that offset and has its own
            // branch.
            result.append(QChar(static_cast<char16_t>(c + 0xFEE0)));
        } else if (c == u' ') {
            result.append(QChar(char16_t{0x3000}));
        } else if (c >= 0xFF61 && c <= 0xFF9F) {
            // At the end of the text 0 stands in for the next character; it is neither mark, so
            // nothing joins.
            const char16_t next = i + 1 < text.size() ? text[i + 1].unicode() : char16_t{0};
            if (const char16_t joined = joinedKana(c, next)) {
                result.append(QChar(joined));
                // The mark is already part of the joined kana; without this step it would be
                // written again by itself.
                ++i;
            } else {
                result.append(QChar(fullWidthKana[c - 0xFF61]));
            }
        } else {
            // Everything else passes unchanged, including text that is already full-width, so
            // converting twice gives the same result as once.
            result.append(QChar(c));
        }
    }
    return result;
}

bool IsJuly2006Statements(const CompanyData& data) {
    return data.ShinZaimuFlags[0] == 1;
}

// Call it once per freshly read file and with the code of that file: the version-dependent steps
// rewrite amounts in place and cannot tell whether they have run before.
void CompleteLoadedData(CompanyData& d, int format) {
    bestEffort([&] {
        for (ZaimuNotesData& notes : d.ZaimuNotes)
            defaultNotes(notes);
    });
    if (format >= TdfFormat::V80 && format <= TdfFormat::V84)
        bestEffort([&] { shiftNonOperatingDetail(d.ZaimuDetailTable101); });
    if (format >= TdfFormat::V80 + 1 && format <= TdfFormat::V84)
        bestEffort([&] { splitSubcontractedLabour(d.KojinDetailTablePL); });
    bestEffort([&] {
        // The count comes from the loaded data, so it is held between 0 and the list's size: a
        // count of -1 gives no passes, and one above the size stops at the last entry.
        const auto count = std::min<std::size_t>(static_cast<std::size_t>(std::max(d.ShokuinListCount, 0)),
                                                 d.ShokuinList.size());
        for (std::size_t i = 0; i < count; ++i) {
            auto& texts = d.ShokuinList[i].t2;
            texts[2] = ToFullWidth(texts[2]);
            texts[3] = ToFullWidth(texts[3]);
        }
    });
    bestEffort([&] {
        for (HojinZaimuData& z : d.HojinZaimu) {
            if (z.BSLabel[103].isEmpty())
                z.BSLabel[103] = LoadResString(113);
        }
    });
}

TdfLoadResult ReadCompanyFile(const QString& path, const TdfLoadOptions& options) {
    try {
        const ProbeResult probe = ProbeTdfFile(path);
        if (probe.code == TdfFormat::Refused)
            return refusedResult(TdfFormat::Refused, probe.message);

        auto data = std::make_unique<CompanyData>();
        // The readers fill this private object, so a read that breaks off halfway leaves its
        // partial data here, to be freed on return.
        TdfLoadResult result = readByFormat(path, probe.code, options, *data);
        if (!result.loaded)
            return result;
        CompleteLoadedData(*data, probe.code);
        result.data = std::move(data);
        return result;
    } catch (const std::bad_alloc&) {
        // Only the number is set, with no message text. The format stays at its default, Refused,
        // so callers must look at `failure`, not at `format`, to tell a read error from a refusal.
        TdfLoadResult result;
        result.failure = TdfLoadResult::Failure::ReadError;
        result.errorNumber = OutOfMemoryErrorNumber;
        return result;
    } catch (...) {
        return readErrorResult(TdfFormat::Refused, ReadResult::damaged(), path);
    }
}

void ReportLoadFailure(const TdfLoadResult& result) {
    switch (result.failure) {
    case TdfLoadResult::Failure::None:
        return;
    case TdfLoadResult::Failure::Refused:
        // A refusal without a text shows nothing at all.
        if (!result.message.isEmpty())
            ShowMessage(result.message, MessageIcon::Warning);
        return;
    case TdfLoadResult::Failure::ReadError:
        ErrTrap(AppError(result.errorNumber, result.message));
        return;
    }
}

bool LoadTdfFile(const QString& path, CompanyData& data, const TdfLoadOptions& options) {
    TdfLoadResult result = ReadCompanyFile(path, options);
    // Returns before the assignment below, which is what keeps the caller's data intact after a
    // failure.
    if (!result.loaded || !result.data) {
        ReportLoadFailure(result);
        return false;
    }
    data = std::move(*result.data);
    return true;
}

} // namespace nv
