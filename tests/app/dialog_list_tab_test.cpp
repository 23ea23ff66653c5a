// Tab over every list and grid of the dialogs that the user chooses from or reads: a list is one
// stop of the Tab order.  Tab leaves it for the control that follows it on the screen, and the
// entry the list had chosen stays chosen.  In the open dialog, six Tabs once walked the file
// list's six columns and chose the next company, which Enter then opened.

#include "app/dialog_keys_fixture.h"
#include "automatic/core/gyakusan_changes.h"
#include "automatic/windows/gyakusan_result_dialog.h"
#include "automatic/windows/gyakusan_wizard.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "frame/dialogs/file_open_dialog.h"
#include "frame/dialogs/file_save_dialog.h"
#include "frame/grid/grid_view.h"
#include "frame/rank/rank_file_dialogs.h"
#include "model/rank_tables.h"
#include "simulation_windows/trade/gyosyu_sel_dialog.h"
#include "simulation_windows/trade/trade_lists.h"
#include "support/file_list_check.h"
#include "support/sample_company.h"
#include "support/window_keys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int TabWaitMs = 5000;

using test::DialogKeys;

// The test's folders: three companies, three simulation files and three rank files, so that a walk of a
// list's cells would choose another one.
struct ListFolders {
    ListFolders() {
        for (const QString& name : {u"a-first.tdf"_s, u"b-second.tdf"_s, u"c-third.tdf"_s}) {
            QFile file(data.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(test::BuildSampleCompany());
        }
        for (const QString& name : {u"d-fourth.tsf"_s, u"e-fifth.tsf"_s, u"f-sixth.tsf"_s}) {
            QFile file(data.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(test::CompanyFile(u"株式会社みなと建設工業"_s, u"ミナトケンセツコウギョウ"_s, true));
        }
        for (const QString& name : {u"格付その一.rkd"_s, u"格付その二.rkd"_s, u"格付その三.rkd"_s}) {
            QFile file(rank.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    QTemporaryDir data;
    QTemporaryDir rank;
};

// The caption of a button or box as the user reads it.
QString CaptionOf(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().remove(u'&').replace(u'\n', QString());
    return QString::fromLatin1(widget->metaObject()->className());
}

// The lists and grids of `dialog` that the keyboard can reach by Tab.
std::vector<QAbstractItemView*> ListsByTab(QDialog& dialog) {
    std::vector<QAbstractItemView*> lists;
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>())
        if (view->isVisibleTo(&dialog) && view->isEnabled() &&
            (view->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            lists.push_back(view);
    return lists;
}

// Turns the reverse calculation's wizard to `page`: a target above the present points, and on the
// page of the catalogue every simulation ticked.
void ToWizardPage(GyakusanWizard& wizard, int page) {
    wizard.next();
    wizard.targetEdit()->setText(QString::number(wizard.nowP() + 3));
    for (int step = 0; step < 5 && wizard.page() < page; ++step) {
        if (wizard.page() == 3)
            for (QPushButton* button : wizard.findChildren<QPushButton*>())
                if (button->isVisible() && button->text() == u"全て選択(&S)"_s)
                    button->click();
        wizard.next();
    }
    ASSERT_EQ(wizard.page(), page);
}

struct ListRow {
    QAbstractItemView* list;
    // The control that stands next to the list on the screen, from the dialog's layout.
    std::function<bool(QWidget*)> isNext;
    QString next; // its name, for the message
};

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    std::function<std::vector<ListRow>(QDialog&)> lists;
};

// A control that shows `caption`.
std::function<bool(QWidget*)> Captioned(const QString& caption) {
    return [caption](QWidget* widget) { return CaptionOf(widget) == caption; };
}

TEST_F(DialogKeys, TabLeavesEveryListWithoutChangingItsSelection) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    const ListFolders folders;
    ASSERT_TRUE(folders.data.isValid() && folders.rank.isValid());
    settings.AppOptions.DataPath = folders.data.path() + u'/';
    const RankTables tables{};
    const DialogCase cases[] = {
        {"ファイルを開く", [&] { return std::make_unique<FileOpenDialog>(settings, main.get()); },
         [](QDialog& dialog) {
             auto& open = static_cast<FileOpenDialog&>(dialog);
             // The check box stands at the left of the row below the list.
             return std::vector<ListRow>{{open.listView(), Captioned(u"次回からこの画面を表示しない(V)"_s),
                                          u"次回からこの画面を表示しない"_s}};
         }},
        {"名前を付けて保存",
         [&] {
             return std::make_unique<FileSaveDialog>(settings, session.document().DataFileName, main.get());
         },
         [](QDialog& dialog) {
             auto& save = static_cast<FileSaveDialog&>(dialog);
             // The name box of the row below the list.
             return std::vector<ListRow>{{save.listView(),
                                          [&save](QWidget* widget) { return widget == save.nameField(); },
                                          u"ファイル名"_s}};
         }},
        {"登録している格付データを開く",
         [&] { return std::make_unique<RankFileOpenDialog>(folders.rank.path(), QString(), main.get()); },
         [](QDialog& dialog) {
             return std::vector<ListRow>{
                 {static_cast<RankFileOpenDialog&>(dialog).list(), Captioned(u"開く(O)"_s), u"開く"_s}};
         }},
        {"格付データの登録",
         [&] {
             return std::make_unique<RankFileSaveDialog>(folders.rank.path(), QString(), tables, main.get());
         },
         [](QDialog& dialog) {
             return std::vector<ListRow>{
                 {static_cast<RankFileSaveDialog&>(dialog).list(), Captioned(u"登録(A)"_s), u"登録"_s}};
         }},
        {"逆算シミュレーション結果",
         [&] {
             auto dialog = std::make_unique<GyakusanResultDialog>(main.get());
             dialog->setChangeRows({{u"完成工事高"_s, u"1,000"_s, u"1,200"_s, u"200"_s},
                                    {u"売上高"_s, u"2,000"_s, u"2,100"_s, u"100"_s},
                                    {u"営業利益"_s, u"300"_s, u"330"_s, u"30"_s}});
             return dialog;
         },
         [](QDialog& dialog) {
             // The button beside the grid.
             return std::vector<ListRow>{{static_cast<GyakusanResultDialog&>(dialog).changeView(),
                                          Captioned(u"履歴ファイルを確認する(R)"_s),
                                          u"履歴ファイルを確認する"_s}};
         }},
        {"すべておまかせ",
         [&] {
             return std::make_unique<OmakaseStartDialog>(
                 session, 12, [](QWidget*) { return std::optional<std::vector<std::int16_t>>(); },
                 main.get());
         },
         [](QDialog& dialog) {
             // The first button of the column at the list's right.
             return std::vector<ListRow>{
                 {static_cast<OmakaseStartDialog&>(dialog).list(), Captioned(u"全選択(L)"_s), u"全選択"_s}};
         }},
        {"業種の選択", [&] { return std::make_unique<GyosyuSelDialog>(session, main.get()); },
         [](QDialog& dialog) {
             TradeLists& lists = *static_cast<GyosyuSelDialog&>(dialog).tradeLists();
             // Two of the sample's four trades chosen, so that both lists have two to choose from.
             for (int n = 0; n < 2; ++n) {
                 lists.appliedList()->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
                 lists.chooseSelected();
             }
             // The arrows between the lists, and the arrows at the chosen list's right.
             return std::vector<ListRow>{
                 {lists.appliedList(), Captioned(u">"_s), u">"_s},
                 {lists.chosenList(), [](QWidget* widget) { return widget->objectName() == u"cmdMove0"_s; },
                  u"▲"_s}};
         }},
        {"逆算 3 ページ", [&] { return std::make_unique<GyakusanWizard>(session, main.get()); },
         [](QDialog& dialog) {
             auto& wizard = static_cast<GyakusanWizard&>(dialog);
             ToWizardPage(wizard, 3);
             // The first button of the column at the list's right.
             return std::vector<ListRow>{
                 {dialog.findChild<QListWidget*>(u"lvSelect"_s), Captioned(u"全て選択(S)"_s), u"全て選択"_s}};
         }},
        {"逆算 4 ページ", [&] { return std::make_unique<GyakusanWizard>(session, main.get()); },
         [](QDialog& dialog) {
             auto& wizard = static_cast<GyakusanWizard&>(dialog);
             ToWizardPage(wizard, 4);
             return std::vector<ListRow>{
                 {dialog.findChild<QListWidget*>(u"lvSim"_s), Captioned(u"上へ移動(U)"_s), u"上へ移動"_s}};
         }},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> dialog = c.make();
        dialog->show();
        ASSERT_TRUE(test::TakesTheKeys(dialog.get()));
        const std::vector<ListRow> rows = c.lists(*dialog);
        // Every list the keyboard reaches in the dialog is named here.
        EXPECT_EQ(ListsByTab(*dialog).size(), rows.size());
        for (const ListRow& row : rows) {
            SCOPED_TRACE(row.next.toStdString());
            QAbstractItemView* list = row.list;
            ASSERT_NE(list, nullptr);
            ASSERT_GE(list->model()->rowCount(), 2) << "a list to choose from";
            // The user chooses the second entry, then presses Tab.
            list->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }, TabWaitMs));
            const QModelIndex chosen = list->model()->index(1, 0);
            list->selectionModel()->setCurrentIndex(chosen, QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
            const QModelIndex current = list->currentIndex();
            const QModelIndexList selected = list->selectionModel()->selectedIndexes();
            ASSERT_EQ(current.row(), 1);
            QTest::keyClick(list, Qt::Key_Tab);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !list->hasFocus(); }, TabWaitMs))
                << "Tab stayed in the list, at row " << list->currentIndex().row() << " column "
                << list->currentIndex().column();
            QWidget* reached = QApplication::focusWidget();
            ASSERT_NE(reached, nullptr);
            EXPECT_TRUE(row.isNext(reached)) << "Tab reached 「" << CaptionOf(reached).toStdString() << "」";
            EXPECT_EQ(list->currentIndex(), current);
            EXPECT_EQ(list->selectionModel()->selectedIndexes(), selected);
        }
        dialog->done(QDialog::Rejected);
    }
}

