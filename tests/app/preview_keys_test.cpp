// The keys of every print preview, pressed as the user presses them in the composed program: each
// preview saves its PDF by Ctrl+S (one tool set for every preview), and the preview's keys reach
// its tools wherever the focus stands, the rows box included, which takes digits and keeps them;
// Esc on the rows box's open list closes the list alone.

#include "app/composed_program_test.h"
#include "frame/main/main_window.h"
#include "frame/print/page_setup_dialog.h"
#include "frame/print/pdf_text.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_dialog.h"
#include "reports/samples/preview_openers.h"
#include "support/pdf_print_dialog.h"
#include "support/window_keys.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int PreviewKeyWaitMs = 3000;

// The PDF file chooser answers `path` while it is installed.
class PdfAnswerForKeys {
public:
    explicit PdfAnswerForKeys(QString path) {
        SetPdfFileChooser([this, path](QWidget*, const QString&) {
            ++asked;
            return path;
        });
    }
    ~PdfAnswerForKeys() { SetPdfFileChooser({}); }
    int asked = 0;
};

class PreviewKeysTest : public test::ComposedProgramTest {
protected:
    // Opens the preview of `opener` and waits until it is active.
    PreviewWindow* open(const test::PreviewOpener& opener) {
        opener.open();
        PreviewWindow* preview = test::PreviewOnScreen();
        if (preview == nullptr || !QTest::qWaitForWindowActive(preview, PreviewKeyWaitMs) ||
            !QTest::qWaitFor([&] { return QApplication::activeWindow() == preview && !main->isVisible(); },
                             PreviewKeyWaitMs))
            return nullptr;
        return preview;
    }
    void close(PreviewWindow* preview) {
        const QPointer<PreviewWindow> shown(preview);
        preview->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, PreviewKeyWaitMs));
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get(), PreviewKeyWaitMs));
    }
    // The widget the keys go to.
    static QWidget* keyTarget(PreviewWindow* preview) {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus : preview;
    }
};

TEST_F(PreviewKeysTest, EveryPreviewSavesItsPdfByCtrlS) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), PreviewKeyWaitMs));
    QTemporaryDir folder;
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    int n = 0;
    for (const test::PreviewOpener& opener : test::EveryPreviewOpener(*main, session, kept)) {
        SCOPED_TRACE(opener.name.toStdString());
        PreviewWindow* preview = open(opener);
        ASSERT_NE(preview, nullptr);
        QAction* pdf = preview->tool(u"pdf"_s);
        ASSERT_NE(pdf, nullptr) << "no 「PDF に保存」";
        EXPECT_EQ(pdf->text(), u"PDF に保存"_s);
        EXPECT_EQ(pdf->shortcut(), QKeySequence(QKeySequence::Save));
        EXPECT_TRUE(
            pdf->toolTip().contains(QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText)))
            << pdf->toolTip().toStdString();

        const QString path = folder.filePath(u"preview%1.pdf"_s.arg(++n));
        {
            PdfAnswerForKeys answer(path);
            QTest::keyClick(keyTarget(preview), Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(answer.asked, 1);
        }
        ASSERT_TRUE(QFile::exists(path));
        if (test::HavePdfToText()) {
            EXPECT_EQ(test::PdfPageCount(path), preview->mintMaxPage()) << "every page is saved";
        }
        close(preview);
        if (testing::Test::HasFatalFailure())
            return;
    }
}

