/*
 * Edits the caller's rank tables in place, one trade at a time. The grid holds the shown trade and
 * the tables hold the rest; storeGrid() moves the grid into the tables and showTrade() does the
 * reverse. load() comes first: it takes the copy that cancel() puts back and shows trade 0.
 * Switching trade, OK and saving check the grid before storing it.
 */
#include "frame/rank/rank_editor.h"

#include "frame/rank/rank_files.h"
#include "model/string_table.h"
#include "model/trade_slots.h"
#include "platform/app_info.h"
#include "platform/file_utils.h"
#include "platform/message_service.h"
#include "settings/settings_store.h"

#include <QDir>

namespace nv {

using namespace Qt::StringLiterals;

RankEditor::RankEditor(RankTables& tables, AppOptionsData& options) : m_tables(tables), m_options(options) {}

void RankEditor::load() {
    // With no trade shown, selectTrade(0) below neither checks nor stores the grid, so an old grid
    // cannot overwrite trade 0's table.
    m_trade = -1;
    m_loadFileTitle = GetRegString(AppTitle(), SettingsSection::Options, u"RnkFile");
    if (!m_loadFileTitle.isEmpty() &&
        (m_loadFileTitle.contains(u'/') || !PathExists(RankFolderPath() + m_loadFileTitle)))
        m_loadFileTitle.clear();
    m_saved = m_tables;
    rankView = m_options.RankView;
    selectTrade(0);
}

QString RankEditor::caption() const {
    const QString base = QString::fromUtf16(RankEditorCaption);
    return m_loadFileTitle.isEmpty() ? base : base + u" － "_s + m_loadFileTitle;
}

QStringList RankEditor::tradeNames() {
    QStringList names;
    for (int id = 4000; id <= 4030; ++id) {
        // Leaving these three out makes 31 ids into 28 names and closes the gaps: 4002 lands at
        // index 1, 4007 at 5 and 4030 at 27.
        if (id == 4001 || id == 4006 || id == 4013)
            continue; // sub-trades have no rank tables of their own
        names << LoadResString(id).mid(3).trimmed();
    }
    return names;
}

bool RankEditor::validateShowing() const {
    const QStringList messages = m_grid.validate();
    if (messages.isEmpty())
        return true;
    QString text;
    for (const QString& message : messages)
        text += u'\n' + message;
    ShowMessage(text, MessageIcon::Warning);
    return false;
}

void RankEditor::storeGrid() {
    if (m_trade < 0)
        return;
    // Count and rows are written together, so that RankCount matches the table's length.
    std::vector<RankRow> rows = m_grid.store();
    m_tables.RankCount[std::size_t(m_trade)] = std::int32_t(rows.size());
    m_tables.RankTable[std::size_t(m_trade)] = std::move(rows);
}

void RankEditor::showTrade() {
    m_grid.fill(m_tables.RankTable[std::size_t(m_trade)]);
}

bool RankEditor::selectTrade(int index) {
    if (index < 0 || index >= TradeCount)
        return false;
    // The old trade is checked and stored before m_trade changes, since storeGrid() writes to the
    // slot m_trade names.
    if (m_trade >= 0) {
        if (!validateShowing())
            return false;
        storeGrid();
    }
    m_trade = index;
    showTrade();
    return true;
}

bool RankEditor::ok() {
    if (!validateShowing())
        return false;
    storeGrid();
    // The check box and the name of the file in use are stored now, while the window can still
    // say that they could not be and stay open.
    SettingsKey app(AppTitle());
    // Both settings go out in one commit, and m_options follows only once that has succeeded. The
    // grid is already in the tables by then.
    app.write(SettingsSection::Options, u"RnkFile", m_loadFileTitle);
    app.write(SettingsSection::Options, u"RankView", SettingText(rankView));
    if (!app.commit()) {
        ShowMessage(SettingsNotSavedMessage(u"格付の表示の設定は変更されていません。"),
                    MessageIcon::Critical);
        return false;
    }
    m_options.RankView = rankView;
    return true;
}

void RankEditor::cancel() {
    // This takes back the edits of all trades and any loaded file, but not the file name: unload()
    // writes the name last used.
    m_tables = m_saved;
    unload();
}

void RankEditor::unload() {
    SetRegString(AppTitle(), SettingsSection::Options, u"RnkFile", m_loadFileTitle);
}

bool RankEditor::loadFromFile(const OpenChooser& choose) {
    storeGrid();
    const std::optional<QString> name = choose ? choose(m_loadFileTitle) : std::nullopt;
    if (!name || name->isEmpty() || name->contains(u'/') || IsWorkingRankFileName(*name))
        return false;
    // The file is read into a copy, so one that fails to load or has too many rows in any trade
    // leaves the tables as they were.
    RankTables loaded = m_tables;
    if (!LoadRankFile(loaded, RankFolderPath() + *name))
        return false;
    for (const std::int32_t count : loaded.RankCount) {
        if (count > RankGrid::MaxRows) {
            // The editor cannot show such a table without dropping ranks: take nothing from it.
            ShowMessage(*name + u" は、格付の行数が多すぎるため読込めません。"_s, MessageIcon::Critical);
            return false;
        }
    }
    m_tables = std::move(loaded);
    m_loadFileTitle = *name;
    if (m_trade >= 0)
        showTrade();
    return true;
}

bool RankEditor::saveToFile(const SaveChooser& choose) {
    if (!validateShowing())
        return false;
    storeGrid();
    // A missing chooser counts as a cancelled dialog.
    const std::optional<QString> name = choose ? choose(m_loadFileTitle, m_tables) : std::nullopt;
    if (!name)
        return false;
    m_loadFileTitle = *name;
    return true;
}

} // namespace nv
