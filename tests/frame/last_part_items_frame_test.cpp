// Small behaviours of the frame's dialogs checked as the user meets them.
#include "frame/options/limit_dialog.h"
#include "support/gui_app.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// The limit dialogs show the texts of their simulation and the limits of its own entries, and
// store into those entries only.
TEST(LastPartItems, EachLimitDialogShowsAndStoresItsOwnEntries) {
    test::guiApp();
    struct Case {
        // One dialog to open and what it is expected to show.
        LimitKind kind;
        int mode;
        QString caption;
        QString instruction; // "" for the profit-and-loss dialogs, which have none of their own
        // Indexes into TaiMax or SonMin, by kind, in the order of the dialog's boxes.
        std::vector<int> entries;
    };
    const Case cases[] = {
        {LimitKind::Tai,
         0,
         u"未成工事増減シミュレーション"_s,
         u"未成工事支出金、工事未払金・買掛金の上限を設定してください。"_s,
         {0}},
        {LimitKind::Tai,
         1,
         u"工事債務等支払留保シミュレーション"_s,
         u"現金預金、支払手形、工事未払金の上限を設定してください。"_s,
         {1}},
        {LimitKind::Tai,
         2,
         u"工事前受金受取シミュレーション"_s,
         u"現金預金、未成工事受入金の上限を設定してください。"_s,
         {2}},
        {LimitKind::Tai, 3, u"増資シミュレーション"_s, u"資本金の上限を設定してください。"_s, {3}},
        {LimitKind::Son, 0, u"利益一定型シミュレーション"_s, QString(), {0, 1, 2, 3}},
        {LimitKind::Son, 1, u"利益変動型シミュレーション"_s, QString(), {4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        AppOptionsData options;
        // The starting values tell the groups apart: 5 for every Tai entry, 3 for the first four
        // Son entries and 7 for the last four. A profit-and-loss dialog that read the wrong half
        // would show the wrong number.
        options.TaiMax = {5, 5, 5, 5};
        options.SonMin = {3, 3, 3, 3, 7, 7, 7, 7};
        LimitDialog dialog(options, c.kind, c.mode);
        EXPECT_EQ(dialog.windowTitle(), c.caption);
        if (!c.instruction.isEmpty()) {
            ASSERT_NE(dialog.instructionLabel(), nullptr);
            EXPECT_EQ(dialog.instructionLabel()->text(), c.instruction);
        }
        ASSERT_EQ(dialog.boxes().size(), c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            const int shown = c.kind == LimitKind::Tai ? 5 : c.mode == 0 ? 3 : 7;
            EXPECT_EQ(dialog.boxes()[i]->text(), QString::number(shown));
            // Each box gets its position plus one, so a value stored into the wrong entry of the
            // group shows up below.
            dialog.boxes()[i]->setText(QString::number(static_cast<int>(i) + 1));
        }
        // The dialog writes into the options it was given, which are read back next.
        dialog.confirm();
        // Both arrays are copied into vectors of one type, so that a single loop can check either;
        // the const reference keeps the temporary alive.
        const auto& stored = c.kind == LimitKind::Tai
                                 ? std::vector<std::int16_t>(options.TaiMax.begin(), options.TaiMax.end())
                                 : std::vector<std::int16_t>(options.SonMin.begin(), options.SonMin.end());
        for (std::size_t e = 0; e < stored.size(); ++e) {
            const auto at = std::find(c.entries.begin(), c.entries.end(), static_cast<int>(e));
            // An entry of this dialog holds its box's number, and the others keep their starting
            // value. For the second Son dialog, entry 5 is at position 1 and must hold 2, while
            // entry 2 is not listed and must still be 3.
            const int expected = at != c.entries.end()      ? static_cast<int>(at - c.entries.begin()) + 1
                                 : c.kind == LimitKind::Tai ? 5
                                 : e < 4                    ? 3
                                                            : 7;
            EXPECT_EQ(stored[e], expected) << "entry " << e;
        }
    }
}

// A limit box typed out of range is put right when it is left; entering it selects its text; a
// letter is not taken.
TEST(LastPartItems, ALimitBoxIsPutRightWhenItIsLeft) {
    test::guiApp();
    AppOptionsData options;
    options.TaiMax = {5, 5, 5, 5};
    LimitDialog dialog(options, LimitKind::Tai, 0);
    LimitBox* box = dialog.boxes().front();
    // The focus event is sent straight to the box, so the test needs neither a shown window nor
    // real keyboard focus.
    const auto leave = [box] {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    };
    // The box keeps 1 to 10: 0 and an empty text become 1, 15 becomes 10, and 7 stays.
    for (const auto& [typed, left] : {std::pair{u"0"_s, u"1"_s}, std::pair{u"15"_s, u"10"_s},
                                      std::pair{u""_s, u"1"_s}, std::pair{u"7"_s, u"7"_s}}) {
        box->setText(typed);
        leave();
        EXPECT_EQ(box->text(), left) << typed.toStdString();
    }
    box->setText(u"4"_s);
    // Clears any selection, so that the one found below comes from the focus event.
    box->deselect();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &in);
    // Runs whatever the box posted on focus-in before the selection is read.
    QApplication::processEvents();
    EXPECT_EQ(box->selectedText(), u"4"_s) << "entering the box selects its text";
    // Moving the cursor drops the selection, so a letter that got through would be added to the 4
    // instead of replacing it.
    box->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_X);
    EXPECT_EQ(box->text(), u"4"_s) << "a letter is not taken";
}

} // namespace
} // namespace nv
