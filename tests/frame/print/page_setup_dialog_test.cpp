/*
 * Tests page setup from the parsing of its margin texts up to its drawing. Margins are stored in
 * hundredths of a millimetre and edited as text in millimetres, so the first test pins that
 * conversion. The dialog tests then check that OK writes paper, orientation and margins into the
 * caller's data, while a refused value or a cancel leaves them alone. The page picture is checked
 * twice: its geometry as plain numbers, then its red guide lines as pixels of the real widget,
 * compared with that same layout.
 */
#include "frame/print/page_setup_dialog.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace nv;

namespace {

// The values are the indexes marginBox() takes, and the guides of a PagePicture come in the same
// order, so one number picks both a box and its line.
enum Box { Top = 0, Bottom = 1, Left = 2, Right = 3 };

PrintDialogState PdfState() {
    PrintDialogState state;
    state.settings = LoadPrinterSettings(PdfDeviceName);
    return state;
}

// In hundredths of a millimetre: 10 mm left, 12.7 top, 0 right and 5.5 bottom. The four differ, so
// a mix-up of two sides shows up in the checks.
PrintMarginsData SomeMargins() {
    PrintMarginsData margins;
    margins.MarginLeft = 1000;
    margins.MarginTOP = 1270;
    margins.MarginRight = 0;
    margins.MarginBottom = 550;
    return margins;
}

} // namespace

