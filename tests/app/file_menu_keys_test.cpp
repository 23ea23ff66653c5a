// The file commands as the user gives them: the File menu opened with Alt+F and its entries
// chosen by their letters, on the composed program with the program's own file dialogs.

#include "frame/dialogs/file_dialogs.h"
#include "frame/dialogs/file_open_dialog.h"
#include "frame/dialogs/file_save_dialog.h"
#include "frame/main/file_choosers.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/password/password_windows.h"
#include "frame/print/preview_window.h"
#include "frame/session/simulation_history.h"
#include "frame/session/work_files.h"
#include "frame/splash/splash_window.h"
#include "frame/update/update_interval_dialog.h"
#include "frame/update/update_settings.h"
#include "reports/samples/preview_openers.h"
#include "simulation_windows/every_child_window.h"
#include "support/file_dialog_columns.h"
#include "support/file_list_check.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int FileKeysWaitMs = 5000;
// How long a dialog watcher waits for its dialog: well past every wait of a step.
constexpr int WatcherLifeMs = 6 * FileKeysWaitMs;

// The menu of the menu bar that Alt and `key` opens.
QString MenuIdOfKey(Qt::Key key) {
    switch (key) {
    case Qt::Key_F:
        return u"IDM_FILE"_s;
    case Qt::Key_V:
        return u"IDM_VIEW"_s;
    case Qt::Key_T:
        return u"IDM_TOOL"_s;
    case Qt::Key_H:
        return u"IDM_HELP"_s;
    default:
        return {};
    }
}

class FileMenuKeys : public test::EveryChildWindow {
protected:
    FileMenuKeys() {
        dialogs = std::make_unique<ProgramFileDialogs>(main.get(), session);
        main->setFileChoosers(dialogs.get());
        session.setDialogs(dialogs.get());
    }
    ~FileMenuKeys() override {
        main->setFileChoosers(nullptr);
        session.setDialogs(nullptr);
    }

    // The keys go where the user's keys go: to an open menu, else to the widget with the focus.
    static void press(const QKeySequence& keys) {
        QWidget* target = QApplication::activePopupWidget();
        if (target == nullptr)
            target = QApplication::activeModalWidget();
        if (target == nullptr)
            target = QApplication::focusWidget();
        if (target == nullptr)
            target = QApplication::activeWindow();
        ASSERT_NE(target, nullptr) << "no widget takes the keys";
        QTest::keySequence(target, keys);
    }
    // Alt and the menu's letter, then the entry's letter.
    void choose(Qt::Key menu, Qt::Key entry) {
        QApplication::setActiveWindow(main.get());
        press(QKeySequence(Qt::ALT | menu));
        ASSERT_TRUE(
            QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, FileKeysWaitMs));
        ASSERT_EQ(QApplication::activePopupWidget(), main->tools().menu(MenuIdOfKey(menu)));
        press(QKeySequence(entry));
    }
    // Runs `act` on the next modal dialog once it is up (the dialog is shown by the command that
    // follows this call) and its exec() loop runs: these tests run no event loop of their own, so a
    // dialog's exec() loop is at least the first.  A dialog is not taken while it is being shown: the showing
    // of a splash-type window (the version window) runs the events itself when no application loop runs, as
    // in these tests, and a dialog closed then leaves its exec() waiting behind a hidden window for ever.  A
    // watcher whose dialog never came goes once its time is over, so that it takes no dialog of a later step.
    void whenModal(std::function<void(QWidget*)> act) {
        auto* timer = new QTimer(main.get());
        timer->setInterval(10);
        QElapsedTimer watched;
        watched.start();
        QObject::connect(timer, &QTimer::timeout, main.get(), [timer, watched, act = std::move(act)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible() || QThread::currentThread()->loopLevel() == 0) {
                if (watched.hasExpired(WatcherLifeMs)) {
                    timer->stop();
                    timer->deleteLater();
                }
                return;
            }
            timer->stop();
            timer->deleteLater();
            act(modal);
            // A dialog the test could not finish must not hold the test up.
            if (QApplication::activeModalWidget() == modal && modal->isVisible()) {
                ADD_FAILURE() << "the dialog " << modal->metaObject()->className() << " stayed open";
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
            }
        });
        timer->start();
    }
    // Runs `act` on the next common file dialog once it is up, over whatever dialog is up before
    // it.
    void whenFileDialog(std::function<void(QFileDialog*)> act) {
        auto* timer = new QTimer(main.get());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, main.get(), [timer, act = std::move(act)] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            act(dialog);
        });
        timer->start();
    }
    // The dialog is the active window, with the keyboard inside it.
    static bool takesTheKeys(QWidget* dialog) {
        QApplication::setActiveWindow(dialog);
        return QTest::qWaitFor(
            [dialog] {
                return QApplication::activeWindow() == dialog && QApplication::focusWidget() != nullptr &&
                       dialog->isAncestorOf(QApplication::focusWidget());
            },
            FileKeysWaitMs);
    }
    // Points the program's own dialogs at the test's folder, and chooses which open dialog shows.
    void useFolder(bool ownOpenDialog) {
        AppSettings settings = session.settings();
        settings.AppOptions.OpenDlg = ownOpenDialog;
        settings.AppOptions.DataPath = work.path();
        session.applySettings(settings);
    }
    // Types `name` into the file name of a common file dialog and presses Enter.
    static void typeIntoFileDialog(QWidget* modal, const QString& name) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        auto* field = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->setText(name);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // The save dialog of a simulation file: the name typed, then Enter.
    static void typeSaveName(QWidget* modal, const QString& name) {
        auto* save = qobject_cast<FileSaveDialog*>(modal);
        ASSERT_NE(save, nullptr) << modal->metaObject()->className();
        save->nameField()->setFocus();
        save->nameField()->setText(name);
        QTest::keyClick(save->nameField(), Qt::Key_Return);
    }
    // A change of the data as an applied simulation leaves it: changed, with a line in the log.
    void applySomething() {
        session.applyCase([](ReviewModel&, SimulationState& state) { state.SimHistoryExists = true; });
        QFile log(SimulationLogPath());
        ASSERT_TRUE(log.open(QIODevice::Append));
        log.write("applied case\r\n");
        main->offerRestore(); // as every apply does
    }
    // The texts of the recorded messages, from `from` on.
    QStringList messagesFrom(std::size_t from) const {
        QStringList texts;
        for (std::size_t i = from; i < recorder.count(); ++i)
            texts << recorder.requests()[i].text;
        return texts;
    }
    QAction* recent(int index) { return main->tools().action(u"IDM_FILERECENT%1"_s.arg(index + 1)); }

    std::unique_ptr<ProgramFileDialogs> dialogs;
};

