#include "simulation_windows/sim_input_window.h"

#include "frame/chosen_item.h"
#include "frame/form_helpers.h"
#include "frame/grid/column_widths.h"
#include "frame/grid/grid_keys.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/grid/heading_delegate.h"
#include "frame/main/frame_services.h"
#include "frame/names_in_sight.h"
#include "frame/numeric_field_keys.h"
#include "frame/progress/input_hold.h"
#include "frame/progress/simulation_progress_dialog.h"
#include "frame/session/session.h"
#include "frame/splitter_limits.h"
#include "frame/tool_pictures.h"
#include "frame/window_tools.h"
#include "frame/wrapped_text.h"
#include "platform/message_service.h"
#include "simulation_windows/panels/amount_table_panel.h"
#include "simulation_windows/sim_input_pages.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/simulation_windows.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QSizePolicy>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QStylePainter>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace nv {

namespace {

const QColor LightYellow(0xFF, 0xFF, 0xC0);
const QColor White(0xFF, 0xFF, 0xFF);

// A drop-down whose chosen caption stands whole where it is narrower than the caption: on as many
// lines as its field needs, broken between words by the program's rule, the drop-down as tall as
// they are (its list and its tip show every caption whole).
class WrappingDropDown : public QComboBox {
public:
    explicit WrappingDropDown(QWidget* parent) : QComboBox(parent) {
        connect(this, &QComboBox::currentIndexChanged, this, [this] {
            setToolTip(currentText());
            updateGeometry();
            update();
        });
    }

