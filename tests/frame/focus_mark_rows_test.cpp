// The current row's focus mark in a list laid out as tight as its font (the works choice's trade
// priority list) must leave the row's text whole: a frame drawn inside such a row covers the top
// and foot of every glyph.

#include "support/gui_app.h"

#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// The list as the program lays out its tight lists: each row exactly one line of its font.
struct TightList {
    QListWidget list;
    explicit TightList(const QString& first) {
        list.setUniformItemSizes(true);
        list.setSpacing(0);
        list.addItem(first);
        list.addItem(u"020 建築一式"_s);
        list.item(0)->setSizeHint(QSize(200, list.fontMetrics().height()));
        list.item(1)->setSizeHint(QSize(200, list.fontMetrics().height()));
        list.resize(220, 80);
        list.show();
        list.activateWindow();
        list.setFocus();
        list.setCurrentRow(0);
    }
    QImage row(bool current) {
        QItemSelectionModel* selection = list.selectionModel();
        selection->select(list.model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
        selection->setCurrentIndex(current ? list.model()->index(0, 0) : QModelIndex(),
                                   QItemSelectionModel::NoUpdate);
        return list.viewport()->grab(list.visualItemRect(list.item(0))).toImage();
    }
};

TEST(FocusMarkRows, TheCurrentRowsMarkLeavesATightRowsTextWhole) {
    test::guiApp();
    TightList blank(QString{});
    TightList withText(u"010 土木一式"_s);
    // Each row is drawn with the keys, current and not: the text's strokes are where the row with
    // text differs from the blank one, and the mark hides a stroke where that difference is gone.
    const auto focused = [](TightList& list) {
        list.list.activateWindow();
        list.list.setFocus();
        return QTest::qWaitFor([&] { return list.list.hasFocus(); });
    };
    ASSERT_TRUE(focused(blank)) << "the blank list never took the keys";
    const QImage blankMarked = blank.row(true);
    const QImage blankPlain = blank.row(false);
    ASSERT_TRUE(focused(withText)) << "the list never took the keys";
    const QImage marked = withText.row(true);
    const QImage plain = withText.row(false);
    ASSERT_EQ(marked.size(), plain.size());
    ASSERT_EQ(marked.size(), blankMarked.size());
    ASSERT_NE(marked, plain) << "the current row shows no mark at all";

    int ink = 0;
    int hidden = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixel(x, y) == blankPlain.pixel(x, y))
                continue; // no stroke of the text here
            ++ink;
            if (marked.pixel(x, y) == blankMarked.pixel(x, y))
                ++hidden;
        }
    }
    ASSERT_GT(ink, 20) << "the row shows no text to measure";
    EXPECT_EQ(hidden, 0) << "the focus mark hides " << hidden << " of the text's " << ink << " pixels";
}

} // namespace
} // namespace nv
