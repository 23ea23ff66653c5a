// The full-automatic result window as the user reads it, offscreen: the P column of a financial
// grid, the unchanged data's row included, follows the trade chosen in 申請業種 with the keys, and
// the printed report shows what the grid shows.
#include "app/composed_program_test.h"
#include "automatic/core/omakase_driver.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/child_capabilities.h"
#include "frame/main/command_router.h"
#include "frame/main/main_window.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_commands.h"
#include "frame/session/session.h"
#include "model/string_table.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "reports/pages/omakase_report_pages.h"
#include "reports/pages/report_page.h"
#include "reports/print/omakase_report_source.h"
#include "reports/windows/sim_report_windows.h"
#include "simulation/core/simulation_records.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/trade_common.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/simulation_windows.h"
#include "simulation_windows/trade/kojidaka_pages.h"
#include "simulation_windows/trade/trade_lists.h"
#include "support/drawn_text.h"
#include "support/largest_figures.h"
#include "support/one_font_check.h"
#include "support/whole_texts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// The colour most pixels of a cell have, its borders left out.
QColor CellColour(const QImage& image, const QRect& cell) {
    std::map<QRgb, int> counts;
    const QRect inner = cell.adjusted(2, 2, -2, -2).intersected(image.rect());
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            ++counts[image.pixel(x, y)];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? QColor() : QColor(most->first);
}

// Where the ink of a cell stands in it, as the eye reads it: "left", "centre" or "right" (the
// room left and right of it alike within two pixels), "" for a cell without ink.
QString InkPlace(const QImage& image, const QRect& cell) {
    const QRect inner = cell.adjusted(2, 2, -2, -2).intersected(image.rect());
    int first = -1;
    int last = -1;
    for (int x = inner.left(); x <= inner.right(); ++x)
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    if (first < 0)
        return {};
    const int left = first - inner.left();
    const int right = inner.right() - last;
    if (std::abs(left - right) <= 2)
        return u"centre"_s;
    return left < right ? u"left"_s : u"right"_s;
}

// A cell of a grid where the user sees it: the rectangle in the grid's own coordinates.
QRect SeenCell(const GridView& grid, int row, int column) {
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    return QRect(grid.viewport()->mapTo(&grid, cell.topLeft()), cell.size());
}

// A click on a cell of a grid, on whatever part of the grid shows it there (the headings, the
// unchanged data and the ranks are drawn over the body and take the clicks there).
void ClickCell(GridView& grid, int row, int column) {
    const QPoint at = SeenCell(grid, row, column).center();
    QWidget* target = grid.childAt(at);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&grid, at));
}

// What the user sees of a result grid: every column's headings and width, where the first case's
// rank and grade stand in their cells (with the grade's text), the unchanged data's row: its
// colour and whether it stays in place while the cases scroll away under it.
struct SeenGrid {
    QStringList headings;
    std::vector<int> widths;
    QString rankPlace;
    QString grade;
    QString gradePlace;
    QString dashPlace; // of the first 「－」 among the grades shown, "" without one
    QColor currentColour;
    bool currentStays = false;
    int rows = 0;
};

SeenGrid SeeGrid(GridView& grid, int currentRow, int firstCaseRow) {
    SeenGrid seen;
    const QAbstractItemModel* model = grid.model();
    seen.rows = model->rowCount();
    grid.scrollToTop();
    QApplication::processEvents();
    const QImage image = grid.grab().toImage();
    int gradeColumn = -1;
    for (int c = 0; c < model->columnCount(); ++c) {
        QStringList heads;
        for (int r = 0; r < firstCaseRow; ++r)
            if (r != currentRow)
                heads << model->index(r, c).data().toString();
        seen.headings << heads.join(u'/');
        seen.widths.push_back(grid.columnWidth(c));
        if (heads.last() == u"格付"_s && gradeColumn < 0)
            gradeColumn = c;
    }
    seen.rankPlace = InkPlace(image, SeenCell(grid, firstCaseRow, 0));
    if (gradeColumn >= 0) {
        seen.grade = model->index(firstCaseRow, gradeColumn).data().toString();
        seen.gradePlace = InkPlace(image, SeenCell(grid, firstCaseRow, gradeColumn));
        for (int r = firstCaseRow; r < model->rowCount() && seen.dashPlace.isEmpty(); ++r) {
            const QRect cell = SeenCell(grid, r, gradeColumn);
            if (model->index(r, gradeColumn).data().toString() == u"－"_s && image.rect().contains(cell))
                seen.dashPlace = InkPlace(image, cell);
        }
    }
    const QRect current = SeenCell(grid, currentRow, 1);
    seen.currentColour = CellColour(image, current);
    // The cases scrolled to their end: the unchanged data's row still stands where it stood.
    grid.scrollToBottom();
    QApplication::processEvents();
    const QImage scrolled = grid.grab().toImage();
    seen.currentStays = scrolled.copy(current) == image.copy(current);
    grid.scrollToTop();
    return seen;
}