TEST_F(FileMenuKeys, AltFOOpensTheChosenFileWhoseExtensionIsInCapitals) {
    copySample(u"CAPITAL.TDF"_s);
    useFolder(true);
    recorder.setDefaultAnswer(Answer::OK);
    bool seen = false;
    whenModal([&](QWidget* modal) {
        auto* open = qobject_cast<FileOpenDialog*>(modal);
        ASSERT_NE(open, nullptr) << modal->metaObject()->className();
        ASSERT_TRUE(takesTheKeys(open));
        seen = true;
        for (int row = 0; row < open->list().count(); ++row)
            if (open->list().pathOf(row).endsWith(u"CAPITAL.TDF"_s))
                open->selectRow(row);
        // The user clicks the entry and presses Enter, which presses the default button 開く.
        open->listView()->setFocus();
        QTest::keyClick(open->listView(), Qt::Key_Return);
    });
    choose(Qt::Key_F, Qt::Key_O);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return main->windowTitle().endsWith(u" - CAPITAL.TDF"_s); }, FileKeysWaitMs))
        << main->windowTitle().toStdString();
    EXPECT_TRUE(seen);
    EXPECT_EQ(session.document().OpenKind, OpenKindCompany);
}

// The program's own open dialog as a keyboard user meets it: the keys start in the list, so that
// Down moves the selection to the next company and Alt+O opens that one, not the first of the list.
class OpenDialogKeys : public FileMenuKeys {};

TEST_F(OpenDialogKeys, TheListHasTheKeysWhenTheDialogOpens) {
    // Listed by file name: a-first, b-meant, then the sample open now.
    copySample(u"a-first.tdf"_s);
    copySample(u"b-meant.tdf"_s);
    useFolder(true);
    bool shown = false;
    int before = -1;
    int after = -1;
    whenModal([&](QWidget* modal) {
        auto* open = qobject_cast<FileOpenDialog*>(modal);
        ASSERT_NE(open, nullptr) << modal->metaObject()->className();
        ASSERT_TRUE(takesTheKeys(open));
        shown = true;
        ASSERT_GE(open->list().count(), 3);
        ASSERT_TRUE(open->list().pathOf(1).endsWith(u"/b-meant.tdf"_s))
            << open->list().pathOf(1).toStdString();
        before = open->selectedRow();
        EXPECT_EQ(QApplication::focusWidget(), open->listView())
            << "the keys are in " << QApplication::focusWidget()->metaObject()->className();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        ASSERT_TRUE(QTest::qWaitFor([&] { return open->selectedRow() != before; }, FileKeysWaitMs));
        after = open->selectedRow();
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::ALT | Qt::Key_O));
        // The button's letter clicks it a moment later.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !open->isVisible(); }, FileKeysWaitMs));
    });
    choose(Qt::Key_F, Qt::Key_O);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown && !main->windowTitle().endsWith(u" - sample.tdf"_s); },
                                FileKeysWaitMs))
        << main->windowTitle().toStdString();
    EXPECT_EQ(before, 0) << "the first entry is selected as the dialog opens";
    EXPECT_EQ(after, 1) << "Down moved the selection to the next entry";
    EXPECT_TRUE(main->windowTitle().endsWith(u" - b-meant.tdf"_s)) << main->windowTitle().toStdString();
}

// The menu shows the path of a recent file as it is, an ampersand of the name included, and the
// entry opens that file.
TEST_F(FileMenuKeys, ARecentFileNamedWithAnAmpersandShowsAndOpensAsItIs) {
    const QString path = copySample(u"S&K建設.tdf"_s);
    recorder.setDefaultAnswer(Answer::OK);
    ASSERT_EQ(main->openChosenFile(path), OpenOutcome::Opened);
    ASSERT_EQ(main->openChosenFile(copySample(u"other.tdf"_s)), OpenOutcome::Opened);
    // What a menu shows of an entry's text: "&&" is one "&", a single "&" marks the key.
    const auto shown = [](QString text) {
        QString out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'&' && i + 1 < text.size())
                ++i;
            out += text[i];
        }
        return out;
    };
    EXPECT_EQ(shown(recent(1)->text()).toStdString(),
              (u"2 "_s + QFileInfo(path).absoluteFilePath()).toStdString());
    EXPECT_EQ(QKeySequence::mnemonic(recent(1)->text()), QKeySequence(Qt::ALT | Qt::Key_2));
    choose(Qt::Key_F, Qt::Key_2);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return main->windowTitle().endsWith(u" - S&K建設.tdf"_s); }, FileKeysWaitMs))
        << main->windowTitle().toStdString();
}

