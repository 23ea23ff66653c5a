// The notice's preview printed from, under a window manager (openbox on a virtual screen): after
// Ctrl+P has printed the page, the preview has the keyboard again, so that Esc, Ctrl+W and Ctrl+F4
// close it and the notice comes back in front.  Ctrl+W and Ctrl+F4 once closed it no more after a
// print.

#include "desktop/desktop_program.h"
#include "desktop/window_manager_state.h"
#include "frame/main/main_window.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_dialog.h"
#include "frame/print/printer_settings.h"
#include "notice/windows/result_window.h"
#include "support/pdf_print_dialog.h"

#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int PrintWaitMs = 10000;

// Answers the print dialog with the PDF output into `outputFile`.
using NoticePreviewPrintTest = test::DesktopProgramTest;

// The keys go where the user's keys would, once a window of the program has the keyboard.
void Press(const QKeySequence& keys) {
    ASSERT_TRUE(test::PressAsTheUser(keys, PrintWaitMs)) << "no window takes the keys";
}

TEST_F(NoticePreviewPrintTest, AfterPrintingThePreviewKeepsTheKeysAndEscClosesIt) {
    int printed = 0;
    for (const QKeySequence& close : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W),
                                      QKeySequence(Qt::CTRL | Qt::Key_F4)}) {
        SCOPED_TRACE(close.toString().toStdString());
        // The notice by Alt+V, R; its preview by Alt+F, V.
        Press(QKeySequence(Qt::ALT | Qt::Key_V));
        ASSERT_TRUE(
            QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, PrintWaitMs));
        Press(QKeySequence(Qt::Key_R));
        ResultWindow* notice = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                notice = qobject_cast<ResultWindow*>(main->activeChild());
                return notice != nullptr;
            },
            PrintWaitMs));
        Press(QKeySequence(Qt::ALT | Qt::Key_F));
        ASSERT_TRUE(
            QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, PrintWaitMs));
        Press(QKeySequence(Qt::Key_V));
        PreviewWindow* preview = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                preview = qobject_cast<PreviewWindow*>(QApplication::activeWindow());
                return preview != nullptr;
            },
            PrintWaitMs));
        const QPointer<PreviewWindow> shown(preview);

        test::PdfPrintDialog dialog;
        dialog.outputFile = work.filePath(u"notice%1.pdf"_s.arg(++printed));
        ScopedPrintDialogRunner scoped(&dialog);
        Press(QKeySequence(Qt::CTRL | Qt::Key_P));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dialog.outputFile); }, PrintWaitMs));
        EXPECT_EQ(dialog.shown, 1);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                QWidget* active = QApplication::activeWindow();
                return active != nullptr && active == shown.data() && test::HasDisplayFocus(active);
            },
            PrintWaitMs))
            << "the keyboard is with "
            << (QApplication::activeWindow() != nullptr
                    ? QApplication::activeWindow()->metaObject()->className()
                    : "no window");
        Press(close);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QWidget* window = shown.data();
                return window == nullptr || !window->isVisible();
            },
            PrintWaitMs))
            << "the key left the preview open";
        if (PreviewWindow* left = shown.data(); left != nullptr && left->isVisible())
            left->close();
        const QString fault = settlesActiveInFront(frameOf(notice));
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        if (HasFatalFailure())
            return;
    }
}

} // namespace
