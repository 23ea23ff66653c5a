#include "simulation_windows/trade/syokuin_limit_panel.h"

#include "frame/form_helpers.h"
#include "frame/session/session.h"
#include "simulation/models/case_list.h"
#include "simulation/trade/syokuin/syokuin_simulation.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace nv {

namespace {

QLabel* countLabel(std::int64_t count, QWidget* parent) {
    auto* label = new QLabel(GroupedAmountText(Decimal(count)), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(90);
    return label;
}

} // namespace

SyokuinLimitPanel::SyokuinLimitPanel(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_technical(SyokuinTechnicalStaff(session.model())) {
    setObjectName(QStringLiteral("SyokuinLimits"));
    const WorkingData& work = session.work();
    // The counts and the limits scroll in a viewport of their own where the bar above the
    // explanation leaves them less than they need, instead of holding the bar.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("picBack"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    QScrollArea* view = ScrollingPage(content);
    view->setObjectName(QStringLiteral("vpBack"));
    // The keys belong to the boxes of the limits, not to the viewport around them.
    view->setFocusPolicy(Qt::NoFocus);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(view);

    auto* info = new QGroupBox(QStringLiteral("職員の情報"), content);
    auto* grid = new QGridLayout(info);
    const struct {
        const char16_t* label;
        std::int64_t count;
    } counts[] = {{u"総職員数", work.SyokuinCount[1]},
                  {u"建設業従事者数", work.SyokuinCount[0]},
                  {u"技術職員数", m_technical}};
    int row = 0;
    for (const auto& c : counts) {
        grid->addWidget(new QLabel(QString::fromUtf16(c.label), info), row, 0);
        grid->addWidget(countLabel(c.count, info), row, 1);
        grid->addWidget(new QLabel(QStringLiteral("人"), info), row, 2);
        ++row;
    }
    grid->setColumnStretch(3, 1);
    layout->addWidget(info);

    auto* limits = new QGroupBox(QStringLiteral("建設業従事者数"), content);
    auto* limitRow = new QGridLayout(limits);
    const QString captions[] = {QStringLiteral("下限の人数"), QStringLiteral("現在人数"),
                                QStringLiteral("上限の人数")};
    for (int column = 0; column < 3; ++column)
        limitRow->addWidget(new QLabel(captions[column], limits), 0, column * 2, 1, 2, Qt::AlignHCenter);
    for (int index = 0; index < 2; ++index) {
        auto* box = new QLineEdit(limits);
        box->setObjectName(QStringLiteral("txtNumltSet%1").arg(index));
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(110);
        box->setMaxLength(7);
        // Only digits are typed; separators come back when the box is left.
        box->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), box));
        box->installEventFilter(this);
        connect(box, &QLineEdit::editingFinished, this, [this, index] { storeBox(index); });
        m_box[index] = box;
        limitRow->addWidget(box, 1, index * 4);
        limitRow->addWidget(new QLabel(QStringLiteral("人"), limits), 1, index * 4 + 1);
    }
    limitRow->addWidget(countLabel(work.SyokuinCount[0], limits), 1, 2);
    limitRow->addWidget(new QLabel(QStringLiteral("人"), limits), 1, 3);
    limitRow->setColumnStretch(6, 1);
    layout->addWidget(limits);
    layout->addStretch(1);
    // The panel is built before the window takes its base: the limits of the load are shown here.
    session.editSimulation(
        [&work](SimulationState& state) { PrepareSyokuinLimits(state.SyokuinSimSet, work); });
    // As a box that was left: with separators (the automatic limits show as plain counts).
    for (int index = 0; index < 2; ++index)
        m_box[index]->setText(GroupedAmountText(Decimal(limitOf(index))));
}

std::int32_t SyokuinLimitPanel::limitOf(int index) const {
    const SyokuinSimSetData& set = m_session.simulation().SyokuinSimSet;
    return index == 1 ? set.Upper : set.Lower;
}

void SyokuinLimitPanel::setLimit(int index, std::int32_t limit) {
    m_session.editSimulation([index, limit](SimulationState& state) {
        (index == 1 ? state.SyokuinSimSet.Upper : state.SyokuinSimSet.Lower) = limit;
    });
}

void SyokuinLimitPanel::refreshInput() {
    // The automatic limits show as plain counts.
    for (int index = 0; index < 2; ++index) {
        m_box[index]->setMaxLength(7);
        m_box[index]->setText(QString::number(limitOf(index)));
    }
}

void SyokuinLimitPanel::commitInput() {
    // A box that shows its stored limit keeps its text; only a limit still being typed is stored
    // (and shown as a left box shows it).
    for (int index = 0; index < 2; ++index) {
        const QString text = QString(m_box[index]->text()).remove(QLatin1Char(','));
        if (text != QString::number(limitOf(index)))
            storeBox(index);
    }
}

void SyokuinLimitPanel::storeBox(int index) {
    QLineEdit* box = m_box[index];
    QString text = box->text();
    text.remove(QLatin1Char(','));
    setLimit(index, SyokuinLimitFromText(text, m_technical));
    box->setMaxLength(7);
    box->setText(GroupedAmountText(Decimal(limitOf(index))));
}

void SyokuinLimitPanel::UPDateSimInf(int index, std::int32_t change) {
    const int i = index == 1 ? 1 : 0;
    setLimit(i, SteppedSyokuinLimit(limitOf(i), change, m_technical));
    m_box[i]->setText(QString::number(limitOf(i)));
}

bool SyokuinLimitPanel::eventFilter(QObject* watched, QEvent* event) {
    const int index = watched == m_box[1] ? 1 : watched == m_box[0] ? 0 : -1;
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    QLineEdit* box = m_box[index];
    if (event->type() == QEvent::FocusIn) {
        // The figure without separators, all of it selected for typing over.
        QString text = box->text();
        text.remove(QLatin1Char(','));
        box->setText(text);
        box->setMaxLength(6);
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool keypad = (key->modifiers() & Qt::KeypadModifier) != 0;
        if (keypad && (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Minus)) {
            UPDateSimInf(index, key->key() == Qt::Key_Plus ? 1 : -1);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (index == 0)
                m_box[1]->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace nv
