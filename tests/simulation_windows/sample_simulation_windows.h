#pragma once

// The composed program on the sample company with its simulation windows at hand: runs without
// the progress dialog, and an empty simulation log at the start, so that a test reads only the
// entries its own applies wrote.  Each single simulation can be set up for a small run of a few
// cases, as the user sets it up in its input window.

#include "app/composed_program_test.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/command_router.h"
#include "model/numeric.h"
#include "platform/text_codec.h"
#include "simulation/engine/simulation_log.h"
#include "simulation/financial/depreciation/syokyaku_input.h"
#include "simulation_windows/panels/kotei_asset_table.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/simulation_windows.h"
#include "simulation_windows/trade/kojidaka_pages.h"
#include "simulation_windows/trade/kojisel_pages.h"
#include "simulation_windows/trade/syokuin_limit_panel.h"
#include "simulation_windows/trade/trade_lists.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QToolBar>

#include <algorithm>

namespace nv::test {

class SampleSimulationWindows : public ComposedProgramTest {
protected:
    SampleSimulationWindows() {
        windows = main->findChild<SimulationWindows*>();
        windows->setShowProgress(false);
        QFile::remove(SimLogPath(SimLogFile::Main));
    }

    // The input window of simulation `kind`, opened by its menu command; null when it did not open.
    SimInputWindow* openInput(std::int32_t kind) {
        main->router().dispatch(QStringLiteral("IDM_SIMULATION%1").arg(kind + 1));
        return windows->inputWindow();
    }
    const SimulationState& sim() const { return session.simulation(); }
    // What the applies of the test wrote to the simulation log.
    static QString logText() {
        QFile log(SimLogPath(SimLogFile::Main));
        return log.open(QIODevice::ReadOnly) ? DecodeCp932(log.readAll()) : QString();
    }

    // A tool of an input window's tool bar by its key ("next", "back", "auto", ...).
    static QAction* tool(SimInputWindow* input, const char* key) {
        return input->toolBar()->findChild<QAction*>(QString::fromLatin1(key));
    }
    // "次へ" of a window of pages.
    static void next(SimInputWindow* input) { tool(input, "next")->trigger(); }
    // Types into a grid cell through its model, as the editor does.
    static bool type(GridModel* model, int dataRow, int column, const QString& text) {
        return model->setData(model->index(model->headingRowCount() + dataRow, column), text);
    }
    // A limit typed into a limit grid row at `offset` from the row's current value.
    static void setLimit(SimInputWindow* input, int sheetRow, int column, std::int64_t offset) {
        const Decimal current = RecordAmount(input->sheet().current(sheetRow));
        ASSERT_TRUE(
            input->editLimit(sheetRow + 1, column, (current.truncated() + Decimal(offset)).toString()));
    }
    // An asset ticked, priced and booked through the window's asset table, as the user does.
    static void typeAsset(SimInputWindow* input, int asset, const QString& price, const QString& book) {
        auto* table = input->findChild<KoteiAssetTable*>();
        ASSERT_NE(table, nullptr);
        GridModel* model = table->gridModel();
        const int column = asset + 1;
        EXPECT_TRUE(model->setData(model->index(2, column), price, Qt::EditRole));
        EXPECT_TRUE(model->setData(model->index(3, column), book, Qt::EditRole));
        EXPECT_TRUE(model->setData(model->index(1, column), Qt::Checked, Qt::CheckStateRole));
    }