TEST_F(FileMenuKeys, ATextFileChosenInTheCommonDialogIsRefusedAndTheOpenDataStays) {
    useFolder(false);
    const QString text = work.filePath(u"notes.txt"_s);
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("memo\n");
    }
    const std::size_t before = recorder.count();
    whenModal([&](QWidget* modal) { typeIntoFileDialog(modal, text); });
    choose(Qt::Key_F, Qt::Key_O);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count() > before; }, FileKeysWaitMs));
    EXPECT_EQ(recorder.last().text, text + u"はTalisoデータファイルではありません。"_s);
    EXPECT_TRUE(session.isOpen());
    EXPECT_TRUE(main->windowTitle().endsWith(u" - sample.tdf"_s));
    EXPECT_NE(main->simulationMenu(), nullptr);
}

TEST_F(FileMenuKeys, SaveAsWithTheHistoryThenSaveThenRestoreByTheirKeys) {
    useFolder(true);
    ASSERT_NO_FATAL_FAILURE(applySomething());
    const QString opened = session.document().DataFileName;

    // Alt+F, A: the name without extension gets ".tsf"; the history is offered and kept.
    recorder.queueAnswer(Answer::Yes);
    const QString history = work.filePath(u"history.txt"_s);
    whenModal([&](QWidget* modal) {
        typeSaveName(modal, u"plan"_s);
        whenModal([&](QWidget* next) { typeIntoFileDialog(next, history); });
    });
    const std::size_t before = recorder.count();
    choose(Qt::Key_F, Qt::Key_A);
    const QString plan = work.filePath(u"plan.tsf"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return main->windowTitle().endsWith(u" - plan.tsf"_s); }, FileKeysWaitMs))
        << main->windowTitle().toStdString();
    EXPECT_TRUE(QFile::exists(plan));
    EXPECT_EQ(messagesFrom(before),
              QStringList{u"ここまでのシミュレーションの履歴をテキストファイルに保存しますか？"_s});
    QFile kept(history);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray lines = kept.readAll();
    EXPECT_TRUE(lines.startsWith("Taliso2006\r\nQK52\r\n")) << lines.left(40).toStdString();
    EXPECT_TRUE(lines.contains(QFileInfo(opened).fileName().toUtf8())) << "the file open before the save";
    EXPECT_TRUE(lines.endsWith("applied case\r\n"));
    EXPECT_FALSE(QFile::exists(SimulationLogPath()));
    EXPECT_FALSE(session.isDirty());

    // Ctrl+S on a simulation file writes it again without a dialog; the history is offered
    // again (it was kept, not forgotten) and declined.
    ASSERT_NO_FATAL_FAILURE(applySomething());
    recorder.queueAnswer(Answer::No);
    bool dialog = false;
    whenModal([&](QWidget* modal) {
        dialog = true;
        if (auto* shown = qobject_cast<QDialog*>(modal))
            shown->reject();
    });
    const std::size_t beforeSave = recorder.count();
    QApplication::setActiveWindow(main.get());
    press(QKeySequence(Qt::CTRL | Qt::Key_S));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session.isDirty(); }, FileKeysWaitMs));
    EXPECT_FALSE(dialog);
    EXPECT_EQ(session.document().DataFileName, plan);
    EXPECT_EQ(messagesFrom(beforeSave),
              QStringList{u"ここまでのシミュレーションの履歴をテキストファイルに保存しますか？"_s});

    // Alt+F, R: the question, then the data as the file holds it.
    ASSERT_NO_FATAL_FAILURE(applySomething());
    const std::size_t beforeRestore = recorder.count();
    recorder.queueAnswer(Answer::OK);
    choose(Qt::Key_F, Qt::Key_R);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session.isDirty(); }, FileKeysWaitMs));
    EXPECT_EQ(messagesFrom(beforeRestore),
              QStringList{u"シミュレーションで変更されたデータを元に戻します。よろしいですか？"_s});

    // The file moved away: the message with its path, and the changed data stays as it is.
    ASSERT_NO_FATAL_FAILURE(applySomething());
    ASSERT_TRUE(QFile::rename(plan, work.filePath(u"moved.tsf"_s)));
    const std::size_t beforeMoved = recorder.count();
    recorder.queueAnswer(Answer::OK);
    choose(Qt::Key_F, Qt::Key_R);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count() >= beforeMoved + 2; }, FileKeysWaitMs));
    EXPECT_TRUE(
        recorder.last().text.startsWith(u"以下のファイルが見つかりません。データは元に戻せませんでした。"_s));
    EXPECT_TRUE(session.isDirty());
}

