#include "simulation/models/definition_files.h"

#include "support/fifo_watchdog.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(SimDefinitionTest, ReadsTheInformationSectionOnly) {
    const SimDefinition d = ParseSimDefinition(u"SIMNAME = \"before\"\n"
                                               u"[INFOMATION]\n"
                                               u"' SIMNUM = 5 is a comment\n"
                                               u"SimName = \"wrong case\"\n"
                                               u"SIMNAME  =  \"名前\"  \n"
                                               u"FILENAME=\"setumei.html\"\n"
                                               u"[OTHER]\n"
                                               u"ROWDN = 0101\n"
                                               u"ROWUP = 0011\n"
                                               u"SIMNUM = 1\n"_s,
                                               u"/folder/"_s);
    EXPECT_EQ(d.name, u"名前"_s);
    EXPECT_EQ(d.explanationPath, u"/folder/setumei.html"_s);
    EXPECT_EQ(d.rowDown, u"0101"_s);
    EXPECT_EQ(d.rowUp, u"0011"_s);
    EXPECT_EQ(d.variant, 1);
}

// A key given twice holds its first value, whatever the second says, also where the first is
// one the definition cannot use (an empty name, a variant that is no number).
TEST(DefinitionFileTest, TheFirstOfARepeatedKeyHolds) {
    struct Case {
        const char16_t* lines;
        QString SimDefinition::*field;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"SIMNAME = \"最初\"\nSIMNAME = \"二番目\"", &SimDefinition::name, u"最初"},
        {u"SIMNAME = \"\"\nSIMNAME = \"二番目\"", &SimDefinition::name, u""},
        {u"FILENAME = \"first.html\"\nFILENAME = \"second.html\"", &SimDefinition::explanationPath,
         u"/f/first.html"},
        {u"FILENAME = \"../outside.html\"\nFILENAME = \"second.html\"", &SimDefinition::explanationPath, u""},
        {u"ROWDN = 0101\nROWDN = 1111", &SimDefinition::rowDown, u"0101"},
        {u"ROWUP = 0011\n' a comment between\nROWUP = 1100", &SimDefinition::rowUp, u"0011"},
        {u"ROWDN = 01\n[OTHER]\nROWDN = 10", &SimDefinition::rowDown, u"01"},
    };
    for (const Case& c : cases) {
        const QString text = u"[INFOMATION]\n"_s + QString::fromUtf16(c.lines) + u"\n"_s;
        SCOPED_TRACE(text.toStdString());
        const SimDefinition d = ParseSimDefinition(text, u"/f/"_s);
        ASSERT_TRUE(d.hasSection);
        EXPECT_EQ(d.*c.field, QString::fromUtf16(c.expected));
    }
    struct VariantCase {
        const char16_t* lines;
        bool hasVariant;
        int variant;
    };
    const VariantCase variants[] = {
        {u"SIMNUM = 1\nSIMNUM = 2", true, 1},
        {u"SIMNUM = 0\nSIMNUM = 1", true, 0},
        {u"SIMNUM = x\nSIMNUM = 1", false, 0},
    };
    for (const VariantCase& c : variants) {
        const QString text = u"[INFOMATION]\nSIMNAME = \"名前\"\n"_s + QString::fromUtf16(c.lines) + u"\n"_s;
        SCOPED_TRACE(text.toStdString());
        const SimDefinition d = ParseSimDefinition(text, u"/f/"_s);
        ASSERT_TRUE(d.hasSection);
        EXPECT_EQ(d.hasVariant, c.hasVariant);
        EXPECT_EQ(d.variant, c.variant);
    }

    // A file on disk is read the same way.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(u"SimS0001.jvt"_s);
    writeFile(file, "[INFOMATION]\r\nSIMNAME = \"first\"\r\nSIMNUM = 0\r\nSIMNAME = \"second\"\r\n");
    const SimDefinition read = ReadSimDefinition(file);
    ASSERT_TRUE(read.read);
    EXPECT_EQ(read.name, u"first"_s);
}

