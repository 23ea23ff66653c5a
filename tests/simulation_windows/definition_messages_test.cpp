// The profit-and-loss input window over definitions beside the program that cannot all be read:
// an explanation that is a pipe is named with the reason it cannot be read (not "not found"), and a
// folder with a definition's name is named among the skipped definitions.
#include "simulation/models/definition_files.h"
#include "simulation/models/families/families.h"
#include "simulation_windows/sample_simulation_windows.h"
#include "support/fifo_watchdog.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class DefinitionMessagesTest : public test::SampleSimulationWindows {};

TEST_F(DefinitionMessagesTest, AnUnreadableExplanationAndAFolderOfADefinitionsNameAreNamedWithWhy) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir installed(test::GeneratedTablesFolder() + u"/SimFile"_s);
    for (const QString& name : installed.entryList({u"SimS*"_s}, QDir::Files))
        ASSERT_TRUE(QFile::copy(installed.filePath(name), folder.filePath(name)));
    // The first definition's explanation is a pipe; a folder stands where a definition could.
    ASSERT_TRUE(QFile::remove(folder.filePath(u"SimS0001.html"_s)));
    test::FifoWatchdog pipe(folder.filePath(u"SimS0001.html"_s));
    ASSERT_TRUE(pipe.made());
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"SimS0010.jvt"_s));
    SetSimFileFolder(folder.path());
    recorder.clear();

    SimInputWindow* input = openInput(SimKinds::Soneki);
    ASSERT_NE(input, nullptr);
    QApplication::processEvents();
    pipe.stop();
    EXPECT_FALSE(pipe.fired()) << "the explanation was opened for reading";

    QStringList texts;
    for (const MessageRequest& request : recorder.requests())
        texts << request.text;
    EXPECT_TRUE(texts.contains(u"説明ファイル SimS0001.html は通常のファイルではないため読み込めません。"_s))
        << texts.join(u" | "_s).toStdString();
    EXPECT_FALSE(texts.contains(NoExplanationFileMessage()));
    EXPECT_TRUE(texts.contains(
        SkippedDefinitionsMessage({u"SimS0010.jvt：通常のファイルではないため読み込めません。"_s})))
        << texts.join(u" | "_s).toStdString();
    // The readable definitions are all listed.
    EXPECT_EQ(input->catalogue().tabs[0].size(), 9u);
}

} // namespace