// 場所変更 and then 参照 in the program's own open dialog: the common dialog starts in the folder
// just chosen, with its columns whole.
TEST_F(FileMenuKeys, BrowsingAfterAFolderChangeStartsInTheFolderJustChosen) {
    useFolder(true);
    const QString other = work.filePath(u"別の場所"_s);
    ASSERT_TRUE(QDir().mkpath(other));
    copySample(u"別の場所/moved.tdf"_s);
    struct Chooser : FolderBrowser {
        QString browse(QWidget*, const QString&, const QString&) override { return folder; }
        QString folder;
    } chooser;
    chooser.folder = other;
    ScopedFolderBrowser chooserScope(&chooser);
    QString started;
    QStringList cut{u"never shown"_s};
    whenModal([&](QWidget* modal) {
        auto* open = qobject_cast<FileOpenDialog*>(modal);
        ASSERT_NE(open, nullptr) << modal->metaObject()->className();
        ASSERT_TRUE(takesTheKeys(open));
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::ALT | Qt::Key_C));
        ASSERT_TRUE(QTest::qWaitFor([&] { return open->folderField()->text() == other; }, FileKeysWaitMs))
            << open->folderField()->text().toStdString();
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::ALT | Qt::Key_R));
        // The button's mnemonic clicks it a moment later; the common dialog follows this one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !open->isVisible(); }, FileKeysWaitMs));
        whenModal([&](QWidget* next) {
            auto* common = qobject_cast<QFileDialog*>(next);
            ASSERT_NE(common, nullptr) << next->metaObject()->className();
            started = common->directory().absolutePath();
            int listed = 0;
            static_cast<void>(QTest::qWaitFor(
                [&] {
                    cut = test::CutFileDialogColumns(*common, &listed);
                    return listed > 0 && cut.isEmpty();
                },
                FileKeysWaitMs));
            common->reject();
        });
    });
    choose(Qt::Key_F, Qt::Key_O);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !started.isEmpty(); }, FileKeysWaitMs));
    EXPECT_EQ(started.toStdString(), QDir(other).absolutePath().toStdString());
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u"\n"_s).toStdString();
    EXPECT_TRUE(main->windowTitle().endsWith(u" - sample.tdf"_s)) << "the open data stays";
}