class OmakaseResultTest : public test::ComposedProgramTest {
protected:
    OmakaseResultTest() {
        windows = main->findChild<OmakaseWindows*>();
        scoresBefore = session.scores();
        openResult();
    }

    // X3 lists only financial codes: s1001, s1002, g0001 and d0001.
    void openResult() {
        QTimer::singleShot(0, main.get(), [] {
            if (auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget()))
                dialog->runChecked();
        });
        main->router().dispatch(u"IDM_OMAKASE_X3"_s);
        window = windows->resultWindow();
        EXPECT_NE(window, nullptr);
    }
    ~OmakaseResultTest() override {
        if (auto* reports = main->findChild<SimReportWindows*>(); reports != nullptr && reports->preview())
            delete reports->preview();
        if (windows->resultWindow() != nullptr)
            windows->resultWindow()->closeWindow();
        QApplication::processEvents();
    }

    // The text the grid shows in a row of the result grid (its fixed rows counted).
    QString shown(int row, int column) const { return window->gridModel()->cellText(row, column); }

    int chosenSlot() const { return window->tradeList()->currentData().toInt(); }

    // The result window shows one code of each family and of each of its variants that the
    // catalogue lists, the completed amount's for the first two applied trades, with the grades.
    void showEveryLook() {
        AppSettings settings = session.settings();
        settings.AppOptions.RankView = true;
        session.applySettings(settings);
        chosenTrades = AppliedTradeCodes(session.data());
        ASSERT_GE(chosenTrades.size(), 2u) << "the sample applies for two trades at least";
        chosenTrades.resize(2);
        std::vector<std::pair<QChar, int>> looks;
        codes.clear();
        for (const QString& code : OmakaseCodes(OmakaseTargetAll)) {
            const std::pair<QChar, int> look{code.front(), SubSimVariant(code)};
            if (std::find(looks.begin(), looks.end(), look) == looks.end()) {
                looks.push_back(look);
                codes.push_back(code);
            }
        }
        for (const char* family : {"k", "t", "s", "g", "d"})
            ASSERT_TRUE(std::any_of(codes.begin(), codes.end(), [&](const QString& c) {
                return c.startsWith(QLatin1String(family));
            })) << family;
        // The codes run on the data as they are, no case of the window before previewed.
        session.endPreview();
        std::vector<OmakaseCodeRun> runs;
        std::vector<QString> ranks;
        for (const QString& code : codes) {
            runs.push_back(RunSubSimCode(session.model(), session.simulation(), code,
                                         session.settings().AppOptions, chosenTrades));
            ASSERT_TRUE(runs.back().ran) << code.toStdString();
            ranks.push_back(QString::number(runs.back().rank.value_or(0)));
        }
        window->setRuns(std::move(runs), std::move(ranks));
        QApplication::processEvents();
    }

    // The code's family's own result window after a run with the automatic limits of that code,
    // opened from its input window as より詳しく opens it; null when it did not open.
    SimResultWindow* openOwnResult(const QString& code) {
        auto* sims = main->findChild<SimulationWindows*>();
        sims->setShowProgress(false);
        const std::map<QChar, std::int32_t> kinds{{u'k', 0}, {u't', 1}, {u's', 2}, {u'g', 4}, {u'd', 10}};
        sims->openHanded(kinds.at(code.front()), code);
        SimInputWindow* input = sims->inputWindow();
        if (input == nullptr)
            return nullptr;
        if (code.startsWith(u'k')) {
            // The same two trades, chosen as the user chooses them.
            auto* pages = input->findChild<KojidakaPages*>();
            QListWidget* applied = pages->tradeLists()->appliedList();
            for (int i = 0; i < 2 && i < applied->count(); ++i)
                applied->item(i)->setSelected(true);
            pages->tradeLists()->chooseSelected();
        }
        if (!input->startAutomatic())
            return nullptr;
        QApplication::processEvents();
        return sims->resultWindow();
    }

    std::vector<std::int16_t> chosenTrades;
    std::vector<QString> codes;

    OmakaseWindows* windows = nullptr;
    OmakaseResultWindow* window = nullptr;
    Scores scoresBefore;
};

} // namespace

