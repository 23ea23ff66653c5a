// Where a click puts the keyboard, in every grid and check list of the program, and what the next
// key or command acts on: a click on a cell (an entry, a check box, a locked cell) makes that cell
// current, so that the next figure, Space or Down acts there; a click on a heading, a fixed row or
// the empty part makes nothing current and chooses no row, so that the cursor and the row chosen
// stay as the screen shows them and every command (▲, 適用, 結果, 削除) acts on them.  A press on a
// check box used to tick it and leave the cursor on the cell before (a figure typed next changed
// another asset's book value), and a click on a heading made a heading cell current (▲ then moved
// another row's limit, 適用 asked about another case).

#include "app/press_ok.h"
#include "simulation_windows/sample_simulation_windows.h"

#include "automatic/windows/gyakusan_wizard.h"
#include "automatic/windows/omakase_result_window.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/dialogs/file_open_dialog.h"
#include "frame/focus_marks.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/main/score_view.h"
#include "frame/main/tool_registry.h"
#include "frame/options/dialog_runner.h"
#include "frame/options/options_dialog.h"
#include "frame/rank/rank_editor_window.h"
#include "model/rank_tables.h"
#include "notice/dialogs/input_check_box.h"
#include "notice/pages/input_checks.h"
#include "notice/windows/result_window.h"
#include "platform/message_service.h"
#include "review/windows/data_review_window.h"
#include "review/windows/tax_dialog.h"
#include "review/windows/tax_sub_dialogs.h"
#include "settings/app_settings.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/trade/gijyutu_sim_window.h"
#include "simulation_windows/trade/gijyutu_windows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace nv::grid_clicks {
namespace {

using namespace Qt::StringLiterals;

using test::PressOk;

class GridClicks : public test::SampleSimulationWindows {
public:
    using SampleSimulationWindows::main;
    using SampleSimulationWindows::openInput;
    using SampleSimulationWindows::prepare;
    using SampleSimulationWindows::prepareKojidaka;
    using SampleSimulationWindows::prepareKojiSel;
    using SampleSimulationWindows::windows;
    Session& theSession() { return session; }
    RecordingMessageService& messagesShown() { return recorder; }

    ScopedDialogRunner acceptChecks{PressOk};
};

// The colour a result grid paints its chosen row's first cell in.
const QColor ChosenRowColour(0xC0, 0xFC, 0xFF);

QColor BackgroundOf(const QModelIndex& index) {
    const QVariant value = index.data(Qt::BackgroundRole);
    if (!value.isValid())
        return {};
    if (value.typeId() == QMetaType::QColor)
        return value.value<QColor>();
    return value.value<QBrush>().color();
}

QString RowText(const QAbstractItemModel& model, int row) {
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c)
        texts << model.index(row, c).data().toString();
    return texts.join(u'|');
}

// What the user sees of a grid and what the program holds behind it.
struct Seen {
    QStringList cells; // every cell's text and tick, row by row
    QModelIndex current;
    QString currentRow; // the texts of the cursor's row
    QStringList chosen; // the texts of the rows shown chosen (selected or in the chosen colour)
    std::set<int> chosenRows;
    WorkingData work;
    bool dirty = false;

    QString cell(const QModelIndex& index) const {
        const int columns = index.model()->columnCount();
        return cells.value(index.row() * columns + index.column());
    }
};

Seen See(GridClicks& t, const GridView& grid) {
    Seen seen;
    const QAbstractItemModel& model = *grid.model();
    for (int r = 0; r < model.rowCount(); ++r) {
        bool chosen = BackgroundOf(model.index(r, 0)) == ChosenRowColour;
        for (int c = 0; c < model.columnCount(); ++c) {
            const QModelIndex index = model.index(r, c);
            seen.cells << index.data(Qt::DisplayRole).toString() + u'|' +
                              index.data(Qt::CheckStateRole).toString();
            chosen = chosen || (!grid.isColumnHidden(c) && grid.selectionModel()->isSelected(index));
        }
        if (chosen) {
            seen.chosenRows.insert(r);
            seen.chosen << RowText(model, r);
        }
    }
    seen.current = grid.currentIndex();
    seen.currentRow = seen.current.isValid() ? RowText(model, seen.current.row()) : QString();
    seen.work = t.theSession().work();
    seen.dirty = t.theSession().isDirty();
    return seen;
}

bool IsEntry(const QModelIndex& index) {
    const Qt::ItemFlags flags = index.flags();
    return (flags & Qt::ItemIsEnabled) && (flags & Qt::ItemIsEditable) && !(flags & Qt::ItemIsUserCheckable);
}

// A place the user clicks: a cell of the body, a heading, or the empty part (no cell).
struct Target {
    QString kind;
    QWidget* surface = nullptr;
    QPoint at;
    QModelIndex cell; // the body cell clicked; invalid for a heading or the empty part
};

// The rows of the body (below the headings and fixed rows) that show.
std::vector<int> BodyRows(const GridView& grid) {
    std::vector<int> rows;
    const GridModel* model = grid.gridModel();
    const int first = model != nullptr ? model->fixedRowCount() : 0;
    for (int r = first; r < grid.model()->rowCount(); ++r)
        if (!grid.isRowHidden(r))
            rows.push_back(r);
    return rows;
}

