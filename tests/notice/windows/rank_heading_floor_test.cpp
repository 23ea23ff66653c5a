// The rank columns of the result notice's pages 7 and 8, sized by the user to every width they
// allow (column 5 by its splitter, the others by their heading borders, narrowest first): every
// heading of the grid is drawn whole, on lines broken between words within its cell and its rows,
// never ended in "…" or "‥"; and each page printed with its columns at their narrowest prints every
// heading whole.  Read back from what the grid and the printed page draw, on the sample company
// and on one with the largest figures.

#include "app/composition_root.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/grid/heading_delegate.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/options/dialog_runner.h"
#include "frame/print/preview_window.h"
#include "frame/print/recording_text.h"
#include "frame/session/session.h"
#include "frame/shell_utils.h"
#include "model/review_model.h"
#include "notice/dialogs/input_check_box.h"
#include "notice/windows/result_window.h"
#include "notice/windows/split_handle.h"
#include "support/drawn_text.h"
#include "support/largest_figures.h"
#include "support/sample_main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace nv {
namespace {

// The sample company in the composed program, its notice opened as the user opens it: the input
// checks are answered with OK.
struct HfProgram : test::SampleMainWindow {
    HfProgram() {
        ComposeWindows(*main);
        EXPECT_TRUE(openSampleInMain());
    }
    ~HfProgram() { closeMain(); }
    HfProgram(const HfProgram&) = delete;
    HfProgram& operator=(const HfProgram&) = delete;

    ScopedDialogRunner acceptChecks{[](QDialog& dialog) {
        if (auto* box = qobject_cast<InputCheckBox*>(&dialog))
            box->button(InputCheckDialogs::Ok)->click();
        return dialog.result();
    }};

