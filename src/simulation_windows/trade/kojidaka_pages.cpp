/*
 * Leads through three input pages: the trades, the way a change spreads over the cost items, and
 * the step and limits of each trade. Edits go into the session's KojidakaSimSet, and the labels
 * and the grid are then drawn from it, so they show what is stored. The chosen trades stay in
 * m_lists until goNext() or prepareAutomatic() writes them to that set. Pages 1 and 2 share the
 * stack m_panels, which lies inside the outer m_stack beside page 3; showPage() sets both stacks
 * and announces the change.
 */
#include "simulation_windows/trade/kojidaka_pages.h"

#include "frame/form_helpers.h"
#include "frame/grid/grid_keys.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/grid/heading_delegate.h"
#include "frame/page_stack.h"
#include "frame/session/session.h"
#include "frame/trade_font.h"
#include "model/string_table.h"
#include "platform/message_service.h"
#include "simulation/engine/auto_limits.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation_windows/trade/trade_lists.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace nv {

namespace {

const QColor LightYellow(0xFF, 0xFF, 0xC0);
const QColor White(0xFF, 0xFF, 0xFF);

// Digits only, at most ten.
// Painted as every cell of the program (HeadingDelegate); only the editor is its own.
class DigitsDelegate : public HeadingDelegate {
public:
    using HeadingDelegate::HeadingDelegate;
    // The length limit cuts typed or pasted text at ten characters, and the validator refuses
    // signs, commas and points. An empty entry passes, so its meaning is left to
    // EditKojidakaCell(). The validator is a child of the editor and goes with it.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        auto* editor = qobject_cast<QLineEdit*>(HeadingDelegate::createEditor(parent, option, index));
        if (editor != nullptr) {
            editor->setMaxLength(10);
            editor->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), editor));
        }
        return editor;
    }
    // The text for editing may carry thousands commas, which the validator does not accept and
    // which would count towards the ten characters; "1,234,567" therefore opens as 1234567.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(index.data(Qt::EditRole).toString().remove(QLatin1Char(',')));
    }
};

void warn(const QString& text) {
    ShowMessage(text, MessageIcon::Warning);
}

} // namespace

KojidakaPages::KojidakaPages(Session& session, QWidget* parent) : SimInputPages(parent), m_session(session) {
    // Pages 1 and 2 scroll in one viewport where the bar above the explanation leaves them less
    // than they need, instead of being crushed or holding the bar; page 3 is the bar of steps above
    // the grid, which scrolls its own rows.
    m_panels = new PageStack;
    // buildTradePage() comes early because it makes m_lists, which the test for applied trades
    // below and the event filter use. The order of adding gives page 1 index 0 and page 2 index 1
    // in m_panels.
    m_panels->addWidget(buildTradePage());
    m_panels->addWidget(buildRatioPage());
    m_back = ScrollingPage(m_panels);
    m_back->setObjectName(QStringLiteral("vpBack"));
    // The keys belong to the controls of the page, not to the viewport around them.
    m_back->setFocusPolicy(Qt::NoFocus);
    m_stack = new PageStack(this);
    // In the outer stack index 0 stands for pages 1 and 2 together and index 1 for page 3, as
    // showPage() expects.
    m_stack->addWidget(m_back);
    m_stack->addWidget(buildLimitPage());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    if (m_lists->choice().applied().empty())
        warn(QStringLiteral(
            "ドルメキアで設定して下さい。\n申請業種を設定しないとこのシミュレーションは行えません。"));
    // Shows the stored mode without storing it again: setChecked() does not raise idClicked, so
    // setRatioMode() is not run. A stored value other than 1 checks the first button.
    m_modes[m_session.simulation().KojidakaSimSet.RatioMode == 1 ? 1 : 0]->setChecked(true);
    showPercents();
}

