/*
 * Compares the static tool table and the menu layouts with expected values written out here.
 * FindTool gives the record of one id, ToolTable the whole list, and MenuLayout, MenuBarLayout and
 * ToolBarLayout the order in which ids and separators appear. The tests build on each other: first
 * the fields of single tools, then the completeness of the list, then the layouts, and last that
 * every id in a layout leads back to a tool. A tool added to or taken from the table changes the
 * expected total, and one placed in a menu may change a layout list too.
 */
#include "frame/main/tool_table.h"

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// One expected tool, held as plain UTF-16 literals and turned into QString only when compared.
struct Row {
    const char16_t* id;
    // An ampersand marks the letter that picks the entry by keyboard, so moving it counts as a
    // changed caption.
    const char16_t* caption;
    // Empty for a tool without a key of its own.
    const char16_t* shortcut;
    // Sum of the window states in which the tool is on: 63 is all six, 0 none, and 55 =
    // 32+16+4+2+1 leaves out only 8.
    int mask;
    // True for entries that show a check mark, such as the tool bar switch IDM_TOOLBAR.
    bool checkable;
};

// The tools as the program's menus list them: caption, key and the states in which each is on.
const Row kRows[] = {
    {u"IDM_FILE", u"ファイル(&F)", u"", 63, false},
    {u"IDM_FILEOPEN", u"開く(&O)...", u"Ctrl+O", 55, false},
    {u"IDM_FILESAVE", u"上書き保存(&S)", u"Ctrl+S", 54, false},
    {u"IDM_FILESAVEAS", u"名前を付けて保存(&A)...", u"", 54, false},
    {u"IDM_FILEREOPEN", u"元のデータに戻す(&R)", u"", 0, false},
    {u"IDM_PRINT", u"印刷(&P)", u"Ctrl+P", 16, false},
    {u"IDM_PREVIEW", u"印刷プレビュー(&V)", u"", 56, false},
    {u"IDM_PAGESETTING", u"ページ設定(&U)", u"", 63, false},
    {u"IDM_FILERECENT1", u"&1", u"", 55, false},
    {u"IDM_FILERECENT4", u"&4", u"", 55, false},
    {u"IDM_EXIT", u"終了(&X)", u"", 63, false},
    {u"IDM_EDIT", u"編集(&E)", u"", 8, false},
    {u"IDM_CUT", u"切り取り(&T)", u"Ctrl+X", 0, false},
    {u"IDM_COPY", u"コピー(&C)", u"Ctrl+C", 8, false},
    {u"IDM_PASTE", u"貼り付け(&V)", u"Ctrl+V", 0, false},
    {u"IDM_DELETE", u"削除(&D)", u"", 0, false},
    {u"IDM_INSROW", u"行の挿入(&I)", u"", 0, false},
    {u"IDM_ADDROW", u"行の追加(&W)", u"", 0, false},
    {u"IDM_DELROW", u"行の削除(&R)", u"", 0, false},
    {u"IDM_ADDPAGE", u"ページの追加(&N)", u"", 0, false},
    {u"IDM_DELPAGE", u"ページの削除(&G)", u"", 0, false},
    {u"IDM_APPLY", u"適用(&A)", u"", 0, false},
    {u"IDM_PCUT", u"切り取り(&T)", u"", 0, false},
    {u"IDM_PCOPY", u"コピー(&C)", u"", 0, false},
    {u"IDM_PPASTE", u"貼り付け(&P)", u"", 0, false},
    {u"IDM_PDELETE", u"削除(&D)", u"", 0, false},
    {u"IDM_POPUP1", u"ポップアップ１", u"", 0, false},
    {u"IDM_POPUP2", u"ポップアップ2", u"", 0, false},
    {u"IDM_VIEW", u"表示(&V)", u"", 63, false},
    {u"IDM_VIEWDATAKAKUNIN", u"データ確認・訂正(&D)", u"", 2, false},
    {u"IDM_VIEWKEKKA", u"審査結果(&R)", u"", 42, false},
    {u"IDM_SIMMENU", u"シミュレーションメニュー(&M)...", u"", 2, true},
    {u"IDM_PAGEMOVE", u"ページ移動(&O)", u"", 32, false},
    {u"IDM_PAGETOP", u"先頭ページ(&T)", u"Ctrl+Home", 0, false},
    {u"IDM_PAGEBACK", u"前ページ(&B)", u"Ctrl+PgUp", 0, false},
    {u"IDM_PAGENEXT", u"次ページ(&N)", u"Ctrl+PgDown", 0, false},
    {u"IDM_PAGELAST", u"最終ページ(&F)", u"Ctrl+End", 0, false},
    {u"IDM_TOOLBAR", u"ツールバー(&B)", u"", 63, true},
    {u"IDM_TOOLBARSTRING", u"ツールバーの文字(&C)", u"", 63, true},
    {u"IDM_SIMULATION", u"シミュレーション(&S)", u"", 2, false},
    {u"IDM_SIMULATIONAUTO", u"おまかせ(&A)", u"", 2, false},
    {u"IDM_OMAKASE_X1", u"X&1(売上高営業利益率)アップ...", u"", 2, false},
    {u"IDM_OMAKASE_X3", u"X&3(キャッシュ・フロー対売上高比率)アップ...", u"", 2, false},
    {u"IDM_OMAKASE_X12", u"X12(付加価値対固定資産比率)アップ(&V)...", u"", 2, false},
    {u"IDM_OMAKASE_ALL", u"すべて(&A)...", u"", 2, false},
    {u"IDM_SIMULATION1", u"&1　完成工事高", u"", 2, false},
    {u"IDM_SIMULATION8", u"&8　職員数（建設業従事）", u"", 2, false},
    {u"IDM_SIMULATION10", u"1&0売却固定資産選択", u"", 2, false},
    {u"IDM_SIMULATION11", u"11債務免除(&M)", u"", 2, false},
    {u"IDM_SIMULATIONREVERSE", u"逆算シミュレーション(&G)", u"", 2, false},
    {u"IDM_TOOL", u"ツール(&T)", u"", 59, false},
    {u"IDM_SETZEI", u"税額設定(&Z)...", u"", 2, false},
    {u"IDM_SETRANK", u"官公庁別格付設定(&R)...", u"", 3, false},
    {u"IDM_JUDGE", u"検索判定(&J)...", u"", 16, false},
    {u"IDM_OPTION", u"オプション(&O)...", u"", 55, false},
    {u"IDM_PASSWORD", u"パスワード(&P)...", u"", 59, false},
    {u"IDM_HELP", u"ヘルプ(&H)", u"", 63, false},
    {u"IDM_UPDATE", u"アップデートの確認(&C)...", u"", 63, false},
    {u"IDM_UPDATESETTING", u"アップデートの確認の設定(&S)...", u"", 63, false},
    {u"IDM_HELPTOPIC", u"トピックの検索(&H)", u"F1", 63, false},
    {u"IDM_QKMANUAL", u"経審対策マニュアル(&M)", u"", 63, false},
    {u"IDM_APPVERSION", u"バージョン情報(&A)...", u"", 63, false},
};

} // namespace