// Whether `index` shows whole in the grid's scrolling part, clear of its frozen parts.
bool InSight(const GridView& grid, const QModelIndex& index) {
    const QRect cell = grid.visualRect(index);
    const int top = grid.frozenPart(0)->isVisible() ? grid.frozenPart(0)->height() : 0;
    const int left = grid.frozenPart(1)->isVisible() ? grid.frozenPart(1)->width() : 0;
    const QRect area = grid.viewport()->rect();
    return cell.isValid() && cell.top() >= top && cell.left() >= left && area.contains(cell);
}

// The cell the cursor stands on before each click: an entry (the user was typing), in a row below
// the first, so that a click that moved the cursor to a heading or the first row shows.
QModelIndex StartCell(const GridView& grid) {
    const std::vector<int> rows = BodyRows(grid);
    const int fixedColumns = grid.gridModel() != nullptr ? grid.gridModel()->fixedColumnCount() : 0;
    QModelIndex fallback;
    for (const bool entriesOnly : {true, false})
        for (std::size_t i = rows.size() > 1 ? 1 : 0; i < rows.size(); ++i)
            for (int c = fixedColumns; c < grid.model()->columnCount(); ++c) {
                const QModelIndex index = grid.model()->index(rows[i], c);
                if (grid.isColumnHidden(c) || !InSight(grid, index) || !(index.flags() & Qt::ItemIsEnabled))
                    continue;
                if (!entriesOnly || IsEntry(index))
                    return index;
            }
    return fallback;
}

std::vector<Target> TargetsOf(const GridView& grid, const QModelIndex& start) {
    std::vector<Target> targets;
    const QAbstractItemModel& model = *grid.model();
    const GridModel* gridModel = grid.gridModel();
    const int fixedColumns = gridModel != nullptr ? gridModel->fixedColumnCount() : 0;
    const std::vector<int> rows = BodyRows(grid);
    // One body cell of each kind, off the start's row where there is one.
    for (const char* kind : {"an entry", "a check box", "a locked cell"}) {
        QModelIndex found;
        for (const bool otherRow : {true, false}) {
            for (const int r : rows) {
                for (int c = fixedColumns; c < model.columnCount() && !found.isValid(); ++c) {
                    const QModelIndex index = model.index(r, c);
                    if (grid.isColumnHidden(c) || index == start || (otherRow && r == start.row()) ||
                        !InSight(grid, index) || !(index.flags() & Qt::ItemIsEnabled))
                        continue;
                    const bool check = index.flags() & Qt::ItemIsUserCheckable;
                    const bool entry = IsEntry(index);
                    const QByteArray wanted(kind);
                    if ((wanted == "an entry" && entry) || (wanted == "a check box" && check) ||
                        (wanted == "a locked cell" && !entry && !check))
                        found = index;
                }
                if (found.isValid())
                    break;
            }
            if (found.isValid())
                break;
        }
        if (found.isValid())
            targets.push_back(
                {QString::fromUtf8(kind), grid.viewport(), grid.visualRect(found).center(), found});
    }
    // A locked cell of the fixed columns (a label, a rank), in the frozen part at the left.
    if (fixedColumns > 0 && grid.frozenPart(1)->isVisible()) {
        QTableView* part = grid.frozenPart(1);
        for (const int r : rows) {
            const QModelIndex index = model.index(r, 0);
            const QRect cell = part->visualRect(index);
            if (r != start.row() &&
                cell.top() >= (grid.frozenPart(0)->isVisible() ? grid.frozenPart(0)->height() : 0) &&
                part->viewport()->rect().contains(cell)) {
                targets.push_back({u"a fixed column's cell"_s, part->viewport(), cell.center(), index});
                break;
            }
        }
    }
    // A heading: in the frozen heading rows, or the view's own header.
    if (gridModel != nullptr && gridModel->headingRowCount() > 0 && grid.frozenPart(0)->isVisible()) {
        QTableView* part = grid.frozenPart(0);
        for (int c = fixedColumns; c < model.columnCount(); ++c) {
            const QRect cell = part->visualRect(model.index(0, c));
            if (!grid.isColumnHidden(c) && part->viewport()->rect().contains(cell.center())) {
                targets.push_back({u"a heading"_s, part->viewport(), cell.center(), {}});
                break;
            }
        }
    } else if (grid.horizontalHeader()->isVisible()) {
        const QHeaderView* header = grid.horizontalHeader();
        const int column = model.columnCount() > 1 ? 1 : 0;
        targets.push_back({u"a heading"_s,
                           header->viewport(),
                           QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                  header->height() / 2),
                           {}});
    }
    // The empty part below the last row, or beside the last column.
    if (!rows.empty()) {
        const QRect last =
            grid.visualRect(model.index(rows.back(), std::min(fixedColumns, model.columnCount() - 1)));
        int right = 0;
        for (int c = 0; c < model.columnCount(); ++c)
            if (!grid.isColumnHidden(c))
                right = std::max(right, grid.columnViewportPosition(c) + grid.columnWidth(c));
        const int left = grid.frozenPart(1)->isVisible() ? grid.frozenPart(1)->width() : 0;
        if (last.bottom() + 8 < grid.viewport()->height())
            targets.push_back({u"the empty part"_s,
                               grid.viewport(),
                               QPoint(std::max(left + 4, last.center().x()), last.bottom() + 5),
                               {}});
        else if (right + 8 < grid.viewport()->width())
            targets.push_back(
                {u"the empty part"_s, grid.viewport(), QPoint(right + 5, last.center().y()), {}});
    }
    return targets;
}