QWidget* KojidakaPages::buildTradePage() {
    m_lists = new TradeLists(
        TradeChoice(AppliedTradeCodes(m_session.data())),
        [this](std::size_t position) {
            m_session.editSimulation([position](SimulationState& state) {
                RemoveKojidakaPosition(state.KojidakaSimSet, position);
            });
        },
        this);
    // canGoNext() on page 1 depends on the chosen trades, so each change of them is passed on as a
    // change of the tools.
    connect(m_lists, &TradeLists::chosenChanged, this, &SimInputPages::toolsChanged);
    connect(m_lists->appliedList(), &QListWidget::itemDoubleClicked, m_lists, &TradeLists::chooseSelected);
    connect(m_lists->chosenList(), &QListWidget::itemDoubleClicked, m_lists, &TradeLists::unchooseSelected);
    // ">" and "<" typed on the page move trades as the buttons do.
    m_lists->appliedList()->installEventFilter(this);
    m_lists->chosenList()->installEventFilter(this);
    m_lists->setObjectName(QStringLiteral("picBack0"));
    return m_lists;
}

QWidget* KojidakaPages::buildRatioPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("picBack1"));
    auto* layout = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("財務諸表への影響"), page);
    frame->setObjectName(QStringLiteral("fraEikyo"));
    auto* grid = new QGridLayout(frame);
    m_modes[0] = new QRadioButton(QStringLiteral("現在値の割合(&P)"), frame);
    m_modes[1] = new QRadioButton(QStringLiteral("１００％外注費(&O)"), frame);
    auto* group = new QButtonGroup(frame);
    // The button ids are the values of RatioMode, 0 for the current ratios and 1 for all outside
    // cost, so idClicked can lead straight to setRatioMode().
    for (int i = 0; i < 2; ++i) {
        m_modes[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("optSel%1").arg(i));
        group->addButton(m_modes[static_cast<std::size_t>(i)], i);
        grid->addWidget(m_modes[static_cast<std::size_t>(i)], 0, i);
    }
    // 完成工事高 is the whole change; 工事原価 heads the two cost items below it.
    const QString labels[] = {QStringLiteral("完成工事高"),           QStringLiteral("工事原価"),
                              QStringLiteral("　材料費・外注費"),     QStringLiteral("　労務費・経費"),
                              QStringLiteral("販売費及び一般管理費"), QStringLiteral("経常利益（兼業除く）")};
    // Leads from the six rows to the five labels in m_percents; -1 marks the heading 工事原価, which
    // gets no percentage. Row 3, 労務費・経費, has label 2, which showPercents() fills from Ratio[1].
    const int percentOf[] = {0, -1, 1, 2, 3, 4};
    for (int r = 0; r < 6; ++r) {
        auto* label = new QLabel(labels[r], frame);
        label->setObjectName(QStringLiteral("lblKoumoku%1").arg(r));
        // Row 0 of the layout holds the two buttons, so the items start one row further down.
        grid->addWidget(label, r + 1, 0);
        if (percentOf[r] >= 0) {
            auto* percent = new QLabel(frame);
            percent->setObjectName(QStringLiteral("lblPer%1").arg(percentOf[r]));
            percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_percents[static_cast<std::size_t>(percentOf[r])] = percent;
            grid->addWidget(percent, r + 1, 1);
        }
    }
    layout->addWidget(frame);
    auto* note = new QLabel(
        QStringLiteral("なお、この設定は変更されるまで「全ておまかせシミュレーション」に影響されます。"),
        page);
    note->setObjectName(QStringLiteral("lblChu"));
    note->setStyleSheet(QStringLiteral("color: #FF0000"));
    layout->addWidget(note);
    layout->addStretch(1);
    connect(group, &QButtonGroup::idClicked, this, &KojidakaPages::setRatioMode);
    return page;
}

