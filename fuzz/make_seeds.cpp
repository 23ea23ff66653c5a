// Writes the seed inputs of the fuzz corpora into <output folder>/{company,simulation,rank,result}:
//   nv_fuzz_seeds <sample company .tdf> <output folder>
// Company files of every version and a simulation file come from the tests' byte builder; the
// sample company is saved as a simulation file by the program's own SaveTsfFile; rank files from
// WriteRankBytes; result files of every family's shape from EncodeOmakaseResultGrid.  The
// definition seeds are the installed definitions with their explanations, and the scoring-table seeds are the
// generated tables themselves (see scripts/fuzz).

#include "automatic/core/omakase_result_file.h"
#include "files/company_file_loader.h"
#include "files/simulation_file.h"
#include "model/rank_tables.h"
#include "model/summary.h"
#include "simulation/core/simulation_state.h"
#include "support/tdf_builder.h"
#include "support/tsf_builder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool companySeeds(const QString& folder) {
    using nv::test::tdf::FileShape;
    struct Version {
        int major;
        int minor;
        bool kihonExt7;
        bool short81;
    };
    constexpr Version versions[] = {
        {7, 0, true, false}, {7, 1, true, false}, {7, 1, false, false}, {8, 0, true, false},
        {8, 1, true, false}, {8, 1, true, true},  {8, 2, true, false},  {8, 3, true, false},
        {8, 4, true, false}, {8, 5, true, false}, {8, 6, true, false},  {9, 0, true, false},
        {9, 1, true, false}, {9, 2, true, false}, {9, 3, true, false},
    };
    bool ok = true;
    for (const Version& v : versions) {
        FileShape shape;
        shape.major = v.major;
        shape.minor = v.minor;
        shape.kihonExt7 = v.kihonExt7;
        shape.short81 = v.short81;
        // Empty values, small lists and one roster page each keep the seeds short.
        shape.registerCount = 2;
        shape.textListCount = 1;
        shape.pages = {1, 1, 1};
        nv::test::tdf::Builder builder(nv::test::tdf::Builder::Fill::Empty);
        const QString name = u"builder-%1.%2%3%4.tdf"_s.arg(v.major)
                                 .arg(v.minor)
                                 .arg(v.kihonExt7 ? u""_s : u"-noext"_s)
                                 .arg(v.short81 ? u"-short"_s : u""_s);
        ok = writeFile(folder + u'/' + name, nv::test::tdf::BuildCompanyFile(builder, shape)) && ok;
    }
    return ok;
}

bool simulationSeeds(const QString& sampleCompany, const QString& folder) {
    nv::test::tdf::Builder builder(nv::test::tdf::Builder::Fill::Empty);
    nv::test::tsf::TsfShape shape;
    shape.pages = {1, 1, 1};
    shape.gijyutuListPages = 1;
    bool ok = writeFile(folder + u"/builder.tsf"_s, nv::test::tsf::BuildSimulationFile(builder, shape));

    // The sample company as the program opens it and saves it as a simulation.
    nv::TdfLoadResult loaded = nv::ReadCompanyFile(sampleCompany);
    if (!loaded.loaded || !loaded.data) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(sampleCompany));
        return false;
    }
    const nv::CompanyData& data = *loaded.data;
    auto work = std::make_unique<nv::WorkingData>();
    nv::ZeigakuSheetData sheet;
    nv::InitWorkData(*work);
    nv::BuildSummary(data, *work, sheet, 2);
    nv::LoadKojidakaAmounts(data, *work);
    nv::LoadSonotaItems(data, *work);
    nv::LoadGijyutuData(data, *work);
    nv::SimulationState state;
    nv::InitSimSets(state);
    nv::FileVersionData version;
    if (!nv::SaveTsfFile(folder + u"/sample.tsf"_s, data, *work, sheet, state, QString(), version, 0)) {
        std::fputs("cannot save the sample simulation\n", stderr);
        ok = false;
    }
    return ok;
}