// A command of a window acted after the click: it acts, and says what it did wrong (empty: right).
// `at` is the cell the screen shows the cursor on after the click; `chosen` the row it shows chosen.
struct Command {
    QString name;
    std::function<QString(GridView& grid, const QModelIndex& at, int chosen, const Seen& afterClick)> act;
};

void CloseEditor(GridView& grid) {
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus != &grid && grid.isAncestorOf(focus))
        QTest::keyClick(focus, Qt::Key_Escape);
}

QWidget* KeysGoTo(GridView& grid) {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus : &grid;
}

// The keys every grid is tried with.
std::vector<Command> KeysAfter(const GridView& grid) {
    std::vector<Command> keys;
    if (grid.takesEntries())
        keys.push_back(
            {u"「7」 Enter"_s, [](GridView& g, const QModelIndex& at, int, const Seen& before) {
                 QTest::keyClick(KeysGoTo(g), Qt::Key_7);
                 QTest::keyClick(KeysGoTo(g), Qt::Key_Return);
                 CloseEditor(g);
                 QApplication::processEvents();
                 // (The figure was typed on `at`; the data review's entries stay open.)
                 const QStringList cells = [&] {
                     QStringList all;
                     for (int r = 0; r < g.model()->rowCount(); ++r)
                         for (int c = 0; c < g.model()->columnCount(); ++c) {
                             const QModelIndex i = g.model()->index(r, c);
                             all << i.data().toString() + u'|' + i.data(Qt::CheckStateRole).toString();
                         }
                     return all;
                 }();
                 // The cursor stood on an entry before the click: the figure never goes there
                 // unless the screen shows the cursor there.
                 const QModelIndex from = StartCell(g);
                 const int columns = g.model()->columnCount();
                 if (from.isValid() && from != at && IsEntry(from) &&
                     cells.value(from.row() * columns + from.column()) != before.cell(from))
                     return u"the figure went into (%1, %2), where the cursor stood before the click"_s
                         .arg(from.row())
                         .arg(from.column());
                 if (IsEntry(at))
                     return QString();
                 if (cells != before.cells)
                     return u"the figure changed the grid, typed on a cell that takes none"_s;
                 return QString();
             }});
    keys.push_back({u"Space"_s, [](GridView& g, const QModelIndex& at, int, const Seen& before) {
                        QTest::keyClick(KeysGoTo(g), Qt::Key_Space);
                        CloseEditor(g);
                        QApplication::processEvents();
                        const QAbstractItemModel& model = *g.model();
                        const int columns = model.columnCount();
                        const int fixedRows = g.gridModel() != nullptr ? g.gridModel()->fixedRowCount() : 0;
                        for (const QModelIndex& selected : g.selectionModel()->selectedIndexes())
                            if (selected.row() < fixedRows)
                                return u"a heading row is shown chosen"_s;
                        for (int r = 0; r < model.rowCount(); ++r)
                            for (int c = 0; c < columns; ++c) {
                                const QModelIndex i = model.index(r, c);
                                if (i == at)
                                    continue;
                                if (i.data(Qt::CheckStateRole).toString() !=
                                    before.cells.value(r * columns + c).section(u'|', -1))
                                    return u"the tick of (%1, %2) changed"_s.arg(r).arg(c);
                            }
                        if (!(at.flags() & Qt::ItemIsUserCheckable) &&
                            g.selectionMode() == QAbstractItemView::SingleSelection)
                            for (const QModelIndex& selected : g.selectionModel()->selectedIndexes())
                                if (selected.row() != at.row())
                                    return u"row %1 is shown chosen, not the cursor's %2"_s
                                        .arg(selected.row())
                                        .arg(at.row());
                        return QString();
                    }});
    keys.push_back({u"Down"_s, [](GridView& g, const QModelIndex& at, int, const Seen&) {
                        QTest::keyClick(KeysGoTo(g), Qt::Key_Down);
                        QApplication::processEvents();
                        const std::vector<int> rows = BodyRows(g);
                        int expected = at.row();
                        // (A cell merged over several rows is left below its last.)
                        const int below = at.row() + std::max(1, g.rowSpan(at.row(), at.column())) - 1;
                        for (const int r : rows)
                            if (r > below) {
                                expected = r;
                                break;
                            }
                        CloseEditor(g);
                        if (g.currentIndex().row() != expected)
                            return u"the cursor went to row %1, not to %2 below the cell shown"_s
                                .arg(g.currentIndex().row())
                                .arg(expected);
                        return QString();
                    }});
    return keys;
}