// The grid keeps no amounts of its own: its column functions read and write KojidakaSimSet by row
// and column. After a change made outside the grid, a refresh of the model is therefore enough.
QWidget* KojidakaPages::buildLimitPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The bar of steps above the grid.
    auto* strip = new QWidget(page);
    strip->setObjectName(QStringLiteral("Picture1"));
    auto* bar = new QHBoxLayout(strip);
    bar->setContentsMargins(0, 0, 0, 0);
    auto* up = new QToolButton(strip);
    up->setArrowType(Qt::UpArrow);
    up->setObjectName(QStringLiteral("sscmdTani0"));
    up->setToolTip(QStringLiteral("上限・下限を単位金額だけ増やします"));
    auto* down = new QToolButton(strip);
    down->setArrowType(Qt::DownArrow);
    down->setObjectName(QStringLiteral("sscmdTani1"));
    down->setToolTip(QStringLiteral("上限・下限を単位金額だけ減らします"));
    bar->addWidget(up);
    bar->addWidget(down);
    bar->addWidget(new QLabel(QStringLiteral("単位：千円"), strip));
    bar->addStretch(1);
    layout->addWidget(strip);

    // The column functions keep this pointer for as long as the grid lives, so the simulation
    // state has to stay at the same address through every edit.
    const KojidakaSimSetData* set = &m_session.simulation().KojidakaSimSet;
    std::vector<ColumnSpec> columns;
    const int widths[] = {2400, 1200, 1200, 1200, 1200};
    for (int c = 0; c < 5; ++c) {
        ColumnSpec spec = c == KojidakaColumn::Kind ? TextColumn(QString(), {}, widths[c])
                                                    : NumberColumn(QString(), {}, widths[c]);
        spec.text = [set, c](int row) { return KojidakaCellText(*set, static_cast<std::size_t>(row), c); };
        // A trade shows in the font of the lists it was chosen from, one face for its code and
        // name alike.
        if (c == KojidakaColumn::Kind)
            spec.font = [this](int) -> std::optional<QFont> {
                return m_grid != nullptr ? std::optional<QFont>(TradeFont(m_grid->font())) : std::nullopt;
            };
        // The trade and its current amount get neither setText nor editable, so only the step and
        // the two limits take entries, and those only where KojidakaCellEditable() agrees.
        if (c != KojidakaColumn::Kind && c != KojidakaColumn::Current) {
            spec.setText = [this, c](int row, const QString& text) {
                const bool ok = EditSimulation(m_session, [&](SimulationState& state) {
                    return EditKojidakaCell(state.KojidakaSimSet, static_cast<std::size_t>(row), c, text);
                });
                // Refreshed whether or not the entry was taken, so the cells show the stored
                // values again; the grid learns of a refusal from the result.
                m_model->refresh();
                return ok;
            };
            spec.editable = [set, c](int row) {
                return KojidakaCellEditable(*set, static_cast<std::size_t>(row), c);
            };
        }
        spec.colors = [c](int) {
            CellColors colors;
            if (c != KojidakaColumn::Kind)
                colors.background = c == KojidakaColumn::Current ? LightYellow : White;
            return colors;
        };
        columns.push_back(std::move(spec));
    }
    m_model = new GridModel(page);
    m_model->setColumns(std::move(columns));
    QStringList headings;
    // Five ids in a row head columns 0 to 4, so the strings have to stand in the order of the
    // columns.
    for (int n = 40153; n <= 40157; ++n)
        headings << LoadResString(n);
    m_model->setHeadingRows({headings});
    m_model->setFixedColumns(1);
    m_grid = new GridView(page);
    m_grid->setObjectName(QStringLiteral("faKojidaka"));
    m_grid->setRowHeightsTwips({360}, 300);
    m_grid->setGridModel(m_model);
    // A trade too long for its column ("050 とび・土工・コンクリート") stands whole on lines broken
    // between its words, its row grown to them, as in the works choice.
    m_grid->setRowsGrowToNames(true);
    // The grid's own triggers: a double click, F2 or a typed key opens a step or limit cell.
    m_grid->setItemDelegate(new DigitsDelegate(m_grid));
    // The filter sees plus and minus before the grid does; otherwise they could count as typed
    // keys that open a cell.
    m_grid->installEventFilter(this);
    // Enter: step to lower, lower and current to upper, upper to the next trade's step; a typed
    // entry moves on alike.
    InstallGridKeys(m_grid, [this](const QModelIndex& at) {
        if (!at.isValid() || at.row() < m_model->headingRowCount())
            return QModelIndex();
        if (at.column() == KojidakaColumn::Step)
            return m_model->index(at.row(), KojidakaColumn::Lower);
        if (at.column() == KojidakaColumn::Lower || at.column() == KojidakaColumn::Current)
            return m_model->index(at.row(), KojidakaColumn::Upper);
        // rowCount() includes the heading row. With two trades it is 3: Enter on the upper limit
        // in row 1 leads to the step in row 2, while in row 2 the test 3 < 3 fails and there is no
        // next cell. An invalid index is also the answer for the trade column.
        if (at.column() == KojidakaColumn::Upper && at.row() + 1 < m_model->rowCount())
            return m_model->index(at.row() + 1, KojidakaColumn::Step);
        return QModelIndex();
    });
    layout->addWidget(m_grid, 1);
    // The focus goes to the grid after the click, so the plus and minus keys can carry on from the
    // same cell.
    connect(up, &QToolButton::clicked, this, [this] {
        stepCurrentLimit(1);
        m_grid->setFocus();
    });
    connect(down, &QToolButton::clicked, this, [this] {
        stepCurrentLimit(-1);
        m_grid->setFocus();
    });
    return page;
}