// Each preview opens with the keyboard on its pages.  In the rows box digits are typed and Enter
// applies them, while Ctrl+End, Ctrl+Home and Ctrl+U stay the preview's: they turn its pages and
// open the page setup, and the box keeps its number.  Before, the box took those keys for its own
// editing: the page stayed and Ctrl+U emptied the box.
TEST_F(PreviewKeysTest, ThePreviewsKeysWinOverTheRowsBox) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), PreviewKeyWaitMs));
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    int turned = 0;
    int withRows = 0;
    for (const test::PreviewOpener& opener : test::EveryPreviewOpener(*main, session, kept)) {
        SCOPED_TRACE(opener.name.toStdString());
        PreviewWindow* preview = open(opener);
        ASSERT_NE(preview, nullptr);
        auto* pages = preview->findChild<QScrollArea*>();
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), pages) << "the preview opens with the keyboard on its pages";

        QComboBox* box = preview->rowsBox();
        if (box != nullptr) {
            ++withRows;
            box->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, PreviewKeyWaitMs));
            box->lineEdit()->selectAll();
            QTest::keyClicks(box, u"x5"_s);
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(box->currentText(), u"5"_s) << "digits only, applied by Enter";
        }
        QWidget* target = keyTarget(preview);
        if (preview->tools().pageMoves && preview->mintMaxPage() > 1) {
            ++turned;
            QTest::keyClick(target, Qt::Key_End, Qt::ControlModifier);
            EXPECT_EQ(preview->currentPage(), preview->mintMaxPage());
            QTest::keyClick(target, Qt::Key_Home, Qt::ControlModifier);
            EXPECT_EQ(preview->currentPage(), 1);
        }

        int setups = 0;
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<PageSetupDialog*>(QApplication::activeModalWidget())) {
                ++setups;
                dialog->reject();
            }
        });
        answer.start();
        QTest::keyClick(keyTarget(preview), Qt::Key_U, Qt::ControlModifier);
        answer.stop();
        EXPECT_EQ(setups, 1) << "Ctrl+U opens the page setup";
        if (box != nullptr) {
            EXPECT_EQ(box->currentText(), u"5"_s) << "the box keeps its number";
        }
        close(preview);
        if (testing::Test::HasFatalFailure())
            return;
    }
    EXPECT_GT(withRows, 0);
    EXPECT_GT(turned, 0);
}

// The rows box's list opened by F4 and left by Esc: the list closes, the preview stays with the
// keyboard on the box, and the next Esc closes the preview.  Before, the first Esc closed the
// whole preview, as the preview's 閉じる took the key from the list.
class PreviewKeys : public PreviewKeysTest {};

TEST_F(PreviewKeys, EscOnAnOpenListClosesOnlyTheList) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), PreviewKeyWaitMs));
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    int withRows = 0;
    for (const test::PreviewOpener& opener : test::EveryPreviewOpener(*main, session, kept)) {
        SCOPED_TRACE(opener.name.toStdString());
        PreviewWindow* preview = open(opener);
        ASSERT_NE(preview, nullptr);
        const QPointer<PreviewWindow> shown(preview);
        QComboBox* box = preview->rowsBox();
        if (box != nullptr) {
            ++withRows;
            box->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, PreviewKeyWaitMs));
            const QString rows = box->currentText();
            QTest::keyClick(box, Qt::Key_F4);
            ASSERT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }, PreviewKeyWaitMs))
                << "F4 opens the list";
            QTest::keyClick(keyTarget(preview), Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return shown.isNull() || !box->view()->isVisible(); },
                                        PreviewKeyWaitMs));
            ASSERT_FALSE(shown.isNull()) << "the preview is still there";
            EXPECT_TRUE(preview->isVisible());
            EXPECT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, PreviewKeyWaitMs))
                << "the keyboard is back on the box";
            EXPECT_EQ(box->currentText(), rows) << "the box keeps its number";
        }
        QTest::keyClick(keyTarget(preview), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([] { return test::PreviewOnScreen() == nullptr; }, PreviewKeyWaitMs))
            << "Esc closes the preview";
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get(), PreviewKeyWaitMs));
        if (testing::Test::HasFatalFailure())
            return;
    }
    EXPECT_GT(withRows, 0);
}

