#include "review/windows/data_review_window.h"

#include "frame/form_helpers.h"
#include "frame/grid/grid_keys.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_paste.h"
#include "frame/grid/grid_view.h"
#include "frame/help/help_topics.h"
#include "frame/main/frame_services.h"
#include "frame/main/tool_table.h"
#include "frame/page_move.h"
#include "frame/session/session.h"
#include "frame/tool_pictures.h"
#include "frame/window_tools.h"
#include "platform/message_service.h"
#include "review/pages/other_items_page.h"
#include "review/pages/roster_page.h"
#include "review/pages/statement_page.h"
#include "review/pages/statement_rows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRadioButton>
#include <QRect>
#include <QShortcutEvent>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <map>
#include <utility>

namespace nv {

namespace {

const QColor White(255, 255, 255);
const QColor LightYellow(255, 255, 192); // &H00C0FFFF
const QColor LightCyan(128, 255, 255);   // &H00FFFF80

QColor ButtonFace() {
    return QApplication::palette().color(QPalette::Button);
}

QColor RosterColour(RosterCellColour colour) {
    switch (colour) {
    case RosterCellColour::White:
        return White;
    case RosterCellColour::Yellow:
        return LightYellow;
    case RosterCellColour::Grey:
        break;
    }
    return ButtonFace();
}

// The captions of the parts of a page: bold, 11 pt, on a row 360 twips high.
QFont PartCaptionFont(const QFont& base) {
    QFont font = base;
    font.setPointSize(11);
    font.setBold(true);
    return font;
}

int PartCaptionRowHeight(const QWidget* view) {
    return static_cast<int>(std::lround(360.0 * view->logicalDpiY() / 1440.0));
}

// The strip's own keys (千円入力／千円表示 is Alt+S, which the menu bar's シミュレーション also
// underlines): while the window is in front its option takes the key, as an underlined key that
// nothing else claims would.
class OwnMnemonic : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            if (auto* button = qobject_cast<QAbstractButton*>(watched);
                button != nullptr && button->isVisible() && button->isEnabled()) {
                button->setFocus(Qt::ShortcutFocusReason);
                button->animateClick();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

QAction* AddButton(QToolBar* bar, const QString& key, const QString& caption, const QString& tip) {
    QAction* action = bar->addAction(caption);
    action->setObjectName(key);
    action->setIcon(ToolPicture(key));
    action->setToolTip(tip);
    return action;
}

} // namespace

DataReviewWindow::DataReviewWindow(Session& session, FrameServices& main, QWidget* parent)
    : QWidget(parent), m_session(session), m_main(main) {
    setWindowTitle(QStringLiteral("データの確認・訂正"));
    setProperty(ChildKindProperty, ChildKind::DataReview);
    setProperty(ChildHelpContextProperty, HelpContext::DataReview);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The tool bar of every child window: pictures with their captions under them, 閉じる on the
    // window tools' key.  The page moves are the main window's page commands (their keys work in
    // every paged window, so the tips name them).
    m_dataBar = new QToolBar(this);
    m_dataBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    connect(AddWindowTool(m_dataBar, WindowTool::Close, QStringLiteral("door"), QStringLiteral("door"),
                          QStringLiteral("ウィンドウを閉じます")),
            &QAction::triggered, this, [this] { m_main.closeChild(this); });
    m_dataBar->addSeparator();
    const QString captions[4] = {QStringLiteral("先頭へ"), QStringLiteral("前へ"), QStringLiteral("次へ"),
                                 QStringLiteral("最後へ")};
    const QString tips[4] = {
        QStringLiteral("先頭ページを表示します"), QStringLiteral("前のページを表示します"),
        QStringLiteral("次のページを表示します"), QStringLiteral("最終ページを表示します")};
    const QString pageCommands[4] = {QStringLiteral("IDM_PAGETOP"), QStringLiteral("IDM_PAGEBACK"),
                                     QStringLiteral("IDM_PAGENEXT"), QStringLiteral("IDM_PAGELAST")};
    for (int i = 0; i < 4; ++i) {
        const QString key = QStringLiteral("page%1").arg(i);
        QAction* a = AddButton(m_dataBar, key, captions[i], tips[i]);
        if (const ToolSpec* command = FindTool(pageCommands[i]))
            a->setToolTip(TipWithKey(tips[i], QKeySequence(command->shortcut, QKeySequence::PortableText)));
        a->setEnabled(i >= 2);
        connect(a, &QAction::triggered, this, [this, i] { ChangePage(i); });
    }
    layout->addWidget(m_dataBar);

    auto* strip = new QWidget(this);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(6, 2, 6, 2);
    m_title = new QLabel(strip);
    m_title->setObjectName(QStringLiteral("lblTtl"));
    m_title->setTextFormat(Qt::PlainText);
    // The page's title is larger than the strip's controls, in the regular weight.
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(11.25);
    m_title->setFont(titleFont);
    stripLayout->addWidget(m_title);
    // The roster's tools, each picture with its caption under it, small enough to keep the strip
    // one row of the strip's controls high.
    m_rosterBar = new QToolBar(strip);
    m_rosterBar->setObjectName(QStringLiteral("tlbMeibo"));
    m_rosterBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_rosterBar->setIconSize(QSize(16, 16));
    connect(AddButton(m_rosterBar, QStringLiteral("insrow"), QStringLiteral("行挿入"),
                      QStringLiteral("行を挿入します")),
            &QAction::triggered, this, [this] { InsertRow(); });
    connect(AddButton(m_rosterBar, QStringLiteral("delrow"), QStringLiteral("行削除"),
                      QStringLiteral("行を削除します")),
            &QAction::triggered, this, [this] { DeleteRow(); });
    m_rosterBar->addSeparator();
    connect(AddButton(m_rosterBar, QStringLiteral("addpage"), QStringLiteral("ﾍﾟｰｼﾞ追加"),
                      QStringLiteral("ページを追加します")),
            &QAction::triggered, this, [this] { AddPage(); });
    connect(AddButton(m_rosterBar, QStringLiteral("delpage"), QStringLiteral("ﾍﾟｰｼﾞ削除"),
                      QStringLiteral("ページを削除します")),
            &QAction::triggered, this, [this] { DeletePage(); });
    stripLayout->addSpacing(30);
    stripLayout->addWidget(m_rosterBar);
    stripLayout->addStretch(1);
    m_autoCalc = new QCheckBox(QStringLiteral("自動計算する(&A)"), strip);
    stripLayout->addWidget(m_autoCalc);
    m_unitFrame = new QWidget(strip);
    auto* unitLayout = new QHBoxLayout(m_unitFrame);
    unitLayout->setContentsMargins(12, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        m_unit[i] = new QRadioButton(UnitOptionCaption(i), m_unitFrame);
        unitLayout->addWidget(m_unit[i]);
        connect(m_unit[i], &QRadioButton::clicked, this,
                [this, i] { setYenMode(static_cast<std::uint8_t>(i)); });
    }
    m_unit[0]->setChecked(true);
    auto* ownKeys = new OwnMnemonic(this);
    m_autoCalc->installEventFilter(ownKeys);
    for (QRadioButton* option : m_unit)
        option->installEventFilter(ownKeys);
    stripLayout->addWidget(m_unitFrame);
    layout->addWidget(strip);

    buildStatementGrid();
    buildOtherGrid();
    buildRosterGrid();
    layout->addWidget(m_statementView, 1);
    layout->addWidget(m_otherView, 1);
    layout->addWidget(m_rosterView, 1);

    // A change marks the data changed: the revert command follows at once.
    connect(&m_session, &Session::documentChanged, this, &DataReviewWindow::capabilitiesChanged);

    // The window always opens in 千円入力／千円表示.
    storeYenMode(0);
    showPage(1);
}

DataReviewWindow::~DataReviewWindow() = default;

int DataReviewWindow::pageCount() const {
    return m_session.work().GijyutuListPages + 5;
}

bool DataReviewWindow::autoCalc() const {
    return m_autoCalc->isChecked();
}

void DataReviewWindow::setAutoCalc(bool on) {
    m_autoCalc->setChecked(on);
}

QString DataReviewWindow::pageTitle() const {
    return m_title->text();
}

void DataReviewWindow::setYenMode(std::uint8_t mode) {
    m_yenMode = mode > 2 ? 0 : mode;
    m_unit[m_yenMode]->setChecked(true);
    storeYenMode(m_yenMode);
    refill();
}

void DataReviewWindow::storeYenMode(std::uint8_t mode) {
    // The unit of entry is no change of the data: it does not mark the data changed.
    if (m_session.isOpen() && m_session.data().YenMode != mode)
        m_session.applyUnmarked([mode](ReviewModel& model, SimulationState&) { model.data->YenMode = mode; });
}

void DataReviewWindow::buildStatementGrid() {
    m_statementModel = new GridModel(this);
    // The model holds the rows of the page shown; the page models number rows 1 to 121 over the
    // four pages.
    const auto rowOf = [this](int dataRow) { return FirstRowOfPage(m_statementPage) + dataRow; };
    std::vector<ColumnSpec> columns;
    ColumnSpec caption = TextColumn(
        StatementHeading(0), [rowOf](int r) { return StatementCaption(rowOf(r)); }, 2960);
    caption.colors = [rowOf](int r) {
        CellColors c;
        if (StatementRowAt(rowOf(r)).heading)
            c.background = ButtonFace();
        return c;
    };
    caption.font = [this, rowOf](int r) -> std::optional<QFont> {
        if (!StatementRowAt(rowOf(r)).bigHeading)
            return std::nullopt;
        return PartCaptionFont(font());
    };
    columns.push_back(caption);
    const int widths[] = {1770, 1770, 1770, 1770, 1500};
    for (int column = 1; column < StatementColumnCount; ++column) {
        ColumnSpec spec = NumberColumn(
            StatementHeading(column),
            [this, column, rowOf](int r) {
                return StatementCellText(m_session.model(), rowOf(r), column, m_yenMode);
            },
            widths[column - 1]);
        spec.colors = [this, column, rowOf](int r) {
            CellColors c;
            if (IsGreyStatementRow(m_session.data(), rowOf(r)))
                c.background = ButtonFace();
            else if (column == scCurrent)
                c.background = White;
            else if (column == scChange)
                c.background = LightCyan;
            return c;
        };
        if (column == scCurrent) {
            spec.setText = [this, rowOf](int r, const QString& text) {
                return commitStatement(rowOf(r), text);
            };
            spec.editable = [this, rowOf](int r) { return !IsGreyStatementRow(m_session.data(), rowOf(r)); };
        }
        columns.push_back(spec);
    }
    m_statementModel->setColumns(std::move(columns));
    QStringList headings;
    for (int column = 0; column < StatementColumnCount; ++column)
        headings << StatementHeading(column);
    m_statementModel->setHeadingRows({headings});
    m_statementModel->setFixedColumns(1);
    m_statementModel->setDataRowCount(LastRowOfPage(1));
    m_statementView = new GridView(this);
    m_statementView->setPageKeysOverEntries(true);
    m_statementView->setObjectName(QStringLiteral("faKakunin"));
    m_statementView->setGridModel(m_statementModel);
    // Figures only: digits and a minus, as long as the item can be, no input method.
    m_statementView->setItemDelegate(new GridEntryDelegate(
        [this, rowOf](const QModelIndex& index) {
            GridEntryRule rule;
            rule.allowed = QStringLiteral("0-9\\-");
            const int row = rowOf(index.row() - m_statementModel->headingRowCount());
            rule.maxLength = EntryMaxLength(row, m_yenMode);
            // Yen entered, thousands shown: the entry starts from the amount in yen, truncated as
            // the figure is shown (a fraction of a yen is never rounded up into a yen entered).
            if (m_yenMode == 1)
                rule.startText = StatementYenEditText(m_session.model(), row);
            return rule;
        },
        m_statementView));
    // The view opens the input method on an editable cell of its own; figures keep it closed.
    connect(m_statementView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { SetIMEMode(m_statementView, 2); });
    // Enter: from a stored column to the figure of the row, from the figure to the next row's;
    // dropped on the page's last row.
    InstallGridKeys(
        m_statementView,
        [this](const QModelIndex& at) {
            const int row = FirstRowOfPage(m_statementPage) + at.row() - m_statementModel->headingRowCount();
            if (!at.isValid() || row >= LastRowOfPage(m_statementPage))
                return QModelIndex();
            if (at.column() < scCurrent)
                return m_statementModel->index(at.row(), scCurrent);
            return m_statementModel->index(at.row() + 1, scCurrent);
        },
        [this] {
            return m_statementModel->index(statementModelRow(FirstFigureRow(m_statementPage)), scCurrent);
        });
}

int DataReviewWindow::statementModelRow(int row) const {
    return row - FirstRowOfPage(m_statementPage) + m_statementModel->headingRowCount();
}

void DataReviewWindow::buildOtherGrid() {
    m_otherModel = new GridModel(this);
    // The page keeps the rules in force when the window opened, its rows and their captions alike.
    m_otherUse2006 = m_session.useTables2006() != 0;
    const bool use2006 = m_otherUse2006;
    std::vector<ColumnSpec> columns;
    ColumnSpec caption = TextColumn(
        OtherHeading(0), [use2006](int r) { return OtherCaption(r + 1, use2006); }, 3450);
    caption.font = [this](int r) -> std::optional<QFont> {
        if (OtherRowKindOf(r + 1) != OtherRowKind::Heading)
            return std::nullopt;
        return PartCaptionFont(font());
    };
    columns.push_back(caption);
    for (int column = 1; column < OtherColumnCount; ++column) {
        ColumnSpec spec = NumberColumn(
            OtherHeading(column),
            [this, column](int r) { return OtherCellText(m_session.model(), r + 1, column); }, 1650);
        spec.colors = [column](int r) {
            CellColors c;
            if (OtherRowKindOf(r + 1) == OtherRowKind::Heading)
                c.background = ButtonFace();
            else if (column == 4)
                c.background = White;
            return c;
        };
        if (column == 4) {
            spec.setText = [this](int r, const QString& text) { return commitOther(r + 1, text); };
            spec.editable = [](int r) { return OtherRowKindOf(r + 1) != OtherRowKind::Heading; };
        }
        columns.push_back(spec);
    }
    m_otherModel->setColumns(std::move(columns));
    QStringList headings;
    for (int column = 0; column < OtherColumnCount; ++column)
        headings << OtherHeading(column);
    m_otherModel->setHeadingRows({headings});
    m_otherModel->setFixedColumns(1);
    m_otherModel->setDataRowCount(OtherRowCount(use2006) - 1);
    m_otherView = new GridView(this);
    m_otherView->setPageKeysOverEntries(true);
    m_otherView->setObjectName(QStringLiteral("faSonota"));
    m_otherView->setGridModel(m_otherModel);
    for (int r = 1; r < OtherRowCount(use2006); ++r)
        if (OtherRowKindOf(r) == OtherRowKind::Heading)
            m_otherView->setRowHeight(r, PartCaptionRowHeight(m_otherView));
    // Answers from a drop-down; counts in digits; the figures of staff also with a decimal point.
    m_otherView->setItemDelegate(new GridEntryDelegate(
        [](const QModelIndex& index) {
            const int row = index.row();
            GridEntryRule rule;
            rule.choices = OtherChoices(row);
            if (!rule.choices.isEmpty())
                return rule;
            rule.maxLength = OtherMaxLength(row);
            rule.allowed =
                OtherRowKindOf(row) == OtherRowKind::Figure ? QStringLiteral("0-9.") : QStringLiteral("0-9");
            return rule;
        },
        m_otherView));
    connect(m_otherView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { SetIMEMode(m_otherView, 2); });
    InstallGridKeys(
        m_otherView,
        [this](const QModelIndex& at) {
            if (!at.isValid() || at.row() >= m_otherModel->rowCount() - 1)
                return QModelIndex();
            if (at.column() < 4)
                return m_otherModel->index(at.row(), 4);
            return m_otherModel->index(at.row() + 1, 4);
        },
        [this] { return m_otherModel->index(2, 4); });
}

void DataReviewWindow::buildRosterGrid() {
    m_rosterModel = new GridModel(this);
    std::vector<ColumnSpec> columns;
    for (int column = 0; column < RosterGridColumns; ++column) {
        const int width = column == 0 ? 360 : column == 1 ? 1650 : column == 2 ? 450 : 540;
        ColumnSpec spec = column == 1 ? TextColumn(RosterHeading(column), {}, width)
                                      : NumberColumn(RosterHeading(column), {}, width);
        spec.text = [this, column](int r) {
            return RosterCellText(m_session.model(), rosterPage(), r + 1, column);
        };
        if (column == 2)
            spec.alignment = Qt::AlignCenter;
        if (column >= 3)
            spec.alignment = Qt::AlignCenter;
        if (column > 0) {
            spec.colors = [this, column](int r) {
                return CellColors{
                    RosterColour(RosterCellColourOf(m_session.data(), rosterPage(), r + 1, column)),
                    QColor()};
            };
        }
        if (column == 1 || column >= 10) {
            spec.setText = [this, column](int r, const QString& text) {
                return commitRoster(r + 1, column, text);
            };
            spec.editable = [this, column](int r) {
                return RosterCellColourOf(m_session.data(), rosterPage(), r + 1, column) ==
                       RosterCellColour::White;
            };
        }
        columns.push_back(spec);
    }
    m_rosterModel->setColumns(std::move(columns));
    QStringList headings;
    for (int column = 0; column < RosterGridColumns; ++column)
        headings << RosterHeading(column);
    m_rosterModel->setHeadingRows({headings});
    m_rosterModel->setFixedColumns(1);
    m_rosterModel->setDataRowCount(20);
    m_rosterView = new GridView(this);
    m_rosterView->setPageKeysOverEntries(true);
    m_rosterView->setObjectName(QStringLiteral("faMeibo"));
    m_rosterView->setGridModel(m_rosterModel);
    m_rosterView->setRowHeight(0, 36);
    // Names through the input method; codes in digits, three or two of them.
    m_rosterView->setItemDelegate(new GridEntryDelegate(
        [](const QModelIndex& index) {
            GridEntryRule rule;
            if (index.column() == 1) {
                rule.inputMethod = true;
                return rule;
            }
            rule.allowed = QStringLiteral("0-9");
            rule.maxLength = RosterMaxLength(index.column());
            return rule;
        },
        m_rosterView));
    const auto white = [this](const QModelIndex& at) {
        return at.isValid() && at.row() >= 1 &&
               RosterCellColourOf(m_session.data(), rosterPage(), at.row(), at.column()) ==
                   RosterCellColour::White;
    };
    // Enter: to the first code, along the codes, then to the next line's first code; dropped at
    // the last code of line 20.
    InstallGridKeys(
        m_rosterView,
        [this](const QModelIndex& at) {
            if (!at.isValid() || (at.row() >= 20 && at.column() >= 16))
                return QModelIndex();
            if (at.column() < 10)
                return m_rosterModel->index(at.row(), 10);
            if (at.column() < 16)
                return m_rosterModel->index(at.row(), at.column() + 1);
            return m_rosterModel->index(at.row() + 1, 10);
        },
        [this, white] {
            const QModelIndex name = m_rosterModel->index(1, 1);
            return white(name) ? name : m_rosterModel->index(1, 10);
        });
    // The input method is open on a name that can be typed, closed elsewhere.  The edit commands
    // are offered while the cursor stands on a cell that can be typed into and the selection takes
    // in no other: judged on the cursor and the selection as they stand after either moved (the
    // selection model announces them one after the other, a click the cursor first).
    connect(m_rosterView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, white](const QModelIndex& current) {
                SetIMEMode(m_rosterView, current.column() == 1 && white(current) ? 4 : 2);
                if (m_page >= 6)
                    setEditTools(rosterCellRule());
            });
    connect(m_rosterView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_page >= 6)
            setEditTools(rosterCellRule());
    });
    // Entering the grid offers them by the cell the cursor stands on (a menu or another window
    // handing the keyboard back changes nothing).
    m_rosterView->installEventFilter(this);
    // A right click offers the main window's pop-up of the roster's edit commands.
    m_rosterView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_rosterView, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        const QModelIndex at = m_rosterView->indexAt(position);
        const QItemSelectionModel* selection = m_rosterView->selectionModel();
        if (at.isValid() && (selection == nullptr || !selection->isSelected(at)))
            m_rosterView->setCurrentIndex(at);
        m_main.showPopupMenu(PopupMenu::RowsAndPages, m_rosterView->viewport()->mapToGlobal(position));
    });
}