TEST(MarginText, BoxTextsAndStoredValues) {
    EXPECT_EQ(MarginText(1270), QStringLiteral("12.7"));
    EXPECT_EQ(MarginText(0), QStringLiteral("0"));
    EXPECT_EQ(MarginText(10000), QStringLiteral("100"));
    struct Case {
        const char16_t* text;
        MarginTextCheck check;
        // Empty when the text is no number. A number out of range still has a value here, the
        // nearest limit.
        std::optional<std::int32_t> stored;
    };
    // 12.7 mm becomes 1270. 0.004 mm is 0.4 of a hundredth and rounds to 0, which still counts as
    // valid. Full-width digits and spaces around the number are accepted. 150 is reported as out
    // of range but converts to 10000, and -1 converts to 0, so a caller that must refuse such
    // texts has to ask CheckMarginText as well.
    const Case cases[] = {
        {u"12.7", MarginTextCheck::Valid, 1270},
        {u"0.004", MarginTextCheck::Valid, 0},
        {u"100", MarginTextCheck::Valid, 10000},
        {u"０.５", MarginTextCheck::Valid, 50},
        {u" 5 ", MarginTextCheck::Valid, 500},
        {u"150", MarginTextCheck::OutOfRange, 10000},
        {u"-1", MarginTextCheck::OutOfRange, 0},
        {u"abc", MarginTextCheck::NotANumber, std::nullopt},
        {u"", MarginTextCheck::NotANumber, std::nullopt},
        {u"1.2.3", MarginTextCheck::NotANumber, std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(CheckMarginText(text), c.check) << text.toStdString();
        EXPECT_EQ(MarginFromText(text), c.stored) << text.toStdString();
    }
}

TEST(PageSetupDialog, OkStoresPaperOrientationAndMargins) {
    nv::test::guiApp();
    PrintDialogState pdlg = PdfState();
    PrintMarginsData margins = SomeMargins();
    PageSetupDialog dialog(pdlg, margins);
    EXPECT_EQ(dialog.marginBox(Top)->text(), QStringLiteral("12.7"));
    EXPECT_EQ(dialog.marginBox(Bottom)->text(), QStringLiteral("5.5"));
    EXPECT_EQ(dialog.paperList()->currentData().toInt(), PaperCode::A4);
    EXPECT_FALSE(dialog.sourceList()->isEnabled()); // no sources offered
    EXPECT_TRUE(dialog.portraitOption()->isChecked());

    dialog.paperList()->setCurrentIndex(dialog.paperList()->findData(static_cast<int>(PaperCode::A3)));
    dialog.landscapeOption()->setChecked(true);
    dialog.marginBox(Left)->setText(QStringLiteral("12.7"));
    dialog.marginBox(Top)->setText(QStringLiteral("0.004"));
    dialog.marginBox(Right)->setText(QStringLiteral("100"));
    dialog.accept();
    EXPECT_TRUE(dialog.Edit());
    EXPECT_EQ(pdlg.settings->PaperSize, PaperCode::A3);
    EXPECT_EQ(pdlg.settings->Orientation, 2);
    EXPECT_EQ(margins.MarginLeft, 1270);
    EXPECT_EQ(margins.MarginTOP, 0);
    EXPECT_EQ(margins.MarginRight, 10000);
    // The bottom box was not touched, so its value has to survive the trip to text and back: 550
    // to 5.5 to 550.
    EXPECT_EQ(margins.MarginBottom, 550);
}

TEST(PageSetupDialog, ABadMarginIsRefusedAndNothingIsStored) {
    nv::test::guiApp();
    RecordingMessageService messages;
    ScopedMessageService scoped(&messages);
    for (const auto& [text, message] :
         {std::pair{u"abc", u"余白には数値を入力してください。"},
          std::pair{u"150", u"余白の位置は 0 ～ 100 mm の範囲にしてください。"},
          std::pair{u"-1", u"余白の位置は 0 ～ 100 mm の範囲にしてください。"}}) {
        // The service outlives each turn of the loop; without clearing it, the count of 1 below
        // would fail from the second text on.
        messages.clear();
        PrintDialogState pdlg = PdfState();
        PrintMarginsData margins = SomeMargins();
        PageSetupDialog dialog(pdlg, margins);
        dialog.marginBox(Left)->setText(QString::fromUtf16(text));
        dialog.accept();
        EXPECT_FALSE(dialog.Edit());
        // A refusal is all or nothing: one bad box keeps the other three margins from being stored
        // as well.
        EXPECT_EQ(margins, SomeMargins());
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_EQ(messages.last().text, QString::fromUtf16(message));
        EXPECT_EQ(messages.last().title, QStringLiteral("ページ設定"));
        EXPECT_EQ(messages.last().icon, MessageIcon::Warning);
        EXPECT_EQ(dialog.marginBox(Left)->text(), QString::fromUtf16(text)); // never replaced by 12.7
    }
}

TEST(PageSetupDialog, MarginsWiderOrTallerThanThePaperAreRefused) {
    nv::test::guiApp();
    EXPECT_TRUE(MarginsFitPaper(10000, 10000, 10000, 10000, QSizeF(210.1, 297)));
    EXPECT_FALSE(MarginsFitPaper(10000, 0, 11000, 0, QSizeF(210, 297)));
    EXPECT_FALSE(MarginsFitPaper(0, 10000, 0, 10000, QSizeF(297, 200)));
    RecordingMessageService messages;
    ScopedMessageService scoped(&messages);
    // The paper has to be turned before the margins are compared. 75 + 75 = 150 mm exceeds the
    // short side of 148 but not the long one of 210, so a check that ignored the orientation would
    // let the landscape turn pass.
    for (const bool landscape : {false, true}) {
        messages.clear();
        PrintDialogState pdlg = PdfState();
        PrintMarginsData margins = SomeMargins();
        PageSetupDialog dialog(pdlg, margins);
        const int a5 = dialog.paperList()->findData(PaperCode::A5);
        ASSERT_GE(a5, 0);
        dialog.paperList()->setCurrentIndex(a5); // 148 x 210 mm
        (landscape ? dialog.landscapeOption() : dialog.portraitOption())->setChecked(true);
        // 150 mm of side margins on a portrait A5; 150 mm top and bottom on a landscape one.
        dialog.marginBox(landscape ? Top : Left)->setText(QStringLiteral("75"));
        dialog.marginBox(landscape ? Bottom : Right)->setText(QStringLiteral("75"));
        dialog.accept();
        EXPECT_FALSE(dialog.Edit());
        EXPECT_EQ(margins, SomeMargins());
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("余白が用紙の大きさを超えています。余白を小さくしてください。"));
    }
}

TEST(PageSetupDialog, ResetThenCancelChangesNothing) {
    nv::test::guiApp();
    RecordingMessageService messages;
    ScopedMessageService scoped(&messages);
    // Queued before the click because the question is asked, and needs its answer, while click()
    // is still running.
    messages.queueAnswer(Answer::Yes);
    PrintDialogState pdlg = PdfState();
    PrintMarginsData margins = SomeMargins();
    PageSetupDialog dialog(pdlg, margins);
    dialog.resetButton()->click();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("余白の設定を初期値に戻します。\nよろしいですか？"));
    EXPECT_EQ(messages.last().buttons, MessageButtons::YesNo);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dialog.marginBox(i)->text(), QStringLiteral("12.7"));
    }
    // Reset changes the boxes alone; the caller's margins are written on OK, so a cancel after it
    // still leaves the old ones.
    dialog.reject();
    EXPECT_FALSE(dialog.Edit());
    EXPECT_EQ(margins, SomeMargins());
}