    // The input window of `kind` set up for a small run (a few cases, none of them far from the
    // data); null when it did not open.
    SimInputWindow* prepare(std::int32_t kind) {
        switch (kind) {
        case SimKinds::Kojidaka:
            return prepareKojidaka() != nullptr ? windows->inputWindow() : nullptr;
        case SimKinds::KojiSel:
            return prepareKojiSel() != nullptr ? windows->inputWindow() : nullptr;
        default:
            break;
        }
        SimInputWindow* input = openInput(kind);
        if (input == nullptr)
            return nullptr;
        switch (kind) {
        case SimKinds::Soneki:
            input->selectDefinition(1, 0);
            input->setStepText(QStringLiteral("1000"));
            setLimit(input, 1, SimLimitSheet::UpperColumn, 2000); // 完成工事高
            break;
        case SimKinds::Taisyaku:
            input->setStepText(QStringLiteral("1000"));
            setLimit(input, 1, SimLimitSheet::UpperColumn, 2000);
            setLimit(input, 11, SimLimitSheet::UpperColumn, 2000); // 短期借入金 balances cash
            break;
        case SimKinds::Rieki:
            input->selectDefinition(0, 0); // 株主配当金: dividends against the carried-forward profit
            input->setStepText(QStringLiteral("100"));
            input->stepLimit(8, SimLimitSheet::UpperColumn, 1);
            input->stepLimit(8, SimLimitSheet::UpperColumn, 1);
            input->stepLimit(11, SimLimitSheet::LowerColumn, -1);
            input->stepLimit(11, SimLimitSheet::LowerColumn, -1);
            break;
        case SimKinds::Syokyaku: {
            // The whole depreciation in the labour and expenses, then moved by up to 2 steps.
            const QString total = RecordAmount(sim().SyokyakuSimSet.ItemTotal[4]).truncated().toString();
            EXPECT_TRUE(EditSimulation(
                session, [&](SimulationState& s) { return TypeSyokyakuShare(s.SyokyakuSimSet, 0, total); }));
            next(input);
            input->setStepText(QStringLiteral("100"));
            input->stepLimit(1, SimLimitSheet::LowerColumn, -1);
            input->stepLimit(1, SimLimitSheet::LowerColumn, -1);
            input->stepLimit(2, SimLimitSheet::UpperColumn, 1);
            break;
        }
        case SimKinds::Kotei:
            typeAsset(input, 0, QStringLiteral("3000"), QStringLiteral("2000"));
            next(input);
            input->setStepText(QStringLiteral("500"));
            for (int i = 0; i < 3; ++i) {
                input->stepLimit(2, SimLimitSheet::LowerColumn, -1);
                input->stepLimit(3, SimLimitSheet::LowerColumn, -1);
            }
            break;
        case SimKinds::KoteiSel: {
            const std::pair<const char16_t*, const char16_t*> assets[] = {
                {u"3000", u"2000"}, {u"1000", u"1500"}, {u"2500", u"2500"}};
            for (int a = 0; a < 3; ++a)
                typeAsset(input, a, QString::fromUtf16(assets[a].first),
                          QString::fromUtf16(assets[a].second));
            break;
        }
        case SimKinds::Saimu:
            input->setStepText(QStringLiteral("1000"));
            for (int row : {1, 3})
                for (int i = 0; i < 2; ++i)
                    input->stepLimit(row, SimLimitSheet::LowerColumn, -1);
            break;
        case SimKinds::Syokuin:
            // Around the sample's 48 construction employees.
            if (auto* panel = input->findChild<SyokuinLimitPanel*>()) {
                panel->limitBox(0)->setText(QStringLiteral("45"));
                panel->limitBox(1)->setText(QStringLiteral("50"));
            }
            break;
        default:
            break;
        }
        return input;
    }

    // The completed-amount input on page 3 with the first two applied trades, each moved by up to
    // two steps of 5,000 either way: 25 combinations.
    KojidakaPages* prepareKojidaka() {
        SimInputWindow* input = openInput(SimKinds::Kojidaka);
        if (input == nullptr)
            return nullptr;
        auto* pages = input->findChild<KojidakaPages*>();
        QListWidget* applied = pages->tradeLists()->appliedList();
        if (applied->count() < 2)
            return nullptr;
        applied->item(0)->setSelected(true);
        applied->item(1)->setSelected(true);
        pages->tradeLists()->chooseSelected();
        next(input);
        next(input);
        for (int row = 0; row < 2; ++row) {
            EXPECT_TRUE(type(pages->gridModel(), row, KojidakaColumn::Step, QStringLiteral("5000")));
            pages->grid()->setCurrentIndex(pages->gridModel()->index(1 + row, KojidakaColumn::Lower));
            pages->stepCurrentLimit(-1);
            pages->stepCurrentLimit(-1);
            pages->grid()->setCurrentIndex(pages->gridModel()->index(1 + row, KojidakaColumn::Upper));
            pages->stepCurrentLimit(1);
            pages->stepCurrentLimit(1);
        }
        return pages;
    }

    // The works-choice input on page 2 with two works of the first applied trade: 4 cases.
    KojiSelPages* prepareKojiSel() {
        SimInputWindow* input = openInput(SimKinds::KojiSel);
        if (input == nullptr)
            return nullptr;
        auto* pages = input->findChild<KojiSelPages*>();
        if (pages->priorityList()->count() == 0)
            return nullptr;
        const QString trade = pages->priorityList()->item(0)->text();
        next(input);
        const SummaryFigures& s = session.work().WorkSummary;
        const std::int64_t advances = s[siMiseiUkeire].truncated().toInt64();
        const std::int64_t wip = s[siMiseiShisyutu].truncated().toInt64();
        for (int w = 0; w < 2; ++w) {
            const int column = 2 + 2 * w; // works Ａ and Ｃ
            EXPECT_TRUE(type(pages->gridModel(), 0, column, trade));
            EXPECT_TRUE(type(pages->gridModel(), 1, column, QStringLiteral("20000")));
            EXPECT_TRUE(type(pages->gridModel(), 2, column,
                             QString::number(std::min<std::int64_t>(advances / 2, 5000))));
            EXPECT_TRUE(type(pages->gridModel(), 4, column, QStringLiteral("8000")));
            EXPECT_TRUE(
                type(pages->gridModel(), 7, column, QString::number(std::min<std::int64_t>(wip / 2, 4000))));
        }
        return pages;
    }

    SimulationWindows* windows = nullptr;
};

} // namespace nv::test