bool DataReviewWindow::commitStatement(int row, const QString& text) {
    if (IsGreyStatementRow(m_session.data(), row))
        return false;
    const std::optional<Decimal> value = ParseEntryText(text);
    if (!value) {
        refuseEntry(m_statementView, m_statementModel->index(statementModelRow(row), scCurrent), text);
        return false;
    }
    // The entry is logged as entered, before it is stored.
    m_log.append(StatementLogLines(m_yenMode, autoCalc(), PageOfRow(row), LoggedRowNumber(row),
                                   StatementCaption(row), FormatAmount(*value)));
    const bool calc = autoCalc();
    const std::uint8_t mode = m_yenMode;
    m_session.applyCase([&](ReviewModel& model, SimulationState& state) {
        ApplyStatementEntry(model, state, row, *value, mode, calc);
    });
    m_statementModel->refresh();
    return true;
}

bool DataReviewWindow::commitOther(int row, const QString& text) {
    QString entry = text;
    // A list row takes the answer's digit as well as its text.
    const QStringList choices = OtherChoices(row);
    bool isDigit = false;
    const int digit = text.trimmed().toInt(&isDigit);
    if (!choices.isEmpty() && isDigit && digit >= 0 && digit < choices.size())
        entry = choices.at(digit);
    const std::optional<OtherEntry> parsed = ParseOtherEntry(row, entry);
    if (!parsed && !choices.isEmpty())
        return true; // a list entry that matches nothing is accepted without a store
    if (!parsed) {
        refuseEntry(m_otherView, m_otherModel->index(row, 4), text);
        return false;
    }
    m_log.append(ValueLogLines(5, row, OtherCaption(row, m_otherUse2006), parsed->logged));
    m_session.applyCase(
        [&](ReviewModel& model, SimulationState& state) { ApplyOtherEntry(model, state, row, *parsed); });
    m_otherModel->refresh();
    return true;
}