TEST(SimDefinitionTest, AHeadingWithBlanksOrAnotherCaseIsNeverRead) {
    for (const QString& heading : {u"[INFOMATION] "_s, u"[Infomation]"_s, u"[INFORMATION]"_s}) {
        const SimDefinition d =
            ParseSimDefinition(heading + u"\nSIMNAME = \"x\"\nROWDN = 1\nSIMNUM = 1\n"_s, u"/f/"_s);
        EXPECT_TRUE(d.name.isEmpty()) << heading.toStdString();
        EXPECT_TRUE(d.rowDown.isEmpty());
        EXPECT_FALSE(d.hasVariant);
    }
}

TEST(SimDefinitionTest, AnExplanationOutsideTheFolderIsNotTaken) {
    for (const QString& name :
         {u"../secret.html"_s, u"sub/x.html"_s, u"..\\x.html"_s, u"/etc/passwd"_s, u"C:x"_s}) {
        const SimDefinition d =
            ParseSimDefinition(u"[INFOMATION]\nFILENAME = \""_s + name + u"\"\n"_s, u"/f/"_s);
        EXPECT_TRUE(d.explanationPath.isEmpty()) << name.toStdString();
    }
}

TEST(SimDefinitionTest, ScanPairsEachDefinitionWithItsOwnExplanationAndSkipsStrayFiles) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u"/"_s;
    // The explanation names sort in the other order than the definitions: each keeps its own.
    writeFile(folder + u"SimS0002.jvt"_s, "[INFOMATION]\nSIMNAME = \"two\"\nFILENAME = \"a.html\"\n");
    writeFile(folder + u"SimS0001.jvt"_s, "[INFOMATION]\nSIMNAME = \"one\"\nFILENAME = \"b.html\"\n");
    // No explanation: shows none, not a neighbour's.
    writeFile(folder + u"SimS1001.jvt"_s, "[INFOMATION]\nSIMNAME = \"varies\"\nSIMNUM = 1\n");
    writeFile(folder + u"SimS2001.jvt"_s, "[INFOMATION]\nSIMNAME = \"no tab\"\n");
    writeFile(folder + u"SimSabc.jvt"_s, "[INFOMATION]\nSIMNAME = \"bad name\"\n");
    // Shift-JIS text reads too.
    writeFile(folder + u"SimS0003.jvt"_s,
              QByteArray("[INFOMATION]\nSIMNAME = \"") + QByteArray::fromHex("8e8e8e5a") + "\"\n");
    const SimCatalogueFiles files = ScanSimCatalogue(folder, u"SimS"_s, 2, 2);
    ASSERT_EQ(files.tabs.size(), 2u);
    ASSERT_EQ(files.tabs[0].size(), 3u);
    EXPECT_EQ(files.tabs[0][0].name, u"one"_s);
    EXPECT_EQ(files.tabs[0][0].explanationPath, folder + u"b.html"_s);
    EXPECT_EQ(files.tabs[0][0].key, u"s0001"_s);
    EXPECT_EQ(files.tabs[0][1].explanationPath, folder + u"a.html"_s);
    EXPECT_EQ(files.tabs[0][2].name, u"試算"_s);
    ASSERT_EQ(files.tabs[1].size(), 1u);
    EXPECT_TRUE(files.tabs[1][0].explanationPath.isEmpty());
    EXPECT_EQ(files.tabs[1][0].variant, 1);
    EXPECT_EQ(files.skipped.size(), 2);
    EXPECT_FALSE(files.empty());
    EXPECT_TRUE(ScanSimCatalogue(folder, u"SimT"_s, 1, 2).empty());
}