    QSize minimumSizeHint() const override {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QSize text(fontMetrics().horizontalAdvance(QStringLiteral("…")), fontMetrics().height());
        return style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this).expandedTo(QSize(0, 0));
    }
    // As tall as the caption's lines at `width`.
    int heightForWidth(int width) const override {
        const auto lines = static_cast<int>(std::max<qsizetype>(1, shownLines(width).size()));
        return sizeHint().height() + (lines - 1) * fontMetrics().lineSpacing();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = textField(width());
        const QStringList lines = shownLines(width());
        const int lineHeight = fontMetrics().lineSpacing();
        const auto count = static_cast<int>(lines.size());
        int top = field.top() + (field.height() - count * lineHeight) / 2;
        painter.setPen(palette().color(QPalette::ButtonText));
        for (const QString& line : lines) {
            painter.drawText(QRect(field.left(), top, field.width(), lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
            top += lineHeight;
        }
    }

private:
    // Where the caption goes in a drop-down `width` wide and as tall as it stands.
    QRect textField(int width) const {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.rect = QRect(0, 0, width, height());
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        return field.adjusted(1, 0, -1, 0);
    }
    QStringList shownLines(int width) const {
        return WrappedLines(currentText(), fontMetrics(), std::max(1, textField(width).width()));
    }
};

// The sub-simulations' groups as tabs side by side where the pane has room for them, and,
// narrowed below that by the bar, as a drop-down of the same groups that shows the chosen one's
// caption whole, on lines of its own where it must, and lists them all whole: the pane goes as
// narrow as the drop-down, and no tab is ever cut.  Both choose the same group.
class TabsOrDropDown : public QWidget {
public:
    explicit TabsOrDropDown(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        m_tabs = new QTabBar(this);
        m_tabs->setObjectName(QStringLiteral("tabSim"));
        // Between the tabs' least and the drop-down, a tab ends its caption in "…".
        m_tabs->setUsesScrollButtons(false);
        m_tabs->setElideMode(Qt::ElideRight);
        m_choice = new WrappingDropDown(this);
        m_choice->setObjectName(QStringLiteral("cboSim"));
        m_choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        m_choice->setMinimumContentsLength(1);
        m_choice->hide();
        connect(m_tabs, &QTabBar::currentChanged, m_choice, &QComboBox::setCurrentIndex);
        connect(m_choice, &QComboBox::currentIndexChanged, m_tabs, &QTabBar::setCurrentIndex);
        // Another caption may take other lines.
        connect(m_choice, &QComboBox::currentIndexChanged, this, [this] {
            updateGeometry();
            arrange();
        });
    }

    QTabBar* tabs() const { return m_tabs; }

    void addGroup(const QString& caption) {
        m_tabs->addTab(caption);
        m_choice->addItem(caption);
        m_choice->setItemData(m_choice->count() - 1, caption, Qt::ToolTipRole);
        updateGeometry();
        arrange();
    }

    // As tall as the drop-down's lines at the width it stands at.
    QSize sizeHint() const override {
        return {m_tabs->sizeHint().width(),
                std::max(tallest(m_tabs->sizeHint(), m_choice->sizeHint()), linesHeight())};
    }
    QSize minimumSizeHint() const override {
        return {m_choice->minimumSizeHint().width(),
                std::max(tallest(m_tabs->minimumSizeHint(), m_choice->minimumSizeHint()), linesHeight())};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        arrange();
        // Narrower or wider, the caption may take other lines.
        if (const int tall = linesHeight(); tall != m_linesHeight) {
            m_linesHeight = tall;
            updateGeometry();
        }
    }

private:
    static int tallest(const QSize& tabs, const QSize& choice) {
        return std::max(tabs.height(), choice.height());
    }

    bool fits(int width) const { return width >= m_tabs->minimumSizeHint().width(); }
    int linesHeight() const { return fits(width()) ? 0 : m_choice->heightForWidth(width()); }

    // The tabs where they all fit at their least, else the drop-down, along the top.
    void arrange() {
        const bool room = fits(width());
        QWidget* shown = room ? static_cast<QWidget*>(m_tabs) : m_choice;
        QWidget* hidden = room ? static_cast<QWidget*>(m_choice) : m_tabs;
        const bool hadFocus = hidden->hasFocus();
        hidden->hide();
        const int tall = room ? shown->sizeHint().height() : m_choice->heightForWidth(width());
        shown->setGeometry(0, 0, width(), std::min(height(), tall));
        shown->show();
        if (hadFocus)
            shown->setFocus();
    }

    QTabBar* m_tabs = nullptr;
    WrappingDropDown* m_choice = nullptr;
    int m_linesHeight = 0;
};

// The columns of the limit grid: the labels, the whole amounts where the family shows them, then
// the sheet's lower, current and upper limits.
class LimitColumns {
public:
    explicit LimitColumns(const SimLimitSheet& sheet) : m_whole(sheet.hasWholeColumn() ? 1 : 0) {}
    int count() const { return 4 + m_whole; }
    bool isWhole(int gridColumn) const { return m_whole > 0 && gridColumn == 1; }
    // The sheet's column of a grid column (-1: the whole amounts).
    int sheetColumn(int gridColumn) const {
        if (gridColumn == SimLimitSheet::LabelColumn)
            return gridColumn;
        return isWhole(gridColumn) ? -1 : gridColumn - m_whole;
    }
    int gridColumn(int sheetColumn) const {
        return sheetColumn == SimLimitSheet::LabelColumn ? sheetColumn : sheetColumn + m_whole;
    }

private:
    int m_whole;
};

// The limit grid: the limit cells whose row's flag allows it take entries (and the keyboard enters
// the grid on the first of them); the editor opens only while a step is set (LimitEditorDelegate).
class LimitGridModel : public GridModel {
public:
    LimitGridModel(SimLimitSheet& sheet, QObject* parent)
        : GridModel(parent), m_sheet(sheet), m_columns(sheet) {}
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = GridModel::flags(index);
        const int row = index.row() - headingRowCount();
        if (row < 0 || !m_sheet.takesEntries(row, m_columns.sheetColumn(index.column())))
            f &= ~Qt::ItemIsEditable;
        return f;
    }

private:
    SimLimitSheet& m_sheet;
    LimitColumns m_columns;
};

// The property of a limit's editor: when the last key that went into it was given.
constexpr const char* GivenAtProperty = "givenAt";

// The editor of a limit: digits only, as many as the row's limit can have, no input method.
// Painted as every cell of the program (HeadingDelegate); only the editor is its own.
// Each editor knows when its last key was given, and hands it to the window as it stores its
// entry.
class LimitEditorDelegate : public HeadingDelegate {
public:
    LimitEditorDelegate(const SimLimitSheet& sheet, const GridModel& model, std::uint32_t& storedGivenAt,
                        QObject* parent)
        : HeadingDelegate(parent), m_sheet(sheet), m_model(model), m_storedGivenAt(storedGivenAt) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const int row = index.row() - m_model.headingRowCount();
        // Without a step no limit is edited.
        if (!m_sheet.canEdit(row, LimitColumns(m_sheet).sheetColumn(index.column())))
            return nullptr;
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(QStringLiteral("limitEditor"));
        editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int digits = row >= 0 && row < m_sheet.rowCount() ? m_sheet.row(row).digits : 12;
        editor->setMaxLength(digits);
        editor->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), editor));
        SetIMEMode(editor, 2);
        // Opened by a key (or a double click) and typed into since.
        editor->setProperty(GivenAtProperty, LastInputGivenAt());
        QObject::connect(editor, &QLineEdit::textEdited, editor,
                         [editor] { editor->setProperty(GivenAtProperty, LastInputGivenAt()); });
        return editor;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        m_storedGivenAt = editor->property(GivenAtProperty).toUInt();
        HeadingDelegate::setModelData(editor, model, index);
        m_storedGivenAt = 0;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // The entry starts from the figure without its separators.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(index.data(Qt::EditRole).toString().remove(QLatin1Char(',')));
    }

private:
    const SimLimitSheet& m_sheet;
    const GridModel& m_model;
    std::uint32_t& m_storedGivenAt;
};

} // namespace

struct SimInputBase {
    WorkingData work;
    ZeigakuSheetData sheet;
};