bool DataReviewWindow::commitRoster(int row, int column, const QString& text) {
    if (RosterCellColourOf(m_session.data(), rosterPage(), row, column) != RosterCellColour::White)
        return false;
    // A name the file would keep only with "?" in it is not taken: it stays open as typed.
    if (const QString unsavable = column == 1 ? UnsavableCharacter(text) : QString(); !unsavable.isEmpty()) {
        refuseEntry(m_rosterView, m_rosterModel->index(row, column), text, UnsavableNameMessage(unsavable));
        return false;
    }
    const RosterCommit described = DescribeRosterCommit(column, text);
    m_log.append(ValueLogLines(m_page, row, described.caption, described.logged));
    const int page = rosterPage();
    m_session.applyCase([&](ReviewModel& model, SimulationState& state) {
        ApplyRosterCell(model, state, page, row, column, text);
    });
    m_rosterModel->refresh();
    return true;
}

namespace {

// The cell editor open in `grid`, or nullptr.
QLineEdit* OpenCellEditor(const GridView& grid) {
    for (QLineEdit* line : grid.findChildren<QLineEdit*>(QStringLiteral("cellEditor")))
        if (line->isVisible())
            return line;
    return nullptr;
}

} // namespace

void DataReviewWindow::refuseEntry(GridView* grid, const QModelIndex& cell, const QString& text,
                                   const QString& message) {
    // Once per entry: the editor's loss of the focus to the message commits the same text again.
    if (m_refusalPending)
        return;
    m_refusalPending = true;
    // After the commit has run out: the message, then the entry as typed, open for correction
    // (whether the editor stayed open or the message's focus closed it).
    QTimer::singleShot(
        0, this, [this, view = QPointer<GridView>(grid), at = QPersistentModelIndex(cell), text, message] {
            ShowMessage(message.isEmpty() ? QString::fromUtf8(EntryRefusedMessage) : message,
                        MessageIcon::Warning);
            m_refusalPending = false;
            GridView* shown = view.data();
            if (shown == nullptr || !at.isValid() || !shown->isVisible())
                return;
            QLineEdit* editor = OpenCellEditor(*shown);
            if (editor == nullptr) {
                shown->setCurrentIndex(at);
                shown->edit(at);
                editor = OpenCellEditor(*shown);
            }
            if (editor != nullptr) {
                editor->setText(text);
                editor->setFocus();
            }
        });
}