// Every click of `grid` followed by every key and every command of its window, each against what
// the screen showed.  `steps` counts the clicks tried, by kind.
QStringList ClicksOn(GridClicks& t, GridView& grid, const QString& where,
                     const std::vector<Command>& commands, std::map<QString, int>& steps) {
    QStringList faults;
    const QModelIndex start = StartCell(grid);
    if (!start.isValid())
        return {where + u": no cell to start from"_s};
    std::vector<Command> afters = KeysAfter(grid);
    afters.insert(afters.end(), commands.begin(), commands.end());
    const int fixedRows = grid.gridModel() != nullptr ? grid.gridModel()->fixedRowCount() : 0;
    for (const Command& after : afters) {
        // (The targets are found again: a command may have changed what the grid shows.)
        grid.setFocus(Qt::OtherFocusReason);
        grid.setCurrentIndex(start);
        QApplication::processEvents();
        for (const Target& target : TargetsOf(grid, StartCell(grid))) {
            const QString at =
                where + u": a click on "_s + target.kind +
                (target.cell.isValid() ? u" (%1, %2)"_s.arg(target.cell.row()).arg(target.cell.column())
                                       : QString()) +
                u", then "_s + after.name;
            grid.setFocus(Qt::OtherFocusReason);
            const QModelIndex from = StartCell(grid);
            grid.setCurrentIndex(from);
            CloseEditor(grid);
            QApplication::processEvents();
            const Seen before = See(t, grid);
            const QPointer<GridView> alive(&grid);
            QTest::mouseClick(target.surface, Qt::LeftButton, {}, target.at);
            QApplication::processEvents();
            if (alive.isNull())
                return faults << at + u": the grid went"_s;
            ++steps[target.kind];
            const Seen clicked = See(t, grid);
            // Where the screen shows the cursor now: on the cell clicked, or where it was.
            QModelIndex shown = target.cell.isValid() ? target.cell : before.current;
            if (target.cell.isValid()) {
                if (grid.currentIndex().row() != target.cell.row() ||
                    (target.surface == grid.viewport() && grid.currentIndex() != target.cell))
                    faults << at + u": the click left the cursor on (%1, %2)"_s.arg(grid.currentIndex().row())
                                       .arg(grid.currentIndex().column());
                // (A click on a fixed column's cell puts the cursor in its row, where the grid has it.)
                if (target.surface != grid.viewport() && grid.currentIndex().row() == target.cell.row())
                    shown = grid.currentIndex();
            } else {
                if (clicked.currentRow != before.currentRow ||
                    grid.currentIndex().column() != before.current.column())
                    faults << at +
                                  u": the click moved the cursor to (%1, %2)"_s.arg(grid.currentIndex().row())
                                      .arg(grid.currentIndex().column());
                if (clicked.chosen != before.chosen)
                    faults << at + u": the click changed the row shown chosen"_s;
                if (clicked.cells != before.cells || !(clicked.work == before.work))
                    faults << at + u": the click changed the figures"_s;
                // (Where the list was sorted by its heading, the cursor's row is found by its texts.)
                for (int r = 0;
                     r < grid.model()->rowCount() && RowText(*grid.model(), shown.row()) != before.currentRow;
                     ++r)
                    if (RowText(*grid.model(), r) == before.currentRow)
                        shown = grid.model()->index(r, before.current.column());
            }
            if (grid.currentIndex().isValid() && grid.currentIndex().row() < fixedRows)
                faults << at + u": the click made a heading current"_s;
            const int chosen = clicked.chosenRows.empty() ? -1 : *clicked.chosenRows.begin();
            const QString fault = after.act(grid, shown, chosen, clicked);
            if (!fault.isEmpty())
                faults << at + u": "_s + fault;
            if (alive.isNull())
                return faults << at + u": the grid went"_s;
            CloseEditor(grid);
            t.messagesShown().setDefaultAnswer(Answer::OK);
        }
    }
    // The keys that move up never reach a heading, and Space there chooses none.
    const std::vector<int> rows = BodyRows(grid);
    if (fixedRows > 0 && !rows.empty()) {
        for (const auto& [name, key, modifiers] :
             {std::tuple{"Up", Qt::Key_Up, Qt::NoModifier},
              std::tuple{"Page Up", Qt::Key_PageUp, Qt::NoModifier},
              std::tuple{"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier}}) {
            grid.setFocus(Qt::OtherFocusReason);
            grid.setCurrentIndex(grid.model()->index(rows.front(), std::max(0, start.column())));
            CloseEditor(grid);
            QTest::keyClick(KeysGoTo(grid), key, modifiers);
            QTest::keyClick(KeysGoTo(grid), Qt::Key_Space);
            CloseEditor(grid);
            QApplication::processEvents();
            const QString at =
                where + u": "_s + QString::fromUtf8(name) + u" from the first row, then Space"_s;
            if (grid.currentIndex().isValid() && grid.currentIndex().row() < fixedRows)
                faults << at + u": the cursor went onto a heading"_s;
            for (const QModelIndex& selected : grid.selectionModel()->selectedIndexes())
                if (selected.row() < fixedRows) {
                    faults << at + u": heading row %1 is shown chosen"_s.arg(selected.row());
                    break;
                }
        }
    }
    return faults;
}

// ▲ of an input's limits: it moves the limits of the cell the screen shows, and no other row.
Command LimitUp(SimInputWindow* input) {
    return {u"▲"_s, [input](GridView& g, const QModelIndex& at, int, const Seen& before) {
                auto* up = input->findChild<QToolButton*>(u"sscmdTani0"_s);
                if (up == nullptr || !up->isVisible())
                    return u"no ▲ shows"_s;
                up->click();
                QApplication::processEvents();
                const QAbstractItemModel& model = *g.model();
                for (int r = 0; r < model.rowCount(); ++r) {
                    if (r == at.row())
                        continue;
                    for (int c = 0; c < model.columnCount(); ++c)
                        if (model.index(r, c).data().toString() !=
                            before.cells.value(r * model.columnCount() + c).section(u'|', 0, 0))
                            return u"▲ changed row %1 (%2), not the cursor's row %3"_s.arg(r)
                                .arg(model.index(r, 0).data().toString())
                                .arg(at.row());
                }
                return QString();
            }};
}

// 適用 of a single result: its question names the case the screen shows chosen.
Command Apply(GridClicks& t, SimResultWindow* result) {
    return {u"適用"_s, [&t, result](GridView& g, const QModelIndex&, int chosen, const Seen&) {
                if (chosen < 0)
                    return u"no row shows chosen"_s;
                QString rank = g.model()->index(chosen, 0).data().toString();
                rank.remove(u'*');
                const std::size_t asked = t.messagesShown().count();
                t.messagesShown().queueAnswer(Answer::Cancel);
                result->Sel_Optimum();
                if (t.messagesShown().count() != asked + 1)
                    return u"適用 asked nothing"_s;
                const QString text = t.messagesShown().last().text;
                if (!text.startsWith(u"第"_s + rank + u"位"_s))
                    return u"適用 asks 「%1」 while the row of rank %2 shows chosen"_s.arg(text, rank);
                return QString();
            }};
}

// 結果 of the technical staff's combinations: it shows the combination the screen highlights.
Command Result(GijyutuSimWindow* input) {
    return {u"結果"_s, [input](GridView& g, const QModelIndex&, int chosen, const Seen&) {
                const int heading = g.gridModel()->headingRowCount();
                if (chosen < 0)
                    return u"no row shows chosen"_s;
                if (input->currentCombo() != chosen - heading + 1)
                    return u"結果 would show combination %1 while row %2 shows chosen"_s
                        .arg(input->currentCombo())
                        .arg(chosen - heading + 1);
                if (g.currentIndex().row() != chosen)
                    return u"the cursor stands on row %1 while row %2 shows chosen"_s
                        .arg(g.currentIndex().row())
                        .arg(chosen);
                return QString();
            }};
}

// 削除 of the open dialog: it asks about the company the information pane names.
Command Delete(GridClicks& t, FileOpenDialog* dialog) {
    return {u"削除"_s, [&t, dialog](GridView&, const QModelIndex&, int, const Seen&) {
                const QString named = dialog->infoLine(0)->text();
                const std::size_t asked = t.messagesShown().count();
                t.messagesShown().setDefaultAnswer(Answer::Cancel);
                dialog->pressDelete();
                t.messagesShown().setDefaultAnswer(Answer::OK);
                if (named.isEmpty())
                    return t.messagesShown().count() == asked ? QString()
                                                              : u"削除 asked with no file named"_s;
                if (t.messagesShown().count() != asked + 1)
                    return u"削除 asked nothing while 「%1」 is named"_s.arg(named);
                if (!t.messagesShown().last().text.contains(named))
                    return u"削除 asks 「%1」 while the pane names 「%2」"_s.arg(
                        t.messagesShown().last().text, named);
                return QString();
            }};
}

// A window of the program with grids, as the user brings it up, and the commands that act on its
// grids' chosen row.
struct GridWindowCase {
    const char* name;
    std::function<QWidget*(GridClicks&, std::vector<Command>&)> open;
};

// The check box of a list's item, where the list draws it.
QPoint CheckBoxOf(QListWidget& list, int row) {
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.rect = list.visualItemRect(list.item(row));
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    if (!list.item(row)->icon().isNull()) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.decorationSize = list.iconSize();
    }
    option.text = list.item(row)->text();
    option.widget = &list;
    return list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list).center();
}