SimInputWindow::SimInputWindow(Session& session, SimulationWindows& windows, const SimFamily& family,
                               QWidget* panel, QWidget* parent)
    : QWidget(parent), m_session(session), m_windows(windows), m_family(family),
      m_sheet(family, session.simulationAccess()), m_panel(panel) {
    Hourglass busy;
    // The keys are watched from now on: when each entry's last key was given.
    LastInputGivenAt();
    setWindowTitle(family.inputCaption);
    setObjectName(QStringLiteral("SimInput%1").arg(family.kind));
    session.editSimulation([&](SimulationState& state) { m_family.core.setBase(state, session.model()); });
    m_base = std::make_unique<const SimInputBase>(SimInputBase{session.work(), session.model().ZeigakuSheet});
    buildTools();
    layOut();
    showFamilyParts();
    if (!m_family.input.openingKeepsLimits)
        m_sheet.resetLimits();
    loadDefinition();
    m_step->setText(m_sheet.stepText());
    refreshGrid();
    refreshNotes();
    openHandedDefinition();
    attachPages();
}

void SimInputWindow::layOut() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("splitVertical"));
    split->setChildrenCollapsible(false);
    layout->addWidget(split, 1);
    QWidget* left = buildSubSimulationPane(split);

    // Right: step, notes, the family's panel, the grid and the explanation.
    auto* rightSplit = new QSplitter(Qt::Vertical, split);
    rightSplit->setObjectName(QStringLiteral("splitHorizontal"));
    rightSplit->setChildrenCollapsible(false);
    QWidget* top = buildSettingsPane(rightSplit);
    m_explanation = new QTextBrowser(rightSplit);
    m_explanation->setObjectName(QStringLiteral("rtbSetumei"));
    m_explanation->setOpenLinks(false);
    rightSplit->addWidget(top);
    rightSplit->addWidget(m_explanation);
    rightSplit->setStretchFactor(0, 3);
    rightSplit->setStretchFactor(1, 1);
    split->addWidget(left);
    split->addWidget(rightSplit);
    split->setStretchFactor(1, 1);
    // The list opens as wide as its longest name; narrowed by the bar, it scrolls its names.
    int listWidth = 260;
    for (const QListWidget* list : m_lists)
        listWidth =
            std::max(listWidth, list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                                    list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) +
                                    left->layout()->contentsMargins().left() +
                                    left->layout()->contentsMargins().right());
    split->setSizes({listWidth, 900});
    // The bars go as far as the layout lets them and the panes' controls stand whole.
    KeepSplitterRoom(split, this, {{800}}, {{800}});
    // The grid keeps at least 800 twips below the strip above it (the step, the notes and the
    // family's own part); the family may measure a room of its own from the window's top or the
    // tool bar too.
    std::vector<QPointer<const QWidget>> grids{m_grid};
    if (m_panel != nullptr)
        for (const AmountTablePanel* table : m_panel->findChildren<AmountTablePanel*>())
            grids.emplace_back(table->grid());
    std::vector<SplitterRoom> above{{800, grids, SplitterRoom::Edge::Near}};
    const SimInputParts& parts = m_family.input;
    const auto twips = static_cast<double>(parts.splitTopTwips);
    switch (parts.splitFrom) {
    case SimInputParts::SplitFrom::WindowTop:
        above.emplace_back(twips);
        break;
    case SimInputParts::SplitFrom::ToolBar:
        above = {{twips, {m_toolBar}}};
        break;
    case SimInputParts::SplitFrom::StepStrip:
        above = {{twips, grids, SplitterRoom::Edge::Near}};
        break;
    }
    KeepSplitterRoom(rightSplit, this, std::move(above), {{static_cast<double>(parts.splitBottomTwips)}});
}

// Left: the sub-simulations.
QWidget* SimInputWindow::buildSubSimulationPane(QWidget* split) {
    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(2, 2, 2, 2);
    auto* groups = new TabsOrDropDown(left);
    m_tabRow = groups;
    m_tabs = groups->tabs();
    leftLayout->addWidget(groups);
    buildLists();
    for (QListWidget* list : m_lists)
        leftLayout->addWidget(list, 1);
    if (m_family.catalogue.prefix.isEmpty())
        left->hide();
    return left;
}

QWidget* SimInputWindow::buildSettingsPane(QWidget* rightSplit) {
    auto* top = new QWidget(rightSplit);
    auto* topLayout = new QVBoxLayout(top);
    m_topLayout = topLayout;
    topLayout->setContentsMargins(4, 4, 4, 4);
    buildStepStrip(top);
    topLayout->addWidget(m_stepStrip);
    m_notes = new QLabel(top);
    m_notes->setTextFormat(Qt::PlainText);
    m_notes->setObjectName(QStringLiteral("lblNotes"));
    topLayout->addWidget(m_notes);
    if (m_panel != nullptr) {
        m_panel->setParent(top);
        topLayout->addWidget(m_panel);
    }
    buildGrid();
    m_grid->setParent(top);
    topLayout->addWidget(m_grid, 1);
    return top;
}

