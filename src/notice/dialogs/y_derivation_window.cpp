/*
 * Builds a modal, fixed-size dialog that lays out one indicator's formula at a time in a reused
 * set of labels, term boxes and operators. The constructor creates the tool bar, captions, grid
 * and legend, then finds the window's size by running showIndicator for all twelve indicators.
 * From then on each indicator button calls showIndicator, which gets the texts, figures and
 * sources from BuildYDerivation and writes them into the same labels. The text, colour and
 * visibility accessors read those labels back, so they report the indicator shown last.
 */
#include "notice/dialogs/y_derivation_window.h"
#include "frame/wrapped_label.h"
#include "notice/pages/index_cast.h"

#include "frame/options/dialog_runner.h"
#include "frame/tool_pictures.h"
#include "notice/charts/chart_painter.h"
#include "notice/dialogs/dialog_widgets.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace nv {

namespace {

// Colours a widget through its own palette. The text is pinned to black so that it stays readable
// on these fixed colours under a dark desktop theme, and auto-fill is needed because a plain child
// label otherwise lets its parent's background show through. termColour reads the same Window role
// back.
void setBackground(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// A term box or operator label that an indicator does not use keeps its room, so that the
// others stand where they stand for every indicator.
void KeepRoomWhenHidden(QWidget& widget) {
    QSizePolicy policy = widget.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget.setSizePolicy(policy);
}

QLabel* operatorLabel(QWidget* parent, int k) {
    QLabel* label = NewPlainLabel({}, parent);
    // A negative k marks the lead label before the first term; 0 to 9 are the operators proper.
    label->setObjectName(k < 0 ? QStringLiteral("lblequal") : QStringLiteral("lblKigo%1").arg(k));
    QFont font = label->font();
    font.setPointSizeF(12);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    KeepRoomWhenHidden(*label);
    return label;
}

} // namespace

// Scores and working data are kept by reference, so both must outlive the window. The build steps
// have to come before the first showIndicator, which writes to every label and checks an action
// without testing for null.
YDerivationWindow::YDerivationWindow(const Scores& scores, const WorkingData& work, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_scores(scores), m_work(work) {
    setModal(true);
    QToolBar* bar = buildToolBar();
    buildCaptions();
    QLayout* terms = buildTerms();
    QLayout* side = buildLegend();

    auto* body = new QHBoxLayout;
    body->addLayout(terms);
    body->addStretch();
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    // Set as the layout's menu bar, the tool bar spans the top edge outside the layout's margins.
    // The layout then counts its height but not its width, which is why the width is compared
    // separately below.
    layout->setMenuBar(bar);
    layout->addWidget(m_title);
    layout->addWidget(m_formula);
    layout->addLayout(body);

    // The term boxes are as wide as laid out, or as the widest figure of any indicator needs: a
    // company's aggregates reach fourteen digits and more, and a figure is never shown cut.
    int boxWidth = Px(*this, 1650);
    for (int k = 0; k < 12; ++k) {
        const YDerivation d = BuildYDerivation(m_scores, m_work, k);
        for (const std::optional<YTerm>& term : d.terms) {
            if (!term)
                continue;
            // Box 0 can measure for all nine, since buildTermBox gives every figure label the same
            // font, frame and margin.
            const QLabel* figure = m_termFigures[0];
            // The width of one extra "x" is slack, so that the digits do not touch the frame;
            // frame and margin count twice, for the left and right sides.
            const int need = figure->fontMetrics().horizontalAdvance(term->figure) +
                             figure->fontMetrics().horizontalAdvance(QLatin1Char('x')) +
                             2 * figure->frameWidth() + 2 * figure->margin();
            boxWidth = std::max(boxWidth, need);
        }
    }
    // Name and figure get the same width in all nine boxes, replacing the starting width from
    // buildTermBox, so that the columns stay even and do not shift between indicators.
    for (int k = 0; k < 9; ++k) {
        m_termNames[idx(k)]->setFixedWidth(boxWidth);
        m_termFigures[idx(k)]->setFixedWidth(boxWidth);
    }

    // One fixed window for every indicator: as large as the layout's, or as the indicator with
    // the most terms and the tool bar with all its buttons need where the desktop's font is larger.
    QSize size(Px(*this, 9630), Px(*this, 4800));
    size.setWidth(std::max(size.width(), bar->sizeHint().width()));
    // Counting down leaves indicator 0 on show with its button pressed when the constructor ends.
    // Each pass activates the layout so that sizeHint reflects the texts just set, and expandedTo
    // keeps the larger width and height separately.
    for (int k = 11; k >= 0; --k) {
        showIndicator(k);
        layout->activate();
        size = size.expandedTo(sizeHint());
    }
    setFixedSize(size);
}

QToolBar* YDerivationWindow::buildToolBar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tlbData"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction* close = bar->addAction(ToolPicture(QStringLiteral("door")), QStringLiteral("閉じる"));
    close->setObjectName(QStringLiteral("door"));
    close->setToolTip(QStringLiteral("ウィンドウを閉じます"));
    connect(close, &QAction::triggered, this, &QDialog::accept);
    auto* group = new QActionGroup(this);
    // Exclusive, so checking one button releases the previous one and showIndicator need not clear
    // it.
    group->setExclusive(true);
    for (int n = 1; n <= 12; ++n) {
        QAction* action = bar->addAction(ToolPicture(QStringLiteral("yx%1").arg(n)),
                                         QStringLiteral("Ｘ") + QString::number(n));
        action->setObjectName(QStringLiteral("x%1").arg(n));
        action->setToolTip(QStringLiteral("X%1の計算式を表示します").arg(n));
        action->setCheckable(true);
        group->addAction(action);
        // Buttons count from 1 and indicators from 0: X3 calls showIndicator(2). The signal is
        // triggered, not toggled, so the setChecked call inside showIndicator does not call back
        // here.
        connect(action, &QAction::triggered, this, [this, n] { showIndicator(n - 1); });
        m_actions[idx(n - 1)] = action;
    }
    // The bar's buttons are the window's only controls: Tab reaches each and Space presses it, so
    // that the keyboard switches the indicators as the mouse does (a tool bar's buttons take no
    // focus of their own).
    for (QAction* action : bar->actions())
        if (QWidget* button = bar->widgetForAction(action))
            button->setFocusPolicy(Qt::TabFocus);
    return bar;
}

void YDerivationWindow::buildCaptions() {
    QFont bold = font();
    bold.setPointSizeF(11.25);
    bold.setBold(true);
    m_title = NewPlainLabel({}, this);
    m_title->setObjectName(QStringLiteral("lblCaption"));
    m_title->setFont(bold);
    QPalette highlight = m_title->palette();
    highlight.setColor(QPalette::WindowText, highlight.color(QPalette::Highlight));
    m_title->setPalette(highlight);
    m_formula = new WrappedLabel(this);
    m_formula->setObjectName(QStringLiteral("lbl"));
    QFont formulaFont = font();
    formulaFont.setPointSizeF(11.25);
    m_formula->setFont(formulaFont);
    // With the width fixed, a long formula cannot widen the window.
    m_formula->setFixedWidth(Px(*this, 7400));
}

// Three rows of up to three term boxes: an operator column at the left, then term and operator
// by turns.
QLayout* YDerivationWindow::buildTerms() {
    auto* terms = new QGridLayout;
    terms->setHorizontalSpacing(Px(*this, 60));
    terms->setVerticalSpacing(Px(*this, 180));
    m_lead = operatorLabel(this, -1);
    for (int k = 0; k < 10; ++k)
        m_operators[idx(k)] = operatorLabel(this, k);
    // Boxes take the odd columns, three to a row: k = 5 goes to row 5 / 3 = 1, column 1 + 2 * 2 =
    // 5.
    for (int k = 0; k < 9; ++k)
        terms->addWidget(buildTermBox(k), k / 3, 1 + 2 * (k % 3));
    terms->addWidget(m_lead, 0, 0);
    // Row and column of each operator, all in even columns. Three rows of four such columns make
    // twelve places; the lead label holds (0, 0) and nothing follows the last box at (2, 6), which
    // leaves ten. Operators 3 and 7 stand at the start of rows 1 and 2.
    const int rightOf[10][2] = {{0, 2}, {0, 4}, {0, 6}, {1, 0}, {1, 2},
                                {1, 4}, {1, 6}, {2, 0}, {2, 2}, {2, 4}};
    for (int k = 0; k < 10; ++k)
        terms->addWidget(m_operators[idx(k)], rightOf[k][0], rightOf[k][1]);
    return terms;
}

// A term's name over its figure.
QWidget* YDerivationWindow::buildTermBox(int k) {
    auto* box = new QWidget(this);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    QLabel* name = NewPlainLabel({}, box);
    name->setObjectName(QStringLiteral("lblZaimu%1").arg(k));
    name->setAlignment(Qt::AlignCenter);
    name->setFixedSize(Px(*this, 1650), Px(*this, 435));
    name->setFrameShape(QFrame::Box);
    QLabel* figure = NewPlainLabel({}, box);
    figure->setObjectName(QStringLiteral("lblNum%1").arg(k));
    figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figure->setFixedSize(Px(*this, 1650), Px(*this, 450));
    figure->setFrameShape(QFrame::Box);
    setBackground(*figure, Qt::white);
    boxLayout->addWidget(name);
    boxLayout->addWidget(figure);
    // Set on the box as a whole, because showIndicator hides the box and not its two labels.
    KeepRoomWhenHidden(*box);
    m_termBoxes[idx(k)] = box;
    m_termNames[idx(k)] = name;
    m_termFigures[idx(k)] = figure;
    return box;
}

// The unit and the legend of the source colours.
QLayout* YDerivationWindow::buildLegend() {
    auto* legend = new QFrame(this);
    setBackground(*legend, Qt::white);
    legend->setFrameShape(QFrame::Box);
    auto* legendLayout = new QGridLayout(legend);
    const YSource sources[] = {YSource::BalanceSheet, YSource::ProfitLoss,    YSource::CostReport,
                               YSource::SideBusiness, YSource::Appropriation, YSource::Analysis};
    int row = 0;
    for (const YSource source : sources) {
        auto* swatch = new QLabel(legend);
        swatch->setFixedSize(Px(*this, 300), Px(*this, 240));
        swatch->setFrameShape(QFrame::Box);
        // The same YSourceColour call tints the term names in showIndicator, so legend and boxes
        // cannot drift apart.
        setBackground(*swatch, ToQColor(YSourceColour(source)));
        legendLayout->addWidget(swatch, row, 0);
        legendLayout->addWidget(NewPlainLabel(YSourceLegend(source), legend), row, 1);
        ++row;
    }
    auto* side = new QVBoxLayout;
    side->addStretch();
    side->addWidget(NewPlainLabel(QStringLiteral("単位：千円"), this));
    side->addWidget(legend);
    side->addStretch();
    return side;
}

// Expects 0 to 11, the range of the action array. The derivation is built anew on each call, so
// nothing is cached between indicators.
void YDerivationWindow::showIndicator(int indicator) {
    m_indicator = indicator;
    const YDerivation d = BuildYDerivation(m_scores, m_work, indicator);
    setWindowTitle(d.caption);
    m_title->setText(PlainLines(d.title));
    m_formula->setText(PlainLines(d.formula));
    m_lead->setText(PlainLines(d.lead));
    for (int k = 0; k < 9; ++k) {
        const std::optional<YTerm>& term = d.terms[idx(k)];
        // An unused box is merely hidden and keeps the name, figure and colour of an earlier
        // indicator; ask termShown before relying on those accessors.
        m_termBoxes[idx(k)]->setVisible(term.has_value());
        if (!term)
            continue;
        m_termNames[idx(k)]->setText(PlainLines(term->name));
        m_termFigures[idx(k)]->setText(term->figure);
        setBackground(*m_termNames[idx(k)], ToQColor(YSourceColour(term->source)));
    }
    for (int k = 0; k < 10; ++k) {
        const std::optional<QString>& op = d.operators[idx(k)];
        // Unlike the term boxes, an unused operator is also emptied, so operatorText gives an
        // empty string for it.
        m_operators[idx(k)]->setVisible(op.has_value());
        m_operators[idx(k)]->setText(op ? PlainLines(*op) : QString());
    }
    m_actions[idx(indicator)]->setChecked(true);
}

QString YDerivationWindow::titleText() const {
    return m_title->text();
}
QString YDerivationWindow::formulaText() const {
    return m_formula->text();
}
QString YDerivationWindow::leadText() const {
    return m_lead->text();
}
// isHidden tells whether this box itself was hidden, so the answer also holds before the window is
// on screen, when isVisible would be false for every box.
bool YDerivationWindow::termShown(int k) const {
    return !m_termBoxes[idx(k)]->isHidden();
}
QString YDerivationWindow::termName(int k) const {
    return m_termNames[idx(k)]->text();
}
QString YDerivationWindow::termFigure(int k) const {
    return m_termFigures[idx(k)]->text();
}
QColor YDerivationWindow::termColour(int k) const {
    return m_termNames[idx(k)]->palette().color(QPalette::Window);
}
bool YDerivationWindow::operatorShown(int k) const {
    return !m_operators[idx(k)]->isHidden();
}
QString YDerivationWindow::operatorText(int k) const {
    return m_operators[idx(k)]->text();
}

// The window lives on this stack frame, so the references it holds to scores and work need to last
// no longer than this call.
void ShowYDerivation(QWidget* owner, const Scores& scores, const WorkingData& work) {
    YDerivationWindow window(scores, work, owner);
    RunDialog(window);
}

} // namespace nv
