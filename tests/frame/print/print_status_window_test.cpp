/*
 * Runs print jobs through PrintWithProgress against a recording document and checks how a job ends
 * early, by a click on cancel or by an exception from a page. A small page source feeds both
 * tests. The first steers the job from inside through the status hook; the second lets drawPage
 * throw and reads the reported message.
 */
#include "frame/print/page_source.h"
#include "frame/print/print_canvas.h"
#include "frame/print/print_document.h"
#include "frame/print/print_status_window.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace nv;

namespace {

class Pages final : public PageSource {
public:
    int pageCount() const override { return 3; }
    void drawPage(PrintCanvas& canvas, int page) override {
        if (page == failOn) {
            throw std::runtime_error("page failed");
        }
        canvas.PrtText(QString::number(page), 0, 0);
    }
    // Pages count from 1, so 0 matches none and every page draws.
    int failOn = 0;
};

} // namespace

TEST(PrintStatusWindow, ShowsTheJobAndStopsAtAClickOnCancel) {
    nv::test::guiApp();
    QWidget owner;
    owner.show();
    Pages source;
    RecordingDocument document;
    QStringList seen;
    // Stays true only if the owner was disabled at every call of the hook.
    bool ownerDisabled = true;
    SetPrintStatusHook([&](PrintStatusWindow& status) {
        seen.append(status.pageLine());
        ownerDisabled = ownerDisabled && !owner.isEnabled();
        EXPECT_TRUE(status.isVisible());
        EXPECT_EQ(status.windowTitle(), QStringLiteral("印刷しています..."));
        // The hook runs before its page starts: the click at page 2 leaves pagesStarted() at 1 and
        // no third line in seen.
        if (seen.size() == 2) {
            QTest::mouseClick(status.cancelButton(), Qt::LeftButton);
        }
    });
    const PrintJobResult result =
        PrintWithProgress(&owner, source, document, {1, 3, 1, 1}, QStringLiteral("Taliso2004 - 審査結果"),
                          QStringLiteral("PDF に保存"));
    // The hook holds references to this test's locals, so it must be cleared before they go out of
    // scope.
    SetPrintStatusHook({});
    EXPECT_EQ(result.outcome, PrintJobOutcome::Cancelled);
    EXPECT_EQ(document.pagesStarted(), 1);
    EXPECT_EQ(seen, QStringList({QStringLiteral("1ページ目を印刷しています..."),
                                 QStringLiteral("2ページ目を印刷しています...")}));
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_TRUE(document.finished());
}

TEST(PrintStatusWindow, AFailureEndsTheJobClosesTheWindowAndIsReported) {
    nv::test::guiApp();
    RecordingMessageService messages;
    ScopedMessageService scopedMessages(&messages);
    QWidget owner;
    Pages source;
    source.failOn = 2;
    RecordingDocument document;
    const PrintJobResult result = PrintWithProgress(&owner, source, document, {1, 3, 1, 1}, {}, {});
    EXPECT_EQ(result.outcome, PrintJobOutcome::Failed);
    EXPECT_TRUE(document.finished());
    EXPECT_TRUE(owner.isEnabled());
    // A window merely hidden would still be listed here and fail the check.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<PrintStatusWindow*>(w), nullptr) << "the progress window is gone";
    }
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("page failed")));
}