// The step with its unit and the buttons that move both limits by it.
void SimInputWindow::buildStepStrip(QWidget* top) {
    m_stepStrip = new QWidget(top);
    m_stepStrip->setObjectName(QStringLiteral("picTani"));
    auto* stepRow = new QHBoxLayout(m_stepStrip);
    stepRow->setContentsMargins(0, 0, 0, 0);
    auto* stepLabel = new QLabel(QStringLiteral("単位金額(&T)："), m_stepStrip);
    m_step = new QLineEdit(m_stepStrip);
    m_step->setObjectName(QStringLiteral("txtNumTani"));
    m_step->setAlignment(Qt::AlignRight);
    m_step->setMaxLength(11);
    m_step->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), m_step));
    m_step->installEventFilter(this);
    m_step->setFixedWidth(140);
    stepLabel->setBuddy(m_step);
    auto* up = new QToolButton(m_stepStrip);
    up->setArrowType(Qt::UpArrow);
    up->setObjectName(QStringLiteral("sscmdTani0"));
    up->setToolTip(QStringLiteral("上限・下限を単位金額だけ増やします"));
    auto* down = new QToolButton(m_stepStrip);
    down->setArrowType(Qt::DownArrow);
    down->setObjectName(QStringLiteral("sscmdTani1"));
    down->setToolTip(QStringLiteral("上限・下限を単位金額だけ減らします"));
    stepRow->addWidget(stepLabel);
    stepRow->addWidget(m_step);
    m_unit = new QLabel(QStringLiteral("単位：千円"), m_stepStrip);
    m_unit->setVisible(m_family.input.amounts);
    stepRow->addWidget(m_unit);
    stepRow->addWidget(up);
    stepRow->addWidget(down);
    stepRow->addStretch(1);

    connect(m_step, &QLineEdit::textEdited, this, [this] { m_stepGivenAt = LastInputGivenAt(); });
    connect(m_step, &QLineEdit::editingFinished, this, [this] {
        if (m_step->text() != m_sheet.stepText())
            noteTyped(m_stepGivenAt);
        setStepText(m_step->text());
    });
    // Digits and Backspace only; Enter goes on to the grid unless it confirmed a composition.
    new NumericFieldKeys(m_step, {}, [this](int) { m_grid->setFocus(); });
    connect(up, &QToolButton::clicked, this, [this] {
        onGridKey(Qt::Key_Plus);
        m_grid->setFocus();
    });
    connect(down, &QToolButton::clicked, this, [this] {
        onGridKey(Qt::Key_Minus);
        m_grid->setFocus();
    });
}

void SimInputWindow::showFamilyParts() {
    // A family without limits (the sale selection) has its panel alone.
    if (!m_family.input.hasLimits)
        for (QWidget* w : std::initializer_list<QWidget*>{m_stepStrip, m_grid})
            w->hide();
    // A family without automatic limits has no "おまかせ".
    m_auto->setVisible(static_cast<bool>(m_family.input.autoRange));
    // A panel that changes what the grid or the notes show says so.
    if (m_panel != nullptr && m_panel->metaObject()->indexOfSignal("inputChanged()") >= 0)
        connect(m_panel, SIGNAL(inputChanged()), this, SLOT(panelChanged()));
}

// A panel of pages turns them with the window's tools.
void SimInputWindow::attachPages() {
    m_pages = qobject_cast<SimInputPages*>(m_panel);
    if (m_pages == nullptr)
        return;
    connect(m_back, &QAction::triggered, m_pages, &SimInputPages::goBack);
    connect(m_next, &QAction::triggered, m_pages, &SimInputPages::goNext);
    connect(m_pages, &SimInputPages::pageChanged, this, [this] {
        showPage();
        // Wherever the keyboard was on the page before (a cell hidden with it, the tool bar), it
        // comes to the page shown.
        EnterTurnedPage(m_topLayout->parentWidget());
    });
    connect(m_pages, &SimInputPages::toolsChanged, this, &SimInputWindow::refreshPageTools);
    m_pages->attachStep(m_step);
    showPage();
}

void SimInputWindow::showPage() {
    // The page shows the step and the limits, or has the room alone; the pages show the unit
    // where they show amounts, the step strip where the limits are the page alone.
    const bool limits = m_family.input.hasLimits && m_pages->limitsShown();
    const bool own = m_pages->showsOwnPart();
    m_stepStrip->setVisible(limits);
    m_grid->setVisible(limits);
    m_pages->setVisible(own);
    m_unit->setVisible(limits && !own && m_family.input.amounts);
    m_topLayout->setStretchFactor(m_pages, limits ? 0 : 1);
    setWindowTitle(m_pages->caption());
    loadExplanation(SimFileFolder() + m_pages->explanationFile());
    emit capabilitiesChanged();
    refreshPageTools();
}