TEST_F(OmakaseResultTest, TheCurrentRowFollowsTheChosenTrade) {
    ASSERT_NE(window, nullptr);
    QComboBox* trades = window->tradeList();
    ASSERT_GE(trades->count(), 2) << "the sample applies for two trades at least";
    main->show();
    window->codeList()->setCurrentRow(0);
    ASSERT_GT(window->shownGrid().rows, 2);
    // The row of the case that changes nothing: its rank is the one "現在値" names.
    const QString message = window->messageText();
    ASSERT_TRUE(message.startsWith(u"現在値："_s) && message.endsWith(u"位"_s)) << message.toStdString();
    const int unchangedRow = message.mid(4, message.size() - 5).toInt() + 1;
    ASSERT_GE(unchangedRow, 2);

    const auto expectFollows = [&](const char* when) {
        SCOPED_TRACE(when);
        const int slot = chosenSlot();
        const QString p = QString::number(scoresBefore.PScore[static_cast<std::size_t>(slot)]);
        EXPECT_EQ(shown(1, 0), u"現在値"_s);
        EXPECT_EQ(shown(1, 2), p) << LoadResString(551 + slot).toStdString();
        EXPECT_EQ(shown(unchangedRow, 2), p);
        EXPECT_EQ(window->shownGrid().text(1, 2), p);
    };
    expectFollows("the first trade");

    // The user picks the next trade with the keys, as from the keyboard.
    trades->setFocus();
    const int first = chosenSlot();
    QTest::keyClick(trades, Qt::Key_Down);
    ASSERT_NE(chosenSlot(), first);
    expectFollows("the next trade");
    // A selected row previewed since, the row still shows the unchanged data's P.
    window->selectGridRow(2);
    expectFollows("a row selected");
    QTest::keyClick(trades, Qt::Key_Up);
    ASSERT_EQ(chosenSlot(), first);
    expectFollows("back to the first trade");
    QTest::keyClick(trades, Qt::Key_Down);

    // The printed report shows the same P on the unchanged data's line of the code's page.
    auto* reports = main->findChild<SimReportWindows*>();
    ASSERT_NE(reports, nullptr);
    QTimer::singleShot(0, main.get(), [] {
        if (auto* dialog = qobject_cast<SelectPrintMethodDialog*>(QApplication::activeModalWidget())) {
            dialog->allOption()->setChecked(true);
            dialog->accept();
        }
    });
    window->preview();
    ASSERT_NE(reports->preview(), nullptr);
    auto* source = dynamic_cast<OmakaseReportSource*>(&reports->preview()->source());
    ASSERT_NE(source, nullptr);
    ReportPage page;
    source->report().layoutPage(page, 1);
    const auto current = std::find_if(page.texts.begin(), page.texts.end(),
                                      [](const ReportText& t) { return t.text == u"現在値"_s; });
    ASSERT_NE(current, page.texts.end());
    const QString p = QString::number(scoresBefore.PScore[static_cast<std::size_t>(chosenSlot())]);
    const QString other = QString::number(scoresBefore.PScore[static_cast<std::size_t>(first)]);
    ASSERT_NE(p, other) << "the sample's two trades have different P";
    // The figures of a line stand a little higher than its label; the next line is far below.
    const auto onLine = [&](const QString& text) {
        return std::any_of(page.texts.begin(), page.texts.end(), [&](const ReportText& t) {
            return t.text == text && std::abs(t.y - current->y) < 100.0;
        });
    };
    EXPECT_TRUE(onLine(p));
    EXPECT_FALSE(onLine(other));
}