// The rows are a selection: numbered series appear by some of their members, so IDM_FILERECENT2,
// for one, is covered only by the tests below.
TEST(ToolTable, EveryToolHasItsCaptionShortcutMaskAndKind) {
    for (const Row& row : kRows) {
        const QString id = QString::fromUtf16(row.id);
        const ToolSpec* tool = FindTool(id);
        // Has to stop the test, since the lines after it read through the pointer.
        ASSERT_NE(tool, nullptr) << id.toStdString();
        EXPECT_EQ(tool->caption, QString::fromUtf16(row.caption)) << id.toStdString();
        EXPECT_EQ(tool->shortcut, QString::fromUtf16(row.shortcut)) << id.toStdString();
        EXPECT_EQ(tool->mask, row.mask) << id.toStdString();
        EXPECT_EQ(tool->checkable, row.checkable) << id.toStdString();
    }
}

TEST(ToolTable, HasEveryNumberedCommandOnceAndNoDemonstration) {
    QStringList ids;
    for (const ToolSpec& tool : ToolTable())
        ids << tool.id;
    // removeDuplicates returns how many entries it took out. Zero proves the ids unique, and it
    // also means that the size checked at the end counts distinct tools.
    EXPECT_EQ(ids.removeDuplicates(), 0);
    // The three series are numbered from 1 without gaps: 11 simulations, 12 automatic improvements
    // and 4 recent files.
    for (int i = 1; i <= 11; ++i)
        EXPECT_TRUE(ids.contains(QStringLiteral("IDM_SIMULATION%1").arg(i))) << i;
    for (int i = 1; i <= 12; ++i)
        EXPECT_TRUE(ids.contains(QStringLiteral("IDM_OMAKASE_X%1").arg(i))) << i;
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(ids.contains(QStringLiteral("IDM_FILERECENT%1").arg(i))) << i;
    EXPECT_FALSE(ids.contains(u"IDM_DEMOMOVIE"_s));
    // Every tool of the menus, the demonstration left out, and the result windows' 適用.
    EXPECT_EQ(ids.size(), 80);
}

