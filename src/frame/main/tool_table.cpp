/*
 * Describes the main window's commands as data: a table of tools with captions, keys, icons and
 * state masks, and layouts that arrange their ids into menus, pop-ups and a tool bar. The table
 * and the menu layouts are each built at the first call that needs them and stay unchanged
 * afterwards, so references and pointers handed out remain valid. FindTool leads from an id to its
 * row, MenuLayout from a menu id to its entries, and ParentMenuOf searches the layouts from the
 * menu bar down. Ids are the only link between table and layouts and are not checked against each
 * other here, so both must spell them alike.
 */
#include "frame/main/tool_table.h"

#include <QHash>

namespace nv {

namespace {

// Each mask is a sum of ToolState bits. 55 is All (63) less SimResult (8): 55 & 8 is 0, so the
// tool goes off in that state, while 55 & 4 is 4 and keeps it on in SimInput.
constexpr std::uint16_t AllButResult = 55;  // every state but a simulation result
// 54 = 2 + 4 + 16 + 32, which leaves out NothingOpen (1) as well as SimResult (8).
constexpr std::uint16_t DataEditing = 54;   // menu, input, notice, review
constexpr std::uint16_t PreviewStates = 56; // result, notice, review
// 42 = 2 + 8 + 32. ResultNotice (16) itself is not among the bits, so a tool with this mask goes
// off in that state.
constexpr std::uint16_t NoticeStates = 42;  // menu, result, review
constexpr std::uint16_t AllButInput = 59;   // every state but a simulation input
// NothingOpen (1) + SimMenu (2).
constexpr std::uint16_t NothingOrMenu = 3;

// Makes one row from UTF-16 literals. The optional arguments are positional, so a row that needs a
// later one, such as checkable, must pass u"" for those before it.
ToolSpec tool(const char16_t* id, const char16_t* caption, const char16_t* tip, std::uint16_t mask,
              const char16_t* shortcut = u"", const char16_t* icon = u"", const char16_t* shortCaption = u"",
              bool checkable = false) {
    // Aggregate initialisation goes by position: the values must follow the field order of
    // ToolSpec, which differs from the parameter order above (mask comes after the icon, the short
    // caption last).
    return ToolSpec{QString::fromUtf16(id),
                    QString::fromUtf16(caption),
                    QString::fromUtf16(tip),
                    QString::fromUtf16(shortcut),
                    QString::fromUtf16(icon),
                    mask,
                    checkable,
                    QString::fromUtf16(shortCaption)};
}

// Lists the rows in the order ToolTable hands out. Every id must be unique, because FindTool's
// index keeps one position per id and a later duplicate would hide the earlier row.
std::vector<ToolSpec> buildTable() {
    std::vector<ToolSpec> t;
    t.push_back(tool(u"IDM_FILE", u"ファイル(&F)", u"", ToolState::All));
    t.push_back(tool(u"IDM_FILEOPEN", u"開く(&O)...", u"ファイルを開きます", AllButResult, u"Ctrl+O",
                     u"document-open", u"開く"));
    t.push_back(tool(u"IDM_FILESAVE", u"上書き保存(&S)", u"上書き保存します", DataEditing, u"Ctrl+S",
                     u"document-save", u"上書保存"));
    t.push_back(tool(u"IDM_FILESAVEAS", u"名前を付けて保存(&A)...", u"名前を付けて保存をします", DataEditing,
                     u"", u"document-save-as"));
    // Mask 0 shares no bit with any state, so each SetToolState switches this tool off. Whoever
    // wants it on must call EnableTool after the state change, not before it.
    t.push_back(
        tool(u"IDM_FILEREOPEN", u"元のデータに戻す(&R)", u"", 0, u"", u"document-revert", u"元データ"));
    t.push_back(tool(u"IDM_PRINT", u"印刷(&P)", u"選択している書類を印刷します", ToolState::ResultNotice,
                     u"Ctrl+P", u"document-print", u"印刷"));
    // 56 = 8 + 16 + 32, wider than the mask of IDM_PRINT: in SimResult (8) the preview is on by
    // its mask while printing, with ResultNotice (16) alone, is off.
    t.push_back(tool(u"IDM_PREVIEW", u"印刷プレビュー(&V)", u"選択している書類の印刷プレビューを表示します",
                     PreviewStates, u"", u"document-print-preview", u"プレビュー"));
    t.push_back(tool(u"IDM_PAGESETTING", u"ページ設定(&U)", u"ページ設定を行います", ToolState::All, u"",
                     u"document-page-setup"));
    // Id and caption depend on the number, so the row is made with both empty and they are filled
    // in before it is stored. For n = 1 that gives "IDM_FILERECENT1" with the caption "&1", which
    // makes the digit the access key.
    for (int n = 1; n <= RecentFileTools; ++n) {
        ToolSpec recent = tool(u"", u"", u"最近使用したファイルを開きます", AllButResult);
        recent.id = RecentFileToolId(n - 1);
        recent.caption = QStringLiteral("&%1").arg(n);
        t.push_back(recent);
    }
    t.push_back(tool(u"IDM_EXIT", u"終了(&X)", u"アプリケーションを終了します", ToolState::All, u"",
                     u"application-exit"));

    // The mask covers SimResult only, as that of IDM_COPY does. In the other states the title is
    // on only through ToolStates::isEnabled, which looks at the entries, or through EnableTool.
    t.push_back(tool(u"IDM_EDIT", u"編集(&E)", u"", ToolState::SimResult));
    t.push_back(tool(u"IDM_CUT", u"切り取り(&T)", u"選択範囲を切り取ります", 0, u"Ctrl+X", u"edit-cut"));
    t.push_back(tool(u"IDM_COPY", u"コピー(&C)", u"選択範囲をコピーします", ToolState::SimResult, u"Ctrl+C",
                     u"edit-copy", u"コピー"));
    t.push_back(
        tool(u"IDM_PASTE", u"貼り付け(&V)", u"コピーした内容を貼り付けします", 0, u"Ctrl+V", u"edit-paste"));
    t.push_back(tool(u"IDM_DELETE", u"削除(&D)", u"選択範囲を削除します", 0, u"", u"edit-delete"));
    t.push_back(tool(u"IDM_INSROW", u"行の挿入(&I)", u"行を挿入します", 0, u"", u"list-add"));
    // Listed in the layout of IDM_POPUP1 only, so ParentMenuOf returns an empty string for it,
    // unlike IDM_INSROW and IDM_DELROW, which the Edit menu holds too.
    t.push_back(tool(u"IDM_ADDROW", u"行の追加(&W)", u"", 0, u"", u"list-add"));
    t.push_back(tool(u"IDM_DELROW", u"行の削除(&R)", u"行を削除します", 0, u"", u"list-remove"));
    // A is 適用's in the Edit menu, the key the result windows give it too; a page is added by N.
    t.push_back(tool(u"IDM_ADDPAGE", u"ページの追加(&N)", u"ページを追加します", 0, u"", u"document-new"));
    t.push_back(tool(u"IDM_DELPAGE", u"ページの削除(&G)", u"表示されているページを削除します", 0, u"",
                     u"edit-clear"));
    // A result window's own 適用, for the keyboard from the menu as well; on while the active window
    // can apply a case.
    t.push_back(tool(u"IDM_APPLY", u"適用(&A)", u"選択しているケースを現在値に適用します", 0));
    // The pop-up copies of the clipboard commands share the images of the Edit menu's entries.
    t.push_back(tool(u"IDM_PCUT", u"切り取り(&T)", u"選択範囲を切り取ります", 0, u"", u"edit-cut"));
    // The pop-up copies name no shortcut. Ctrl+C stays with IDM_COPY alone; Qt treats a key shared
    // by two active actions as ambiguous and triggers neither.
    t.push_back(tool(u"IDM_PCOPY", u"コピー(&C)", u"選択範囲をコピーします", 0, u"", u"edit-copy"));
    t.push_back(
        tool(u"IDM_PPASTE", u"貼り付け(&P)", u"コピーした内容を貼り付けします", 0, u"", u"edit-paste"));
    t.push_back(tool(u"IDM_PDELETE", u"削除(&D)", u"選択範囲を削除します", 0, u"", u"edit-delete"));
    // The pop-up titles are rows so that FindTool knows their ids. They are in no layout
    // themselves, and MenuBarLayout does not name them.
    t.push_back(tool(u"IDM_POPUP1", u"ポップアップ１", u"", 0));
    t.push_back(tool(u"IDM_POPUP2", u"ポップアップ2", u"", 0));

    t.push_back(tool(u"IDM_VIEW", u"表示(&V)", u"", ToolState::All));
    t.push_back(tool(u"IDM_VIEWDATAKAKUNIN", u"データ確認・訂正(&D)",
                     u"データ確認・訂正ウィンドウを表示します", ToolState::SimMenu, u"",
                     u"document-properties", u"確認"));
    t.push_back(tool(u"IDM_VIEWKEKKA", u"審査結果(&R)", u"審査結果を表示します", NoticeStates, u"",
                     u"x-office-document", u"審査結果"));
    // The trailing true makes the entry a two-state tool; the u"" before it stands for the short
    // caption, which this tool does not have.
    t.push_back(tool(u"IDM_SIMMENU", u"シミュレーションメニュー(&M)...",
                     u"シミュレーションメニューを表示します", ToolState::SimMenu, u"", u"go-home", u"",
                     true));
    // The four page moves have mask 0, so after SetToolState(32) this title is on while its
    // entries wait for EnableTool. In other states the title follows its entries through
    // ToolStates::isEnabled.
    t.push_back(tool(u"IDM_PAGEMOVE", u"ページ移動(&O)", u"", ToolState::DataReview));
    // The page keys of the preview too: Ctrl+Home, Ctrl+PgUp, Ctrl+PgDown and Ctrl+End.
    t.push_back(
        tool(u"IDM_PAGETOP", u"先頭ページ(&T)", u"先頭のページに移動します", 0, u"Ctrl+Home", u"go-first"));
    t.push_back(
        tool(u"IDM_PAGEBACK", u"前ページ(&B)", u"前のページに移動します", 0, u"Ctrl+PgUp", u"go-previous"));
    t.push_back(
        tool(u"IDM_PAGENEXT", u"次ページ(&N)", u"次のページに移動します", 0, u"Ctrl+PgDown", u"go-next"));
    t.push_back(
        tool(u"IDM_PAGELAST", u"最終ページ(&F)", u"最後のページに移動します", 0, u"Ctrl+End", u"go-last"));
    t.push_back(tool(u"IDM_TOOLBAR", u"ツールバー(&B)", u"", ToolState::All, u"", u"", u"", true));
    t.push_back(tool(u"IDM_TOOLBARSTRING", u"ツールバーの文字(&C)", u"ツールバーの文字の表示を切り替えます",
                     ToolState::All, u"", u"", u"", true));

    // This title and every entry below it, sub-menu included, carry SimMenu alone, so SetToolState
    // switches the whole menu on or off together.
    t.push_back(tool(u"IDM_SIMULATION", u"シミュレーション(&S)", u"", ToolState::SimMenu));
    t.push_back(tool(u"IDM_SIMULATIONAUTO", u"おまかせ(&A)", u"", ToolState::SimMenu));
    // Each entry of a menu has a key of its own: the indicator's number underlined where it is one
    // figure (X1 to X9, and 0 for X10), a letter of its name for the last two.
    static const char16_t* const omakase[12] = {u"X&1(売上高営業利益率)アップ...",
                                                u"X&2(総資本経常利益率)アップ...",
                                                u"X&3(キャッシュ・フロー対売上高比率)アップ...",
                                                u"X&4(必要運転資金月商倍率)アップ...",
                                                u"X&5(立替工事高比率)アップ...",
                                                u"X&6(受取勘定月商倍率)アップ...",
                                                u"X&7(自己資本比率)アップ...",
                                                u"X&8(有利子負債月商倍率)アップ...",
                                                u"X&9(純支払利息比率)アップ...",
                                                u"X1&0(自己資本対固定資産比率)アップ...",
                                                u"X11(長期固定適合比率)アップ(&L)...",
                                                u"X12(付加価値対固定資産比率)アップ(&V)..."};
    // The count must match the array above and the 1 to 12 sequence in menus(). Index 0 becomes
    // "IDM_OMAKASE_X1", index 11 "IDM_OMAKASE_X12".
    for (int i = 0; i < 12; ++i) {
        ToolSpec entry = tool(u"", omakase[i], u"", ToolState::SimMenu);
        entry.id = QStringLiteral("IDM_OMAKASE_X%1").arg(i + 1);
        t.push_back(entry);
    }
    t.push_back(tool(u"IDM_OMAKASE_ALL", u"すべて(&A)...", u"", ToolState::SimMenu));
    // 1 would be the key of 10 and 11 as well: 10 takes 0, and 11 the M of 免除.
    static const char16_t* const simulations[11] = {
        u"&1　完成工事高",   u"&2　貸借対照表",         u"&3　損益計算書",       u"&4　利益処分",
        u"&5　減価償却費",   u"&6　未成・完成工事選択", u"&7　技術職員(その他)", u"&8　職員数（建設業従事）",
        u"&9　固定資産売却", u"1&0売却固定資産選択",    u"11債務免除(&M)"};
    // Ids count from 1 while the array counts from 0, so index 10 becomes "IDM_SIMULATION11". The
    // menu layout repeats the range 1 to 11 and has to change with it.
    for (int i = 0; i < 11; ++i) {
        ToolSpec entry = tool(u"", simulations[i], u"", ToolState::SimMenu);
        entry.id = QStringLiteral("IDM_SIMULATION%1").arg(i + 1);
        t.push_back(entry);
    }
    t.push_back(tool(u"IDM_SIMULATIONREVERSE", u"逆算シミュレーション(&G)", u"", ToolState::SimMenu));

    t.push_back(tool(u"IDM_TOOL", u"ツール(&T)", u"", AllButInput));
    t.push_back(tool(u"IDM_SETZEI", u"税額設定(&Z)...", u"税額設定ウィンドウを表示します", ToolState::SimMenu,
                     u"", u"accessories-calculator", u"税額"));
    t.push_back(tool(u"IDM_SETRANK", u"官公庁別格付設定(&R)...", u"", NothingOrMenu, u"",
                     u"view-sort-ascending", u"格付"));
    t.push_back(tool(u"IDM_JUDGE", u"検索判定(&J)...", u"ザルミオンを起動します", ToolState::ResultNotice,
                     u"", u"system-search"));
    // 55 and 59 part ways in two states: in SimResult (8) this tool is off and IDM_PASSWORD on, in
    // SimInput (4) the reverse.
    t.push_back(tool(u"IDM_OPTION", u"オプション(&O)...", u"オプション画面を表示します", AllButResult, u"",
                     u"preferences-system"));
    t.push_back(tool(u"IDM_PASSWORD", u"パスワード(&P)...", u"パスワードを設定します", AllButInput, u"",
                     u"system-lock-screen"));

    // All (63) holds the bit of every named state, so the Help rows stay on through each of them.
    // Only a state value without any of those bits, such as 0, would switch them off.
    t.push_back(tool(u"IDM_HELP", u"ヘルプ(&H)", u"", ToolState::All));
    t.push_back(tool(u"IDM_UPDATE", u"アップデートの確認(&C)...",
                     u"システムの最新のアップデートプログラムが公開されているか確認します。", ToolState::All,
                     u"", u"system-software-update"));
    t.push_back(tool(u"IDM_UPDATESETTING", u"アップデートの確認の設定(&S)...", u"", ToolState::All));
    t.push_back(tool(u"IDM_HELPTOPIC", u"トピックの検索(&H)", u"トピックの検索をします", ToolState::All,
                     u"F1", u"help-contents"));
    t.push_back(tool(u"IDM_QKMANUAL", u"経審対策マニュアル(&M)", u"経審対策マニュアルを表示します",
                     ToolState::All, u"", u"help-faq"));
    t.push_back(tool(u"IDM_APPVERSION", u"バージョン情報(&A)...", u"バージョン情報を表示します",
                     ToolState::All, u"", u"help-about"));
    return t;
}

// Numbers the ids with both ends included: ("IDM_FILERECENT", 1, 4) gives four ids ending in 1, 2,
// 3 and 4. The list is empty when last is less than first.
QStringList sequence(const QString& prefix, int first, int last) {
    QStringList ids;
    for (int i = first; i <= last; ++i)
        ids << prefix + QString::number(i);
    return ids;
}

// The entries of each menu, sub-menu and pop-up by the id of its title. A sub-menu appears twice:
// as an entry of its parent and as a key of its own; an id without a key counts as a plain
// command.
const QHash<QString, QStringList>& menus() {
    static const QHash<QString, QStringList> layouts = [] {
        const QString s = ToolSeparator;
        QHash<QString, QStringList> m;
        // The range 1 to 4 must agree with RecentFileTools, which sets how many such rows the
        // table has.
        m[QStringLiteral("IDM_FILE")] =
            QStringList{QStringLiteral("IDM_FILEOPEN"),    QStringLiteral("IDM_FILESAVE"),
                        QStringLiteral("IDM_FILESAVEAS"),  s,
                        QStringLiteral("IDM_FILEREOPEN"),  s,
                        QStringLiteral("IDM_PRINT"),       QStringLiteral("IDM_PREVIEW"),
                        QStringLiteral("IDM_PAGESETTING"), s}
            << sequence(QStringLiteral("IDM_FILERECENT"), 1, 4) << s << QStringLiteral("IDM_EXIT");
        m[QStringLiteral("IDM_EDIT")] = {QStringLiteral("IDM_CUT"),
                                         QStringLiteral("IDM_COPY"),
                                         QStringLiteral("IDM_PASTE"),
                                         s,
                                         QStringLiteral("IDM_DELETE"),
                                         s,
                                         QStringLiteral("IDM_INSROW"),
                                         QStringLiteral("IDM_DELROW"),
                                         s,
                                         QStringLiteral("IDM_ADDPAGE"),
                                         QStringLiteral("IDM_DELPAGE"),
                                         s,
                                         QStringLiteral("IDM_APPLY")};
        m[QStringLiteral("IDM_VIEW")] = {QStringLiteral("IDM_VIEWDATAKAKUNIN"),
                                         QStringLiteral("IDM_VIEWKEKKA"),
                                         s,
                                         QStringLiteral("IDM_SIMMENU"),
                                         s,
                                         QStringLiteral("IDM_PAGEMOVE"),
                                         s,
                                         QStringLiteral("IDM_TOOLBAR"),
                                         QStringLiteral("IDM_TOOLBARSTRING")};
        m[QStringLiteral("IDM_PAGEMOVE")] = {QStringLiteral("IDM_PAGETOP"), QStringLiteral("IDM_PAGEBACK"),
                                             QStringLiteral("IDM_PAGENEXT"), QStringLiteral("IDM_PAGELAST")};
        // The menu's own id is also the prefix of its numbered entries; the numbers keep
        // "IDM_SIMULATION1" apart from the key "IDM_SIMULATION".
        m[QStringLiteral("IDM_SIMULATION")] = QStringList{QStringLiteral("IDM_SIMULATIONAUTO"), s}
                                              << sequence(QStringLiteral("IDM_SIMULATION"), 1, 11) << s
                                              << QStringLiteral("IDM_SIMULATIONREVERSE");
        m[QStringLiteral("IDM_SIMULATIONAUTO")] = sequence(QStringLiteral("IDM_OMAKASE_X"), 1, 12)
                                                  << s << QStringLiteral("IDM_OMAKASE_ALL");
        // The demonstration program does not exist here, so its entry is left out of the Help menu.
        m[QStringLiteral("IDM_TOOL")] = {
            QStringLiteral("IDM_SETZEI"), QStringLiteral("IDM_SETRANK"), s, QStringLiteral("IDM_JUDGE"), s,
            QStringLiteral("IDM_OPTION"), QStringLiteral("IDM_PASSWORD")};
        m[QStringLiteral("IDM_HELP")] = {
            QStringLiteral("IDM_UPDATE"),    QStringLiteral("IDM_UPDATESETTING"), s,
            QStringLiteral("IDM_HELPTOPIC"), QStringLiteral("IDM_QKMANUAL"),      s,
            QStringLiteral("IDM_APPVERSION")};
        // The clipboard entries have ids of their own here and can be switched apart from the Edit
        // menu's. The row entries shared with that menu are the same tools, so EnableTool on one
        // acts in both places.
        m[QStringLiteral("IDM_POPUP1")] = {QStringLiteral("IDM_PCUT"),    QStringLiteral("IDM_PCOPY"),
                                           QStringLiteral("IDM_PPASTE"),  s,
                                           QStringLiteral("IDM_PDELETE"), s,
                                           QStringLiteral("IDM_INSROW"),  QStringLiteral("IDM_ADDROW"),
                                           QStringLiteral("IDM_DELROW")};
        m[QStringLiteral("IDM_POPUP2")] = {QStringLiteral("IDM_PCUT"),
                                           QStringLiteral("IDM_PCOPY"),
                                           QStringLiteral("IDM_PPASTE"),
                                           s,
                                           QStringLiteral("IDM_PDELETE"),
                                           s,
                                           QStringLiteral("IDM_INSROW"),
                                           QStringLiteral("IDM_DELROW"),
                                           s,
                                           QStringLiteral("IDM_ADDPAGE"),
                                           QStringLiteral("IDM_DELPAGE")};
        return m;
    }();
    return layouts;
}

} // namespace

// The static local is built once, at the first call. No caller can change it, so pointers to its
// rows hold until the program ends.
const std::vector<ToolSpec>& ToolTable() {
    static const std::vector<ToolSpec> table = buildTable();
    return table;
}

// Looks the id up in a hash made at the first call instead of scanning the table. The match is
// exact and case-sensitive; ToolStates::EnableTool relies on the nullptr to skip unknown ids.
const ToolSpec* FindTool(const QString& id) {
    static const QHash<QString, std::size_t> index = [] {
        QHash<QString, std::size_t> map;
        const auto& table = ToolTable();
        // Stores positions, not copies, so the returned pointer leads to the row in the table
        // itself.
        for (std::size_t i = 0; i < table.size(); ++i)
            map.insert(table[i].id, i);
        return map;
    }();
    const auto found = index.constFind(id);
    return found == index.constEnd() ? nullptr : &ToolTable()[*found];
}

QStringList MenuBarLayout() {
    return {QStringLiteral("IDM_FILE"),       QStringLiteral("IDM_EDIT"), QStringLiteral("IDM_VIEW"),
            QStringLiteral("IDM_SIMULATION"), QStringLiteral("IDM_TOOL"), QStringLiteral("IDM_HELP")};
}

// value() gives an empty list for an unknown id and adds nothing to the hash. ParentMenuOf takes
// that emptiness as the sign of a plain command.
QStringList MenuLayout(const QString& menuId) {
    return menus().value(menuId);
}

// Each id here has a table row with an icon and a short caption; a new button needs both to match
// the others.
QStringList ToolBarLayout() {
    const QString s = ToolSeparator;
    return {QStringLiteral("IDM_FILEOPEN"),
            QStringLiteral("IDM_FILESAVE"),
            QStringLiteral("IDM_FILEREOPEN"),
            s,
            QStringLiteral("IDM_COPY"),
            s,
            QStringLiteral("IDM_VIEWDATAKAKUNIN"),
            QStringLiteral("IDM_VIEWKEKKA"),
            s,
            QStringLiteral("IDM_PRINT"),
            QStringLiteral("IDM_PREVIEW"),
            s,
            QStringLiteral("IDM_SETZEI"),
            QStringLiteral("IDM_SETRANK")};
}

// Searches breadth first: the menus of the bar, then the sub-menus found on the way. For
// "IDM_PAGETOP", IDM_VIEW does not hold it but queues IDM_PAGEMOVE, which is reached after
// IDM_HELP and returned. A title of the bar itself, such as "IDM_FILE", has no parent and gives an
// empty string.
QString ParentMenuOf(const QString& id) {
    QStringList pending = MenuBarLayout();
    while (!pending.isEmpty()) {
        const QString menu = pending.takeFirst();
        const QStringList entries = MenuLayout(menu);
        if (entries.contains(id))
            return menu;
        // Only entries with a layout of their own are queued, which drops commands and separators.
        // The search ends because no sub-menu leads back to a menu above it; a layout that did
        // would loop for an id that is not found.
        for (const QString& entry : entries)
            if (!MenuLayout(entry).isEmpty())
                pending << entry;
    }
    return {};
}

// The index counts from 0, the id from 1. The range is not checked: 4 gives "IDM_FILERECENT5", for
// which FindTool returns nullptr.
QString RecentFileToolId(int index) {
    return QStringLiteral("IDM_FILERECENT%1").arg(index + 1);
}

} // namespace nv
