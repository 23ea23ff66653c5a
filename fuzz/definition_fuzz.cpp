// Fuzz target of the sub-simulation definition files (".jvt") and their explanations: the first
// part of the input is a definition file, the rest its explanation, both written into a folder of
// their own.  The folder is scanned as a family's catalogue; a definition that is listed must be
// usable and found again by its key, its row flags go onto each family's limit grid, and its
// explanation is read.

#include "simulation/core/simulation_state.h"
#include "simulation/models/definition_files.h"
#include "simulation/models/families/families.h"
#include "simulation/models/limit_sheet.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "definition file: %s\n", what);
    std::abort();
}

void write(const QString& path, QByteArrayView bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), bytes.size()) != bytes.size())
        fail("the scratch folder cannot be written");
}

struct Family {
    nv::SimFamily family;
    QString prefix;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QTemporaryDir scratch;
    static const std::unique_ptr<Family> families[] = {
        std::make_unique<Family>(Family{nv::ProfitLossFamily(), QStringLiteral("SimS")}),
        std::make_unique<Family>(Family{nv::BalanceSheetFamily(), QStringLiteral("SimT")}),
        std::make_unique<Family>(Family{nv::AppropriationFamily(), QStringLiteral("SimR")}),
    };
    if (!scratch.isValid())
        fail("no scratch folder");
    const QString folder = scratch.path() + QLatin1Char('/');

    // The explanation follows the first "\n--\n" (the whole input is the definition without one).
    const QByteArrayView input(data, static_cast<qsizetype>(size));
    const qsizetype cut = input.indexOf(QByteArrayView("\n--\n"));
    const QByteArrayView definition = cut < 0 ? input : input.first(cut);
    const QByteArrayView explanation = cut < 0 ? QByteArrayView() : input.sliced(cut + 4);

    for (const auto& f : families) {
        const nv::SimCatalogue& catalogue = f->family.catalogue;
        const int tabs = std::max<int>(1, static_cast<int>(catalogue.tabs.size()));
        // The explanation's name is the one a definition of the shipped kind names.
        const QString name = f->prefix + QStringLiteral("0001");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        write(folder + name + QStringLiteral(".jvt"), definition);
        write(folder + name + QStringLiteral(".html"), explanation);

        const nv::SimCatalogueFiles files = nv::ScanSimCatalogue(folder, f->prefix, tabs, catalogue.variants);
        if (files.tabs.size() != static_cast<std::size_t>(tabs))
            fail("the catalogue has another number of tabs");
        const std::size_t listed = files.tabs[0].size();
        if (listed + static_cast<std::size_t>(files.skipped.size()) != 1)
            fail("a definition is neither listed nor skipped");
        if (listed == 0)
            continue;
        const nv::SimDefinition& d = files.tabs[0][0];
        if (!nv::SimDefinitionProblem(d, catalogue.variants).isEmpty())
            fail("a definition with a problem is listed");
        const auto place = nv::FindSimDefinition(files, d.key);
        if (!place || place->tab != 0 || place->position != 0)
            fail("a listed definition is not found by its key");

        // The sheet only reads the state (its limits); one state, built once, serves every input.
        static const auto state = std::make_unique<nv::SimulationState>();
        nv::SimLimitSheet sheet(f->family, *state);
        sheet.applyDefinition(d);
        (void)sheet.flaggedItems();
        for (int row = 0; row < sheet.rowCount(); ++row)
            (void)sheet.canEdit(row, nv::SimLimitSheet::LowerColumn);

        QString problem;
        const QString text = nv::ReadExplanation(d.explanationPath, &problem);
        if (!problem.isEmpty() && !text.isEmpty())
            fail("an explanation that could not be read has a text");
    }
    return 0;
}