TEST(PageSetupDialog, APaperNotOfferedIsLeftAsItWas) {
    nv::test::guiApp();
    PrintDialogState pdlg = PdfState();
    pdlg.settings->PaperSize = 70; // not in the list
    PrintMarginsData margins;
    PageSetupDialog dialog(pdlg, margins);
    // -1 means that no entry is selected. OK must then leave the paper size alone instead of
    // storing a value for a choice nobody made.
    EXPECT_EQ(dialog.paperList()->currentIndex(), -1);
    dialog.accept();
    EXPECT_EQ(pdlg.settings->PaperSize, 70);
}

TEST(PageSetupDialog, OkWithoutPrinterSettingsSaysSoAndStillStoresTheMargins) {
    nv::test::guiApp();
    RecordingMessageService messages;
    ScopedMessageService scoped(&messages);
    PrintDialogState pdlg = PdfState();
    PrintMarginsData margins;
    PageSetupDialog dialog(pdlg, margins);
    // Done after the dialog is built: it works on the caller's state itself, so accept() finds the
    // settings gone. Paper and orientation then have nowhere to go, but the margins are kept
    // separately and are still stored, and Edit() reports the change.
    pdlg.settings.reset(); // the printer went away while the dialog was open
    dialog.marginBox(Left)->setText(QStringLiteral("20"));
    dialog.accept();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("プリンターの設定を読み込めませんでした。用紙と向きは変更されません。"));
    EXPECT_TRUE(dialog.Edit());
    EXPECT_EQ(margins.MarginLeft, 2000);
}

TEST(PageSetupDialog, LeavingABadBoxKeepsTheFocusThere) {
    nv::test::guiApp();
    RecordingMessageService messages;
    ScopedMessageService scoped(&messages);
    PrintDialogState pdlg = PdfState();
    PrintMarginsData margins = SomeMargins();
    PageSetupDialog dialog(pdlg, margins);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.marginBox(Left)->setFocus();
    dialog.marginBox(Left)->setText(QStringLiteral("150"));
    // Moving the focus away is what triggers the check of the left box. 150 is out of range, so
    // the message comes up and the focus returns to the box just left.
    dialog.marginBox(Right)->setFocus();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("余白の位置は 0 ～ 100 mm の範囲にしてください。"));
    EXPECT_EQ(QApplication::focusWidget(), dialog.marginBox(Left));
    dialog.marginBox(Left)->setText(QStringLiteral("7"));
    dialog.marginBox(Right)->setFocus();
    // The count is still 1 because 7 is valid: no second message comes, and this time the focus
    // may move on.
    EXPECT_EQ(messages.count(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), dialog.marginBox(Right));
    dialog.reject();
}