// A check list outside the grids: a click on an item's box, on its text, or on the list's empty
// part, then Space and Down.
QStringList ClicksOnCheckList(QListWidget& list, const QString& where, std::map<QString, int>& steps) {
    QStringList faults;
    if (list.count() < 4)
        return {where + u": fewer than four items"_s};
    const auto ticks = [&list] {
        QStringList all;
        for (int i = 0; i < list.count(); ++i)
            all << QString::number(list.item(i)->checkState());
        return all;
    };
    struct Click {
        QString kind;
        int item; // -1: the empty part
    };
    const int last = list.count() - 1;
    std::vector<Click> clicks = {{u"a check box"_s, 3}, {u"an item's text"_s, 3}};
    const QRect lastRect = list.visualItemRect(list.item(last));
    if (lastRect.bottom() + 8 < list.viewport()->height())
        clicks.push_back({u"the empty part"_s, -1});
    for (const char* key : {"Space", "Down"}) {
        for (const Click& click : clicks) {
            const QString at =
                where + u": a click on "_s + click.kind + u", then "_s + QString::fromUtf8(key);
            list.setFocus(Qt::OtherFocusReason);
            list.setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
            QApplication::processEvents();
            const QStringList before = ticks();
            QPoint point;
            if (click.item < 0)
                point = QPoint(lastRect.center().x(), lastRect.bottom() + 5);
            else if (click.kind == u"a check box"_s)
                point = CheckBoxOf(list, click.item);
            else
                point = QPoint(list.visualItemRect(list.item(click.item)).right() - 10,
                               list.visualItemRect(list.item(click.item)).center().y());
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, point);
            QApplication::processEvents();
            ++steps[click.kind];
            const int shown = click.item < 0 ? 1 : click.item;
            QStringList expected = before;
            if (click.kind == u"a check box"_s)
                expected[3] = QString::number(before[3] == u"2"_s ? 0 : 2);
            if (ticks() != expected)
                faults << at + u": the click ticked "_s + ticks().join(u',') + u" from "_s +
                              before.join(u',');
            if (list.currentRow() != shown)
                faults << at + u": the click left the current item on %1, not on %2"_s.arg(list.currentRow())
                                   .arg(shown);
            const QStringList afterClick = ticks();
            QTest::keyClick(&list, key[0] == 'S' ? Qt::Key_Space : Qt::Key_Down);
            QApplication::processEvents();
            if (key[0] == 'S') {
                QStringList toggled = afterClick;
                toggled[shown] = QString::number(afterClick[shown] == u"2"_s ? 0 : 2);
                if (ticks() != toggled)
                    faults << at + u": Space ticked "_s + ticks().join(u',') + u", not item %1"_s.arg(shown);
            } else if (list.currentRow() != std::min(shown + 1, last)) {
                faults << at + u": Down went to item %1, not to %2"_s.arg(list.currentRow()).arg(shown + 1);
            }
            // The ticks as they were.
            for (int i = 0; i < list.count(); ++i)
                list.item(i)->setCheckState(static_cast<Qt::CheckState>(before[i].toInt()));
        }
    }
    return faults;
}

