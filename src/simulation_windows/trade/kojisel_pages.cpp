#include "simulation_windows/trade/kojisel_pages.h"

#include "frame/chosen_item.h"
#include "frame/form_helpers.h"
#include "frame/grid/grid_keys.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/grid/heading_delegate.h"
#include "frame/page_stack.h"
#include "frame/session/session.h"
#include "frame/trade_font.h"
#include "frame/wrapped_text.h"
#include "model/string_table.h"
#include "platform/message_service.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/kojisel/kojisel_simulation.h"
#include "simulation/trade/trade_common.h"
#include "simulation_windows/trade/trade_lists.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace nv {

namespace {

const QColor LightYellow(0xFF, 0xFF, 0xC0);
const QColor ButtonFace(0xF0, 0xF0, 0xF0);

// Row 0 of a work chooses its trade from the priority list (a blank entry for none); the amounts
// take digits only, ten in the completed amount and nine elsewhere.
// Painted as every cell of the program (HeadingDelegate); only the editor is its own.
class WorksDelegate : public HeadingDelegate {
public:
    WorksDelegate(const GridModel& model, std::function<QStringList()> trades, QObject* parent)
        : HeadingDelegate(parent), m_model(model), m_trades(std::move(trades)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const int row = index.row() - m_model.headingRowCount();
        if (row == 0) {
            auto* box = new QComboBox(parent);
            UseOneTradeFont(box);
            box->addItem(QString());
            box->addItems(m_trades());
            return box;
        }
        auto* editor = qobject_cast<QLineEdit*>(HeadingDelegate::createEditor(parent, option, index));
        if (editor != nullptr) {
            const int digits = row == 1 ? 10 : 9;
            editor->setMaxLength(digits);
            editor->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), editor));
        }
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setCurrentIndex(std::max(0, box->findText(text)));
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(QString(text).remove(QLatin1Char(',')));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentText());
        else
            HeadingDelegate::setModelData(editor, model, index);
    }

private:
    const GridModel& m_model;
    std::function<QStringList()> m_trades;
};

// The works grid opens an amount cell's editor as soon as the cell is entered, so that a figure
// is typed straight over; `opensOnEntry` says which cells do.
class WorksGridView : public GridView {
public:
    using GridView::GridView;

    std::function<bool(const QModelIndex&)> opensOnEntry;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        if (trigger == CurrentChanged && !(opensOnEntry && opensOnEntry(index)))
            return false;
        return GridView::edit(index, trigger, event);
    }
};

} // namespace

KojiSelPages::KojiSelPages(Session& session, QWidget* parent)
    : SimInputPages(parent), m_session(session),
      m_sheet(std::make_unique<KojiSelWorksSheet>(
          session.simulation().KojiSelSimSet,
          [&session](const std::function<void(KojiSelSimSetData&)>& change) {
              session.editSimulation([&change](SimulationState& state) { change(state.KojiSelSimSet); });
          })) {
    auto* stack = new PageStack(this);
    m_priorityPage = buildPriorityPage();
    // The priority list scrolls in its viewport where the bar above the explanation leaves it less
    // than it needs, instead of being crushed or holding the bar; the works grid scrolls its own.
    QScrollArea* back = ScrollingPage(m_priorityPage);
    back->setObjectName(QStringLiteral("vpBack"));
    // The keys belong to the list and its arrows, not to the viewport around them.
    back->setFocusPolicy(Qt::NoFocus);
    stack->addWidget(back);
    stack->addWidget(buildWorksPage());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack);
    connect(this, &SimInputPages::pageChanged, stack, [this, stack] { stack->setCurrentIndex(m_page - 1); });
    if (m_list->count() == 0)
        ShowMessage(
            QStringLiteral(
                "申請業種を設定しないとこのシミュレーションは行えません。\nドルメキアで設定して下さい。"),
            MessageIcon::Warning);
    else
        m_list->setCurrentRow(0);
}