// The page of the margins page: the sheet to scale, as large as the room allows and centred in
// it, each margin's guide line across the sheet at its distance from the edge.
TEST(PagePicture, TheSheetToScaleWithAGuideLinePerMargin) {
    struct Case {
        const char* name;
        QSizeF paper;
        std::array<double, 4> margins; // top, bottom, left, right
        QRectF room;
        QRectF sheet;
        std::array<double, 4> guides; // y of top and bottom, x of left and right
    };
    // In the first case the scale is the smaller of 300/210 and 148.5/297, so 0.5. The sheet is
    // 105 wide and starts at (300 - 105) / 2 = 97.5. The left guide lies at 97.5 + 21 * 0.5 = 108
    // and the right one at 202.5 - 10.5 * 0.5 = 197.25. In the last case the scale is 1: the
    // bottom guide would lie at 100 - 70 = 30, above the top one at 70, and stops at 70; the right
    // one would lie at -50 and stops at the left guide, 0.
    const Case cases[] = {
        {"A4 upright, limited by the height",
         QSizeF(210, 297),
         {29.7, 0, 21, 10.5},
         QRectF(0, 0, 300, 148.5),
         QRectF(97.5, 0, 105, 148.5),
         {14.85, 148.5, 108, 197.25}},
        {"A4 on its side, limited by the width",
         QSizeF(297, 210),
         {10, 20, 0, 29.7},
         QRectF(10, 20, 148.5, 300),
         QRectF(10, 20 + (300 - 105) / 2.0, 148.5, 105),
         {20 + 97.5 + 5, 20 + 97.5 + 105 - 10, 10, 10 + 148.5 - 14.85}},
        {"margins past the middle stop at the far one",
         QSizeF(100, 100),
         {70, 70, 0, 150},
         QRectF(0, 0, 100, 100),
         QRectF(0, 0, 100, 100),
         {70, 70, 0, 0}},
    };
    for (const Case& c : cases) {
        const PagePicture picture = LayOutPagePicture(c.paper, c.margins, c.room);
        const QRectF sheet = picture.sheet;
        EXPECT_NEAR(sheet.left(), c.sheet.left(), 0.01) << c.name;
        EXPECT_NEAR(sheet.top(), c.sheet.top(), 0.01) << c.name;
        EXPECT_NEAR(sheet.width(), c.sheet.width(), 0.01) << c.name;
        EXPECT_NEAR(sheet.height(), c.sheet.height(), 0.01) << c.name;
        const auto& g = picture.guides;
        EXPECT_NEAR(g[0].y1(), c.guides[0], 0.01) << c.name << " top";
        EXPECT_NEAR(g[1].y1(), c.guides[1], 0.01) << c.name << " bottom";
        EXPECT_NEAR(g[2].x1(), c.guides[2], 0.01) << c.name << " left";
        EXPECT_NEAR(g[3].x1(), c.guides[3], 0.01) << c.name << " right";
        // Top and bottom run across the sheet, left and right down it.
        EXPECT_EQ(g[0].x1(), sheet.left()) << c.name;
        EXPECT_EQ(g[0].x2(), sheet.right()) << c.name;
        EXPECT_EQ(g[2].y1(), sheet.top()) << c.name;
        EXPECT_EQ(g[2].y2(), sheet.bottom()) << c.name;
        // Guides that stop at the far one keep the printable area from getting a negative size;
        // the last case brings it down to zero.
        EXPECT_GE(picture.printable.width(), 0) << c.name;
        EXPECT_GE(picture.printable.height(), 0) << c.name;
    }
    // A paper without width gives no scale to work with, so the sheet comes back empty.
    EXPECT_TRUE(LayOutPagePicture(QSizeF(0, 297), {}, QRectF(0, 0, 100, 100)).sheet.isEmpty());
}

namespace {

// The red pixels of a picture, by row and by column.
struct RedPixels {
    // Keyed by y, with the number of red pixels in that row; columns does the same by x. A
    // straight guide line shows up as one key with a high count.
    std::map<int, int> rows;
    std::map<int, int> columns;
    int total = 0;
};

// Draws the widget into an image and counts the pixels that are clearly red. The limits leave room
// for slight colour differences but keep out white, grey and black, whose three channels are
// equal. The keys are image pixels, which match the widget's coordinates at a device pixel ratio
// of 1.
RedPixels redIn(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    RedPixels red;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80) {
                ++red.rows[y];
                ++red.columns[x];
                ++red.total;
            }
        }
    return red;
}

} // namespace