// Each button of the tool bar closes the result notice first: it showed the selected row.
TEST_F(OmakaseResultTest, EachToolBarButtonClosesTheResultNoticeFirst) {
    main->show();
    for (const QString& caption : {u"閉じる"_s, u"再選択"_s, u"より詳しく"_s}) {
        SCOPED_TRACE(caption.toStdString());
        if (windows->resultWindow() == nullptr)
            openResult();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(main->findChild<ResultNoticeService*>()->show(), nullptr);
        ASSERT_NE(main->childOfKind(ChildKind::ResultNotice), nullptr);
        main->activateChild(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        auto* bar = window->findChild<QToolBar*>(u"tlbData"_s);
        ASSERT_NE(bar, nullptr);
        QAction* action = nullptr;
        for (QAction* a : bar->actions())
            if (a->text() == caption)
                action = a;
        ASSERT_NE(action, nullptr);
        // 再選択 shows the start dialog again: it runs the codes again.
        QTimer::singleShot(0, main.get(), [] {
            if (auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget()))
                dialog->runChecked();
        });
        QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(main->childOfKind(ChildKind::ResultNotice), nullptr);
    }
}

// At the largest figures the statements hold, every code's grid shows its figures whole, each in
// its own column.
TEST_F(OmakaseResultTest, EveryCodesGridShowsTheLargestFiguresWhole) {
    ASSERT_NE(window, nullptr);
    window->closeWindow();
    QApplication::processEvents();
    session.applyUnmarked([](ReviewModel& model, SimulationState&) { test::EnterLargestAmounts(model, 1); });
    openResult();
    ASSERT_NE(window, nullptr);
    main->resize(1366, 768);
    main->show();
    QStringList cut;
    for (int code = 0; code < window->codeList()->count(); ++code) {
        window->codeList()->setCurrentRow(code);
        QApplication::processEvents();
        for (const QString& cell : test::CutCells(*window, test::CellTexts::Figures))
            cut << window->codeList()->item(code)->text() + u": "_s + cell;
        // The unchanged data's figures are alike (every amount at its largest), yet each stands in
        // its own column, not merged into one as headings are.
        for (const GridSpan& span : window->gridModel()->spans())
            EXPECT_EQ(span.row, 0) << window->codeList()->item(code)->text().toStdString() << " column "
                                   << span.column;
        if (const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR"); !folder.isEmpty())
            main->grab().save(u"%1/omakase-largest-%2.png"_s.arg(folder).arg(code));
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// The completed-amount code's grid is the completed-amount result laid out and headed as in the
// simulation's own result window: the case's rank 900 twips, and per trade its change 1,500, its P
// 650, its grade 600 (where the grades are shown) and its rank in the trade 840; every trade over
// its columns in one face, its code and name alike, the same face for every trade.
TEST_F(OmakaseResultTest, TheCompletedAmountGridIsLaidOutAsItsOwnResult) {
    ASSERT_NE(window, nullptr);
    main->resize(1366, 768);
    main->show();
    std::vector<std::int16_t> trades = AppliedTradeCodes(session.data());
    ASSERT_GE(trades.size(), 2u) << "the sample applies for two trades at least";
    if (trades.size() > KojidakaTrades)
        trades.resize(KojidakaTrades);
    ASSERT_NE(std::find(trades.begin(), trades.end(), std::int16_t{50}), trades.end())
        << "050 is among the sample's first trades";
    const OmakaseCodeRun run = RunSubSimCode(session.model(), session.simulation(), u"k0001"_s,
                                             session.settings().AppOptions, trades);
    window->setRuns({run}, {u"1"_s});
    window->codeList()->setCurrentRow(0);
    QApplication::processEvents();
    const GridModel* model = window->gridModel();
    auto* grid = window->findChild<GridView*>(u"faData"_s);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    const int tradeCount = static_cast<int>(trades.size());
    ASSERT_GT(model->columnCount(), 1);
    ASSERT_EQ((model->columnCount() - 1) % tradeCount, 0);
    const int group = (model->columnCount() - 1) / tradeCount;
    ASSERT_TRUE(group == 3 || group == 4) << group;
    ASSERT_EQ(model->cellText(0, 1), TradeText(trades[0]));

    // The widths, as the screen shows twips (a pixel of rounding).
    const double dpi = grid->logicalDpiX() > 0 ? grid->logicalDpiX() : 96.0;
    const auto pixels = [dpi](int twips) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); };
    EXPECT_LE(std::abs(grid->columnWidth(0) - pixels(900)), 1) << "the rank column";
    for (int t = 0; t < tradeCount; ++t) {
        std::vector<int> twips{1500, 650};
        if (group == 4)
            twips.push_back(600);
        twips.push_back(840);
        for (int k = 0; k < group; ++k) {
            const int column = 1 + group * t + k;
            EXPECT_LE(std::abs(grid->columnWidth(column) - pixels(twips[static_cast<std::size_t>(k)])), 1)
                << TradeText(trades[static_cast<std::size_t>(t)]).toStdString() << " column " << k << ": "
                << grid->columnWidth(column) << " px";
        }
    }

    // The trades' headings: each from one face, all from the same.
    QStringList faces;
    for (int t = 0; t < tradeCount; ++t) {
        const QModelIndex heading = model->index(0, 1 + group * t);
        const QString text = heading.data().toString();
        ASSERT_EQ(text, TradeText(trades[static_cast<std::size_t>(t)]));
        const QVariant own = heading.data(Qt::FontRole);
        const QStringList drawn =
            test::DrawnFamilies(own.isValid() ? own.value<QFont>() : grid->font(), text);
        EXPECT_EQ(drawn.size(), 1) << text.toStdString() << " drawn from "
                                   << drawn.join(u", "_s).toStdString();
        faces << drawn;
    }
    faces.removeDuplicates();
    EXPECT_EQ(faces.size(), 1) << faces.join(u", "_s).toStdString();
}

// Where a grid stands its unchanged data's row and its first case: below the headings, or among
// them (the row after the headings' first), as the grid shows "現在値".
static std::pair<int, int> CurrentAndFirstCase(const GridModel& model) {
    int current = -1;
    for (int r = 0; r < model.rowCount() && current < 0; ++r)
        if (model.cellText(r, 0) == u"現在値"_s)
            current = r;
    const int first = current >= model.headingRowCount() ? current + 1 : model.headingRowCount();
    return {current, first};
}

// Every code's grid as the user sees it, compared with its family's own result window opened on
// the same cases: every column's headings and width, where the ranks and the grades (「－」
// among them) stand, the unchanged data's row in its colour and in place while the cases scroll.
TEST_F(OmakaseResultTest, EveryCodesGridIsLaidOutAsItsFamilysOwnResult) {
    ASSERT_NE(window, nullptr);
    main->resize(1366, 768);
    main->show();
    showEveryLook();
    ASSERT_EQ(window->codeList()->count(), static_cast<int>(codes.size()));
    std::vector<SeenGrid> automatic;
    for (int i = 0; i < static_cast<int>(codes.size()); ++i) {
        window->codeList()->setCurrentRow(i);
        QApplication::processEvents();
        const auto [current, first] = CurrentAndFirstCase(*window->gridModel());
        ASSERT_GE(current, 0) << codes[static_cast<std::size_t>(i)].toStdString();
        automatic.push_back(SeeGrid(*window->grid(), current, first));
    }
    window->closeWindow();
    QApplication::processEvents();

    GridView* anyGrid = nullptr;
    bool dashSeen = false;
    const double dpi = main->logicalDpiX() > 0 ? main->logicalDpiX() : 96.0;
    const auto pixels = [dpi](int twips) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); };
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const QString& code = codes[i];
        SCOPED_TRACE(code.toStdString());
        SimResultWindow* own = openOwnResult(code);
        ASSERT_NE(own, nullptr);
        anyGrid = own->grid();
        const auto [current, first] = CurrentAndFirstCase(*own->gridModel());
        ASSERT_GE(current, 0);
        const SeenGrid expected = SeeGrid(*own->grid(), current, first);
        const SeenGrid& seen = automatic[i];
        // The same cases under the same headings.
        ASSERT_EQ(seen.headings.join(u" | "_s).toStdString(), expected.headings.join(u" | "_s).toStdString());
        EXPECT_EQ(seen.rows, expected.rows);
        ASSERT_EQ(seen.widths.size(), expected.widths.size());
        for (std::size_t c = 0; c < seen.widths.size(); ++c)
            EXPECT_LE(std::abs(seen.widths[c] - expected.widths[c]), 1)
                << seen.headings[static_cast<qsizetype>(c)].toStdString() << ": " << seen.widths[c]
                << " px, in its own window " << expected.widths[c] << " px";
        EXPECT_EQ(seen.rankPlace.toStdString(), expected.rankPlace.toStdString());
        EXPECT_EQ(seen.grade.toStdString(), expected.grade.toStdString());
        EXPECT_EQ(seen.gradePlace.toStdString(), expected.gradePlace.toStdString());
        EXPECT_EQ(seen.dashPlace.toStdString(), expected.dashPlace.toStdString());
        EXPECT_EQ(seen.currentColour.name(), expected.currentColour.name());
        EXPECT_EQ(seen.currentStays, expected.currentStays);

        // What the families' windows show, as their layouts give it: the grade 750 twips wide
        // (600 in the completed-amount grid), centred; the financial ranks at the right and the
        // unchanged data's row in the grey of the fixed cells.
        const qsizetype grade = seen.headings.indexOf(QRegularExpression(u"(.*/)?格付"_s));
        ASSERT_GE(grade, 0);
        const bool perTrade = code.startsWith(u'k');
        EXPECT_LE(std::abs(seen.widths[static_cast<std::size_t>(grade)] - pixels(perTrade ? 600 : 750)), 1);
        EXPECT_EQ(seen.gradePlace.toStdString(), "centre") << seen.grade.toStdString();
        dashSeen = dashSeen || !seen.dashPlace.isEmpty();
        if (!seen.dashPlace.isEmpty()) {
            EXPECT_EQ(seen.dashPlace.toStdString(), "centre");
        }
        EXPECT_TRUE(seen.currentStays);
        if (!perTrade) {
            EXPECT_EQ(seen.rankPlace.toStdString(), "right");
            EXPECT_EQ(seen.currentColour.name(), own->grid()->palette().color(QPalette::Button).name());
        }
        own->closeWindow();
        main->findChild<SimulationWindows*>()->closeAll();
        QApplication::processEvents();
    }
    ASSERT_NE(anyGrid, nullptr);
    EXPECT_TRUE(dashSeen) << "no grid showed a grade 「－」";
}