// Every file dialog the user can reach opens with every column whole and in sight: the program's own
// open and save dialogs (Alt+F, O and Alt+F, A), 参照 and 場所変更 of the open dialog, 参照 of the options'
// data folder, the history's save dialog, and 「PDF に保存」 (Ctrl+S) of every preview, each reached by the
// user's keys in a folder with companies of the longest names, a text file of about 176 KiB and a
// subfolder.  Each dialog is shown; once it has listed the folder no name, size, kind, date, company or
// reading is cut, no column reaches past the view, there is no horizontal scroll bar, and the program's
// own dialogs stand wholly on the screen.  (参照 and the history's dialog opened with 更新日 cut at the
// right edge and a scroll bar, the PDF save with it out of sight, and the program's own dialogs 760 pixels
// wide with 決算期日 out of view and フリガナ cut.)
TEST_F(FileMenuKeys, EveryFileDialogOpensWithEveryColumnWholeAndInSight) {
    useFolder(true);
    ASSERT_TRUE(QDir(work.path()).mkdir(u"平成三十年度のデータ"_s));
    // Companies and simulation files with the longest names and readings, more than the program's own
    // list shows at once.
    for (int n = 0; n < 24; ++n) {
        const bool simulation = n % 2 == 1;
        QFile company(work.filePath(
            u"%1_長名建設工業_R7%2"_s.arg(n, 2, 10, QChar(u'0')).arg(simulation ? u".tsf"_s : u".tdf"_s)));
        ASSERT_TRUE(company.open(QIODevice::WriteOnly));
        company.write(test::CompanyFile(test::LongestCompany(n), test::LongestReading(n), simulation));
    }
    {
        QFile text(work.filePath(u"決算書の写し.txt"_s));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(QByteArray(180'000, 'a'));
    }
    // A PDF is proposed under its bare name, in the folder the program was started from.
    struct Current {
        explicit Current(const QString& folder) { QDir::setCurrent(folder); }
        ~Current() { QDir::setCurrent(before); }
        QString before = QDir::currentPath();
    } current(work.path());
    recorder.setDefaultAnswer(Answer::OK);

    struct Seen {
        bool reached = false;
        bool shown = false;
        int listed = 0;
        QStringList cut{u"never shown"_s};
    };
    // Reads the columns of a common dialog once it has listed its folder, then cancels it.
    const auto readColumns = [](Seen& seen) {
        return [&seen](QFileDialog* dialog) {
            seen.shown = dialog->isVisible();
            static_cast<void>(QTest::qWaitFor(
                [&] {
                    seen.cut = test::CutFileDialogColumns(*dialog, &seen.listed);
                    return seen.listed > 0 && seen.cut.isEmpty();
                },
                FileKeysWaitMs));
            seen.reached = true;
            dialog->reject();
        };
    };
    struct Case {
        QString name;
        std::function<void(Seen&)> reach; // the user's way to the dialog, up to its end
    };
    // Reads the program's own file list once the dialog has taken its width, then cancels it.
    const auto readOwnList = [this](Seen& seen) {
        whenModal([&seen](QWidget* modal) {
            auto* dialog = qobject_cast<FileListDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            ASSERT_TRUE(takesTheKeys(dialog));
            seen.shown = dialog->isVisible();
            static_cast<void>(QTest::qWaitFor(
                [&] {
                    seen.listed = dialog->list().count();
                    seen.cut = test::CutFileList(*dialog);
                    if (const QString off = test::OffTheScreen(*dialog); !off.isEmpty())
                        seen.cut << off;
                    return seen.cut.isEmpty();
                },
                FileKeysWaitMs));
            seen.reached = true;
            dialog->reject();
        });
    };
    std::vector<Case> cases = {
        {u"the program's own open dialog"_s,
         [&](Seen& seen) {
             readOwnList(seen);
             choose(Qt::Key_F, Qt::Key_O);
             ASSERT_TRUE(QTest::qWaitFor([&] { return seen.reached; }, FileKeysWaitMs));
         }},
        {u"the program's own save dialog"_s,
         [&](Seen& seen) {
             readOwnList(seen);
             choose(Qt::Key_F, Qt::Key_A);
             ASSERT_TRUE(QTest::qWaitFor([&] { return seen.reached; }, FileKeysWaitMs));
         }},
        {u"参照 of the open dialog"_s,
         [&](Seen& seen) {
             whenModal([&](QWidget* modal) {
                 auto* open = qobject_cast<FileOpenDialog*>(modal);
                 ASSERT_NE(open, nullptr) << modal->metaObject()->className();
                 ASSERT_TRUE(takesTheKeys(open));
                 QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::ALT | Qt::Key_R));
                 // The common dialog follows this one.
                 ASSERT_TRUE(QTest::qWaitFor([&] { return !open->isVisible(); }, FileKeysWaitMs));
                 whenFileDialog(readColumns(seen));
             });
             choose(Qt::Key_F, Qt::Key_O);
             ASSERT_TRUE(QTest::qWaitFor([&] { return seen.reached; }, FileKeysWaitMs));
         }},
        {u"場所変更 of the open dialog"_s,
         [&](Seen& seen) {
             whenModal([&](QWidget* modal) {
                 auto* open = qobject_cast<FileOpenDialog*>(modal);
                 ASSERT_NE(open, nullptr) << modal->metaObject()->className();
                 ASSERT_TRUE(takesTheKeys(open));
                 // The folder chooser comes up over the open dialog, which stays for the folder.
                 whenFileDialog(readColumns(seen));
                 QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::ALT | Qt::Key_C));
                 EXPECT_TRUE(QTest::qWaitFor([&] { return seen.reached; }, FileKeysWaitMs));
                 ASSERT_TRUE(takesTheKeys(open));
                 open->reject();
             });
             choose(Qt::Key_F, Qt::Key_O);
             ASSERT_TRUE(QTest::qWaitFor([&] { return seen.reached; }, FileKeysWaitMs));
         }},
        {u"参照 of the options' data folder"_s,
         [&](Seen& seen) {
             whenModal([&](QWidget* modal) {
                 QPushButton* browse = nullptr;
                 for (QPushButton* button : modal->findChildren<QPushButton*>())
                     if (button->text() == u"参照..."_s)
                         browse = button;
                 ASSERT_NE(browse, nullptr) << modal->metaObject()->className();
                 whenFileDialog(readColumns(seen));
                 browse->click();
                 EXPECT_TRUE(seen.reached);
                 if (auto* options = qobject_cast<QDialog*>(modal))
                     options->reject();
             });
             choose(Qt::Key_T, Qt::Key_O);
             ASSERT_TRUE(QTest::qWaitFor([&] { return seen.reached; }, FileKeysWaitMs));
         }},
        {u"the history's save dialog"_s,
         [&](Seen& seen) {
             ASSERT_NO_FATAL_FAILURE(applySomething());
             recorder.queueAnswer(Answer::Yes); // ここまでのシミュレーションの履歴を…保存しますか？
             whenModal([&](QWidget* modal) {
                 whenFileDialog(readColumns(seen));
                 typeSaveName(modal, u"plan"_s);
             });
             choose(Qt::Key_F, Qt::Key_A);
             ASSERT_TRUE(QTest::qWaitFor([&] { return seen.reached; }, FileKeysWaitMs));
             // The history given up, the data is saved.
             ASSERT_TRUE(QTest::qWaitFor([&] { return main->windowTitle().endsWith(u" - plan.tsf"_s); },
                                         FileKeysWaitMs));
         }},
    };
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    for (const test::PreviewOpener& opener : test::EveryPreviewOpener(*main, session, kept))
        cases.push_back(
            {u"PDF に保存 of the "_s + opener.name, [&, opener](Seen& seen) {
                 opener.open();
                 const QPointer<PreviewWindow> preview = test::PreviewOnScreen();
                 ASSERT_FALSE(preview.isNull());
                 ASSERT_TRUE(QTest::qWaitForWindowActive(preview, FileKeysWaitMs));
                 ASSERT_TRUE(QTest::qWaitFor(
                     [&] { return QApplication::activeWindow() == preview && !main->isVisible(); },
                     FileKeysWaitMs));
                 whenFileDialog(readColumns(seen));
                 QWidget* focus = QApplication::focusWidget();
                 QTest::keyClick(focus != nullptr ? focus : preview.data(), Qt::Key_S, Qt::ControlModifier);
                 ASSERT_TRUE(QTest::qWaitFor([&] { return seen.reached; }, FileKeysWaitMs));
                 preview->close();
                 EXPECT_TRUE(QTest::qWaitFor([&] { return preview.isNull(); }, FileKeysWaitMs));
             }});
    ASSERT_GT(cases.size(), 6u) << "no preview";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        Seen seen;
        c.reach(seen);
        if (testing::Test::HasFatalFailure())
            return;
        EXPECT_TRUE(seen.shown) << "the dialog was not shown";
        EXPECT_GT(seen.listed, 0) << "the dialog listed nothing";
        EXPECT_TRUE(seen.cut.isEmpty()) << seen.cut.join(u"\n"_s).toStdString();
        ASSERT_TRUE(
            QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, FileKeysWaitMs))
            << "a dialog stayed";
    }
}