std::array<QString, 2> SimInputWindow::statusTexts() const {
    if (m_pages == nullptr)
        return {};
    return {QStringLiteral("%1/%2ページ").arg(m_pages->page()).arg(m_pages->pageCount()), QString()};
}

void SimInputWindow::refreshPageTools() {
    m_back->setEnabled(m_pages->canGoBack());
    m_next->setEnabled(m_pages->canGoNext());
    m_start->setEnabled(m_pages->canStart());
}

void SimInputWindow::refreshNotes() {
    if (m_notes != nullptr)
        m_notes->setText(
            m_family.input.notes(m_session.simulation(), m_session.model()).join(QLatin1Char('\n')));
    m_notes->setVisible(!m_notes->text().isEmpty());
}

void SimInputWindow::panelChanged() {
    refreshGrid();
    refreshNotes();
}

SimInputWindow::~SimInputWindow() = default;

void SimInputWindow::buildTools() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tlbSim"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction* door = AddWindowTool(m_toolBar, WindowTool::Close, QStringLiteral("door"),
                                  QStringLiteral("door"), QStringLiteral("ウィンドウを閉じます"));
    connect(door, &QAction::triggered, this, &SimInputWindow::closeRequested);
    m_toolBar->addSeparator();
    m_back = AddWindowTool(m_toolBar, WindowTool::Back, QStringLiteral("back"), QStringLiteral("back"),
                           QStringLiteral("前の画面を表示します"));
    m_back->setEnabled(false);
    m_next = AddWindowTool(m_toolBar, WindowTool::Next, QStringLiteral("next"), QStringLiteral("next"),
                           QStringLiteral("次の画面を表示します"));
    m_next->setEnabled(false);
    m_toolBar->addSeparator();
    m_start = AddWindowTool(m_toolBar, WindowTool::Result, QStringLiteral("simkekka"),
                            QStringLiteral("simkekka"), QStringLiteral("シミュレーション結果を表示します"));
    connect(m_start, &QAction::triggered, this, [this] { StartSimulation(); });
    m_toolBar->addSeparator();
    m_auto = AddWindowTool(m_toolBar, WindowTool::Automatic, QStringLiteral("auto"), QStringLiteral("auto"),
                           QStringLiteral("各金額を自動設定しシミュレーションを行います"));
    m_auto->setEnabled(false);
    connect(m_auto, &QAction::triggered, this, [this] { startAutomatic(); });
}

void SimInputWindow::buildLists() {
    const SimCatalogue& cat = m_family.catalogue;
    const int tabCount = std::max<int>(1, static_cast<int>(cat.tabs.size()));
    m_catalogue = ScanSimCatalogue(SimFileFolder(), cat.prefix, tabCount, cat.variants);
    for (const QString& caption : cat.tabs)
        static_cast<TabsOrDropDown*>(m_tabRow)->addGroup(caption);
    m_tabRow->setVisible(!cat.tabs.isEmpty());
    m_position.assign(static_cast<std::size_t>(tabCount), 0);
    // The definitions of a family show its statement's picture.
    const QString listPicture = m_family.kind == SimKinds::Soneki     ? QStringLiteral("soneki")
                                : m_family.kind == SimKinds::Taisyaku ? QStringLiteral("taisyaku")
                                : m_family.kind == SimKinds::Rieki    ? QStringLiteral("rieki")
                                                                      : QStringLiteral("sheet");
    for (int t = 0; t < tabCount; ++t) {
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("lvMenu%1").arg(t));
        list->setIconSize(QSize(24, 24));
        // Narrowed by the bar, a name ends in "…" (its tip shows it whole): the list scrolls
        // only down, so that it goes as narrow as its layout lets it.
        ShowNamesInSight(*list);
        FollowChosenItemRule(*list);
        for (const SimDefinition& d : m_catalogue.tabs[static_cast<std::size_t>(t)]) {
            auto* item = new QListWidgetItem(ToolPicture(listPicture), d.name, list);
            item->setToolTip(d.name);
        }
        if (list->count() > 0)
            list->setCurrentRow(0);
        list->setVisible(t == 0);
        connect(list, &QListWidget::itemClicked, this,
                [this, t, list](QListWidgetItem* item) { selectDefinition(t, list->row(item)); });
        connect(list, &QListWidget::currentRowChanged, this, [this, t](int row) {
            if (row >= 0)
                selectDefinition(t, row);
        });
        m_lists.push_back(list);
    }
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) {
        if (tab < 0 || tab == m_tab)
            return;
        for (std::size_t i = 0; i < m_lists.size(); ++i)
            m_lists[i]->setVisible(static_cast<int>(i) == tab);
        m_tab = tab;
        loadDefinition();
        refreshGrid();
        m_lists[static_cast<std::size_t>(tab)]->setFocus();
    });
    if (!cat.prefix.isEmpty() && m_catalogue.empty())
        QMetaObject::invokeMethod(
            this, [] { ShowMessage(NoDefinitionFilesMessage()); }, Qt::QueuedConnection);
    else if (!m_catalogue.skipped.isEmpty())
        QMetaObject::invokeMethod(
            this,
            [skipped = m_catalogue.skipped] {
                ShowMessage(SkippedDefinitionsMessage(skipped), MessageIcon::Warning);
            },
            Qt::QueuedConnection);
}