void DataReviewWindow::refill() {
    m_statementModel->refresh();
    m_otherModel->refresh();
    m_rosterModel->refresh();
}

void DataReviewWindow::refreshRoster() {
    m_rosterModel->refresh();
    emit capabilitiesChanged();
}

void DataReviewWindow::ChangePage(int move) {
    // A figure still being typed is stored as leaving its cell by Enter or a click stores it,
    // before the page's grid is rebuilt under it; one that is refused keeps the page, its entry
    // open as typed.
    for (GridView* grid : {m_statementView, m_otherView, m_rosterView})
        if (!grid->storeOpenEntry())
            return;
    if (const std::optional<int> page = MovedPage(m_page, pageCount(), move))
        showPage(*page);
}

void DataReviewWindow::showPage(int page) {
    // Where the keyboard was in this window (or the window is only opening), it goes on to the
    // grid of the new page: a grid hidden under it keeps no keys of the user's.
    const QWidget* focus = QApplication::focusWidget();
    const bool keyboardHere = !isVisible() || focus == nullptr || focus == this || isAncestorOf(focus);
    setEditTools(false);
    m_page = page;
    emit capabilitiesChanged();
    m_title->setText(ReviewPageTitle(page));
    const bool statement = page <= 4;
    m_statementView->setVisible(statement);
    m_otherView->setVisible(page == 5);
    m_rosterView->setVisible(page >= 6);
    m_rosterBar->setVisible(page >= 6);
    m_autoCalc->setVisible(page <= 3);
    m_unitFrame->setVisible(page <= 3);
    if (statement) {
        m_statementPage = page;
        m_statementModel->setDataRowCount(LastRowOfPage(page) - FirstRowOfPage(page) + 1);
        for (int row = FirstRowOfPage(page); row <= LastRowOfPage(page); ++row) {
            const int modelRow = statementModelRow(row);
            if (StatementRowAt(row).bigHeading)
                m_statementView->setRowHeight(modelRow, PartCaptionRowHeight(m_statementView));
            else
                m_statementView->setRowHeight(modelRow,
                                              m_statementView->verticalHeader()->defaultSectionSize());
        }
        // The cursor starts on the page's first figure.
        m_statementView->setCurrentIndex(
            m_statementModel->index(statementModelRow(FirstFigureRow(page)), scCurrent));
    } else if (page >= 6) {
        m_rosterModel->refresh();
        // A selection belongs to the page it was made on (a page key held with Ctrl would
        // otherwise add the new page's first entry to it).
        m_rosterView->selectionModel()->clearSelection();
        setEditTools(true);
    }
    if (keyboardHere) {
        GridView* grid = statement ? m_statementView : page == 5 ? m_otherView : m_rosterView;
        // As the keyboard enters a grid: the cursor on the page's first entry.
        grid->setFocus(Qt::TabFocusReason);
        // A grid that kept the keyboard from the roster page before is not entered again: its
        // cursor decides at once.
        if (page >= 6 && grid->hasFocus())
            setEditTools(rosterCellRule());
    }
}