// Stores 1 for mode 1 and 0 for any other value. The ratios are worked out in the same edit, after
// the mode is set, so the stored mode and ratios change together.
void KojidakaPages::setRatioMode(int mode) {
    m_session.editSimulation([this, mode](SimulationState& state) {
        state.KojidakaSimSet.RatioMode = static_cast<std::int16_t>(mode == 1 ? 1 : 0);
        SetKojidakaCostRatio(state.KojidakaSimSet, m_session.work());
    });
    const KojidakaSimSetData& set = m_session.simulation().KojidakaSimSet;
    // After a click the button is already checked; this serves a call that comes from elsewhere.
    // setChecked() raises no idClicked, so the method is not entered twice.
    if (!m_modes[static_cast<std::size_t>(set.RatioMode)]->isChecked())
        m_modes[static_cast<std::size_t>(set.RatioMode)]->setChecked(true);
    showPercents();
}

// Label 0 is the fixed 100 ％ and 1 to 4 are the ratios. at() throws for an index outside the array
// instead of reading past it.
QString KojidakaPages::percentText(int label) const {
    return m_percents.at(static_cast<std::size_t>(label))->text();
}

// Ratio[0] to Ratio[3] go to labels 1 to 4 with one decimal, so 12.34 shows as "12.3 ％".
void KojidakaPages::showPercents() {
    const KojidakaSimSetData& set = m_session.simulation().KojidakaSimSet;
    m_percents[0]->setText(QStringLiteral("100 ％"));
    for (std::size_t k = 0; k < 4; ++k)
        m_percents[k + 1]->setText(QString::number(static_cast<double>(set.Ratio[k]), 'f', 1) +
                                   QStringLiteral(" ％"));
}

bool KojidakaPages::canGoBack() const {
    return m_page > 1;
}

// Page 1 needs at least one chosen trade, page 2 can always go on because one of its modes is
// always stored, and page 3 is the last.
bool KojidakaPages::canGoNext() const {
    return (m_page == 1 && !m_lists->choice().chosen().empty()) || m_page == 2;
}

bool KojidakaPages::canStart() const {
    return m_page == 3;
}

// Page 1 takes string 40150 and page 3 string 40152, so the captions need consecutive ids.
QString KojidakaPages::caption() const {
    return LoadResString(40149 + m_page);
}

QString KojidakaPages::explanationFile() const {
    return QStringLiteral("kanko%1.html").arg(m_page);
}

// m_page is set before pageChanged() goes out, so canGoBack(), canGoNext(), canStart() and
// caption() already answer for the new page. For page 3 only the outer stack turns; m_panels keeps
// the panel it last showed.
void KojidakaPages::showPage(int page) {
    m_page = page;
    if (page < 3) {
        m_panels->setCurrentIndex(page - 1);
        // A page turned to shows from its top left.
        m_back->horizontalScrollBar()->setValue(0);
        m_back->verticalScrollBar()->setValue(0);
    }
    m_stack->setCurrentIndex(page < 3 ? 0 : 1);
    emit pageChanged();
}