    ResultWindow* notice() {
        main->tools().action(u"IDM_VIEWKEKKA"_s)->trigger();
        return qobject_cast<ResultWindow*>(main->childOfKind(ChildKind::ResultNotice));
    }
};

// A press, a move and a release of the left button at x pixels of `widget` (y a little inside).
void HfDrag(QWidget* widget, int from, int to, int y) {
    for (const auto& [type, x] : {std::pair{QEvent::MouseButtonPress, from}, std::pair{QEvent::MouseMove, to},
                                  std::pair{QEvent::MouseButtonRelease, to}}) {
        const QPointF at(x, y);
        QMouseEvent event(type, at, widget->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// The left edge of a view's column, pixels of the view's parent.
int HfColumnLeft(const GridView* view, int column) {
    int x = view->x() + view->frameWidth();
    for (int c = 0; c < column; ++c)
        x += view->columnWidth(c);
    return x;
}

// Sizes column `column` of the page shown to `pixels` as the user does: column 5 by dropping the
// splitter at its right edge there, the others by dragging their heading border.
void HfSizeColumn(ResultWindow* window, GridView* view, int column, int pixels) {
    if (column == 5) {
        SplitHandle* handle = window->splitHandle();
        const int to = HfColumnLeft(view, 5) + pixels - handle->x();
        HfDrag(handle, 1, to, 2);
        return;
    }
    QTableView* headings = view->frozenPart(0);
    const int border = headings->columnViewportPosition(column) + headings->columnWidth(column);
    HfDrag(headings->viewport(), border, border + pixels - view->columnWidth(column), 5);
}

// The heading cells of `view` that are not drawn whole: the lines drawn in the cell, joined, are
// not its text (a line lost below the cell, or cut off), a line ends in "…" or "‥", or a line is
// wider than the cell's room.  Each named with its row, column, the column's width and the lines.
QStringList HfCutHeadings(const GridView* view) {
    QStringList cut;
    const GridModel* model = view->gridModel();
    QTableView* headings = view->frozenPart(0);
    QWidget* viewport = headings->viewport();
    test::DrawnText drawn(viewport->size());
    viewport->render(&drawn);
    const QFontMetrics metrics(view->font());
    const int textMargin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const std::vector<GridSpan> spans = model->spans();
    const auto squeezed = [](QString text) {
        return text.remove(QChar::LineSeparator).remove(u'\n').remove(u' ').remove(QChar(0x3000));
    };
    for (int row = 0; row < model->headingRowCount(); ++row)
        for (int column = 1; column < model->columnCount(); ++column) {
            const bool covered = std::any_of(spans.begin(), spans.end(), [&](const GridSpan& s) {
                return row >= s.row && row < s.row + s.rowSpan && column >= s.column &&
                       column < s.column + s.columnSpan && (row != s.row || column != s.column);
            });
            const QString text = model->index(row, column).data().toString();
            if (covered || text.trimmed().isEmpty())
                continue;
            const QRect cell = headings->visualRect(model->index(row, column));
            const QStringList lines = drawn.lines(cell);
            QString fault;
            if (squeezed(lines.join(QString())) != squeezed(text))
                fault = u"drawn otherwise"_s;
            if (lines.join(QString()).contains(QChar(0x2026)) ||
                lines.join(QString()).contains(QChar(0x2025)))
                fault = u"ended in 「…」"_s;
            for (const QString& line : lines)
                if (metrics.horizontalAdvance(line) > cell.width() - 2 * textMargin + 1)
                    fault = u"a line wider than its cell"_s;
            if (!fault.isEmpty())
                cut << u"(%1, %2) 「%3」 %4 in a column %5 px wide, %6 px high: 「%7」"_s.arg(row)
                           .arg(column)
                           .arg(QString(text).replace(QChar::LineSeparator, u'／'))
                           .arg(fault)
                           .arg(view->columnWidth(column))
                           .arg(cell.height())
                           .arg(lines.join(u'／'));
        }
    return cut;
}

// The headings of `view` that the printed page of the shown page does not print whole: neither as
// one text nor as two texts one above the other in one column, or printed ending in "…" or "‥".
// (The printed form sets some headings in full-width letters: "Ｐ点" for "P点".)
QStringList HfCutPrintedHeadings(MainWindow& main, const GridView* view) {
    main.tools().action(u"IDM_PREVIEW"_s)->trigger();
    PreviewWindow* preview = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<PreviewWindow*>(widget); shown != nullptr && shown->isVisible())
            preview = shown;
    if (preview == nullptr)
        return {u"no preview"_s};
    std::vector<RecordedItem> texts;
    for (RecordedItem item : RecordSourcePage(preview->source(), 1, preview->targetPage()))
        if (item.kind == RecordedItem::Kind::Text && !item.text.trimmed().isEmpty()) {
            item.text = item.text.normalized(QString::NormalizationForm_KC);
            texts.push_back(item);
        }
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList cut;
    for (const RecordedItem& item : texts)
        if (item.text.contains(QChar(0x2026)) || item.text.contains(QChar(0x2025)))
            cut << u"printed 「%1」"_s.arg(item.text);
    const GridModel* model = view->gridModel();
    for (int row = 0; row < model->headingRowCount(); ++row)
        for (int column = 1; column < model->columnCount(); ++column) {
            const QString heading = model->index(row, column)
                                        .data()
                                        .toString()
                                        .trimmed()
                                        .normalized(QString::NormalizationForm_KC);
            if (heading.isEmpty())
                continue;
            bool whole = false;
            for (const RecordedItem& a : texts) {
                if (a.text.trimmed() == heading)
                    whole = true;
                for (const RecordedItem& b : texts)
                    if (!whole && a.text.trimmed() + b.text.trimmed() == heading &&
                        b.baseline.y() > a.baseline.y() && std::abs(b.baseline.x() - a.baseline.x()) < 2000)
                        whole = true;
            }
            if (!whole)
                cut << u"(%1, %2) 「%3」 not printed whole"_s.arg(row).arg(column).arg(heading);
        }
    cut.removeDuplicates();
    return cut;
}

} // namespace

// Every width each rank column allows, reached the way the user sizes it, from well below its
// floor to beyond its limit of 1,575 twips: the headings stay whole at every one (at the floor,
// page 8 drew 現在ランク維持 as 「現在／ランク‥」 and page 7 現在の完成工事高 as 「現在の／完成…」);
// and printed with every column at its narrowest.
TEST(WindowLayouts, EveryHeadingStaysWholeAtEveryColumnFloor) {
    HfProgram program;
    program.main->resize(1366, 768);
    program.main->show();
    for (const char* company : {"the sample company", "the largest figures"}) {
        SCOPED_TRACE(company);
        if (std::string(company) != "the sample company") {
            program.session.applyUnmarked(
                [](ReviewModel& model, SimulationState&) { test::EnterLargestAmounts(model, 1); });
            program.session.recalculate();
            QApplication::processEvents();
        }
        ResultWindow* window = program.notice();
        ASSERT_NE(window, nullptr);
        for (const int page : {7, 8}) {
            SCOPED_TRACE("page " + std::to_string(page));
            window->showPage(page);
            QApplication::processEvents();
            ASSERT_EQ(window->page(), page);
            GridView* view = window->grid(page == 7 ? u"kojidaka"_s : u"gijyutu"_s);
            ASSERT_NE(view, nullptr);
            ASSERT_TRUE(view->isVisible());
            ASSERT_GE(view->gridModel()->headingRowCount(), 1);
            EXPECT_EQ(HfCutHeadings(view).join(u'\n').toStdString(), std::string()) << "as opened";
            const int most = TwipsToPixels(1575, view->logicalDpiX());
            const int columns = view->gridModel()->columnCount();
            ASSERT_EQ(columns, page == 7 ? 10 : 6);
            for (int column = 1; column < columns; ++column) {
                SCOPED_TRACE("column " + std::to_string(column));
                QStringList faults;
                // Far below the floor, which the column stops at, then from there up past the
                // limit, a pixel at a time.
                HfSizeColumn(window, view, column, 4);
                const int narrowest = view->columnWidth(column);
                for (const QString& fault : HfCutHeadings(view))
                    faults << u"asked 4 px: "_s + fault;
                for (int pixels = narrowest + 1; pixels <= most + 4; ++pixels) {
                    HfSizeColumn(window, view, column, pixels);
                    for (const QString& fault : HfCutHeadings(view))
                        faults << u"asked %1 px: "_s.arg(pixels) + fault;
                }
                faults.removeDuplicates();
                EXPECT_EQ(faults.join(u'\n').toStdString(), std::string());
                EXPECT_GE(view->columnWidth(column), most - 1) << "the column did not reach its limit";
                EXPECT_LT(narrowest, most) << "the column was never narrower than its limit";
            }
            // Every column at its narrowest, then printed.
            for (int column = 1; column < columns; ++column)
                HfSizeColumn(window, view, column, 4);
            EXPECT_EQ(HfCutHeadings(view).join(u'\n').toStdString(), std::string()) << "all at their floors";
            EXPECT_EQ(HfCutPrintedHeadings(*program.main, view).join(u'\n').toStdString(), std::string())
                << "printed with every column at its floor";
        }
        program.main->closeChild(window);
        QApplication::processEvents();
    }
}

} // namespace nv