// A click on the unchanged data's row or on a heading row of every code's grid chooses nothing:
// the case chosen stays chosen and painted so, its data stay previewed, and the window made
// active again shows that case, not the first.
TEST_F(OmakaseResultTest, AClickOnTheCurrentDataOrAHeadingRowChoosesNoCase) {
    ASSERT_NE(window, nullptr);
    main->resize(1366, 768);
    main->show();
    showEveryLook();
    ResultWindow* notice = main->findChild<ResultNoticeService*>()->show();
    ASSERT_NE(notice, nullptr);
    auto* noticeFrame = qobject_cast<QMdiSubWindow*>(notice->parentWidget());
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(noticeFrame, nullptr);
    ASSERT_NE(frame, nullptr);
    const QColor chosenColour(0xA0, 0xFF, 0xFF);
    bool thirdChosen = false;
    for (int i = 0; i < window->codeList()->count(); ++i) {
        const QString code = window->codeList()->item(i)->text();
        SCOPED_TRACE(code.toStdString());
        main->activateChild(frame);
        window->codeList()->setCurrentRow(i);
        QApplication::processEvents();
        GridView& grid = *window->grid();
        const GridModel& model = *window->gridModel();
        const auto [current, first] = CurrentAndFirstCase(model);
        ASSERT_GE(current, 0);
        ASSERT_GT(model.rowCount(), first) << "a case at least";
        // The user chooses the third case with a click (the last where there are fewer).
        const int third = std::min(first + 2, model.rowCount() - 1);
        thirdChosen = thirdChosen || third == first + 2;
        ClickCell(grid, third, 1);
        QApplication::processEvents();
        ASSERT_EQ(window->selectedGridRow(), third);
        const QString chosenText = window->selectionText();
        ASSERT_EQ(chosenText, u"現在選択：%1位"_s.arg(third - first + 1));
        ASSERT_TRUE(session.isPreviewing());
        const WorkingData chosenData = session.work();
        const Scores chosenScores = session.scores();
        for (int row = 0; row < first; ++row) {
            for (int column : {0, 1}) {
                SCOPED_TRACE(u"row %1 (%2), column %3"_s.arg(row)
                                 .arg(model.cellText(row, 0))
                                 .arg(column)
                                 .toStdString());
                const auto expectStillChosen = [&](const char* when) {
                    SCOPED_TRACE(when);
                    EXPECT_EQ(window->selectedGridRow(), third);
                    EXPECT_EQ(window->selectionText().toStdString(), chosenText.toStdString());
                    EXPECT_EQ(grid.currentIndex().row(), third);
                    EXPECT_FALSE(grid.selectionModel()->isSelected(model.index(row, column)));
                    EXPECT_TRUE(session.isPreviewing());
                    EXPECT_TRUE(session.work() == chosenData);
                    EXPECT_EQ(session.scores().PScore, chosenScores.PScore);
                    const QImage image = grid.grab().toImage();
                    EXPECT_EQ(CellColour(image, SeenCell(grid, third, 1)).name(), chosenColour.name());
                    EXPECT_NE(CellColour(image, SeenCell(grid, row, 1)).name(), chosenColour.name());
                };
                ClickCell(grid, row, column);
                QApplication::processEvents();
                expectStillChosen("after the click");
                // The keys go elsewhere and come back to the grid as its window becomes active
                // again; another window comes in front, then this one again.
                window->codeList()->setFocus(Qt::OtherFocusReason);
                grid.setFocus(Qt::ActiveWindowFocusReason);
                QApplication::processEvents();
                expectStillChosen("after the keys came back");
                main->activateChild(noticeFrame);
                QApplication::processEvents();
                main->activateChild(frame);
                QApplication::processEvents();
                expectStillChosen("after the window was made active again");
            }
        }
    }
    EXPECT_TRUE(thirdChosen) << "no grid listed three cases";
}