void DataReviewWindow::setEditTools(bool on) {
    m_editOn = on;
    if (on)
        m_addPageRefused = m_deletePageRefused = false;
    const bool deletable = on && !IsStoredRosterPage(m_session.data(), rosterPage());
    for (const char* key : {"insrow", "delrow"})
        if (QAction* a = m_rosterBar->findChild<QAction*>(QString::fromLatin1(key)))
            a->setEnabled(on);
    if (QAction* a = m_rosterBar->findChild<QAction*>(QStringLiteral("delpage")))
        a->setEnabled(deletable);
    emit capabilitiesChanged();
}

bool DataReviewWindow::rosterCellWhite(int row, int column) const {
    return row >= 1 && row <= 20 && column >= 1 &&
           RosterCellColourOf(m_session.data(), rosterPage(), row, column) == RosterCellColour::White;
}

bool DataReviewWindow::rosterSelectionWhite() const {
    const std::optional<QRect> selection = rosterSelection();
    if (!selection)
        return false;
    for (int row = selection->top(); row <= selection->bottom(); ++row)
        for (int column = selection->left(); column <= selection->right(); ++column)
            if (!rosterCellWhite(row, column))
                return false;
    return true;
}

bool DataReviewWindow::rosterCellRule() const {
    const QModelIndex current = m_rosterView->currentIndex();
    return current.isValid() && rosterCellWhite(current.row(), current.column()) && rosterSelectionWhite();
}

