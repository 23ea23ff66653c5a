#pragma once

// The data review and correction window "Kakunin": the statement pages, the other review items
// and the technical-staff roster beside their stored values, corrected cell by cell.  Every
// committed cell is one change of the Session (with its log entry); the window only binds the
// page models to the grid layer's views.

#include "frame/main/child_capabilities.h"
#include "review/pages/review_change_log.h"

#include <QModelIndex>
#include <QRect>
#include <QWidget>

#include <optional>

#include <cstdint>

class QCheckBox;
class QLabel;
class QRadioButton;
class QToolBar;

namespace nv {

class GridModel;
class GridView;
class FrameServices;
class Session;

// The message of an entry that is no number (the editor stays open with it).
inline constexpr auto EntryRefusedMessage = "数値を入力して下さい。";

class DataReviewWindow : public QWidget,
                         public ClipboardCommands,
                         public RowCommands,
                         public PageCommands,
                         public PreviewCommand,
                         public PageStatus,
                         public EditState,
                         public RestoreOffer {
    Q_OBJECT

public:
    DataReviewWindow(Session& session, FrameServices& main, QWidget* parent = nullptr);
    ~DataReviewWindow() override;

    // The current page, 1-based (the preview of the data changes starts on it).
    int mintCurpage() const { return m_page; }
    int pageCount() const override;
    // PageStatus: the page shown, none once the window closes.
    int shownPage() const override { return m_closing ? 0 : m_page; }
    // EditState: the edit commands of the roster pages.
    EditAbilities editAbilities() const override;
    // RestoreOffer: 元のデータに戻す while the data has changed.
    bool offersRestore() const override;
    // 0 千円入力／千円表示, 1 円入力／千円表示, 2 円入力／円表示.
    std::uint8_t yenMode() const { return m_yenMode; }
    void setYenMode(std::uint8_t mode);
    bool autoCalc() const;
    void setAutoCalc(bool on);

    // Commits of one cell as the grids make them (tests call them as a user's entry).  False when
    // the entry is refused (the editor stays open).
    bool commitStatement(int row, const QString& text);
    bool commitOther(int row, const QString& text);
    bool commitRoster(int row, int column, const QString& text);

    GridView* statementGrid() const { return m_statementView; }
    // The model row of a statement row (1..121) of the page shown.
    int statementModelRow(int row) const;
    GridView* otherGrid() const { return m_otherView; }
    GridView* rosterGrid() const { return m_rosterView; }
    QString pageTitle() const;

    // The activation: the roster's edit commands offered again.
    void Form_Activate();

    // PageCommands
    void ChangePage(int move) override;
    void AddPage() override;
    void DeletePage() override;
    // RowCommands
    void InsertRow() override;
    void DeleteRow() override;
    // ClipboardCommands
    void fncCopyDat() override;
    void fncCut() override;
    void fncPaste() override;
    void fncDelete() override;
    // PreviewCommand
    void preview() override;

signals:
    // The preview of the data changes is asked for.
    void previewRequested();
    void capabilitiesChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildStatementGrid();
    void buildOtherGrid();
    void buildRosterGrid();
    void showPage(int page);
    void refill();
    // Tells the user that the entry of `cell` is refused (by default: no number) and keeps it open
    // as typed.
    void refuseEntry(GridView* grid, const QModelIndex& cell, const QString& text,
                     const QString& message = QString());
    void refreshRoster();
    void setEditTools(bool on);
    // The roster cell can be typed into (white).
    bool rosterCellWhite(int row, int column) const;
    // Every cell of the roster's selection with the current cell can be typed into.
    bool rosterSelectionWhite() const;
    // The edit commands by the cell the cursor stands on and by the selection.
    bool rosterCellRule() const;
    void storeYenMode(std::uint8_t mode);
    int rosterPage() const { return m_page - 6; }
    // The rectangle of the roster's selection with the current cell (columns as x, rows as y);
    // nullopt without a current cell.
    std::optional<QRect> rosterSelection() const;
    // The selected roster rows (1..20), ordered.
    std::pair<int, int> selectedRosterRows() const;

    Session& m_session;
    FrameServices& m_main;
    ReviewChangeLog m_log;
    int m_page = 1;
    bool m_editOn = false;         // the roster's edit commands are offered
    bool m_addPageRefused = false; // until they are offered again
    bool m_deletePageRefused = false;
    bool m_closing = false;
    bool m_refusalPending = false; // the message of a refused entry is on its way
    bool m_otherUse2006 = true;    // the rules the other items page was built for
    int m_statementPage = 1;       // the statement page the grid holds
    std::uint8_t m_yenMode = 0;

    QToolBar* m_dataBar = nullptr;
    QToolBar* m_rosterBar = nullptr;
    QLabel* m_title = nullptr;
    QCheckBox* m_autoCalc = nullptr;
    QWidget* m_unitFrame = nullptr;
    QRadioButton* m_unit[3] = {nullptr, nullptr, nullptr};
    GridModel* m_statementModel = nullptr;
    GridModel* m_otherModel = nullptr;
    GridModel* m_rosterModel = nullptr;
    GridView* m_statementView = nullptr;
    GridView* m_otherView = nullptr;
    GridView* m_rosterView = nullptr;
};

} // namespace nv
