// What the layouts of the simulation windows give the figures the user reads: the light yellow of
// every figure a window works out (current values, the largest forgiveness), read from the live
// grids of the input windows, and the edition label of the scoring rules, shown in every result
// window whose layout shows it and kept hidden where the layout hides it.

#include "simulation/models/case_list.h"
#include "simulation_windows/every_child_window.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/panels/syokyaku_split_panel.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

const QColor LayoutFiguresLightYellow(0xFF, 0xFF, 0xC0); // &H00C0FFFF, blue-green-red

// The grid column headed `heading` (the first heading row).
int LayoutFiguresColumn(const GridModel& model, const QString& heading) {
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.cellText(0, c) == heading)
            return c;
    return -1;
}

// The composed program on the sample with every kind of window a step away, for the plain tests of
// the layout suite (another file adds tests of its own to it).
class LayoutFiguresProgram final : public test::EveryChildWindow {
public:
    void TestBody() override {}

    // The input window of `kind` on the page whose grid shows its worked-out figures, and that
    // grid's model.
    GridModel* inputGrid(std::int32_t kind) {
        switch (kind) {
        case SimKinds::Kojidaka: {
            KojidakaPages* pages = prepareKojidaka();
            return pages != nullptr ? pages->gridModel() : nullptr;
        }
        case SimKinds::KojiSel: {
            KojiSelPages* pages = prepareKojiSel();
            return pages != nullptr ? pages->gridModel() : nullptr;
        }
        default:
            break;
        }
        SimInputWindow* input = openInput(kind);
        if (input == nullptr)
            return nullptr;
        if (kind == SimKinds::Syokyaku) {
            // Page 2 opens once the whole depreciation is split over the cost items.
            const QString total = RecordAmount(sim().SyokyakuSimSet.ItemTotal[4]).truncated().toString();
            EXPECT_TRUE(EditSimulation(
                session, [&](SimulationState& s) { return TypeSyokyakuShare(s.SyokyakuSimSet, 0, total); }));
            next(input);
        }
        if (kind == SimKinds::Kotei) {
            typeAsset(input, 0, u"3000"_s, u"2000"_s);
            next(input);
        }
        QApplication::processEvents();
        return input->gridModel();
    }

    // The depreciation input on page 2 after the user typed the whole depreciation of the period
    // as the labour and expenses' share on page 1; `total` is that depreciation.
    GridModel* depreciationLimitsAfterTypingTheSplit(QString& total) {
        SimInputWindow* input = openInput(SimKinds::Syokyaku);
        auto* split = input != nullptr ? input->findChild<SyokyakuSplitPanel*>() : nullptr;
        if (split == nullptr)
            return nullptr;
        total = RecordAmount(sim().SyokyakuSimSet.ItemTotal[4]).truncated().toString();
        GridModel* shares = split->gridModel();
        const int column = LayoutFiguresColumn(*shares, u"うち減価償却費"_s);
        if (column < 0 || !type(shares, 0, column, total))
            return nullptr;
        next(input);
        QApplication::processEvents();
        return input->gridModel();
    }

    // The first table the input window of `kind` shows as it opens.
    GridView* firstShownTable(std::int32_t kind) {
        SimInputWindow* input = openInput(kind);
        if (input == nullptr)
            return nullptr;
        QApplication::processEvents();
        for (GridView* grid : input->findChildren<GridView*>())
            if (grid->isVisible())
                return grid;
        return nullptr;
    }

    // The texts of the edition labels of the result window of `kind` (-1: the full-automatic
    // result), those shown and those hidden.
    struct EditionLabels {
        QStringList shown;
        QStringList hidden;
    };
    EditionLabels resultEditionLabels(std::int32_t kind) {
        EditionLabels labels;
        QWidget* result = kind < 0 ? static_cast<QWidget*>(fullAutomaticResult())
                                   : static_cast<QWidget*>(singleResult(kind));
        if (result == nullptr)
            return {{u"no result window"_s}, {}};
        QApplication::processEvents();
        for (const QLabel* label : result->findChildren<QLabel*>())
            if (label->text().endsWith(u"の経審に従って評点を計算しています"_s))
                (label->isVisible() ? labels.shown : labels.hidden) << label->text();
        return labels;
    }
    int useTables2006() const { return session.useTables2006(); }
};

} // namespace