bool DataReviewWindow::eventFilter(QObject* watched, QEvent* event) {
    // With the copy command off, its key copies nothing either: the grid's own copy would carry
    // the headings and the line numbers along.
    if (watched == m_rosterView && event->type() == QEvent::KeyPress && !m_editOn &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
        return true;
    if (watched == m_rosterView && event->type() == QEvent::FocusIn && m_page >= 6) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            setEditTools(rosterCellRule());
    }
    return QWidget::eventFilter(watched, event);
}

EditAbilities DataReviewWindow::editAbilities() const {
    EditAbilities a;
    const bool on = m_editOn && !m_closing;
    a.cut = a.copy = a.remove = a.insertRow = a.deleteRow = on;
    a.paste = on && !QApplication::clipboard()->text().isEmpty();
    a.addPage = on && !m_addPageRefused;
    a.deletePage = on && !m_deletePageRefused && !IsStoredRosterPage(m_session.data(), rosterPage());
    return a;
}

bool DataReviewWindow::offersRestore() const {
    return !m_closing && m_session.isOpen() && m_session.isDirty();
}

void DataReviewWindow::Form_Activate() {
    if (m_page >= 6)
        setEditTools(rosterCellRule());
    else
        emit capabilitiesChanged();
}

std::pair<int, int> DataReviewWindow::selectedRosterRows() const {
    const QModelIndex current = m_rosterView->currentIndex();
    int r1 = current.isValid() ? current.row() : 1;
    int r2 = r1;
    if (const QItemSelectionModel* selection = m_rosterView->selectionModel()) {
        for (const QModelIndex& index : selection->selectedIndexes()) {
            r1 = std::min(r1, index.row());
            r2 = std::max(r2, index.row());
        }
    }
    return {std::clamp(r1, 1, 20), std::clamp(r2, 1, 20)};
}

