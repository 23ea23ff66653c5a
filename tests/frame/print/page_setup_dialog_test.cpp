#include "frame/print/page_setup_dialog.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace nv;

namespace {

enum Box { Top = 0, Bottom = 1, Left = 2, Right = 3 };

PrintDialogState PdfState() {
    PrintDialogState state;
    state.settings = LoadPrinterSettings(PdfDeviceName);
    return state;
}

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
        std::optional<std::int32_t> stored;
    };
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
        messages.clear();
        PrintDialogState pdlg = PdfState();
        PrintMarginsData margins = SomeMargins();
        PageSetupDialog dialog(pdlg, margins);
        dialog.marginBox(Left)->setText(QString::fromUtf16(text));
        dialog.accept();
        EXPECT_FALSE(dialog.Edit());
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
    dialog.marginBox(Right)->setFocus();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("余白の位置は 0 ～ 100 mm の範囲にしてください。"));
    EXPECT_EQ(QApplication::focusWidget(), dialog.marginBox(Left));
    dialog.marginBox(Left)->setText(QStringLiteral("7"));
    dialog.marginBox(Right)->setFocus();
    EXPECT_EQ(messages.count(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), dialog.marginBox(Right));
    dialog.reject();
}
