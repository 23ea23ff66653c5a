// Options dialog items a user meets: the folder chosen with 参照... is taken at once and stays
// after キャンセル, and a box entered from the keyboard has its whole text selected, so that the
// next keys replace it.
#include "frame/options/options_dialog.h"
#include "platform/app_info.h"
#include "settings/settings_store.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// Settings of a first start, with a data folder that exists.
AppSettings FreshSettings(const QTemporaryDir& folder) {
    test::guiApp();
    for (const QString& product :
         {AppTitle(), SettingsProduct::Sibling.toString(), SettingsProduct::Contact.toString()})
        QFile::remove(SettingsKey(product).fileName());
    AppSettings settings;
    LoadSettings(settings);
    settings.AppOptions.DataPath = folder.path() + u'/';
    return settings;
}

TEST(LastPartItems, TheFolderChosenWithBrowseStaysAfterCancelWhileOtherChangesGo) {
    QTemporaryDir folder;
    QTemporaryDir chosen;
    ASSERT_TRUE(folder.isValid() && chosen.isValid());
    AppSettings settings = FreshSettings(folder);
    ShinsaData review;
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
    const bool openDlgBefore = settings.AppOptions.OpenDlg;

    OptionsDialog dialog(settings, review, {});
    dialog.chooseFolder = [&chosen](const QString&, const QString&) { return chosen.path(); };
    dialog.browseDataFolder();
    EXPECT_EQ(dialog.dataPathBox()->text(), chosen.path() + u'/');
    dialog.openDlgBox()->setChecked(!openDlgBefore);
    dialog.reject();

    EXPECT_FALSE(dialog.DlgOK());
    EXPECT_EQ(settings.AppOptions.DataPath, chosen.path() + u'/') << "the browse took effect at once";
    EXPECT_EQ(settings.AppOptions.OpenDlg, openDlgBefore) << "every other change is discarded";
    EXPECT_EQ(messages.count(), 0u);
}

// Enter and the arrow keys move between the author boxes (the last one on to OK), and the box
// moved to, like the rows box of the print page entered with Tab, has its whole text selected.
TEST(LastPartItems, AnOptionsBoxEnteredFromTheKeyboardHasItsWholeTextSelected) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    AppSettings settings = FreshSettings(folder);
    ShinsaData review;
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
    OptionsDialog dialog(settings, review, {});
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.tabs()->setCurrentIndex(4);
    for (int i = 0; i < 16; ++i)
        dialog.authorBox(i)->setText(i == 0 ? u"100"_s : u"12"_s + QString::number(i));

    struct Step {
        int from;
        Qt::Key key;
        int to;
    };
    const Step steps[] = {{0, Qt::Key_Return, 1},
                          {1, Qt::Key_Down, 2},
                          {6, Qt::Key_Enter, 7},
                          {7, Qt::Key_Up, 6},
                          {13, Qt::Key_Down, 14}};
    for (const Step& s : steps) {
        QLineEdit* from = dialog.authorBox(s.from);
        from->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([from] { return from->hasFocus(); }));
        from->deselect();
        QLineEdit* to = dialog.authorBox(s.to);
        to->deselect();
        QTest::keyClick(from, s.key);
        ASSERT_TRUE(QTest::qWaitFor([to] { return to->hasFocus(); })) << s.from << " to " << s.to;
        EXPECT_EQ(to->selectedText(), to->text()) << s.from << " to " << s.to;
    }
    // Typing over the selection replaces the old number.
    QTest::keyClicks(dialog.authorBox(14), u"AB"_s);
    EXPECT_EQ(dialog.authorBox(14)->text(), u"AB"_s);

    dialog.tabs()->setCurrentIndex(5);
    dialog.rowsBox()->setText(u"25"_s);
    dialog.rowsBox()->deselect();
    dialog.rowsBox()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.rowsBox()->hasFocus(); }));
    EXPECT_EQ(dialog.rowsBox()->selectedText(), u"25"_s);
    dialog.reject();
}

// The corner list of the print page shows each corner with a picture of the page, each its own.
TEST(LastPartItems, EachPrintCornerHasItsOwnPicture) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    AppSettings settings = FreshSettings(folder);
    ShinsaData review;
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
    OptionsDialog dialog(settings, review, {});
    const QStringList captions{u"左上"_s, u"左下"_s, u"右上"_s, u"右下"_s};
    ASSERT_EQ(dialog.corners()->count(), 4);
    std::vector<QImage> pictures;
    for (int i = 0; i < 4; ++i) {
        const QListWidgetItem* corner = dialog.corners()->item(i);
        EXPECT_EQ(corner->text(), captions[i]);
        ASSERT_FALSE(corner->icon().isNull()) << captions[i].toStdString();
        pictures.push_back(corner->icon().pixmap(24, 24).toImage());
    }
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_NE(pictures[a], pictures[b])
                << captions[int(a)].toStdString() << " " << captions[int(b)].toStdString();
    dialog.reject();
}

} // namespace
} // namespace nv