// The lists are compared entry by entry, separators included, so a moved separator fails just as a
// moved command does.
TEST(ToolTable, MenusToolBarAndPopupsListTheirEntriesInOrder) {
    const QString s = ToolSeparator;
    EXPECT_EQ(MenuBarLayout(), (QStringList{u"IDM_FILE"_s, u"IDM_EDIT"_s, u"IDM_VIEW"_s, u"IDM_SIMULATION"_s,
                                            u"IDM_TOOL"_s, u"IDM_HELP"_s}));
    EXPECT_EQ(
        MenuLayout(u"IDM_FILE"_s),
        (QStringList{u"IDM_FILEOPEN"_s, u"IDM_FILESAVE"_s, u"IDM_FILESAVEAS"_s, s, u"IDM_FILEREOPEN"_s, s,
                     u"IDM_PRINT"_s, u"IDM_PREVIEW"_s, u"IDM_PAGESETTING"_s, s, u"IDM_FILERECENT1"_s,
                     u"IDM_FILERECENT2"_s, u"IDM_FILERECENT3"_s, u"IDM_FILERECENT4"_s, s, u"IDM_EXIT"_s}));
    EXPECT_EQ(
        MenuLayout(u"IDM_EDIT"_s),
        (QStringList{u"IDM_CUT"_s, u"IDM_COPY"_s, u"IDM_PASTE"_s, s, u"IDM_DELETE"_s, s, u"IDM_INSROW"_s,
                     u"IDM_DELROW"_s, s, u"IDM_ADDPAGE"_s, u"IDM_DELPAGE"_s, s, u"IDM_APPLY"_s}));
    EXPECT_EQ(MenuLayout(u"IDM_PAGEMOVE"_s),
              (QStringList{u"IDM_PAGETOP"_s, u"IDM_PAGEBACK"_s, u"IDM_PAGENEXT"_s, u"IDM_PAGELAST"_s}));
    // Separators are entries of a layout too, so they count towards this size.
    EXPECT_EQ(MenuLayout(u"IDM_SIMULATION"_s).size(), 15);
    EXPECT_EQ(MenuLayout(u"IDM_SIMULATIONAUTO"_s).last(), u"IDM_OMAKASE_ALL"_s);
    EXPECT_EQ(MenuLayout(u"IDM_HELP"_s),
              (QStringList{u"IDM_UPDATE"_s, u"IDM_UPDATESETTING"_s, s, u"IDM_HELPTOPIC"_s, u"IDM_QKMANUAL"_s,
                           s, u"IDM_APPVERSION"_s}));
    EXPECT_EQ(MenuLayout(u"IDM_POPUP1"_s),
              (QStringList{u"IDM_PCUT"_s, u"IDM_PCOPY"_s, u"IDM_PPASTE"_s, s, u"IDM_PDELETE"_s, s,
                           u"IDM_INSROW"_s, u"IDM_ADDROW"_s, u"IDM_DELROW"_s}));
    // Skips the first eight entries and expects exactly three more, which also fixes the length of
    // this pop-up at eleven.
    EXPECT_EQ(MenuLayout(u"IDM_POPUP2"_s).mid(8), (QStringList{s, u"IDM_ADDPAGE"_s, u"IDM_DELPAGE"_s}));
    EXPECT_EQ(ToolBarLayout(),
              (QStringList{u"IDM_FILEOPEN"_s, u"IDM_FILESAVE"_s, u"IDM_FILEREOPEN"_s, s, u"IDM_COPY"_s, s,
                           u"IDM_VIEWDATAKAKUNIN"_s, u"IDM_VIEWKEKKA"_s, s, u"IDM_PRINT"_s, u"IDM_PREVIEW"_s,
                           s, u"IDM_SETZEI"_s, u"IDM_SETRANK"_s}));
    // The parent is the menu that lists the entry directly, here the page submenu and not a title
    // of the menu bar. IDM_PCUT is listed only in a pop-up, which does not count as a parent, so
    // the answer is empty.
    EXPECT_EQ(ParentMenuOf(u"IDM_PAGENEXT"_s), u"IDM_PAGEMOVE"_s);
    EXPECT_EQ(ParentMenuOf(u"IDM_OMAKASE_X5"_s), u"IDM_SIMULATIONAUTO"_s);
    EXPECT_EQ(ParentMenuOf(u"IDM_PCUT"_s), QString());
}

// Walks all menus from the menu bar and the two pop-ups downwards, so a submenu added later is
// checked without changing this test.
TEST(ToolTable, EveryLaidOutEntryIsATool) {
    // The pop-ups hang under no title of the menu bar and have to be added by hand to be reached.
    QStringList pending = MenuBarLayout() << u"IDM_POPUP1"_s << u"IDM_POPUP2"_s;
    // Copied before the loop empties the pending list, so the titles themselves are checked too.
    QStringList entries = ToolBarLayout() + pending;
    // An entry with a layout of its own is a submenu and joins the queue, as IDM_SIMULATIONAUTO
    // does when IDM_SIMULATION is taken. The loop ends because menus do not contain one another in
    // a circle; such a circle would keep it running forever.
    while (!pending.isEmpty()) {
        const QStringList inner = MenuLayout(pending.takeFirst());
        entries << inner;
        for (const QString& entry : inner)
            if (!MenuLayout(entry).isEmpty())
                pending << entry;
    }
    for (const QString& entry : entries) {
        // A separator stands in the layouts but has no record in the table.
        if (entry != ToolSeparator) {
            EXPECT_NE(FindTool(entry), nullptr) << entry.toStdString();
        }
    }
}
