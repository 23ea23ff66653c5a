#include "files/simulation_file.h"

#include "files/record_upgrades.h"
#include "files/tdf_reader_85.h"
#include "platform/app_info.h"
#include "platform/error_reporter.h"
#include "platform/file_utils.h"
#include "platform/message_service.h"
#include "platform/save_leftovers.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace nv {

using namespace Qt::StringLiterals;

namespace TsfMessages {

QString CannotSave(const QString& path, int systemError) {
    const QString cause = WriteFailureCause(systemError);
    return path + u"に保存できません。"_s + (cause.isEmpty() ? QString() : u'\n' + cause);
}

QString CannotEncode() {
    return u"保存するデータが大きすぎるため、ファイルに保存できません。"_s;
}

} // namespace TsfMessages

namespace {

// A save that cannot create, write or replace the file: the path or file access error.
constexpr int SaveErrorNumber = 75;

// ---------------------------------------------------------------------------------------------
// The entries after the company part, in file order.  One list serves both directions: the
// walker is the RecordReader or the RecordWriter, the aggregates mutable or const to match; the
// few entries whose two directions differ (a stored count, a conversion) have an overload each.

// WorkSummary: the model keeps plain decimals, the file tagged values.  Written as decimals;
// read from any numeric kind (empty counting as 0, as it does in every calculation); a null or a
// text is no figure and marks the file as damaged.
void workSummary(RecordWriter& w, const std::array<Decimal, SummaryItemCount>& values) {
    for (const Decimal& value : values)
        w(Tagged(value));
}

void workSummary(RecordReader& r, std::array<Decimal, SummaryItemCount>& values) {
    for (Decimal& value : values) {
        Tagged stored;
        r(stored);
        if (!r.ok())
            return;
        std::optional<Decimal> number;
        if (!stored.isNull() && !stored.isText())
            number = stored.toDecimal();
        if (!number) {
            r.fail(RecordFailure::BadValue);
            return;
        }
        value = *number;
    }
}

// GijyutuListPages g and the pages 0 to g - 1 of the working roster, each page's lines in order.
void gijyutuList(RecordWriter& w, const WorkingData& work) {
    // The count is the list's own, so that the file reads back.
    const auto pages = static_cast<std::size_t>(std::clamp<std::int64_t>(
        work.GijyutuListPages, 0, static_cast<std::int64_t>(work.GijyutuList.size())));
    if (pages > static_cast<std::size_t>(MaxRosterPages))
        w.fail(RecordFailure::BadCount);
    w(static_cast<std::int16_t>(pages));
    for (std::size_t page = 0; page < pages; ++page)
        w(work.GijyutuList[page]);
}

void gijyutuList(RecordReader& r, WorkingData& work) {
    const auto pages = r.count16(0, MaxRosterPages, MinEncodedSize<GijyutuLineData>() * GijyutuLinesPerPage);
    if (!pages)
        return;
    // One page more than stored: the roster windows add a page there without resizing.
    work.GijyutuList.assign(static_cast<std::size_t>(*pages) + 1, GijyutuPage{});
    work.GijyutuListPages = *pages;
    for (std::size_t page = 0; page < static_cast<std::size_t>(*pages); ++page) {
        if (!r.ok())
            return;
        r(work.GijyutuList[page]);
    }
}

template <class W, class Work, class Sheet, class KojiSel, class Kotei, class Text, class Trailer>
void walkWorkingEntries(W& w, Work& work, Sheet& sheet, KojiSel& kojiSel, Kotei& kotei, Text& rirekiFile,
                        Trailer& trailer) {
    workSummary(w, work.WorkSummary);
    w(work.KojidakaAmount);
    gijyutuList(w, work);
    w(work.WFukushi), w(work.WSaigai), w(work.WKeiri), w(work.WBosai);
    // Slot varies fastest within each class, as GijyutuCount(slot, class) is held.
    w(work.GijyutuCount);
    w(work.GijyutuClassCount);
    // Row by row: (0, 0), (0, 1), (1, 0), (1, 1).
    for (std::size_t i = 0; i < 2; ++i) {
        for (std::size_t j = 0; j < 2; ++j)
            w(work.SummaryExtra(i, j));
    }
    w(work.SyokuinCount);
    w(sheet);
    w(kojiSel), w(kotei);
    w(rirekiFile);
    w(trailer);
}

// ---------------------------------------------------------------------------------------------

void reportReadFailure(const ReadResult& result) {
    ErrTrap(AppError(result.errorNumber, result.message));
}

// Why a file whose header is not the current simulation format is not read (the caller's probe
// normally refused it already); nothing when the header is that of a current simulation file or
// when the bytes cannot even hold a header (which the reader reports as damaged).
std::optional<QString> headerRefusal(QByteArrayView bytes, const QString& path) {
    const std::optional<FileVersionData> header = ReadFileVersion(bytes);
    if (!header)
        return std::nullopt;
    const ProbeResult format = TsfHeaderResult(*header, path);
    if (format.code == TsfFormatCurrent)
        return std::nullopt;
    return format.message.isEmpty() ? FileMessages::OldSimulationFile() : format.message;
}

} // namespace