bool rankSeeds(const QString& folder) {
    bool ok = writeFile(folder + u"/initial.rkd"_s, nv::WriteRankBytes(nv::RankTables{}));

    // Tables of different lengths with the symbols agencies use.
    nv::RankTables tables;
    const QString symbols[] = {u"特A"_s, u"A"_s, u"Ｂ"_s, u"C"_s, u"ｄ"_s};
    for (std::size_t t = 0; t < tables.RankTable.size(); ++t) {
        const std::size_t rows = t % 6;
        tables.RankTable[t].assign(rows, nv::RankRow{});
        for (std::size_t r = 0; r < rows; ++r) {
            nv::RankRow& row = tables.RankTable[t][r];
            row.RankSymbol = symbols[r % std::size(symbols)];
            row.UpperP = r == 0 ? 0 : static_cast<std::int32_t>(1200 - 100 * r);
            row.LowerP = r + 1 == rows ? 0 : static_cast<std::int32_t>(1100 - 100 * r);
        }
        tables.RankCount[t] = static_cast<std::int32_t>(rows);
    }
    return writeFile(folder + u"/agency.rkd"_s, nv::WriteRankBytes(tables)) && ok;
}

// A grid of the shape a run of `code` writes: its fixed rows of headings and current values, then
// `cases` case rows of ranks and signed changes.
bool resultSeed(const QString& folder, const QString& code, std::int32_t fixedRows, std::int32_t cols,
                std::int32_t cases) {
    nv::OmakaseResultGrid grid;
    grid.resize(fixedRows + cases, cols);
    grid.fixedRows = fixedRows;
    grid.fixedCols = 1;
    grid.colWidths.assign(static_cast<std::size_t>(cols), 1200);
    grid.setText(0, 0, u"順位"_s);
    grid.setText(fixedRows - 1, 0, u"現在値"_s);
    for (std::int32_t c = 1; c < cols; ++c) {
        grid.setText(0, c, u"項目%1"_s.arg(c));
        grid.setText(fixedRows - 1, c, u"1,%100"_s.arg(c));
    }
    for (std::int32_t r = 0; r < cases; ++r) {
        grid.setText(fixedRows + r, 0, (r == 1 ? u"*"_s : QString()) + QString::number(r + 1));
        grid.setText(fixedRows + r, 1, u"+%1"_s.arg(3 - r));
        grid.setText(fixedRows + r, 2, QString::number(800 + r));
        for (std::int32_t c = 3; c < cols; ++c)
            grid.setText(fixedRows + r, c, (r % 2 == 0 ? u"+"_s : u"-"_s) + u"%1,000"_s.arg(r + c));
    }
    return writeFile(folder + u'/' + code + u".omd"_s, nv::EncodeOmakaseResultGrid(grid));
}

bool resultSeeds(const QString& folder) {
    bool ok = resultSeed(folder, u"k0001"_s, 3, 16, 4);
    ok = resultSeed(folder, u"t0016"_s, 2, 6, 3) && ok;
    ok = resultSeed(folder, u"s1001"_s, 2, 9, 3) && ok;
    ok = resultSeed(folder, u"g0001"_s, 2, 9, 2) && ok;
    ok = resultSeed(folder, u"d0001"_s, 2, 10, 5) && ok;
    return writeFile(folder + u"/empty.omd"_s, nv::EncodeOmakaseResultGrid(nv::OmakaseResultGrid{})) && ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: nv_fuzz_seeds <sample company .tdf> <output folder>\n", stderr);
        return 2;
    }
    const QString sample = QFile::decodeName(argv[1]);
    const QString out = QFile::decodeName(argv[2]);
    for (const QString& sub : {u"company"_s, u"simulation"_s, u"rank"_s, u"result"_s}) {
        if (!QDir().mkpath(out + u'/' + sub)) {
            std::fprintf(stderr, "cannot create %s/%s\n", qPrintable(out), qPrintable(sub));
            return 1;
        }
    }
    bool ok = companySeeds(out + u"/company"_s);
    ok = simulationSeeds(sample, out + u"/simulation"_s) && ok;
    ok = rankSeeds(out + u"/rank"_s) && ok;
    ok = resultSeeds(out + u"/result"_s) && ok;
    return ok ? 0 : 1;
}