// Every code's grid shows its rows as high as that code gives them, whichever code was shown
// before it: its headings, its unchanged data's row and its first cases.  A code shown after
// another used to keep the heights of the other's headings on its own rows (the balance sheet's
// 現在値 row 20 px high after the completed amount's headings, 30 px after another financial
// code's).  The unchanged data's row of a financial code is a row like its cases, as high.
TEST_F(OmakaseResultTest, EveryRowIsAsHighAsItsOwnCodeGivesItWhicheverCodeCameBefore) {
    ASSERT_NE(window, nullptr);
    main->resize(1366, 768);
    main->show();
    showEveryLook();
    const int count = window->codeList()->count();
    ASSERT_EQ(count, static_cast<int>(codes.size()));
    ASSERT_GE(count, 3);
    GridView& grid = *window->grid();
    // The heights of the shown code's rows down to its second case.
    const auto heights = [&] {
        const int first = CurrentAndFirstCase(*window->gridModel()).second;
        std::vector<int> seen;
        for (int r = 0; r < std::min(first + 2, window->gridModel()->rowCount()); ++r)
            seen.push_back(grid.rowHeight(r));
        return seen;
    };
    const auto show = [&](int i) {
        window->codeList()->setCurrentRow(i);
        QApplication::processEvents();
    };
    const auto text = [](const std::vector<int>& h) {
        QStringList all;
        for (const int v : h)
            all << QString::number(v);
        return all.join(u", "_s).toStdString();
    };
    bool financialSeen = false;
    for (int i = 0; i < count; ++i) {
        const QString& code = codes[static_cast<std::size_t>(i)];
        SCOPED_TRACE(code.toStdString());
        std::vector<int> expected;
        QString firstBefore;
        for (int before = 0; before < count; ++before) {
            if (before == i)
                continue;
            show(before);
            show(i);
            ASSERT_EQ(window->codeList()->currentRow(), i);
            const auto [current, first] = CurrentAndFirstCase(*window->gridModel());
            ASSERT_GE(current, 0);
            ASSERT_GT(window->gridModel()->rowCount(), first) << "a case at least";
            const std::vector<int> seen = heights();
            if (expected.empty()) {
                expected = seen;
                firstBefore = codes[static_cast<std::size_t>(before)];
            }
            EXPECT_EQ(text(seen), text(expected))
                << "after " << codes[static_cast<std::size_t>(before)].toStdString() << ", and after "
                << firstBefore.toStdString();
            if (!code.startsWith(u'k')) {
                financialSeen = true;
                EXPECT_EQ(grid.rowHeight(current), grid.rowHeight(first))
                    << "after " << codes[static_cast<std::size_t>(before)].toStdString()
                    << ": the unchanged data's row against the first case's";
            }
        }
    }
    EXPECT_TRUE(financialSeen);
}