TEST(WindowLayouts, EveryWorkedOutFigureHasItsColour) {
    struct Case {
        const char* window;
        std::int32_t kind;
        QStringList workedOutColumns; // headed as the layout heads them
        int figures;                  // the figures those columns show
    };
    const Case cases[] = {
        {"完成工事高 (page 3)", SimKinds::Kojidaka, {u"現在金額"_s}, 2},
        {"貸借対照表", SimKinds::Taisyaku, {u"現在金額"_s}, 21},
        {"損益計算書", SimKinds::Soneki, {u"現在金額"_s}, 11},
        {"利益処分", SimKinds::Rieki, {u"現在金額"_s}, 10},
        {"減価償却費 (page 2)", SimKinds::Syokyaku, {u"減価償却費\n現在金額"_s}, 5},
        {"未成・完成工事選択 (page 2)", SimKinds::KojiSel, {u"現在値"_s}, 9},
        {"固定資産売却 (page 2)", SimKinds::Kotei, {u"現在金額"_s}, 3},
        {"債務免除", SimKinds::Saimu, {u"現在値"_s, u"最大債務免除額"_s}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        LayoutFiguresProgram program;
        GridModel* model = program.inputGrid(c.kind);
        ASSERT_NE(model, nullptr);
        for (const QString& heading : c.workedOutColumns) {
            SCOPED_TRACE(heading.toStdString());
            const int column = LayoutFiguresColumn(*model, heading);
            ASSERT_GE(column, 0);
            // Every figure of the column on light yellow; the cells between them, heading rows
            // and rows that hold no figure, in the colour of what does not apply.
            int figures = 0;
            for (int row = model->headingRowCount(); row < model->rowCount(); ++row) {
                const QModelIndex cell = model->index(row, column);
                const QColor background = model->data(cell, Qt::BackgroundRole).value<QColor>();
                const bool figure = !model->cellText(row, column).isEmpty();
                figures += figure ? 1 : 0;
                if (figure)
                    EXPECT_EQ(background, LayoutFiguresLightYellow) << "row " << row;
                else
                    EXPECT_NE(background, LayoutFiguresLightYellow) << "row " << row;
            }
            EXPECT_EQ(figures, c.figures);
        }
    }
}

TEST(WindowLayouts, TheEditionLabelIsShownWhereItsLayoutShowsIt) {
    struct Case {
        const char* window;
        std::int32_t kind; // -1: the full-automatic result
        bool shown;
    };
    const Case cases[] = {
        {"完成工事高", SimKinds::Kojidaka, true},
        {"貸借対照表", SimKinds::Taisyaku, true},
        {"損益計算書", SimKinds::Soneki, true},
        {"利益処分", SimKinds::Rieki, true},
        {"減価償却費", SimKinds::Syokyaku, true},
        {"未成・完成工事選択", SimKinds::KojiSel, true},
        {"職員数", SimKinds::Syokuin, true},
        {"固定資産売却", SimKinds::Kotei, true},
        {"売却固定資産選択", SimKinds::KoteiSel, true},
        {"債務免除", SimKinds::Saimu, false},
        {"全ておまかせ", -1, true},
    };
    const QString edition = u"※平成18年 5月 1日施行の経審に従って評点を計算しています"_s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        LayoutFiguresProgram program;
        ASSERT_EQ(program.useTables2006(), 1);
        const LayoutFiguresProgram::EditionLabels labels = program.resultEditionLabels(c.kind);
        if (c.shown) {
            EXPECT_EQ(labels.shown, QStringList{edition});
        } else {
            // The label still has its text.
            EXPECT_EQ(labels.hidden, QStringList{edition});
            EXPECT_EQ(labels.shown, QStringList{});
        }
    }
}

TEST(DepreciationLimits, ThePeriodsDepreciationShowsItsLimitsBesideItsCurrentValue) {
    LayoutFiguresProgram program;
    QString total;
    GridModel* model = program.depreciationLimitsAfterTypingTheSplit(total);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(total, u"0"_s);
    int row = -1;
    for (int r = model->headingRowCount(); r < model->rowCount(); ++r)
        if (model->cellText(r, 0) == u"当期減価償却実施額"_s)
            row = r;
    ASSERT_GE(row, 0);
    // Its limits are its current value, the sum of the shares: lower, current and upper alike.
    const QString shown = GroupedAmountText(Decimal::parse(total).value_or(Decimal()));
    for (const QString& heading :
         {u"減価償却費\n下限金額"_s, u"減価償却費\n現在金額"_s, u"減価償却費\n上限金額"_s})
        EXPECT_EQ(model->cellText(row, LayoutFiguresColumn(*model, heading)), shown) << heading.toStdString();
}

TEST(WindowLayouts, TheAmountTablesHaveTheRowHeightsOfTheirLayouts) {
    struct Case {
        const char* window;
        std::int32_t kind;
        int headingTwips;
    };
    // Every amount table's rows are 300 twips high under its heading row.
    const Case cases[] = {
        {"固定資産売却 (物件)", SimKinds::Kotei, 360},
        {"売却固定資産選択 (物件)", SimKinds::KoteiSel, 360},
        {"減価償却費 (page 1)", SimKinds::Syokyaku, 480},
        {"債務免除", SimKinds::Saimu, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        LayoutFiguresProgram program;
        const GridView* grid = program.firstShownTable(c.kind);
        ASSERT_NE(grid, nullptr);
        const int dpi = grid->logicalDpiY();
        // A few pixels more where the font needs them (a heading of two lines).
        const auto near = [](int pixels, double twips, int dotsPerInch) {
            const double layout = twips * dotsPerInch / 1440.0;
            return pixels >= layout - 1 && pixels <= layout + 3;
        };
        const GridModel* model = grid->gridModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            const int twips = row < model->headingRowCount() ? c.headingTwips : 300;
            EXPECT_PRED3(near, grid->rowHeight(row), twips, dpi) << "row " << row;
        }
    }
}