// The save dialog takes a name with a double quote; the history dialog that follows proposes the
// history under that name and writes it under the name it shows.
TEST_F(FileMenuKeys, AHistoryNamedWithADoubleQuoteIsWrittenUnderTheNameShown) {
    useFolder(true);
    recorder.setDefaultAnswer(Answer::OK);
    ASSERT_EQ(main->openChosenFile(copySample(u"q\"uote.tdf"_s)), OpenOutcome::Opened);
    ASSERT_NO_FATAL_FAILURE(applySomething());
    recorder.queueAnswer(Answer::Yes);
    QString proposed;
    whenModal([&](QWidget* modal) {
        typeSaveName(modal, u"plan"_s);
        whenModal([&](QWidget* next) {
            auto* dialog = qobject_cast<QFileDialog*>(next);
            ASSERT_NE(dialog, nullptr) << next->metaObject()->className();
            auto* field = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
            ASSERT_NE(field, nullptr);
            proposed = field->text();
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
        });
    });
    choose(Qt::Key_F, Qt::Key_A);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return main->windowTitle().endsWith(u" - plan.tsf"_s); }, FileKeysWaitMs))
        << main->windowTitle().toStdString();
    EXPECT_EQ(proposed.toStdString(), "q\"uote.txt");
    EXPECT_TRUE(IsRirekiFile(work.filePath(u"q\"uote.txt"_s)));
    EXPECT_FALSE(QFile::exists(work.filePath(u"uote.txt"_s)));
    EXPECT_FALSE(QFile::exists(SimulationLogPath()));
}

// 元のデータに戻す drops the log of the applied cases: a save right after it has no history to
// write, so it asks nothing about one, and the file is saved.
TEST_F(FileMenuKeys, AfterARestoreTheSaveAsksNothingAboutAHistory) {
    useFolder(true);
    ASSERT_NO_FATAL_FAILURE(applySomething());
    recorder.queueAnswer(Answer::OK);
    choose(Qt::Key_F, Qt::Key_R);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session.isDirty(); }, FileKeysWaitMs));
    ASSERT_FALSE(QFile::exists(SimulationLogPath()));

    // A question, if one came, would be answered はい and its dialog 保存 on the name proposed.
    recorder.setDefaultAnswer(Answer::Yes);
    bool historyDialog = false;
    whenModal([&](QWidget* modal) {
        typeSaveName(modal, u"plan"_s);
        whenModal([&](QWidget* next) {
            historyDialog = true;
            if (auto* field = next->findChild<QLineEdit*>(u"fileNameEdit"_s))
                QTest::keyClick(field, Qt::Key_Return);
        });
    });
    const std::size_t before = recorder.count();
    choose(Qt::Key_F, Qt::Key_A);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return main->windowTitle().endsWith(u" - plan.tsf"_s); }, FileKeysWaitMs))
        << main->windowTitle().toStdString();
    EXPECT_TRUE(messagesFrom(before).isEmpty()) << messagesFrom(before).join(u"\n"_s).toStdString();
    EXPECT_FALSE(historyDialog);
    EXPECT_TRUE(QFile::exists(work.filePath(u"plan.tsf"_s)));
}

// The open simulation file chosen again while its data has changed: the changes are saved, and
// what opens is what was just written, not the file as it stood before the save.
TEST_F(FileMenuKeys, ReopeningTheChangedFileAfterSavingItOpensWhatWasSaved) {
    useFolder(true);
    whenModal([&](QWidget* modal) { typeSaveName(modal, u"plan"_s); });
    choose(Qt::Key_F, Qt::Key_A);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return main->windowTitle().endsWith(u" - plan.tsf"_s); }, FileKeysWaitMs));
    session.applyCase([](ReviewModel& model, SimulationState&) {
        model.data->KihonInfo.CompanyName[0] = u"株式会社変更後建設"_s;
    });
    ASSERT_TRUE(session.isDirty());

    // Alt+F, 1: end the simulation (OK), save the changes (Yes).
    recorder.queueAnswers({Answer::OK, Answer::Yes});
    const std::size_t before = recorder.count();
    choose(Qt::Key_F, Qt::Key_1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count() >= before + 2 && !session.isDirty(); },
                                FileKeysWaitMs));
    EXPECT_TRUE(session.isOpen());
    EXPECT_EQ(session.document().DataFileName, work.filePath(u"plan.tsf"_s));
    EXPECT_EQ(session.data().KihonInfo.CompanyName[0].toStdString(), "株式会社変更後建設");
}

