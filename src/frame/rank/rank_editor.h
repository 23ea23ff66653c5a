#pragma once

// frmRankInput without its window: the trade shown, the grid, the checks before a trade switch,
// OK, a save, and the restoring Cancel, and the load and save of named rank files through the
// two file dialogs (given as callables so that tests answer them).

#include "frame/rank/rank_grid.h"
#include "model/rank_tables.h"
#include "settings/app_settings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace nv {

class RankEditor {
public:
    // Shows the open dialog with the file in use; the chosen name, or nullopt when cancelled.
    using OpenChooser = std::function<std::optional<QString>(const QString& loadFileTitle)>;
    // Shows the save dialog, which writes the tables itself; the saved name, or nullopt.
    using SaveChooser =
        std::function<std::optional<QString>(const QString& loadFileTitle, const RankTables& tables)>;

    RankEditor(RankTables& tables, AppOptionsData& options);

    // The window's load: the last rank file's name from the settings (forgotten when the file is
    // gone), the copies that Cancel restores, and trade 0 shown.
    void load();

    QString caption() const;
    const QString& LoadFileTitle() const { return m_loadFileTitle; }
    void setLoadFileTitle(const QString& title) { m_loadFileTitle = title; }

    // The 28 trades of the list, in slot order.
    static QStringList tradeNames();
    int currentTrade() const { return m_trade; }
    // Shows trade `index`.  The shown trade is checked first and stored; false (and the
    // messages shown) when it is not valid: the shown trade stays.
    bool selectTrade(int index);

    RankGrid& grid() { return m_grid; }
    const RankGrid& grid() const { return m_grid; }

    bool rankView = false; // the check box

    // OK: false (messages shown) when the grid is not valid or the settings cannot be written
    // (the check box's setting then stays as it was); else stores and finishes.
    bool ok();
    // Cancel: every table as it was when the window opened.
    void cancel();
    // "データ読込": stores the grid unchecked, asks for a file and loads it.  True when loaded.
    bool loadFromFile(const OpenChooser& choose);
    // "データ登録": checks and stores the grid, then lets the save dialog write the tables.
    bool saveToFile(const SaveChooser& choose);

    // Shows the validation's messages when there are any; true when the grid is valid.
    bool validateShowing() const;

private:
    void storeGrid();
    void showTrade();
    void unload();

    RankTables& m_tables;
    AppOptionsData& m_options;
    RankTables m_saved;
    RankGrid m_grid;
    int m_trade = -1;
    QString m_loadFileTitle;
};

inline constexpr auto RankEditorCaption = u"官公庁別格付入力画面";

} // namespace nv
