#include "frame/print/pdf_text.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_canvas.h"
#include "frame/print/print_commands.h"
#include "support/gui_app.h"

#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nv;

namespace {

class OneLandscapePage final : public PageSource {
public:
    int pageCount() const override { return 1; }
    QPageLayout::Orientation orientation(int) const override { return QPageLayout::Landscape; }
    void drawPage(PrintCanvas& canvas, int) override {
        ++draws;
        canvas.PrtText(QStringLiteral("レーダーチャート"), 1000, 1000);
    }
    int draws = 0;
};

class ScriptedPrintDialog final : public PrintDialogRunner {
public:
    std::int32_t show(QWidget*, std::int32_t, PrintDialogState& state) override {
        seenOrientation = state.settings->Orientation;
        seenFrom = state.FromPage;
        seenTo = state.ToPage;
        state.FromPage = 5; // a range the direct print does not use
        state.ToPage = 9;
        state.settings->Copies = 3;
        state.settings->DeviceName = PdfDeviceName;
        state.settings->OutputFile = outputFile;
        return result;
    }
    std::int32_t result = 1;
    QString outputFile;
    int seenOrientation = 0, seenFrom = 0, seenTo = 0;
};

} // namespace

TEST(PrintDocumentDirect, PrintsTheWholeDocumentOncePerCopyInItsOrientation) {
    nv::test::guiApp();
    if (!nv::test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    QTemporaryDir dir;
    ScriptedPrintDialog dialog;
    dialog.outputFile = dir.filePath(QStringLiteral("direct.pdf"));
    ScopedPrintDialogRunner scoped(&dialog);
    OneLandscapePage page;
    PrintSession session;
    session.pdlg.settings = LoadPrinterSettings(PdfDeviceName); // held portrait before
    EXPECT_EQ(PrintDocumentDirect(nullptr, page, session, {}, NoticeDocumentName), 1);
    EXPECT_EQ(dialog.seenOrientation, 2);
    EXPECT_EQ(dialog.seenFrom, 1);
    EXPECT_EQ(dialog.seenTo, 1);
    ASSERT_EQ(nv::test::PdfPageCount(dialog.outputFile), 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(nv::test::PdfPageText(dialog.outputFile, i), QStringLiteral("レーダーチャート"));
        EXPECT_NEAR(nv::test::PdfPageSizeMm(dialog.outputFile, i).width(), 297, 0.5);
    }
}

TEST(PrintDocumentDirect, CancelAndSettingsOnlyPrintNothing) {
    nv::test::guiApp();
    QTemporaryDir dir;
    ScriptedPrintDialog dialog;
    dialog.outputFile = dir.filePath(QStringLiteral("none.pdf"));
    ScopedPrintDialogRunner scoped(&dialog);
    for (std::int32_t result : {0, 2}) {
        dialog.result = result;
        OneLandscapePage page;
        PrintSession session;
        EXPECT_EQ(PrintDocumentDirect(nullptr, page, session, {}, NoticeDocumentName), 0);
        EXPECT_EQ(page.draws, 0);
        EXPECT_FALSE(QFile::exists(dialog.outputFile));
    }
}

TEST(SelectPrintMethodDialog, OffersAllSubSimulationsFirst) {
    nv::test::guiApp();
    SelectPrintMethodDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("印刷方法の選択"));
    EXPECT_TRUE(dialog.allOption()->isChecked());
    EXPECT_TRUE(dialog.pbSelPrtAll());
    dialog.selectedOption()->setChecked(true);
    EXPECT_FALSE(dialog.pbSelPrtAll());
    dialog.accept();
    EXPECT_TRUE(dialog.DlgOK());
    SelectPrintMethodDialog cancelled;
    cancelled.reject();
    EXPECT_FALSE(cancelled.DlgOK());
}