TEST_F(FileMenuKeys, SaveOfACompanyFileAsksForANameAndACapitalExtensionStays) {
    useFolder(true);
    whenModal([&](QWidget* modal) { typeSaveName(modal, u"PLAN.TSF"_s); });
    choose(Qt::Key_F, Qt::Key_S);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return main->windowTitle().endsWith(u" - PLAN.TSF"_s); }, FileKeysWaitMs))
        << main->windowTitle().toStdString();
    EXPECT_TRUE(QFile::exists(work.filePath(u"PLAN.TSF"_s)));
    EXPECT_FALSE(QFile::exists(work.filePath(u"PLAN.TSF.tsf"_s)));
}

TEST_F(FileMenuKeys, ARecentFileThatIsGoneSaysSoAndTheOpenDataStays) {
    const QString gone = copySample(u"gone.tdf"_s);
    recorder.setDefaultAnswer(Answer::OK);
    ASSERT_EQ(main->openChosenFile(gone), OpenOutcome::Opened);
    ASSERT_EQ(main->openChosenFile(copySample(u"kept.tdf"_s)), OpenOutcome::Opened);
    ASSERT_TRUE(QFile::remove(gone));
    const std::size_t before = recorder.count();
    choose(Qt::Key_F, Qt::Key_2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count() > before; }, FileKeysWaitMs));
    EXPECT_EQ(recorder.last().text, u"ファイルが見つかりません。"_s);
    EXPECT_TRUE(main->windowTitle().endsWith(u" - kept.tdf"_s));
}

// Alt+F, X with changed data: both questions; Cancel in the second keeps the window and the data.
TEST_F(FileMenuKeys, ExitWithChangedDataAsksTwiceAndCancelKeepsEverything) {
    ASSERT_NO_FATAL_FAILURE(applySomething());
    recorder.queueAnswers({Answer::OK, Answer::Cancel});
    const std::size_t before = recorder.count();
    choose(Qt::Key_F, Qt::Key_X);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count() >= before + 2; }, FileKeysWaitMs));
    EXPECT_EQ(
        messagesFrom(before),
        (QStringList{u"現在のシミュレーションを終了しますか？"_s,
                     u"sample.tdfは変更されています。\r\n変更を保存しますか？\r\n\r\n保存して閉じる［はい］/ "
                     u"保存せずに閉じる［いいえ］/ 閉じない［キャンセル］"_s}));
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(session.isDirty());
    EXPECT_NE(main->simulationMenu(), nullptr);
}

TEST_F(FileMenuKeys, TheViewMenuHidesTheToolBarAndShowsItsCaptions) {
    QToolBar* bar = main->tools().toolBar();
    ASSERT_TRUE(bar->isVisible());
    choose(Qt::Key_V, Qt::Key_C);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->toolButtonStyle() == Qt::ToolButtonTextUnderIcon; },
                                FileKeysWaitMs));
    choose(Qt::Key_V, Qt::Key_B);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->isHidden(); }, FileKeysWaitMs));
    choose(Qt::Key_V, Qt::Key_B);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, FileKeysWaitMs));
}

// The windows of the Help and Tool menus open by their letters and close with their keys.
TEST_F(FileMenuKeys, TheHelpAndToolWindowsOpenByTheirLetters) {
    struct Case {
        const char* name;
        Qt::Key menu;
        Qt::Key entry;
        std::function<void(QWidget*)> check;
        Qt::Key close;
    };
    const Case cases[] = {
        {"version", Qt::Key_H, Qt::Key_A,
         [](QWidget* modal) {
             auto* splash = qobject_cast<SplashWindow*>(modal);
             ASSERT_NE(splash, nullptr) << modal->metaObject()->className();
             EXPECT_TRUE(splash->VersionInfoMode());
             EXPECT_TRUE(splash->okButton()->isVisible());
         },
         Qt::Key_Return},
        {"update interval", Qt::Key_H, Qt::Key_S,
         [](QWidget* modal) {
             EXPECT_NE(qobject_cast<UpdateIntervalDialog*>(modal), nullptr)
                 << modal->metaObject()->className();
             EXPECT_EQ(modal->windowTitle(), u"アップデートの確認"_s);
             bool lead = false;
             for (const QLabel* label : modal->findChildren<QLabel*>())
                 lead = lead || label->text().startsWith(
                                    u"最新のアップデートファイルが公開されているかどうかを確認する間隔"_s);
             EXPECT_TRUE(lead);
         },
         Qt::Key_Escape},
        {"password", Qt::Key_T, Qt::Key_P,
         [](QWidget* modal) {
             EXPECT_NE(qobject_cast<SetPasswordWindow*>(modal), nullptr) << modal->metaObject()->className();
             EXPECT_EQ(modal->windowTitle(), u"パスワード"_s);
         },
         Qt::Key_Escape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool seen = false;
        bool closed = false;
        whenModal([&](QWidget* modal) {
            seen = true;
            c.check(modal);
            ASSERT_TRUE(takesTheKeys(modal));
            QTest::keyClick(QApplication::focusWidget(), c.close);
            closed = !modal->isVisible();
        });
        choose(c.menu, c.entry);
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }, FileKeysWaitMs));
        EXPECT_TRUE(closed);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// Help → アップデートの確認 by its letters says what became of the updater: without one set the