void SimInputWindow::buildGrid() {
    m_model = new LimitGridModel(m_sheet, this);
    const LimitColumns layout(m_sheet);
    // Unless the family sizes them, the labels are 3,000 twips wide beside the whole amounts,
    // 3,150 beside the limits alone.
    const int labelWidth = m_family.input.labelWidth > 0 ? m_family.input.labelWidth
                           : m_sheet.hasWholeColumn()    ? 3000
                                                         : 3150;
    std::vector<int> widths{labelWidth};
    std::vector<ColumnSpec> columns;
    for (int gridColumn = 0; gridColumn < layout.count(); ++gridColumn) {
        const int column = layout.sheetColumn(gridColumn);
        ColumnSpec spec = gridColumn == 0 ? TextColumn(m_family.input.headings.value(0), {}, labelWidth)
                                          : NumberColumn(m_family.input.headings.value(gridColumn), {}, 1500);
        if (gridColumn > 0)
            widths.push_back(1500);
        if (layout.isWhole(gridColumn)) {
            spec.text = [this](int row) { return m_sheet.wholeText(row); };
            columns.push_back(std::move(spec));
            continue;
        }
        spec.text = [this, column](int row) { return m_sheet.cellText(row, column); };
        if (column == SimLimitSheet::LowerColumn || column == SimLimitSheet::UpperColumn)
            spec.setText = [this, column](int row, const QString& text) {
                noteTyped(m_entryGivenAt);
                if (!m_sheet.commitEdit(row, column, text)) {
                    QApplication::beep();
                    return false;
                }
                return true;
            };
        spec.colors = [this, column](int row) {
            CellColors colors;
            if (m_sheet.isWorkedOut(row, column))
                colors.background = LightYellow;
            else if (column == SimLimitSheet::CurrentColumn)
                colors.background = palette().color(QPalette::Button);
            else if (column != SimLimitSheet::LabelColumn) {
                const bool open =
                    m_sheet.showsFixedLimits(row) ||
                    (column == SimLimitSheet::LowerColumn ? m_sheet.lowerFlag(row) : m_sheet.upperFlag(row));
                colors.background = open ? White : palette().color(QPalette::Button);
            }
            return colors;
        };
        columns.push_back(std::move(spec));
    }
    m_model->setColumns(std::move(columns));
    m_model->setHeadingRows({QStringList(m_family.input.headings.begin(), m_family.input.headings.end())});
    // The labels and the whole amounts are never edited.
    m_model->setFixedColumns(m_sheet.hasWholeColumn() ? 2 : 1);
    m_model->setDataRowCount(m_sheet.rowCount());
    m_grid = new GridView(this);
    m_grid->setObjectName(QStringLiteral("faLimits"));
    // Item rows of 300 twips under a heading of 360 (480 where a heading takes two lines), as the
    // limit tables are drawn on paper, so that the longest family's rows stand whole in a
    // maximised window.
    int headingHeight = m_family.input.headingHeight;
    if (headingHeight <= 0)
        headingHeight =
            std::any_of(m_family.input.headings.begin(), m_family.input.headings.end(),
                        [](const QString& heading) { return heading.contains(QLatin1Char('\n')); })
                ? 480
                : 360;
    m_grid->setRowHeightsTwips({headingHeight}, 300);
    m_grid->setGridModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                            QAbstractItemView::EditKeyPressed);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setItemDelegate(new LimitEditorDelegate(m_sheet, *m_model, m_entryGivenAt, m_grid));
    // Limits are numbers: the input method stays closed on the grid (the view would open it on
    // every editable cell).
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { SetIMEMode(m_grid, 2); });
    m_grid->installEventFilter(this);
    // Enter walks the limits as the family has it; a typed limit moves on alike.
    InstallGridKeys(m_grid, [this, layout](const QModelIndex& at) {
        const int top = m_model->headingRowCount();
        if (at.row() < top)
            return QModelIndex();
        const SimLimitCell to = m_sheet.enterTarget(at.row() - top, layout.sheetColumn(at.column()));
        return to.isValid() ? m_model->index(top + to.row, layout.gridColumn(to.column)) : QModelIndex();
    });
    m_grid->restoreColumnWidths(m_family.widthKey + QStringLiteral("Input"), widths);
}

void SimInputWindow::refreshGrid() {
    m_model->refresh();
}

SimChoice SimInputWindow::choice() const {
    SimChoice c;
    c.tab = m_tab;
    c.position = currentPosition();
    const auto& tab = m_catalogue.tabs.at(static_cast<std::size_t>(m_tab));
    if (c.position >= 0 && c.position < static_cast<int>(tab.size())) {
        const SimDefinition& d = tab[static_cast<std::size_t>(c.position)];
        c.name = d.name;
        c.key = d.key;
        c.variant = d.variant;
    }
    return c;
}

