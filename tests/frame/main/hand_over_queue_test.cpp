// Files that later starts hand to the running program.
#include "frame/main/hand_over_queue.h"
#include "frame/main/main_window.h"
#include "frame/progress/progress_frame.h"
#include "frame/stand_in_window.h"
#include "support/sample_main_window.h"
#include "support/test_environment.h"

#include <QDialog>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

class HandOverQueueTest : public testing::Test, protected test::SampleMainWindow {};

// A file handed over while the user answers a dialog waits until that dialog has closed, then
// opens through the open command; one handed over later than it opens after it.
TEST_F(HandOverQueueTest, AFileHandedOverDuringADialogOpensWhenTheDialogHasClosed) {
    ASSERT_TRUE(tablesLoaded);
    main->show();
    HandOverQueue queue(*main);

    QDialog dialog(main.get());
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

    const QString sample = copySample();
    const QString missing = test::sourceDir() + u"/data/sample/no-such-company.tdf"_s;
    queue.request(sample);
    queue.request(missing);
    QTest::qWait(500);
    EXPECT_FALSE(session.isOpen()) << "opened over the dialog";
    EXPECT_EQ(queue.pending(), (QStringList{sample, missing}));
    EXPECT_EQ(messages.count(), 0u);

    dialog.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return queue.pending().isEmpty(); }, 5000)) << "the files were dropped";
    EXPECT_EQ(session.document().DataFileName, sample);
    // The second went through the open command as well: the program's message for a file that
    // is not there, and the open data stays.
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_TRUE(messages.last().text.endsWith(u"が見つかりません。"_s));
}

// Nor does a file open under a print's progress window (not modal: its job pumps the events) or
// under a preview standing in for the main window: it waits until that window has gone.
TEST_F(HandOverQueueTest, AFileHandedOverDuringAPrintOrAPreviewOpensWhenItHasClosed) {
    ASSERT_TRUE(tablesLoaded);
    messages.setDefaultAnswer(Answer::OK);
    main->show();
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
    };
    const Case cases[] = {
        {"a print's progress window",
         [this]() -> QWidget* {
             auto* progress = new QDialog(main.get());
             UseProgressFrame(*progress);
             progress->show();
             return progress;
         }},
        {"a preview in place of the main window",
         [this]() -> QWidget* {
             auto* preview = new QWidget;
             ShowInPlaceOfMainWindow(preview, main.get());
             return preview;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (session.isOpen()) {
            ASSERT_TRUE(session.closeData());
        }
        const std::unique_ptr<QWidget> window(c.open());
        HandOverQueue queue(*main);
        const QString sample = copySample();
        queue.request(sample);
        QTest::qWait(500);
        EXPECT_FALSE(session.isOpen()) << "opened under the window";
        EXPECT_EQ(queue.pending(), QStringList{sample});

        window->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return queue.pending().isEmpty(); }, 5000))
            << "the file was dropped";
        EXPECT_EQ(session.document().DataFileName, sample);
    }
}

} // namespace
} // namespace nv