void DataReviewWindow::AddPage() {
    if (m_page < 6)
        return;
    const QString refusal = CanAddRosterPage(m_session.work());
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, MessageIcon::Warning);
        m_addPageRefused = true;
        emit capabilitiesChanged();
        return;
    }
    m_session.applyCase([](ReviewModel& model, SimulationState& state) {
        AddRosterPage(model.work);
        MarkReviewChange(state);
    });
    refreshRoster();
    setEditTools(m_editOn);
}

void DataReviewWindow::DeletePage() {
    if (m_page < 6)
        return;
    const QString refusal = CanDeleteRosterPage(m_session.data(), m_session.work(), rosterPage());
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, MessageIcon::Warning);
        m_deletePageRefused = true;
        emit capabilitiesChanged();
        return;
    }
    if (ShowMessage(QString::number(m_page) + QString::fromUtf8(RosterMessage::ConfirmDeletePage),
                    MessageIcon::Warning, MessageButtons::OKCancel) != Answer::OK)
        return;
    const int page = rosterPage();
    int current = page;
    m_session.applyCase([&](ReviewModel& model, SimulationState& state) {
        current = DeleteRosterPage(model.work, page);
        MarkReviewChange(state);
    });
    showPage(current + 6);
}

void DataReviewWindow::InsertRow() {
    if (m_page < 6)
        return;
    const auto [r1, r2] = selectedRosterRows();
    QString refusal = CanChangeRosterLines(m_session.data(), rosterPage(), r1, true);
    if (refusal.isEmpty()) {
        ReviewModel probe;
        probe.work = m_session.work();
        refusal = InsertRosterLines(m_session.data(), probe.work, rosterPage(), r1, r2, true);
    }
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, MessageIcon::Critical);
        return;
    }
    const int page = rosterPage();
    // The rows are copied by name: a lambda capturing structured bindings needs a newer compiler.
    m_session.applyCase([&, first = r1, last = r2](ReviewModel& model, SimulationState& state) {
        InsertRosterLines(*model.data, model.work, page, first, last);
        MarkReviewChange(state);
    });
    refreshRoster();
}

void DataReviewWindow::DeleteRow() {
    if (m_page < 6)
        return;
    const auto [r1, r2] = selectedRosterRows();
    const QString refusal = CanChangeRosterLines(m_session.data(), rosterPage(), r1, false);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, MessageIcon::Critical);
        return;
    }
    const int page = rosterPage();
    m_session.applyCase([&, first = r1, last = r2](ReviewModel& model, SimulationState& state) {
        DeleteRosterLines(model.work, page, first, last);
        MarkReviewChange(state);
    });
    refreshRoster();
}