// A file that is not a usable definition is left out of the lists and named in the warning, with
// the reason; its neighbours stay.
TEST(SimDefinitionTest, BrokenDefinitionsAreSkippedWithTheirReason) {
    const QByteArray good = "' name\r\n[INFOMATION]\r\nSIMNAME = \"good\"\r\nFILENAME = \"SimS0001.html\"\r\n"
                            "ROWDN = 000000000000000\r\nROWUP = 000000000000000\r\nSIMNUM = 0\r\n";
    QByteArray random(300, Qt::Uninitialized);
    for (qsizetype i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 37 + 11) % 251);
    QByteArray sectionless = good;
    sectionless.replace("[INFOMATION]", "[INFO]");
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* reason; // "" when the definition is listed
    };
    const Case cases[] = {
        {"good", good, ""},
        {"no SIMNUM is variant 0", QByteArray(good).replace("SIMNUM = 0\r\n", ""), ""},
        {"variant 1", QByteArray(good).replace("SIMNUM = 0", "SIMNUM = 1"), ""},
        {"empty", QByteArray(), "[INFOMATION]"},
        {"cut in the heading", good.left(15), "[INFOMATION]"},
        {"cut before the name", good.left(24), "SIMNAME"},
        {"random bytes", random, "[INFOMATION]"},
        {"no heading", sectionless, "[INFOMATION]"},
        {"empty name", QByteArray(good).replace("\"good\"", "\"\""), "SIMNAME"},
        {"variant 2", QByteArray(good).replace("SIMNUM = 0", "SIMNUM = 2"), "SIMNUM"},
        {"variant -1", QByteArray(good).replace("SIMNUM = 0", "SIMNUM = -1"), "SIMNUM"},
        {"too large", good + QByteArray(SimDefinitionMaxBytes, ' '), "読み込めません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString folder = dir.path() + u"/"_s;
        writeFile(folder + u"SimS0001.jvt"_s, c.bytes);
        writeFile(folder + u"SimS0002.jvt"_s, good);
        const SimCatalogueFiles files = ScanSimCatalogue(folder, u"SimS"_s, 2, 2);
        const bool listed = QByteArray(c.reason).isEmpty();
        ASSERT_EQ(files.tabs[0].size(), listed ? 2u : 1u);
        EXPECT_EQ(files.tabs[0].back().fileName, u"SimS0002.jvt"_s);
        if (listed) {
            EXPECT_TRUE(files.skipped.isEmpty());
        } else {
            ASSERT_EQ(files.skipped.size(), 1);
            EXPECT_TRUE(files.skipped[0].startsWith(u"SimS0001.jvt："_s)) << files.skipped[0].toStdString();
            EXPECT_TRUE(files.skipped[0].contains(QString::fromUtf8(c.reason)))
                << files.skipped[0].toStdString();
        }
    }
}

// A definition or an explanation that is a pipe or a device is never opened for reading: the
// folder is scanned at once, the definition skipped with its reason, the explanation refused with
// a message that names it and says why (it is there, so "not found" would mislead).  A folder
// with a definition's name is skipped with its reason too, never without a word.
TEST(SimDefinitionTest, PipesDevicesAndFoldersAmongTheFilesAreRefusedAtOnceAndNamed) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u"/"_s;
    writeFile(folder + u"SimS0001.jvt"_s, "[INFOMATION]\nSIMNAME = \"one\"\nFILENAME = \"SimS0001.html\"\n");
    writeFile(folder + u"SimS0002.jvt"_s, "[INFOMATION]\nSIMNAME = \"two\"\nFILENAME = \"SimS0002.html\"\n");
    writeFile(folder + u"SimS0006.jvt"_s, "[INFOMATION]\nSIMNAME = \"six\"\nFILENAME = \"SimS0006.html\"\n");
    writeFile(folder + u"SimS0006.html"_s, QByteArray(SimExplanationMaxBytes + 1, ' '));
    test::FifoWatchdog pipeDefinition(folder + u"SimS0003.jvt"_s);
    test::FifoWatchdog pipeExplanation(folder + u"SimS0001.html"_s);
    ASSERT_TRUE(pipeDefinition.made() && pipeExplanation.made());
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, folder + u"SimS0004.jvt"_s));
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, folder + u"SimS0002.html"_s));
    ASSERT_TRUE(QDir(folder).mkdir(u"SimS0005.jvt"_s));

    const SimCatalogueFiles files = ScanSimCatalogue(folder, u"SimS"_s, 2, 2);
    ASSERT_EQ(files.tabs[0].size(), 3u);
    const QString notRegular = u"：通常のファイルではないため読み込めません。"_s;
    EXPECT_EQ(files.skipped, (QStringList{u"SimS0003.jvt"_s + notRegular, u"SimS0004.jvt"_s + notRegular,
                                          u"SimS0005.jvt"_s + notRegular}));
    struct Explanation {
        QString name;
        QString problem;
    };
    for (const Explanation& e :
         {Explanation{u"SimS0001.html"_s,
                      u"説明ファイル SimS0001.html は通常のファイルではないため読み込めません。"_s},
          Explanation{u"SimS0002.html"_s,
                      u"説明ファイル SimS0002.html は通常のファイルではないため読み込めません。"_s},
          Explanation{u"SimS0006.html"_s, u"説明ファイル SimS0006.html は大きすぎるため読み込めません。"_s},
          Explanation{u"SimS0009.html"_s, NoExplanationFileMessage()}}) {
        QString problem;
        EXPECT_TRUE(ReadExplanation(folder + e.name, &problem).isEmpty());
        EXPECT_EQ(problem, e.problem) << e.name.toStdString();
    }
    pipeDefinition.stop();
    pipeExplanation.stop();
    EXPECT_FALSE(pipeDefinition.fired());
    EXPECT_FALSE(pipeExplanation.fired());
}