void DeleteSimulationLog() {
    try {
        // Whatever stands there goes: a pipe or a link left in the log's place as well (the link
        // itself, not what it names).
        RemoveUnlessFolder(GetWorkPath() + SimulationLogFileName());
    } catch (...) {
        // The log of the previous data is only stale; a failure to remove it costs nothing.
    }
}

FileVersionData TsfFileVersion() {
    return FileVersionData{TsfFamilyWord(), 8, 6};
}

QString SimulationLogFileName() {
    return u"simset.dat"_s;
}

KojiSelSnapshotData TakeKojiSelSnapshot(const KojiSelSimSetData& settings) {
    KojiSelSnapshotData snapshot;
    snapshot.WorkGyosyu = settings.WorkGyosyu;
    snapshot.Work = settings.Work;
    return snapshot;
}

KoteiSnapshotData TakeKoteiSnapshot(const KoteiSimSetData& settings) {
    KoteiSnapshotData snapshot;
    snapshot.SellFlag = settings.SellFlag;
    snapshot.Asset = settings.Asset;
    return snapshot;
}

void RestoreSnapshots(SimulationState& state, const KojiSelSnapshotData& kojiSel,
                      const KoteiSnapshotData& kotei) {
    state.KojiSelSimSet.WorkGyosyu = kojiSel.WorkGyosyu;
    state.KojiSelSimSet.Work = kojiSel.Work;
    state.KoteiSimSet.SellFlag = kotei.SellFlag;
    state.KoteiSimSet.Asset = kotei.Asset;
    state.KojiSelGyosyuReset = false;
    state.KoteiAssetReset = false;
}

bool WriteTsf(RecordWriter& writer, const CompanyData& data, const WorkingData& work,
              const ZeigakuSheetData& sheet, const SimulationState& state, const QString& rirekiFile,
              std::int32_t tsfTrailer) {
    if (!WriteCompanyPart(writer, data, TsfFileVersion()))
        return false;
    const KojiSelSnapshotData kojiSel = TakeKojiSelSnapshot(state.KojiSelSimSet);
    const KoteiSnapshotData kotei = TakeKoteiSnapshot(state.KoteiSimSet);
    walkWorkingEntries(writer, work, sheet, kojiSel, kotei, rirekiFile, tsfTrailer);
    return writer.ok();
}