int SimInputWindow::currentPosition() const {
    return m_position.at(static_cast<std::size_t>(m_tab));
}

void SimInputWindow::selectDefinition(int tab, int position) {
    if (tab < 0 || tab >= static_cast<int>(m_lists.size()))
        return;
    const auto& defs = m_catalogue.tabs[static_cast<std::size_t>(tab)];
    if (position < 0 || position >= static_cast<int>(defs.size()))
        return;
    if (tab != m_tab) {
        m_tabs->setCurrentIndex(tab); // runs the tab change
        m_tab = tab;
    }
    if (position == m_position[static_cast<std::size_t>(tab)] &&
        m_lists[static_cast<std::size_t>(tab)]->currentRow() == position)
        return;
    m_position[static_cast<std::size_t>(tab)] = position;
    QListWidget* list = m_lists[static_cast<std::size_t>(tab)];
    if (list->currentRow() != position)
        list->setCurrentRow(position);
    loadDefinition();
    refreshGrid();
}

void SimInputWindow::openHandedDefinition() {
    if (!m_family.catalogue.opensHandedKey)
        return;
    // The key serves this load alone: a later opening starts from the first sub-simulation.
    const std::optional<QString> key = m_windows.takeHandedKey();
    if (!key)
        return;
    if (const auto place = FindSimDefinition(m_catalogue, *key))
        selectDefinition(place->tab, place->position);
}

void SimInputWindow::loadDefinition() {
    m_sheet.resetFlags();
    const auto& defs = m_catalogue.tabs.at(static_cast<std::size_t>(m_tab));
    const int position = currentPosition();
    QString explanation = m_family.catalogue.fixedExplanation.isEmpty()
                              ? QString()
                              : SimFileFolder() + m_family.catalogue.fixedExplanation;
    if (position >= 0 && position < static_cast<int>(defs.size())) {
        const SimDefinition& d = defs[static_cast<std::size_t>(position)];
        m_sheet.applyDefinition(d);
        explanation = d.explanationPath;
    }
    if (m_family.input.definitionKeepsLimits)
        m_sheet.lockLimits();
    else if (!m_family.input.openingKeepsLimits)
        m_sheet.resetLimits();
    const SimChoice c = choice();
    m_auto->setEnabled(m_family.input.autoRange &&
                       (!m_family.input.autoAvailable || m_family.input.autoAvailable(c)) &&
                       (m_family.catalogue.prefix.isEmpty() || !defs.empty()));
    if (!explanation.isEmpty() || !m_family.catalogue.prefix.isEmpty())
        loadExplanation(explanation);
}

void SimInputWindow::loadExplanation(const QString& path) {
    QString problem;
    const QString html = ReadExplanation(path, &problem);
    if (!problem.isEmpty()) {
        if (!m_catalogue.empty() || m_family.catalogue.prefix.isEmpty())
            ShowMessage(problem, MessageIcon::Warning);
        return;
    }
    m_explanation->setHtml(html);
}

QString SimInputWindow::explanationText() const {
    return m_explanation->toPlainText();
}

void SimInputWindow::setStepText(const QString& text) {
    m_sheet.setStepText(text);
    m_step->setMaxLength(11);
    m_step->setText(m_sheet.stepText());
    refreshGrid();
}

bool SimInputWindow::editLimit(int gridRow, int column, const QString& text) {
    const bool ok = m_sheet.commitEdit(gridRow - 1, column, text);
    refreshGrid();
    return ok;
}

bool SimInputWindow::stepLimit(int gridRow, int column, int direction) {
    const bool ok = m_sheet.stepLimit(gridRow - 1, column, direction);
    refreshGrid();
    return ok;
}

void SimInputWindow::onGridKey(int key) {
    const QModelIndex at = m_grid->currentIndex();
    if (!at.isValid())
        return;
    const int row = at.row() - m_model->headingRowCount();
    noteTyped(LastInputGivenAt());
    m_sheet.stepLimit(row, LimitColumns(m_sheet).sheetColumn(at.column()), key == Qt::Key_Plus ? 1 : -1);
    refreshGrid();
}