std::optional<QRect> DataReviewWindow::rosterSelection() const {
    const QModelIndex current = m_rosterView->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    QRect rect(current.column(), current.row(), 1, 1);
    for (const QModelIndex& index : m_rosterView->selectionModel()->selectedIndexes())
        rect |= QRect(index.column(), index.row(), 1, 1);
    return rect;
}

void DataReviewWindow::fncCopyDat() {
    if (m_page < 6)
        return;
    // The heading row and the line numbers never travel; rows end with a carriage return.
    const std::optional<QRect> selection = rosterSelection();
    if (!selection)
        return;
    int top = selection->top(), bottom = selection->bottom(), left = selection->left(),
        right = selection->right();
    top = std::max(top, 1);
    left = std::max(left, 1);
    if (bottom < 1)
        return;
    QString text;
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c)
            cells << m_rosterModel->cellText(r, c);
        text += cells.join(u'\t') + u'\r';
    }
    QApplication::clipboard()->setText(text);
    emit capabilitiesChanged(); // something to paste now
}

void DataReviewWindow::fncDelete() {
    if (m_page < 6)
        return;
    const std::optional<QRect> selection = rosterSelection();
    if (!selection)
        return;
    int top = selection->top(), bottom = selection->bottom(), left = selection->left(),
        right = selection->right();
    if (RosterCellColourOf(m_session.data(), rosterPage(), top, left) != RosterCellColour::White)
        return;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            if (RosterCellColourOf(m_session.data(), rosterPage(), r, c) == RosterCellColour::White)
                commitRoster(r, c, QString());
}

void DataReviewWindow::fncCut() {
    if (m_page < 6)
        return;
    const QModelIndex current = m_rosterView->currentIndex();
    if (!current.isValid() || RosterCellColourOf(m_session.data(), rosterPage(), current.row(),
                                                 current.column()) != RosterCellColour::White)
        return;
    fncCopyDat();
    fncDelete();
}

void DataReviewWindow::fncPaste() {
    if (m_page < 6)
        return;
    const QModelIndex current = m_rosterView->currentIndex();
    if (!current.isValid() || RosterCellColourOf(m_session.data(), rosterPage(), current.row(),
                                                 current.column()) != RosterCellColour::White)
        return;
    const std::vector<QStringList> block = ClipboardBlock(QApplication::clipboard()->text());
    if (block.empty())
        return;
    GridRange selection{current.row(), current.column(), current.row(), current.column()};
    for (const QModelIndex& index : m_rosterView->selectionModel()->selectedIndexes()) {
        selection.top = std::min(selection.top, index.row());
        selection.bottom = std::max(selection.bottom, index.row());
        selection.left = std::min(selection.left, index.column());
        selection.right = std::max(selection.right, index.column());
    }
    const PastePlan plan = PlanPaste(block, selection, 20, RosterGridColumns - 1);
    if (plan.shape == PasteShape::Mismatch &&
        ShowMessage(QStringLiteral(
                        "コピーしたデータと貼り付け範囲が異なっています。このまま貼り付けを実行しますか？"),
                    MessageIcon::Warning, MessageButtons::OKCancel) != Answer::OK)
        return;
    if (plan.shape == PasteShape::Mismatch) {
        // The whole selection is the paste's: the cells the block reaches take its text, the
        // others keep theirs, and every editable cell of it is committed and logged.
        std::map<std::pair<int, int>, QString> pasted;
        ForEachPastedCell(block, plan.target, [&pasted](int r, int c, const QString& text) {
            pasted[{r, c}] = text;
        });
        for (int r = selection.top; r <= selection.bottom; ++r)
            for (int c = selection.left; c <= selection.right; ++c) {
                if (RosterCellColourOf(m_session.data(), rosterPage(), r, c) != RosterCellColour::White)
                    continue;
                const auto text = pasted.find({r, c});
                commitRoster(r, c,
                             text != pasted.end() ? text->second
                                                  : m_rosterModel->index(r, c).data(Qt::EditRole).toString());
            }
        return;
    }
    for (const GridRange& tile : plan.tiles) {
        ForEachPastedCell(block, tile, [this](int r, int c, const QString& text) {
            if (RosterCellColourOf(m_session.data(), rosterPage(), r, c) == RosterCellColour::White)
                commitRoster(r, c, text);
        });
    }
}

void DataReviewWindow::preview() {
    emit previewRequested();
}

void DataReviewWindow::closeEvent(QCloseEvent* event) {
    storeYenMode(0);
    m_closing = true;
    emit capabilitiesChanged(); // its page display goes with it
    QWidget::closeEvent(event);
}

} // namespace nv