namespace {

// Whether `shown` is `whole`, or a beginning of it of one character or more ended by "…".
bool WholeOrCut(const QString& shown, const QString& whole) {
    return shown == whole ||
           (shown.size() >= 2 && shown.endsWith(u'…') && whole.startsWith(shown.chopped(1)));
}

// The tip that shows after the mouse rests at `at` in `widget`.
QString TipAt(QWidget* widget, const QPoint& at) {
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    const bool shown = QTest::qWaitFor([] { return QToolTip::isVisible(); }, 1000);
    const QString tip = shown ? QToolTip::text() : QString();
    QToolTip::hideText();
    return tip;
}

} // namespace

// The list of codes with the vertical bar dragged by the mouse as far left as it goes, read as the
// user reads it: every description in sight is whole within the part of the list in sight, or a
// beginning of it cut with "…", and its tip shows it whole.  The descriptions used to run on out of
// sight beside their pictures, cut by the bar without a mark.
TEST_F(OmakaseResultTest, AtTheBarsLeftEndEveryCodesDescriptionIsWholeOrCutWithAnEllipsis) {
    ASSERT_NE(window, nullptr);
    main->resize(1366, 768);
    main->show();
    showEveryLook();
    QListWidget* list = window->codeList();
    ASSERT_EQ(list->count(), static_cast<int>(codes.size()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    auto* split = window->findChild<QSplitter*>(u"imgSplitter"_s);
    ASSERT_NE(split, nullptr);
    QSplitterHandle* bar = split->handle(1);
    const QPoint start = bar->rect().center();
    const QPoint end = start - QPoint(4000, 0);
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, end, bar->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, end);
    QApplication::processEvents();
    // Got there: the list at the layout's 800 twips from the window's left (its frame and a
    // scroll bar's least width may keep it a pixel or two wider).
    ASSERT_LE(list->width(), window->logicalDpiX() * 800 / 1440 + 4);
    QWidget* view = list->viewport();
    test::DrawnText drawn(view->size());
    view->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    const QFontMetrics metrics(list->font());
    int read = 0;
    int cut = 0;
    for (int row = 0; row < list->count(); ++row) {
        const QString name = list->item(row)->text();
        const QRect at = list->visualItemRect(list->item(row)) & view->rect();
        if (at.isEmpty())
            continue;
        SCOPED_TRACE(name.toStdString());
        ++read;
        const QStringList lines = drawn.lines(QRectF(at));
        ASSERT_EQ(lines.size(), 1) << lines.join(u" / "_s).toStdString();
        const QString shown = lines.front();
        EXPECT_TRUE(WholeOrCut(shown, name)) << "the list reads 「" << shown.toStdString() << "」";
        cut += shown != name ? 1 : 0;
        // It ends in sight.
        double left = view->width();
        for (const test::DrawnText::Run& run : drawn.runs())
            if (QRectF(at).contains(run.baseline))
                left = std::min(left, run.baseline.x());
        EXPECT_LE(left + metrics.horizontalAdvance(shown), view->width() + 1)
            << "「" << shown.toStdString() << "」 runs on out of sight";
        EXPECT_EQ(TipAt(view, at.center()).toStdString(), name.toStdString());
    }
    EXPECT_GT(read, 0) << "no description is in sight";
    EXPECT_GT(cut, 0) << "the bar cut no description";
}