// Ctrl+W and Ctrl+F4 close every preview, as they close every other window in front, whatever the
// user did in it before: printed it, set its page up, zoomed it or turned its page.  The preview
// goes, and the main window is back, active, with the window the preview was opened from in
// front.  The table of data changes once took neither key (Esc only), and the notice's preview
// took them no more once it had printed.
TEST_F(PreviewKeys, CtrlWAndCtrlF4CloseEveryPreviewAfterEveryAction) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), PreviewKeyWaitMs));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    test::OnePagePdfPrintDialog printer;
    ScopedPrintDialogRunner scoped(&printer);
    int printed = 0;
    struct Action {
        const char* name;
        // Does the action by its key in `preview`; false where the preview does not offer it.
        std::function<bool(PreviewWindow&)> run;
    };
    const Action actions[] = {
        {"opened", [](PreviewWindow&) { return true; }},
        {"printed",
         [&](PreviewWindow& preview) {
             printer.outputFile = folder.filePath(u"printed%1.pdf"_s.arg(++printed));
             const int asked = printer.shown;
             QTest::keyClick(keyTarget(&preview), Qt::Key_P, Qt::ControlModifier);
             EXPECT_EQ(printer.shown, asked + 1) << "Ctrl+P asked for the printer";
             EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(printer.outputFile); }, PreviewKeyWaitMs))
                 << "nothing printed";
             return true;
         }},
        {"page setup",
         [&](PreviewWindow& preview) {
             int setups = 0;
             QTimer answer;
             answer.setInterval(10);
             QObject::connect(&answer, &QTimer::timeout, [&] {
                 if (auto* dialog = qobject_cast<PageSetupDialog*>(QApplication::activeModalWidget())) {
                     ++setups;
                     dialog->accept();
                 }
             });
             answer.start();
             QTest::keyClick(keyTarget(&preview), Qt::Key_U, Qt::ControlModifier);
             answer.stop();
             EXPECT_EQ(setups, 1) << "Ctrl+U opened the page setup";
             return true;
         }},
        {"zoomed",
         [&](PreviewWindow& preview) {
             const QString before = preview.zoomText();
             QTest::keySequence(keyTarget(&preview), QKeySequence::ZoomIn);
             EXPECT_NE(preview.zoomText(), before) << "Ctrl++ zoomed in";
             return true;
         }},
        {"page turned",
         [&](PreviewWindow& preview) {
             if (!preview.tools().pageMoves || preview.mintMaxPage() < 2)
                 return false;
             QTest::keyClick(keyTarget(&preview), Qt::Key_PageDown, Qt::ControlModifier);
             EXPECT_EQ(preview.currentPage(), 2) << "Ctrl+PgDn turned the page";
             return true;
         }},
    };
    const QKeySequence keys[] = {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)};
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    int turned = 0;
    for (const test::PreviewOpener& opener : test::EveryPreviewOpener(*main, session, kept)) {
        SCOPED_TRACE(opener.name.toStdString());
        for (const Action& action : actions) {
            SCOPED_TRACE(action.name);
            for (const QKeySequence& key : keys) {
                SCOPED_TRACE(key.toString().toStdString());
                PreviewWindow* preview = open(opener);
                ASSERT_NE(preview, nullptr);
                const QPointer<PreviewWindow> shown(preview);
                QObject* under = opener.openedFrom ? opener.openedFrom() : nullptr;
                if (!action.run(*preview)) {
                    close(preview);
                    break; // not offered by this preview
                }
                if (std::string_view(action.name) == "page turned")
                    ++turned;
                // The preview in front again with the keys, as the user finds it after the action
                // (no window manager here hands them back once a dialog has gone; the desktop
                // tests check that one does).
                ASSERT_FALSE(shown.isNull()) << "the action closed the preview";
                ASSERT_TRUE(test::TakesTheKeys(preview)) << "the preview does not take the keys";
                QTest::keySequence(keyTarget(preview), key);
                EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, PreviewKeyWaitMs))
                    << "the preview stayed";
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return main->isVisible() && QApplication::activeWindow() == main.get(); },
                    PreviewKeyWaitMs))
                    << "the main window is not back active";
                if (under != nullptr) {
                    EXPECT_EQ(main->activeChild(), under) << "another window is in front";
                }
                if (!shown.isNull())
                    close(shown.data());
                if (testing::Test::HasFatalFailure())
                    return;
            }
        }
    }
    EXPECT_GT(turned, 0);
    EXPECT_GT(printed, 0);
}

} // namespace
