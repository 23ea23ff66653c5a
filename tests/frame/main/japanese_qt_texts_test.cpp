#include "frame/main/japanese_qt_texts.h"
#include "frame/main/startup.h"
#include "support/gui_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// Asked before every other translator: notes each text that neither Qt's Japanese catalogue nor
// the program's supplement answers, and answers nothing itself.
class UntranslatedTexts : public QTranslator {
public:
    bool load() {
        return m_catalogue.load(QLocale(QLocale::Japanese, QLocale::Japan), u"qtbase"_s, u"_"_s,
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        if (context == nullptr || sourceText == nullptr || *sourceText == '\0')
            return {};
        if (m_catalogue.translate(context, sourceText, disambiguation, n).isEmpty() &&
            m_supplement.translate(context, sourceText, disambiguation, n).isEmpty())
            m_missing.insert(QString::fromUtf8(context) + u" | "_s + QString::fromUtf8(sourceText));
        return {};
    }
    bool isEmpty() const override { return false; }
    QSet<QString> missing() const {
        QSet<QString> texts = m_missing;
        // Names of keys of multimedia keyboards, shown only where such a key is bound.
        texts.removeIf([](const QString& text) { return text.startsWith(u"QShortcut |"_s); });
        return texts;
    }

private:
    QTranslator m_catalogue;
    JapaneseQtSupplement m_supplement;
    mutable QSet<QString> m_missing;
};

// The application is made before the first test of the program, as the program makes it before
// anything else: Qt reads the user's locale once, at its first use, and a test that formats a date
// before any test made the application would leave the C locale to every later one.
class ApplicationFirst : public ::testing::Environment {
public:
    void SetUp() override { test::guiApp(); }
};

[[maybe_unused]] const auto* const applicationFirst =
    ::testing::AddGlobalTestEnvironment(new ApplicationFirst);

class JapaneseQtTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QApplication& app = test::guiApp();
        static const bool installed = InstallJapaneseTranslations(app);
        if (!installed || !recorder.load())
            GTEST_SKIP() << "Qt's Japanese catalogue (qt6-translations-l10n) is not installed";
        QApplication::installTranslator(&recorder);
    }
    void TearDown() override { QApplication::removeTranslator(&recorder); }

    UntranslatedTexts recorder;
};

// The common open dialog as the program shows it, on a folder with a subfolder, a data file of
// the program (binary) and a text file: sizes, dates and kinds are Japanese.
TEST_F(JapaneseQtTextsTest, TheFileDialogWritesSizesDatesAndKindsInJapanese) {
    EXPECT_EQ(QLocale::system().language(), QLocale::Japanese);
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"データ"_s));
    QFile binary(folder.filePath(u"company.tdf"_s));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    binary.write(QByteArray("\x01\x00\x02\xff\xfe\x00\x10", 7));
    binary.close();

    QFileDialog dialog(nullptr, u"開く"_s, folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex root = model->index(folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) == 2; }, 5000));
    for (int row = 0; row < 2; ++row) {
        const QString name = model->index(row, 0, root).data().toString();
        const QString size = model->index(row, 1, root).data().toString();
        const QString kind = model->index(row, 2, root).data().toString();
        const QString date = model->index(row, 3, root).data().toString();
        if (name == u"データ"_s) {
            EXPECT_EQ(kind, u"フォルダ"_s);
        } else {
            EXPECT_EQ(size, u"7 バイト"_s);
            EXPECT_FALSE(kind.contains(u"unknown"_s, Qt::CaseInsensitive)) << kind.toStdString();
        }
        // Japanese dates begin with the year.
        EXPECT_TRUE(date.startsWith(QString::number(QDate::currentDate().year()))) << date.toStdString();
    }
    dialog.close();
    EXPECT_TRUE(recorder.missing().isEmpty()) << recorder.missing().values().join(u"\n"_s).toStdString();
}

// The print dialog (with its printer's properties), the colour chooser and a message box with
// every button the program uses.
TEST_F(JapaneseQtTextsTest, ThePrintColourAndMessageDialogsHaveNoEnglishLeft) {
    QPrinter printer;
    QPrintDialog print(&printer);
    print.show();
    QApplication::processEvents();
    // The properties come up modally: looked at, then closed.
    QTimer::singleShot(200, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    for (QAbstractButton* button : print.findChildren<QAbstractButton*>())
        if (button->objectName() == u"properties"_s) {
            button->click();
            break;
        }
    print.close();

    QColorDialog colour;
    colour.show();
    QApplication::processEvents();
    colour.close();

    QMessageBox box(QMessageBox::Question, u"確認"_s, u"保存しますか？"_s,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
    box.show();
    QApplication::processEvents();
    box.close();
    EXPECT_TRUE(recorder.missing().isEmpty()) << recorder.missing().values().join(u"\n"_s).toStdString();
}

TEST(JapaneseQtSupplement, AnswersOnlyTheTextsItKnows) {
    const JapaneseQtSupplement supplement;
    EXPECT_EQ(supplement.translate("QPrintSettingsOutput", "Pages"), u"ページ指定"_s);
    EXPECT_EQ(supplement.translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
              u"フォルダ"_s);
    EXPECT_TRUE(supplement.translate("QFileDialog", "Pages").isEmpty());
    EXPECT_TRUE(supplement.translate(nullptr, nullptr).isEmpty());
}

// The locale variables are the user's own again once the application object is made.
TEST(JapaneseQtLocale, PutsBackTheUsersLocaleVariables) {
    const QByteArray before = qgetenv("LC_ALL");
    const bool wasSet = qEnvironmentVariableIsSet("LC_ALL");
    qputenv("LANGUAGE", "de:en");
    {
        const JapaneseQtLocale japanese;
        EXPECT_EQ(qgetenv("LC_ALL"), QByteArray("ja_JP.UTF-8"));
        EXPECT_FALSE(qEnvironmentVariableIsSet("LANGUAGE"));
    }
    EXPECT_EQ(qgetenv("LANGUAGE"), QByteArray("de:en"));
    EXPECT_EQ(qEnvironmentVariableIsSet("LC_ALL"), wasSet);
    EXPECT_EQ(qgetenv("LC_ALL"), before);
    qunsetenv("LANGUAGE");
}

} // namespace
} // namespace nv