// The margins page draws the page with the paper chosen, and a red guide line for the margin whose
// box has the focus, where that margin lies; none while no margin box has it.  The paper page shows
// each orientation beside a small sheet lying that way.
TEST(PageSetupDialog, TheMarginsPageDrawsThePageAndTheGuideOfTheBoxInUse) {
    nv::test::guiApp();
    PrintDialogState pdlg = PdfState();
    PrintMarginsData margins = SomeMargins(); // top 12.7, bottom 5.5, left 10, right 0
    PageSetupDialog dialog(pdlg, margins);
    dialog.show();
    dialog.activateWindow();
    // Keyboard focus takes effect only in the active window, and the guides depend on it, so the
    // test can't go on before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // A twip is 1/1440 inch, so 7,200 of them are 5 inches: 480 pixels at 96 dpi.
    EXPECT_GE(dialog.width(), 7200 * dialog.logicalDpiX() / 1440) << "7,200 twips wide";

    const auto* portrait = dialog.findChild<QLabel*>(QStringLiteral("PortraitPicture"));
    const auto* landscape = dialog.findChild<QLabel*>(QStringLiteral("LandscapePicture"));
    ASSERT_NE(portrait, nullptr);
    ASSERT_NE(landscape, nullptr);
    EXPECT_TRUE(portrait->isVisible());
    EXPECT_LT(portrait->x(), dialog.portraitOption()->x()) << "the picture stands beside its option";
    EXPECT_LT(landscape->x(), dialog.landscapeOption()->x());

    // The margins page is the second tab; its picture is not visible until that tab is chosen.
    dialog.tabs()->setCurrentIndex(1);
    MarginPicture* picture = dialog.marginPicture();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->isVisible());
    // The boxes stand around the page: top above, bottom below, left and right beside it.
    const auto at = [&](const QWidget* w) { return QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size()); };
    const QRect page = at(picture);
    EXPECT_LE(at(dialog.marginBox(Top)).bottom(), page.top());
    EXPECT_GE(at(dialog.marginBox(Bottom)).top(), page.bottom());
    EXPECT_LE(at(dialog.marginBox(Left)).right(), page.left());
    EXPECT_GE(at(dialog.marginBox(Right)).left(), page.right());

    // Puts the focus on a control that is no margin box, which gives a picture without red to
    // start from.
    dialog.resetButton()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(redIn(*picture).total, 0) << "no guide while no margin box has the focus";

    // A copy taken with the margins as loaded. It holds for the loop below, which moves the focus
    // but changes no margin.
    const PagePicture layout = picture->layout();
    // A4 upright.
    EXPECT_NEAR(layout.sheet.height() / layout.sheet.width(), 297.0 / 210.0, 0.02);
    struct Guide {
        int box;
        bool across; // a line across the sheet (top, bottom) or down it (left, right)
    };
    // Right is not in the list; its margin is 0, so its guide lies on the edge of the sheet.
    for (const Guide g : {Guide{Top, true}, Guide{Bottom, true}, Guide{Left, false}}) {
        dialog.marginBox(g.box)->setFocus();
        QApplication::processEvents();
        const QLineF line = layout.guides[static_cast<std::size_t>(g.box)];
        const RedPixels red = redIn(*picture);
        // A line across the sheet collects its pixels in one row, a line down it in one column, so
        // the count is looked up along that direction.
        const std::map<int, int>& along = g.across ? red.rows : red.columns;
        ASSERT_FALSE(along.empty()) << g.box;
        // One line, where the margin lies, as long as the sheet is wide or high.
        const auto longest =
            std::max_element(along.begin(), along.end(), [](auto a, auto b) { return a.second < b.second; });
        EXPECT_LE(std::abs(longest->first - (g.across ? line.y1() : line.x1())), 1.0) << g.box;
        // The two pixels of slack allow for rounding at the ends of the line.
        EXPECT_GE(longest->second, (g.across ? layout.sheet.width() : layout.sheet.height()) - 2) << g.box;
    }
    // Typing moves the line: 50 mm from the left is half the sheet's width.
    dialog.marginBox(Left)->setText(QStringLiteral("105"));
    // Left still has the focus from the last turn of the loop, so its guide is the one drawn, and
    // it follows the text without the box being left.
    dialog.marginBox(Left)->setText(QStringLiteral("50"));
    QApplication::processEvents();
    const RedPixels moved = redIn(*picture);
    ASSERT_FALSE(moved.columns.empty());
    const int x = std::max_element(moved.columns.begin(), moved.columns.end(), [](auto a, auto b) {
                      return a.second < b.second;
                  })->first;
    // 50 of the 210 mm is a little under a quarter of the width. On a sheet 210 pixels wide the
    // line would stand 50 pixels from the left edge.
    EXPECT_NEAR(x, layout.sheet.left() + layout.sheet.width() * 50 / 210, 1.0);

    // Landscape A3: the page lies on its side.
    dialog.paperList()->setCurrentIndex(dialog.paperList()->findData(static_cast<int>(PaperCode::A3)));
    dialog.landscapeOption()->setChecked(true);
    QApplication::processEvents();
    // Asked for again because the earlier layout is a copy for upright A4. A3 on its side is 420 x
    // 297 mm, so width over height is about 1.41.
    const PagePicture turned = picture->layout();
    EXPECT_NEAR(turned.sheet.width() / turned.sheet.height(), 420.0 / 297.0, 0.02);
    dialog.reject();
}