// command points to the package manager; one that is not there starts nothing and says nothing;
// one that is there but cannot run is told, not passed over as a check that found nothing; one
// that leaves no installer ends quietly.  The main window takes the keys again after each.
TEST_F(FileMenuKeys, TheUpdateCommandSaysWhatBecameOfTheUpdater) {
    QTemporaryDir place;
    ASSERT_TRUE(place.isValid());
    const QString notRunnable = place.filePath(u"updater"_s);
    {
        QFile file(notRunnable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a program");
    }
    const QString leavesNothing = QStandardPaths::findExecutable(u"true"_s);
    ASSERT_FALSE(leavesNothing.isEmpty());
    struct Case {
        const char* name;
        QString updater;
        QString said; // "" for nothing said
    };
    const Case cases[] = {
        {"none set",
         {},
         u"このシステムのアップデートは、お使いのシステムのパッケージ管理から行ってください。"_s},
        {"not there", place.filePath(u"missing"_s), {}},
        {"there but cannot run", notRunnable,
         u"アップデートの確認プログラムを起動できませんでした。\r\n"_s + notRunnable},
        {"leaves no installer", leavesNothing, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::SetUpdateSettings({}, {}, {}, c.updater);
        const std::size_t before = recorder.count();
        choose(Qt::Key_H, Qt::Key_C);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activePopupWidget() == nullptr && main->isEnabled(); },
                            FileKeysWaitMs));
        if (c.said.isEmpty()) {
            EXPECT_EQ(recorder.count(), before);
        } else {
            ASSERT_EQ(recorder.count(), before + 1);
            EXPECT_EQ(recorder.last().text, c.said);
        }
    }
    test::SetUpdateSettings({}, {}, {}, {});
}

// The lock switched on and the password set in the window of Tool → Password, typed as the user
// types them; the login of the next start takes the password in any letter case, lets a wrong
// one be tried again, and Esc ends the start.
TEST_F(FileMenuKeys, ThePasswordSetByItsKeysLocksTheNextStart) {
    const auto typeInto = [](QLineEdit* field, const QString& text) {
        field->setFocus();
        QTest::keyClicks(field, text);
    };
    // The lock on without any password: the window says why and stays.
    std::size_t before = recorder.count();
    whenModal([&](QWidget* modal) {
        auto* window = qobject_cast<SetPasswordWindow*>(modal);
        ASSERT_NE(window, nullptr);
        window->usePassBox()->setFocus();
        QTest::keyClick(window->usePassBox(), Qt::Key_Space);
        QTest::keyClick(window->usePassBox(), Qt::Key_Return);
        EXPECT_TRUE(window->isVisible());
        QTest::keyClick(window->usePassBox(), Qt::Key_Escape);
    });
    choose(Qt::Key_T, Qt::Key_P);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count() > before; }, FileKeysWaitMs));
    EXPECT_EQ(recorder.last().text,
              u"起動時にパスワード画面を表示するには、パスワードを設定する必要があります。"_s);
    EXPECT_FALSE(session.settings().PasswordInfo.UsePass);

    // A password and its confirmation in another letter case, the lock on: kept.
    whenModal([&](QWidget* modal) {
        auto* window = qobject_cast<SetPasswordWindow*>(modal);
        ASSERT_NE(window, nullptr);
        typeInto(window->newField(), u"Tsuru"_s);
        typeInto(window->confirmationField(), u"TSURU"_s);
        window->usePassBox()->setFocus();
        QTest::keyClick(window->usePassBox(), Qt::Key_Space);
        QTest::keyClick(window->usePassBox(), Qt::Key_Return);
    });
    choose(Qt::Key_T, Qt::Key_P);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.settings().PasswordInfo.UsePass; }, FileKeysWaitMs));
    const PasswordInfoData lock = session.settings().PasswordInfo;
    EXPECT_FALSE(lock.PasswordHash.contains(u"tsuru"_s, Qt::CaseInsensitive));

    // The next start: a wrong password, then the right one in lower case.
    before = recorder.count();
    whenModal([&](QWidget* modal) {
        auto* login = qobject_cast<LoginWindow*>(modal);
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(login->windowTitle(), u"パスワードの入力"_s);
        typeInto(login->entryField(), u"kame"_s);
        QTest::keyClick(login->entryField(), Qt::Key_Return);
        EXPECT_TRUE(login->isVisible());
        typeInto(login->entryField(), u"tsuru"_s);
        QTest::keyClick(login->entryField(), Qt::Key_Return);
    });
    EXPECT_EQ(RunStartupPasswordCheck(lock), StartupLogin::Pass);
    EXPECT_EQ(messagesFrom(before),
              QStringList{u"パスワードが正しくありません。もう一度入力してください。"_s});

    // Esc goes where the keyboard is: the window first takes it, which a loaded machine delays.
    whenModal([&](QWidget* modal) {
        ASSERT_TRUE(takesTheKeys(modal));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(RunStartupPasswordCheck(lock), StartupLogin::Cancel);
}

// A command that would clash with the open data review refuses with the message.
TEST_F(FileMenuKeys, ToolCommandsWaitForTheDataReviewToClose) {
    choose(Qt::Key_V, Qt::Key_D);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->childOfKind(u"Kakunin"_s) != nullptr; }, FileKeysWaitMs));
    for (Qt::Key entry : {Qt::Key_O}) {
        const std::size_t before = recorder.count();
        bool dialog = false;
        whenModal([&](QWidget*) { dialog = true; });
        choose(Qt::Key_T, entry);
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count() > before; }, FileKeysWaitMs));
        EXPECT_EQ(recorder.last().text, u"データの確認・訂正ウィンドウを閉じて下さい。"_s);
        EXPECT_FALSE(dialog);
    }
    closeAll();
}

} // namespace