// The open dialog as a keyboard user meets it: six Tabs from the list go round the dialog's
// controls in the order they stand on the screen and never choose another company, and Enter on
// the list then opens the one chosen.
TEST_F(DialogKeys, SixTabsInTheOpenDialogKeepTheCompanyChosen) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    const ListFolders folders;
    settings.AppOptions.DataPath = folders.data.path() + u'/';
    FileOpenDialog open(settings, main.get());
    open.show();
    ASSERT_TRUE(test::TakesTheKeys(&open));
    ASSERT_EQ(open.list().count(), 6);
    ASSERT_EQ(QApplication::focusWidget(), open.listView());
    ASSERT_EQ(open.selectedRow(), 0);
    QStringList reached;
    for (int tab = 0; tab < 6; ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(open.selectedRow(), 0) << "after Tab " << tab + 1;
        reached << CaptionOf(QApplication::focusWidget());
    }
    // The row below the list from left to right, as it stands on the screen: the check box at its
    // left first, then the buttons.
    EXPECT_EQ(reached.mid(0, 5).join(u" | "_s).toStdString(),
              "次回からこの画面を表示しない(V) | 開く(O) | 削除(D) | 参照(R)... | キャンセル");
    // Back to the list by the mouse, then Enter opens the first company.
    open.listView()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return open.listView()->hasFocus(); }, TabWaitMs));
    QTest::keyClick(open.listView(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open.isVisible(); }, TabWaitMs));
    EXPECT_FALSE(open.Canceled);
    EXPECT_TRUE(open.SelectFile.endsWith(u"/a-first.tdf"_s)) << open.SelectFile.toStdString();
}

} // namespace