// A definition file that is a link to nothing (its target moved or deleted) stands in the folder
// under a definition's name: it is left out of the list like any definition that cannot be read,
// and the warning names it and says that what it links to is not there, never passing it over
// without a word.  A link to a sound definition is read through like the file itself.
TEST(DefinitionFileTest, ADanglingLinkIsNamedInTheWarning) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + u"/"_s;
    writeFile(folder + u"SimS0001.jvt"_s, "[INFOMATION]\nSIMNAME = \"one\"\nFILENAME = \"SimS0001.html\"\n");
    ASSERT_TRUE(QDir(folder).mkdir(u"kept"_s));
    writeFile(folder + u"kept/two.jvt"_s, "[INFOMATION]\nSIMNAME = \"two\"\nFILENAME = \"SimS0002.html\"\n");
    ASSERT_TRUE(QFile::link(folder + u"kept/two.jvt"_s, folder + u"SimS0002.jvt"_s));
    const QString gone = folder + u"kept/three.jvt"_s;
    ASSERT_TRUE(QFile::link(gone, folder + u"SimS0003.jvt"_s));
    ASSERT_FALSE(QFileInfo::exists(folder + u"SimS0003.jvt"_s)) << "the link leads somewhere";
    ASSERT_TRUE(QFileInfo(folder + u"SimS0003.jvt"_s).isSymLink());

    const SimCatalogueFiles files = ScanSimCatalogue(folder, u"SimS"_s, 2, 2);
    ASSERT_EQ(files.tabs[0].size(), 2u);
    EXPECT_EQ(files.tabs[0][0].name, u"one"_s);
    EXPECT_EQ(files.tabs[0][1].name, u"two"_s);
    const QString line = u"SimS0003.jvt：リンク先のファイル "_s + gone + u" が見つかりません。"_s;
    EXPECT_EQ(files.skipped, QStringList{line});
    EXPECT_EQ(SkippedDefinitionsMessage(files.skipped),
              u"次のシミュレーション用ファイルは使用できないため、読み飛ばしました。\n"_s + line);
}

// A definition file the user may not read is named in the warning with that cause, not left out
// of the folder's listing.  (The system's administrator reads every file: there is nothing to
// refuse then.)
TEST(DefinitionFileTest, AFileTheUserMayNotReadIsNamedWithItsCause) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the administrator may read every file";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + u"/"_s;
    writeFile(folder + u"SimS0001.jvt"_s, "[INFOMATION]\nSIMNAME = \"one\"\n");
    writeFile(folder + u"SimS0002.jvt"_s, "[INFOMATION]\nSIMNAME = \"two\"\n");
    ASSERT_TRUE(QFile::setPermissions(folder + u"SimS0002.jvt"_s, QFileDevice::WriteOwner));
    const SimCatalogueFiles files = ScanSimCatalogue(folder, u"SimS"_s, 2, 2);
    ASSERT_EQ(files.tabs[0].size(), 1u);
    EXPECT_EQ(files.skipped, QStringList{u"SimS0002.jvt：ファイルを読み込む権限がありません。"_s});
}