void KojidakaPages::goNext() {
    if (m_page == 1) {
        const std::vector<std::int16_t>& codes = m_lists->choice().chosen();
        if (codes.empty()) {
            warn(QStringLiteral("業種を選択して下さい。"));
            return;
        }
        // The trades are stored before page 2 appears, and showPercents() follows so that its
        // labels match the set after this edit.
        m_session.editSimulation([&](SimulationState& state) {
            TakeKojidakaTrades(state.KojidakaSimSet, codes, m_session.work());
        });
        showPercents();
        showPage(2);
    } else if (m_page == 2) {
        // The number of rows follows the stored trades, so it is renewed before the grid comes
        // into view.
        refreshInput();
        showPage(3);
    }
}

// Only turns the page; the trades, mode and limits already stored stay as they are.
void KojidakaPages::goBack() {
    if (m_page > 1)
        showPage(m_page - 1);
}

// Stores the trades with ChooseKojidakaTrades(), as the trade chooser does on OK, and not with the
// TakeKojidakaTrades() of goNext(). It reads the lists directly and does not depend on the page
// shown. False means that no trade was chosen and nothing was stored.
bool KojidakaPages::prepareAutomatic() {
    const std::vector<std::int16_t>& codes = m_lists->choice().chosen();
    if (codes.empty()) {
        warn(QStringLiteral("業種を選択して下さい。"));
        return false;
    }
    m_session.editSimulation(
        [&](SimulationState& state) { ChooseKojidakaTrades(state.KojidakaSimSet, codes, m_session.work()); });
    return true;
}

void KojidakaPages::refreshInput() {
    const KojidakaSimSetData& set = m_session.simulation().KojidakaSimSet;
    // The stored count is held between 0 and KojidakaTrades, so a count of -1 gives an empty grid
    // and one that is too large asks for no row beyond that limit.
    m_model->setDataRowCount(std::clamp<int>(set.GyosyuCount, 0, static_cast<int>(KojidakaTrades)));
    m_model->refresh();
}

// Moves the limit in the current cell one step up (1) or down (-1) and does nothing in any other
// column. With one heading row, model row 2 is trade 1, counted from 0; the heading row, or no
// current cell at all, gives a negative row and ends the call.
void KojidakaPages::stepCurrentLimit(int direction) {
    const QModelIndex at = m_grid->currentIndex();
    const int row = at.row() - m_model->headingRowCount();
    if (row < 0 || (at.column() != KojidakaColumn::Lower && at.column() != KojidakaColumn::Upper))
        return;
    m_session.editSimulation([&](SimulationState& state) {
        StepKojidakaLimit(state.KojidakaSimSet, static_cast<std::size_t>(row),
                          at.column() == KojidakaColumn::Upper, direction);
    });
    m_model->refresh();
}

bool KojidakaPages::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested before the cast, since only key events may be read as QKeyEvent.
    // Returning true keeps the character from the list's own search.
    if ((watched == m_lists->appliedList() || watched == m_lists->chosenList()) &&
        event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text == QStringLiteral(">")) {
            m_lists->chooseSelected();
            return true;
        }
        if (text == QStringLiteral("<")) {
            m_lists->unchooseSelected();
            return true;
        }
    }
    // A key the open editor leaves (a sign its entry refuses) comes on to the grid: the editor has
    // the keys then, the grid's own meanings wait until it is closed.
    const QWidget* focus = QApplication::focusWidget();
    // The lists are filtered before the grid is made: their first events come while it is null.
    const bool editing =
        m_grid != nullptr && focus != nullptr && focus != m_grid && m_grid->isAncestorOf(focus);
    if (watched == m_grid && event->type() == QEvent::KeyPress && !editing) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Key codes are compared here, so the signs on the number pad count as well. The key is
        // used up even where stepCurrentLimit() does nothing, so a sign does not open an editor in
        // the step column.
        if (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Minus) {
            stepCurrentLimit(key->key() == Qt::Key_Plus ? 1 : -1);
            return true;
        }
    }
    return SimInputPages::eventFilter(watched, event);
}

} // namespace nv