bool SimInputWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_step && event->type() == QEvent::FocusIn) {
        // The step is typed without its separators, all of it selected.
        const QString digits = m_step->text().remove(QLatin1Char(','));
        m_step->setText(digits);
        m_step->setMaxLength(std::max<int>(9, static_cast<int>(digits.size())));
        QMetaObject::invokeMethod(m_step, &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Minus) {
            onGridKey(key->key());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SimInputWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
}

bool SimInputWindow::basedOnOpenData() const {
    return m_session.work() == m_base->work && m_session.model().ZeigakuSheet == m_base->sheet;
}

bool SimInputWindow::automaticEnabled() const {
    return m_auto->isEnabled();
}

bool SimInputWindow::startAutomatic() {
    if (!m_family.input.autoRange)
        return false;
    // From the command to the window after the run, whatever comes: a run without a calculation
    // window (the employee count, or every run with the window switched off) goes on this thread
    // and serves no event until its result is up, when the keys given with the command would
    // otherwise reach it.
    const InputHold hold;
    takeBackTypedAfterTheCommand();
    if (m_pages != nullptr && !m_pages->prepareAutomatic())
        return false;
    const SimChoice c = choice();
    bool ranged = false;
    if (!m_family.input.autoAvailable || m_family.input.autoAvailable(c))
        m_session.editSimulation([&](SimulationState& state) {
            ranged = m_family.input.autoRange(state, c, m_session.model(), m_session.settings().AppOptions);
        });
    if (!ranged) {
        ShowMessage(QStringLiteral("おまかせシミュレーションは使用できません。"), MessageIcon::Warning,
                    MessageButtons::OK, {}, m_family.title);
        return false;
    }
    m_step->setText(m_sheet.stepText());
    refreshGrid();
    // A panel that shows limits of its own shows the automatic ones.
    invokePanel("refreshInput()");
    return StartSimulation();
}

void SimInputWindow::invokePanel(const char* signature) {
    if (m_panel != nullptr && m_panel->metaObject()->indexOfMethod(signature) >= 0) {
        const QByteArray name(signature, static_cast<qsizetype>(std::strchr(signature, '(') - signature));
        QMetaObject::invokeMethod(m_panel, name.constData());
    }
}

bool SimInputWindow::StartSimulation() {
    const InputHold hold;
    takeBackTypedAfterTheCommand();
    // The limits typed into the step box count even when Enter was never pressed.
    if (m_step->text() != m_sheet.stepText())
        setStepText(m_step->text());
    // So do the limits still being typed into a panel's boxes.
    invokePanel("commitInput()");
    return runStart();
}

void SimInputWindow::noteTyped(std::uint32_t givenAt) {
    if (givenAt == 0)
        return;
    // Only the last moments count: a command is overtaken by the keys of a moment, not of many
    // entries.
    constexpr std::size_t KeptEntries = 16;
    if (m_typed.size() == KeptEntries)
        m_typed.erase(m_typed.begin());
    m_typed.push_back(Typed{givenAt, m_sheet.entries()});
}

void SimInputWindow::takeBackTypedAfterTheCommand() {
    const std::vector<Typed> typed = std::exchange(m_typed, {});
    if (QWidget* entry = m_grid->indexWidget(m_grid->currentIndex());
        entry != nullptr && InputHold::givenAfterTheCommand(entry->property(GivenAtProperty).toUInt()))
        m_grid->dropOpenEntry();
    if (InputHold::givenAfterTheCommand(m_stepGivenAt))
        m_step->setText(m_sheet.stepText());
    const auto first = std::find_if(typed.begin(), typed.end(), [](const Typed& t) {
        return InputHold::givenAfterTheCommand(t.givenAt);
    });
    if (first == typed.end())
        return;
    m_sheet.restoreEntries(first->before);
    m_step->setText(m_sheet.stepText());
    refreshGrid();
}

bool SimInputWindow::runStart() {
    const SimChoice c = choice();
    const StartResult start = m_sheet.start(m_session.model(), c);
    refreshGrid();
    if (!start.ok) {
        ShowMessage(start.message, MessageIcon::Warning);
        return false;
    }
    m_searched = 0;
    m_kept = 0;
    const auto keepCounts = [this](const EnumerationResult& walk) {
        m_searched = walk.searched;
        m_kept = walk.kept;
    };
    RunVerdict verdict = RunVerdict::NoCase;
    // The run's walk and its cases go into the Session's state.
    m_session.editSimulation([&](SimulationState& state) {
        state.SimCancel = false;
        if (m_windows.showProgress() && m_family.progress.hasProgress) {
            SimulationProgressDialog progress(start.comboCount, this);
            progress.setCancelAsks(m_family.progress.cancelAsks);
            progress.setSortingStatus(m_family.progress.sortingStatus);
            // The run goes to a worker thread; this window's event loop serves the calculation
            // window.
            const ReviewModel& model = m_session.model();
            verdict = progress.runOnWorker(
                c.variant,
                [&](const RunSettings& settings) { return m_family.core.run(model, state, settings); },
                keepCounts);
            progress.hide();
        } else {
            RunSettings settings;
            settings.variant = c.variant;
            settings.walkDone = keepCounts;
            verdict = m_family.core.run(m_session.model(), state, settings);
        }
    });
    const bool opens = verdict == RunVerdict::Shown ||
                       (verdict == RunVerdict::NoCase && m_family.progress.noCaseOpensResult);
    if (!opens || m_session.simulation().SimCancel)
        return false;
    m_windows.showResult(*this);
    return true;
}

} // namespace nv
