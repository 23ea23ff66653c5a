#pragma once

// What a file dialog of the program shows of a full folder: whether the dialog stands wholly on its
// screen, and which texts of its list are cut or out of sight (the program's own file list, the
// rank files' list of names).  With the companies and names that fill such a folder: the longest
// names and readings a data file carries, in company data files of the documented layout.

#include "files/file_listing.h"
#include "frame/dialogs/file_list_dialog.h"
#include "frame/grid/grid_view.h"
#include "frame/grid/heading_delegate.h"
#include "support/tdf_builder.h"
#include "support/tsf_builder.h"
#include "support/whole_texts.h"

#include <QAbstractItemView>
#include <QByteArray>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QTreeWidget>
#include <QWidget>

namespace nv::test {

using namespace Qt::StringLiterals;

// A text of `length` wide characters from `start` on, its end marked so that a cut text shows.
inline QString LongText(const QString& start, const QString& filler, int length) {
    QString text = start;
    while (text.size() < length - 1)
        text += filler;
    return text.left(length - 1) + u'末';
}

// The longest company name a data file carries (forty wide characters), and a long reading: twelve
// wide characters, as many as stand unbroken beside the other columns on the smallest screen the
// tests use (800 pixels wide; a reading is never broken).
inline QString LongestCompany(int n) {
    return LongText(u"株式会社%1"_s.arg(QChar(u'あ' + n)), u"長名建設工業所"_s, 40);
}
inline QString LongestReading(int n) {
    return LongText(u"カブシキ%1"_s.arg(QChar(u'ア' + n)), u"ナガナケンセツ"_s, 12);
}

// A company data file (`simulation` false) or a simulation file of the documented layout, with the
// company's name, reading and closing date.
inline QByteArray CompanyFile(const QString& name, const QString& reading, bool simulation = false) {
    tdf::Builder builder(tdf::Builder::Fill::Empty);
    builder.set(u"KihonInfo.CompanyName[0]"_s, tdf::Value::jstr(name));
    builder.set(u"KihonInfo.CompanyKana[0]"_s, tdf::Value::jstr(reading));
    builder.set(u"KihonInfo.Dates[0]"_s, tdf::Value::jstr(u"平成17年04月01日"_s));
    builder.set(u"KihonInfo.Dates[1]"_s, tdf::Value::jstr(u"平成18年03月31日"_s));
    builder.set(u"PeriodDates.EndDate[0]"_s, tdf::Value::jstr(u"平成18年03月31日"_s));
    return simulation ? tsf::BuildSimulationFile(builder, tsf::TsfShape{})
                      : tdf::BuildCompanyFile(builder, tdf::FileShape{});
}

// The dialog's frame against the screen it stands on: "" when it stands wholly on it.
inline QString OffTheScreen(const QWidget& dialog) {
    const QScreen* screen = dialog.screen();
    if (screen == nullptr)
        return u"on no screen"_s;
    const QRect frame = dialog.frameGeometry();
    const QRect available = screen->availableGeometry();
    if (available.contains(frame))
        return {};
    return u"the frame (%1, %2) %3 x %4 leaves the screen's (%5, %6) %7 x %8"_s.arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(available.x())
        .arg(available.y())
        .arg(available.width())
        .arg(available.height());
}

// The columns of `view` that reach past its right edge, and a horizontal scroll bar.
inline QStringList OutOfSight(const QAbstractItemView& view, const QHeaderView& header) {
    QStringList out;
    for (int column = 0; column < header.count(); ++column) {
        if (header.isSectionHidden(column))
            continue;
        const int end = header.sectionPosition(column) + header.sectionSize(column);
        if (end > view.viewport()->width())
            out << u"%1 ends at %2, past the list's %3"_s
                       .arg(view.model()->headerData(column, Qt::Horizontal).toString())
                       .arg(end)
                       .arg(view.viewport()->width());
    }
    if (view.horizontalScrollBar()->isVisible() && view.horizontalScrollBar()->maximum() > 0)
        out << u"a horizontal scroll bar"_s;
    return out;
}

// The room a list's picture takes before the text of a cell that shows one.
inline int PictureRoom(const QAbstractItemView& view) {
    const int picture = view.iconSize().isValid()
                            ? view.iconSize().width()
                            : view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
    return picture + view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
}

// What the program's own file list shows cut or out of sight: every cell's lines as its painter
// lays them out, each within its column and all within the row (the file's name, on one line
// after its picture, measured here), and every column within the list.
inline QStringList CutFileList(FileListDialog& dialog) {
    GridView& view = *dialog.listView();
    QStringList cut = CutCells(dialog, CellTexts::All);
    const QFontMetrics metrics(view.font());
    const int margins = CellTextMargins(view.style(), &view);
    for (int row = 0; row < view.model()->rowCount(); ++row) {
        const QString name = view.model()->index(row, ListColumn::FileName).data().toString();
        const int needs = metrics.horizontalAdvance(name) + margins + PictureRoom(view);
        if (view.columnWidth(ListColumn::FileName) < needs)
            cut << u"ファイル名 「%1」 needs %2, has %3"_s.arg(name).arg(needs).arg(
                view.columnWidth(ListColumn::FileName));
    }
    // Every text of the list is there to measure.
    for (int column = 0; column < ListColumn::Count; ++column)
        for (int row = 0; row < view.model()->rowCount(); ++row)
            if (view.model()->index(row, column).data().toString().isEmpty())
                cut << u"row %1 shows nothing in %2"_s.arg(row).arg(FileListCaptions()[column]);
    return cut + OutOfSight(view, *view.horizontalHeader());
}

// The same for a rank file dialog's list of names: each name on one line within its column.
inline QStringList CutNameList(QTreeWidget& list) {
    QStringList cut;
    const QFontMetrics metrics(list.font());
    const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        const QString name = list.topLevelItem(row)->text(0);
        const int needs = metrics.horizontalAdvance(name) + margins;
        if (list.header()->sectionSize(0) < needs)
            cut << u"「%1」 needs %2, has %3"_s.arg(name).arg(needs).arg(list.header()->sectionSize(0));
    }
    return cut + OutOfSight(list, *list.header());
}

} // namespace nv::test