ReadResult ReadTsf(QByteArrayView bytes, TsfContents& contents) {
    return GuardedRead([&] {
        if (!contents.Company)
            contents.Company = std::make_unique<CompanyData>();
        RecordReader reader(bytes);
        CompanyPartLayout layout;
        layout.currentRegister = true;
        layout.extraEntries85 = false;
        layout.keepCurPeriod = true;
        FileVersionData header;
        if (!ReadCompanyPart(reader, *contents.Company, layout, header))
            return ReadResult::damaged(reader);
        walkWorkingEntries(reader, contents.Work, contents.ZeigakuSheet, contents.KojiSelSnapshot,
                           contents.KoteiSnapshot, contents.RirekiFile, contents.TsfTrailer);
        if (!reader.ok())
            return ReadResult::damaged(reader);
        contents.FileVersion = header;
        RebuildShokuinOrder(*contents.Company);
        return ReadResult::success();
    });
}

bool RirekiFileExists(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isAbsolute() && info.isFile();
}

bool SaveTsfFile(const QString& path, const CompanyData& data, const WorkingData& work,
                 const ZeigakuSheetData& sheet, const SimulationState& state, const QString& rirekiFile,
                 FileVersionData& fileVersion, std::int32_t tsfTrailer) {
    try {
        fileVersion = TsfFileVersion();
        RecordWriter writer;
        if (!WriteTsf(writer, data, work, sheet, state, rirekiFile, tsfTrailer)) {
            ErrTrap(AppError(SaveErrorNumber, TsfMessages::CannotEncode()));
            return false;
        }
        int systemError = 0;
        if (!WriteFileAtomically(path, writer.bytes(), &systemError)) {
            ErrTrap(AppError(SaveErrorNumber, TsfMessages::CannotSave(path, systemError)));
            return false;
        }
        return true;
    } catch (...) {
        ErrTrapCurrentException();
        return false;
    }
}

bool ReadTsfFile(const QString& path, TsfContents& contents) {
    try {
        ReadResult error;
        const std::optional<QByteArray> bytes = ReadWholeFile(path, error);
        if (!bytes) {
            reportReadFailure(error.named(path));
            return false;
        }
        if (const std::optional<QString> refusal = headerRefusal(*bytes, path)) {
            ShowMessage(*refusal, MessageIcon::Warning);
            return false;
        }
        if (!contents.Company)
            contents.Company = std::make_unique<CompanyData>();
        const ReadResult read = ReadTsf(*bytes, contents);
        if (!read.ok) {
            reportReadFailure(read.named(path));
            return false;
        }
        // What earlier saves of this file left behind when they were cut off.
        RemoveSaveLeftoversOf(QFileInfo(path).canonicalFilePath());
        return true;
    } catch (...) {
        ErrTrapCurrentException();
        return false;
    }
}

void InstallTsfContents(TsfContents&& contents, CompanyData& data, WorkingData& work, ZeigakuSheetData& sheet,
                        SimulationState& state, QString& rirekiFile, FileVersionData& fileVersion,
                        std::int32_t& tsfTrailer) {
    data = std::move(*contents.Company);
    work = std::move(contents.Work);
    sheet = std::move(contents.ZeigakuSheet);
    RestoreSnapshots(state, contents.KojiSelSnapshot, contents.KoteiSnapshot);
    fileVersion = std::move(contents.FileVersion);
    rirekiFile = std::move(contents.RirekiFile);
    tsfTrailer = contents.TsfTrailer;
    state.SimHistoryExists = RirekiFileExists(rirekiFile);
    DeleteSimulationLog();
}

bool LoadTsfFile(const QString& path, CompanyData& data, WorkingData& work, ZeigakuSheetData& sheet,
                 SimulationState& state, QString& rirekiFile, FileVersionData& fileVersion,
                 std::int32_t& tsfTrailer) {
    try {
        // Read over copies, so that what the file does not store keeps its values and a failure
        // leaves the open model as it was.
        TsfContents contents;
        contents.Company = std::make_unique<CompanyData>(data);
        contents.Work = work;
        if (!ReadTsfFile(path, contents))
            return false;
        InstallTsfContents(std::move(contents), data, work, sheet, state, rirekiFile, fileVersion,
                           tsfTrailer);
        return true;
    } catch (...) {
        ErrTrapCurrentException();
        return false;
    }
}

} // namespace nv
