#pragma once

// The simulation file (".tsf"), the program's own save format.  It is the company data in the
// layout of the 8.5-9.3 company files (register and extra entries in their current shapes, the
// byte before YenMode holding CurPeriod, none of the 9.x additions), followed by the working state
// that the simulations change:
//
//   WorkSummary (81 tagged decimals), KojidakaAmount (33 tagged), GijyutuListPages and the pages
//   of GijyutuList, WFukushi, WSaigai, WKeiri, WBosai, GijyutuCount, GijyutuClassCount,
//   SummaryExtra (row by row), SyokuinCount, ZeigakuSheet, the two snapshots of simulation
//   settings, RirekiFile and TsfTrailer.
//
// Saving is atomic: the file is encoded whole in memory and written under a temporary name that
// replaces the old file only once everything is on disk, so a failed save leaves the previous file
// as it was.  Loading reads into fresh aggregates and hands them over only when the whole file was
// read, so a damaged file changes nothing the user had open.

#include "files/file_probe.h"
#include "files/record_io.h"
#include "files/tdf_reader_common.h"
#include "model/company_data.h"
#include "model/tax_sheet.h"
#include "model/working_data.h"
#include "simulation/core/simulation_state.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace nv {

// The header of every simulation file this program writes: "TalisoQk", 8, 6.
FileVersionData TsfFileVersion();

// The name of the simulation log in the work folder, which a load discards.
QString SimulationLogFileName(); // "simset.dat"
// Deletes the simulation log of the previous data from the work folder, when there is one.
void DeleteSimulationLog();

// The works of the works-choice simulation as the file carries them: the trade code of each work
// and the nine amounts of each (the work index varies fastest).
struct KojiSelSnapshotData {
    std::array<std::int16_t, KojiSelWorks> WorkGyosyu{};
    Grid2<Tagged, KojiSelWorks, KojiSelAmounts> Work;

    template <class W> void walk(W& w) { w(WorkGyosyu), w(Work); }
    friend bool operator==(const KojiSelSnapshotData&, const KojiSelSnapshotData&) = default;
};

// The assets of the fixed-asset simulation as the file carries them: whether each is offered for
// sale and its sale price, book value and gain (the asset index varies fastest).
struct KoteiSnapshotData {
    std::array<Bool16, KoteiAssets> SellFlag{};
    Grid2<Tagged, KoteiAssets, KoteiAssetValues> Asset;

    template <class W> void walk(W& w) { w(SellFlag), w(Asset); }
    friend bool operator==(const KoteiSnapshotData&, const KoteiSnapshotData&) = default;
};

KojiSelSnapshotData TakeKojiSelSnapshot(const KojiSelSimSetData& settings);
KoteiSnapshotData TakeKoteiSnapshot(const KoteiSimSetData& settings);
// Puts the snapshots back into the settings and clears KojiSelGyosyuReset and KoteiAssetReset, so
// that the next input windows keep these settings instead of starting afresh.
void RestoreSnapshots(SimulationState& state, const KojiSelSnapshotData& kojiSel,
                      const KoteiSnapshotData& kotei);

// Everything a simulation file holds, as the reader fills it.
struct TsfContents {
    FileVersionData FileVersion;
    // Read over what it holds: the records that the file does not store (the 9.x statements, the
    // detail line lists, KihonExt) keep their values.  A fresh CompanyData when null.
    std::unique_ptr<CompanyData> Company;
    // Likewise: the three-period Summary is not stored and keeps its values.
    WorkingData Work;
    ZeigakuSheetData ZeigakuSheet;
    KojiSelSnapshotData KojiSelSnapshot;
    KoteiSnapshotData KoteiSnapshot;
    QString RirekiFile;
    std::int32_t TsfTrailer = 0;
};

// Encodes a whole simulation file with the header TsfFileVersion().  False (see
// writer.failure()) when the model holds something the file cannot store.
bool WriteTsf(RecordWriter& writer, const CompanyData& data, const WorkingData& work,
              const ZeigakuSheetData& sheet, const SimulationState& state, const QString& rirekiFile,
              std::int32_t tsfTrailer);

// Decodes a whole simulation file into `contents`; the header is taken as it is stored.  The
// register's display order is rebuilt.  Shows nothing.
ReadResult ReadTsf(QByteArrayView bytes, TsfContents& contents);

// Whether the history text file named by RirekiFile may be used: an absolute path that names an
// existing regular file.  A path read from a file is never opened otherwise.
bool RirekiFileExists(const QString& path);

// Writes the simulation file at `path`: sets `fileVersion` to TsfFileVersion(), encodes the model
// and replaces the file atomically.  A failure is reported through the error reporter and leaves
// any previous file at `path` untouched.  True when the file was written.
bool SaveTsfFile(const QString& path, const CompanyData& data, const WorkingData& work,
                 const ZeigakuSheetData& sheet, const SimulationState& state, const QString& rirekiFile,
                 FileVersionData& fileVersion, std::int32_t tsfTrailer);

// Reads the simulation file at `path` into `contents` (over what they hold: a fresh CompanyData
// when Company is null) without touching the model; a failure is reported (error reporter, or a
// warning box for a header that is not the current simulation format).  True when read whole.
bool ReadTsfFile(const QString& path, TsfContents& contents);
// Hands what ReadTsfFile read over to the model: every stored record, the snapshots into the
// simulation settings, SimHistoryExists from RirekiFile; deletes the simulation log.
void InstallTsfContents(TsfContents&& contents, CompanyData& data, WorkingData& work, ZeigakuSheetData& sheet,
                        SimulationState& state, QString& rirekiFile, FileVersionData& fileVersion,
                        std::int32_t& tsfTrailer);

// Reads the simulation file at `path` (which CheckTsfFile has accepted) into the model.  On
// success every stored record is replaced, the snapshots go back into the simulation settings,
// SimHistoryExists tells whether RirekiFile names a usable history file and the simulation log in
// the work folder is deleted.  On failure the message goes through the error reporter (or, for a
// header that is not the current simulation format, a warning box) and nothing is changed.
bool LoadTsfFile(const QString& path, CompanyData& data, WorkingData& work, ZeigakuSheetData& sheet,
                 SimulationState& state, QString& rirekiFile, FileVersionData& fileVersion,
                 std::int32_t& tsfTrailer);

// Messages of the writer.
namespace TsfMessages {
// "…に保存できません。" and, on a line of its own, the system's cause (WriteFailureCause).
QString CannotSave(const QString& path, int systemError = 0);
QString CannotEncode();
} // namespace TsfMessages

} // namespace nv