QWidget* KojiSelPages::buildPriorityPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("picBack"));
    auto* grid = new QGridLayout(page);
    auto* label = new QLabel(QStringLiteral("審査対象業種（優先度順）(&T)"), page);
    m_list = new QListWidget(page);
    m_list->setObjectName(QStringLiteral("lstSinsaGyosyu"));
    m_list->setMinimumSize(260, 200);
    UseOneTradeFont(m_list);
    FollowChosenItemRule(*m_list);
    label->setBuddy(m_list);
    for (const std::int16_t code : AppliedTradeCodes(m_session.data()))
        m_list->addItem(TradeText(code));
    QVBoxLayout* moves = PriorityMoveArrows(page, [this](int step) { moveCurrent(step); });
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_list, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget* KojiSelPages::buildWorksPage() {
    // Grid column 0 the row labels, 1 the current values (the sheet's column 0), 2..11 the works.
    std::vector<ColumnSpec> columns;
    columns.push_back(TextColumn(
        QString(), [](int row) { return LoadResString(40363 + row); }, 2550));
    for (int sheetColumn = 0; sheetColumn < KojiSelWorksSheet::Columns; ++sheetColumn) {
        ColumnSpec spec = NumberColumn(
            QString(), [this, sheetColumn](int row) { return m_sheet->text(row, sheetColumn); }, 1350);
        if (sheetColumn >= 1) {
            spec.setText = [this, sheetColumn](int row, const QString& text) {
                return editCell(row, sheetColumn, text);
            };
            spec.editable = [this, sheetColumn](int row) { return m_sheet->editable(row, sheetColumn); };
        }
        // A work's trade shows in the font of the drop-down it is chosen from.
        spec.font = [this, sheetColumn](int row) -> std::optional<QFont> {
            if (row != 0 || sheetColumn < 1 || m_grid == nullptr)
                return std::nullopt;
            return TradeFont(m_grid->font());
        };
        spec.colors = [sheetColumn](int row) {
            CellColors colors;
            if (sheetColumn == 0)
                colors.background = row > 0 ? LightYellow : ButtonFace;
            else if (KojiSelItemDerived(row - 1))
                colors.background = ButtonFace;
            return colors;
        };
        columns.push_back(std::move(spec));
    }
    m_model = new GridModel(this);
    m_model->setColumns(std::move(columns));
    QStringList headings{QString()};
    for (int n = 40352; n <= 40362; ++n)
        headings << LoadResString(n);
    m_model->setHeadingRows({headings});
    m_model->setFixedColumns(2);
    m_model->setDataRowCount(KojiSelWorksSheet::Rows);
    auto* grid = new WorksGridView(this);
    grid->opensOnEntry = [this](const QModelIndex& index) { return opensOnEntry(index); };
    m_grid = grid;
    m_grid->setObjectName(QStringLiteral("faKojidaka"));
    m_grid->setRowHeightsTwips({360}, 300);
    m_grid->setGridModel(m_model);
    m_grid->setItemDelegate(new WorksDelegate(
        *m_model,
        [this] {
            QStringList trades;
            for (int r = 0; r < m_list->count(); ++r)
                trades << m_list->item(r)->text();
            return trades;
        },
        m_grid));
    m_grid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Enter walks a work's entries, then on to the next work's trade; a typed entry moves on alike.
    InstallGridKeys(m_grid, [this](const QModelIndex& at) {
        const int row = at.row() - m_model->headingRowCount();
        if (!at.isValid() || row < 0 || at.column() < 2)
            return QModelIndex();
        const KojiSelWorksSheet::Cell to = KojiSelWorksSheet::enterTarget(row, at.column() - 1);
        if (to.row < 0)
            return QModelIndex();
        return m_model->index(m_model->headingRowCount() + to.row, to.column + 1);
    });
    return m_grid;
}

void KojiSelPages::fitTradeRow() {
    // The works keep their 1,350 twips, so that all ten stand side by side on the screen; a
    // trade's name too long for one line breaks between its words, and its row takes the lines
    // the longest of the trades it offers needs.
    const QFontMetrics metrics(TradeFont(m_grid->font()));
    const int width = m_grid->columnWidth(2) - CellTextMargins(m_grid->style(), m_grid);
    qsizetype lines = 1;
    for (int r = 0; r < m_list->count(); ++r) {
        const QString trade = m_list->item(r)->text();
        lines = std::max(
            lines, WrappedLines(trade, metrics, std::max(width, HeadingMinimumWidth(trade, metrics))).size());
    }
    const int row = m_model->headingRowCount();
    // Two pixels above and below the lines, as a cell of one line has.
    const int height = static_cast<int>(lines) * metrics.lineSpacing() + 4;
    if (m_grid->rowHeight(row) < height)
        m_grid->setRowHeight(row, height);
}

bool KojiSelPages::opensOnEntry(const QModelIndex& index) const {
    // The amounts of a work, not its trade (a drop-down) nor the derived rows; a cell reached by
    // Enter waits for a key or a click.
    const int row = index.row() - m_model->headingRowCount();
    return !m_grid->movingByEnter() && m_page == 2 && row >= 1 && index.column() >= 2 &&
           m_sheet->editable(row, index.column() - 1);
}

bool KojiSelPages::editCell(int row, int column, const QString& text) {
    // An amount cell opens for an entry as soon as it is reached: left as it was, it is no entry
    // and changes nothing.
    const auto plain = [](QString t) { return t.remove(QLatin1Char(',')).trimmed(); };
    if (plain(text) == plain(m_sheet->text(row, column)))
        return true;
    bool ok = false;
    // The works are saved with the data: an entry marks it changed.
    m_session.applyCase([&](ReviewModel&, SimulationState&) { ok = m_sheet->edit(row, column, text); });
    m_model->refresh();
    return ok;
}

void KojiSelPages::moveCurrent(int direction) {
    const int row = m_list->currentRow();
    const int to = row + (direction < 0 ? -1 : 1);
    if (row < 0 || to < 0 || to >= m_list->count())
        return;
    QListWidgetItem* item = m_list->takeItem(row);
    m_list->insertItem(to, item);
    m_list->setCurrentRow(to);
}

QString KojiSelPages::caption() const {
    if (!m_turned)
        return QStringLiteral("未成・完成工事選択シミュレーション　－　業種優先順の設定");
    return LoadResString(40349 + m_page);
}

QString KojiSelPages::explanationFile() const {
    return QStringLiteral("kojisel%1.html").arg(m_page);
}

void KojiSelPages::goNext() {
    if (m_page != 1 || m_list->count() == 0)
        return;
    std::vector<std::int16_t> codes;
    for (int r = 0; r < m_list->count(); ++r)
        codes.push_back(TradeCodeFromText(m_list->item(r)->text()).value_or(0));
    m_session.editSimulation(
        [&codes](SimulationState& state) { TakeKojiSelPriority(state.KojiSelSimSet, codes); });
    m_page = 2;
    m_turned = true;
    fitTradeRow();
    emit pageChanged();
}

void KojiSelPages::goBack() {
    if (m_page != 2)
        return;
    m_page = 1;
    m_turned = true;
    emit pageChanged();
}

} // namespace nv