// Whether a list shows where its keys are: its current item, chosen or not, drawn otherwise while
// the list has the keys than while it has not.  The keys come by a click, as the user gives them.
QString FocusMarkOf(QListWidget& list, QWidget& elsewhere, const QString& where) {
    if (list.count() == 0)
        return where + u": the list is empty"_s;
    const int row = std::min(1, list.count() - 1);
    const QRect item = list.visualItemRect(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, item.center());
    if (!QTest::qWaitFor([&] { return list.hasFocus(); }))
        return where + u": a click did not give the list the keys"_s;
    // The item clicked is current and chosen, as the click left it: the mark must stand out from
    // the chosen row's colour too.
    if (list.currentRow() != row || !list.item(row)->isSelected())
        return where + u": the click did not choose the item"_s;
    const QImage keys = list.viewport()->grab(item).toImage();
    elsewhere.setFocus(Qt::MouseFocusReason);
    if (!QTest::qWaitFor([&] { return !list.hasFocus(); }))
        return where + u": the keys stayed in the list"_s;
    const QImage none = list.viewport()->grab(item).toImage();
    // A mark the user sees stands out from what was there without it at least 3 to 1 (a faint
    // outline in the chosen row's own blue is no mark).
    const auto luminance = [](QRgb rgb) {
        const auto linear = [](int c) {
            const double v = c / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
    };
    double clearest = 1.0;
    for (int y = 0; y < keys.height() && keys.size() == none.size(); ++y)
        for (int x = 0; x < keys.width(); ++x) {
            const double a = luminance(keys.pixel(x, y));
            const double b = luminance(none.pixel(x, y));
            clearest = std::max(clearest, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
        }
    if (clearest < 3.0)
        return where + u": the list shows no clear mark while it has the keys (contrast %1 to 1)"_s.arg(
                           clearest, 0, 'f', 2);
    return {};
}

TEST_F(GridClicks, EveryKeyAndCommandAfterAClickActsOnlyWhereTheUserClicked) {
    main->resize(1366, 768);
    main->show();
    const auto review = [](int page) {
        return [page](GridClicks& t, std::vector<Command>&) -> QWidget* {
            auto* shown = qobject_cast<DataReviewWindow*>(t.main->childOfKind(ChildKind::DataReview));
            if (shown == nullptr) {
                t.main->tools().action(u"IDM_VIEWDATAKAKUNIN"_s)->trigger();
                shown = qobject_cast<DataReviewWindow*>(t.main->childOfKind(ChildKind::DataReview));
            }
            EXPECT_NE(shown, nullptr);
            if (shown == nullptr)
                return nullptr;
            shown->ChangePage(0);
            for (int p = 1; p < page; ++p)
                shown->ChangePage(2);
            EXPECT_EQ(shown->mintCurpage(), page);
            return shown->mintCurpage() == page ? shown : nullptr;
        };
    };
    // An input and its ▲ where it has limits.
    const auto input = [](std::int32_t kind, bool secondPage = false) {
        return [kind, secondPage](GridClicks& t, std::vector<Command>& commands) -> QWidget* {
            SimInputWindow* window = secondPage ? t.prepare(kind) : t.openInput(kind);
            EXPECT_NE(window, nullptr);
            if (window == nullptr)
                return nullptr;
            if (secondPage) {
                EXPECT_EQ(window->statusTexts()[0].toStdString(), "2/2ページ");
            }
            if (auto* up = window->findChild<QToolButton*>(u"sscmdTani0"_s);
                up != nullptr && up->isVisible()) {
                window->setStepText(u"1000"_s);
                commands.push_back(LimitUp(window));
            }
            return window;
        };
    };
    const auto result = [](std::int32_t kind) {
        return [kind](GridClicks& t, std::vector<Command>& commands) -> QWidget* {
            SimInputWindow* window = t.prepare(kind);
            EXPECT_NE(window, nullptr);
            if (window == nullptr || !window->StartSimulation())
                return nullptr;
            SimResultWindow* shown = t.windows->resultWindow();
            EXPECT_NE(shown, nullptr);
            if (shown != nullptr) {
                // A case below the first chosen, as the user chose it.
                shown->selectRow(2);
                commands.push_back(Apply(t, shown));
            }
            return shown;
        };
    };
    std::vector<GridWindowCase> cases = {{"評点", [](GridClicks& t, std::vector<Command>&) -> QWidget* {
                                              auto* scores = t.main->findChild<ScoreView*>();
                                              EXPECT_NE(scores, nullptr);
                                              return scores;
                                          }}};
    for (int page = 1; page <= 6; ++page) {
        static const char* const names[] = {"データの確認・訂正 1ページ", "データの確認・訂正 2ページ",
                                            "データの確認・訂正 3ページ", "データの確認・訂正 4ページ",
                                            "データの確認・訂正 5ページ", "データの確認・訂正 6ページ"};
        cases.push_back({names[page - 1], review(page)});
    }
    const std::vector<GridWindowCase> others = {
        {"損益シミュレーション", input(SimKinds::Soneki)},
        {"貸借シミュレーション", input(SimKinds::Taisyaku)},
        {"利益処分シミュレーション", input(SimKinds::Rieki)},
        {"債務免除シミュレーション", input(SimKinds::Saimu)},
        // (The second page first: figures typed on the first would keep 次へ from passing.)
        {"減価償却実施額シミュレーション 2ページ", input(SimKinds::Syokyaku, true)},
        {"減価償却実施額シミュレーション 1ページ", input(SimKinds::Syokyaku)},
        {"固定資産売却シミュレーション 2ページ", input(SimKinds::Kotei, true)},
        {"固定資産売却シミュレーション 1ページ", input(SimKinds::Kotei)},
        {"売却固定資産選択シミュレーション", input(SimKinds::KoteiSel)},
        {"完成工事高シミュレーション 3ページ",
         [](GridClicks& t, std::vector<Command>&) -> QWidget* {
             KojidakaPages* pages = t.prepareKojidaka();
             EXPECT_NE(pages, nullptr);
             return pages != nullptr && pages->page() == 3 ? t.windows->inputWindow() : nullptr;
         }},
        {"完成・未成工事選択シミュレーション 2ページ",
         [](GridClicks& t, std::vector<Command>&) -> QWidget* {
             KojiSelPages* pages = t.prepareKojiSel();
             EXPECT_NE(pages, nullptr);
             return pages != nullptr && pages->page() == 2 ? t.windows->inputWindow() : nullptr;
         }},
        {"技術職員数シミュレーション 組合せ一覧",
         [](GridClicks& t, std::vector<Command>& commands) -> QWidget* {
             t.main->router().dispatch(u"IDM_SIMULATION7"_s);
             GijyutuSimWindow* window = t.main->findChild<GijyutuWindows*>()->inputWindow();
             EXPECT_NE(window, nullptr);
             if (window == nullptr)
                 return nullptr;
             for (int row = 0; row < std::min(3, window->tradeList()->count()); ++row)
                 window->tradeList()->item(row)->setSelected(true);
             window->chooseSelected();
             EXPECT_TRUE(window->next());
             EXPECT_EQ(window->page(), 2);
             window->selectCombo(3);
             commands.push_back(Result(window));
             return window->page() == 2 ? window : nullptr;
         }},
        {"損益シミュレーション 結果", result(SimKinds::Soneki)},
        {"完成工事高シミュレーション 結果", result(SimKinds::Kojidaka)},
        {"おまかせシミュレーション 結果",
         [](GridClicks& t, std::vector<Command>&) -> QWidget* {
             QTimer::singleShot(0, t.main.get(), [] {
                 if (auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget()))
                     dialog->runChecked();
             });
             t.main->router().dispatch(u"IDM_OMAKASE_X3"_s);
             OmakaseResultWindow* window = t.main->findChild<OmakaseWindows*>()->resultWindow();
             EXPECT_NE(window, nullptr);
             return window;
         }},
    };
    cases.insert(cases.end(), others.begin(), others.end());

    QStringList faults;
    std::map<QString, int> steps;
    int windowsChecked = 0;
    const auto check = [&](QWidget& window, const QString& name, const std::vector<Command>& commands) {
        QApplication::processEvents();
        int grids = 0;
        for (GridView* grid : window.findChildren<GridView*>()) {
            if (!grid->isVisible() || grid->model() == nullptr)
                continue;
            ++grids;
            faults << ClicksOn(*this, *grid, name + u" "_s + grid->objectName(), commands, steps);
        }
        EXPECT_GT(grids, 0) << name.toStdString() << ": no grid shows";
        ++windowsChecked;
    };
    for (const GridWindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Command> commands;
        QWidget* window = c.open(*this, commands);
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        QTRY_VERIFY(window->isVisible());
        check(*window, QString::fromUtf8(c.name), commands);
        if (QByteArray(c.name).startsWith("データの確認") && QByteArray(c.name) != QByteArray(cases[6].name))
            continue;
        windows->closeAll();
        main->findChild<GijyutuWindows*>()->closeAll();
        if (OmakaseResultWindow* automatic = main->findChild<OmakaseWindows*>()->resultWindow())
            automatic->closeWindow();
        QApplication::processEvents();
        const QList<QMdiSubWindow*> open = main->workspace()->subWindowList();
        for (const QPointer<QMdiSubWindow> kept : open)
            if (QMdiSubWindow* child = kept.data(); child != nullptr)
                main->closeChild(child->widget());
        QTRY_VERIFY(main->workspace()->subWindowList().isEmpty());
    }
    {
        main->tools().action(u"IDM_VIEWKEKKA"_s)->trigger();
        auto* notice = qobject_cast<ResultWindow*>(main->childOfKind(ChildKind::ResultNotice));
        ASSERT_NE(notice, nullptr);
        QTRY_VERIFY(notice->isVisible());
        const QPointer<ResultWindow> alive(notice);
        for (int page = 1; page <= notice->pageCount(); ++page) {
            ASSERT_FALSE(alive.isNull()) << "the notice went";
            notice->showPage(page);
            QApplication::processEvents();
            const QList<GridView*> shown = notice->findChildren<GridView*>();
            for (const QPointer<GridView> kept : shown) {
                ASSERT_FALSE(alive.isNull()) << "the notice went";
                GridView* grid = kept.data();
                if (grid == nullptr || !grid->isVisible() || grid->model() == nullptr)
                    continue;
                faults << ClicksOn(*this, *grid,
                                   u"結果通知書 %1ページ %2"_s.arg(page).arg(grid->objectName()), {}, steps);
            }
        }
        main->closeChild(notice);
    }
    {
        RankTables tables = session.model().ranks;
        AppOptionsData options = session.settings().AppOptions;
        RankEditorWindow editor(tables, options, main.get());
        editor.show();
        QTRY_VERIFY(editor.isVisible());
        check(editor, u"官公庁別格付設定"_s, {});
    }
    {
        TaxDialog tax(session, main.get());
        tax.show();
        QTRY_VERIFY(tax.isVisible());
        check(tax, u"税額の計算"_s, {});
        tax.reject();
    }
    {
        RetainedTaxDialog retained(session, main.get());
        retained.show();
        QTRY_VERIFY(retained.isVisible());
        check(retained, u"留保金額に対する税額の計算に関する明細"_s, {});
        retained.reject();
    }
    {
        // A folder of four companies, so that the list has an empty part below them.
        AppSettings settings = session.settings();
        settings.AppOptions.DataPath = QFileInfo(copySample(u"first.tdf"_s)).absolutePath() + u'/';
        for (const char16_t* name : {u"second.tdf", u"third.tdf", u"fourth.tdf"})
            copySample(QString::fromUtf16(name));
        FileOpenDialog open(settings, main.get());
        open.show();
        QTRY_VERIFY(open.isVisible());
        check(open, u"ファイルを開く"_s, {Delete(*this, &open)});
        open.reject();
    }
    // The check lists outside the grids.
    {
        OmakaseStartDialog start(session, 12, {});
        start.show();
        QTRY_VERIFY(start.isVisible());
        faults << ClicksOnCheckList(*start.list(), u"おまかせシミュレーション開始"_s, steps);
    }
    {
        GyakusanWizard wizard(session, main.get());
        wizard.show();
        QTRY_VERIFY(wizard.isVisible());
        wizard.next();
        wizard.targetEdit()->setText(u"700"_s);
        wizard.next();
        ASSERT_EQ(wizard.page(), 3);
        faults << ClicksOnCheckList(*wizard.catalogueList(), u"逆算シミュレーション 3ページ"_s, steps);
        wizard.hide();
    }
    {
        AppSettings settings = session.settings();
        ShinsaData reviewData = session.data().ShinsaRecord[0];
        OptionsDialog options(settings, reviewData, {}, main.get());
        options.show();
        QTRY_VERIFY(options.isVisible());
        options.tabs()->setCurrentIndex(5);
        QTRY_VERIFY(options.printItems()->isVisible());
        faults << ClicksOnCheckList(*options.printItems(), u"オプション 印刷データリスト"_s, steps);
        options.reject();
    }
    // The trade lists of the inputs that choose trades show where the keys are, in the style the
    // program has on the desktop (whose own mark shows only after a key moved the focus).
    {
        const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
        const QString styleBefore =
            proxy != nullptr ? proxy->baseStyle()->name() : QApplication::style()->name();
        QApplication::setStyle(u"Fusion"_s);
        InstallClearFocusMarks(*qApp);
        const auto restore = qScopeGuard([&] {
            QApplication::setStyle(styleBefore);
            InstallClearFocusMarks(*qApp);
        });
        SimInputWindow* kojidaka = openInput(SimKinds::Kojidaka);
        ASSERT_NE(kojidaka, nullptr);
        auto* pages = kojidaka->findChild<KojidakaPages*>();
        ASSERT_NE(pages, nullptr);
        QListWidget* applied = pages->tradeLists()->appliedList();
        applied->item(0)->setSelected(true);
        applied->item(1)->setSelected(true);
        pages->tradeLists()->chooseSelected();
        QApplication::processEvents();
        auto* into = kojidaka->findChild<QPushButton*>(u"cmdGyosyuSel0"_s);
        ASSERT_NE(into, nullptr);
        QWidget& other = *into;
        faults << FocusMarkOf(*applied, other, u"完成工事高シミュレーション 審査対象業種"_s);
        faults << FocusMarkOf(*pages->tradeLists()->chosenList(), other,
                              u"完成工事高シミュレーション シミュレーションをする業種"_s);
        windows->closeAll();
        QApplication::processEvents();
        SimInputWindow* kojisel = openInput(SimKinds::KojiSel);
        ASSERT_NE(kojisel, nullptr);
        auto* choice = kojisel->findChild<KojiSelPages*>();
        ASSERT_NE(choice, nullptr);
        QWidget* away = kojisel->findChild<QToolBar*>();
        ASSERT_NE(away, nullptr);
        away->setFocusPolicy(Qt::StrongFocus);
        faults << FocusMarkOf(*choice->priorityList(), *away, u"完成・未成工事選択シミュレーション 業種"_s);
        windows->closeAll();
        QApplication::processEvents();
    }
    EXPECT_EQ(windowsChecked, static_cast<int>(cases.size()) + 4);
    // Every kind of place was clicked somewhere.
    for (const char* kind : {"an entry", "a check box", "a locked cell", "a fixed column's cell", "a heading",
                             "the empty part", "an item's text"})
        EXPECT_GT(steps[QString::fromUtf8(kind)], 0) << kind;
    faults.removeAll(QString()); // (a list that showed its mark says nothing)
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

} // namespace
} // namespace nv::grid_clicks
