// Files that later starts hand to the running program.
#include "frame/main/hand_over_queue.h"
#include "frame/main/main_window.h"
#include "support/sample_main_window.h"
#include "support/test_environment.h"

#include <QDialog>
#include <QTest>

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

} // namespace
} // namespace nv