// A handed-over key finds its own definition, also where a file is missing before it (counting
// from the number in the key would land on the neighbour).
TEST(SimDefinitionTest, AKeyFindsItsOwnDefinitionWhereverItStands) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u"/"_s;
    for (const char* name : {"SimS0001.jvt", "SimS0003.jvt", "SimS1000.jvt", "SimS1002.jvt"})
        writeFile(folder + QString::fromLatin1(name), "[INFOMATION]\nSIMNAME = \"x\"\n");
    const SimCatalogueFiles files = ScanSimCatalogue(folder, u"SimS"_s, 2, 2);
    struct Case {
        QString key;
        std::optional<SimDefinitionPlace> place;
    };
    for (const Case& c :
         {Case{u"s0001"_s, SimDefinitionPlace{0, 0}}, Case{u"s0003"_s, SimDefinitionPlace{0, 1}},
          Case{u"s1002"_s, SimDefinitionPlace{1, 1}}, Case{u"s0002"_s, std::nullopt},
          Case{u"t0001"_s, std::nullopt}, Case{u""_s, std::nullopt}}) {
        const auto place = FindSimDefinition(files, c.key);
        ASSERT_EQ(place.has_value(), c.place.has_value()) << c.key.toStdString();
        if (place) {
            EXPECT_EQ(place->tab, c.place->tab) << c.key.toStdString();
            EXPECT_EQ(place->position, c.place->position) << c.key.toStdString();
        }
    }
}

// The definitions installed beside the program: every one has its explanation and a name, the
// keys run as the windows and the automatic limits expect them.
TEST(SimDefinitionTest, TheInstalledDefinitionsAreComplete) {
    const QString folder = test::sourceDir() + u"/data/SimFile/"_s;
    struct Family {
        QString prefix;
        int tabs;
        std::vector<std::size_t> counts;
        int rows;
        int variants;
    };
    for (const Family& f : {Family{u"SimS"_s, 2, {9, 3}, 15, 2}, Family{u"SimT"_s, 1, {17}, 25, 2},
                            Family{u"SimR"_s, 1, {4}, 13, 1}}) {
        const SimCatalogueFiles files = ScanSimCatalogue(folder, f.prefix, f.tabs, f.variants);
        EXPECT_TRUE(files.skipped.isEmpty()) << files.skipped.join(u", "_s).toStdString();
        for (int t = 0; t < f.tabs; ++t) {
            const auto& tab = files.tabs[static_cast<std::size_t>(t)];
            ASSERT_EQ(tab.size(), f.counts[static_cast<std::size_t>(t)]) << f.prefix.toStdString();
            for (std::size_t k = 0; k < tab.size(); ++k) {
                const SimDefinition& d = tab[k];
                EXPECT_FALSE(d.name.isEmpty()) << d.fileName.toStdString();
                EXPECT_EQ(d.rowDown.size(), f.rows) << d.fileName.toStdString();
                EXPECT_EQ(d.rowUp.size(), f.rows) << d.fileName.toStdString();
                EXPECT_TRUE(d.hasVariant);
                QString problem;
                ReadExplanation(d.explanationPath, &problem);
                EXPECT_TRUE(problem.isEmpty()) << d.fileName.toStdString() << problem.toStdString();
            }
        }
        if (f.prefix == u"SimT"_s)
            for (std::size_t k = 0; k < files.tabs[0].size(); ++k) {
                EXPECT_EQ(files.tabs[0][k].key, u"t%1"_s.arg(k, 4, 10, QLatin1Char('0')));
                EXPECT_EQ(files.tabs[0][k].variant, k == 16 ? 1 : 0);
            }
        if (f.prefix == u"SimS"_s) {
            for (const SimDefinition& d : files.tabs[0])
                EXPECT_EQ(d.variant, 0);
            EXPECT_EQ(files.tabs[1][1].key, u"s1001"_s);
            EXPECT_EQ(files.tabs[1][2].key, u"s1002"_s);
            for (const SimDefinition& d : files.tabs[1])
                EXPECT_EQ(d.variant, 1);
        }
    }
}
