/*
 * Wraps an amount table and a spec of texts and callbacks into a two-page stack, with the table at
 * index 0 and a line of figure labels at index 1. goNext and goBack check the current page and
 * then hand over to showPage, which rereads the figures, resizes the stack and emits pageChanged.
 * Edits in the table are passed on through inputChanged.
 */
#include "simulation_windows/panels/amount_pages.h"

#include "frame/grid/grid_model.h"
#include "platform/message_service.h"
#include "simulation_windows/panels/amount_table_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace nv {

AmountPages::AmountPages(AmountTablePanel* table, AmountPagesSpec spec, QWidget* parent)
    : SimInputPages(parent), m_table(table), m_spec(std::move(spec)) {
    m_stack = new QStackedWidget(this);
    m_table->setParent(m_stack);
    m_stack->addWidget(m_table);
    auto* figures = new QWidget(m_stack);
    auto* line = new QHBoxLayout(figures);
    line->setContentsMargins(0, 0, 0, 0);
    for (const AmountPagesSpec::Figure& f : m_spec.figures) {
        auto* caption = new QLabel(f.caption, figures);
        // The value labels start empty and get their text in showPage, so figureText returns an
        // empty string until a page has been turned.
        auto* value = new QLabel(figures);
        value->setObjectName(QStringLiteral("lblFigure%1").arg(m_values.size()));
        line->addWidget(caption);
        line->addWidget(value);
        line->addSpacing(24);
        m_captions.push_back(caption);
        m_values.push_back(value);
    }
    line->addStretch(1);
    line->addWidget(new QLabel(QStringLiteral("単位：千円"), figures));
    m_stack->addWidget(figures);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    connect(m_table, &AmountTablePanel::inputChanged, this, &AmountPages::inputChanged);
}

QString AmountPages::caption() const {
    return m_spec.captions.at(static_cast<std::size_t>(m_page - 1));
}

QString AmountPages::explanationFile() const {
    return m_spec.explanations.at(static_cast<std::size_t>(m_page - 1));
}

void AmountPages::goNext() {
    if (m_page != 1)
        return;
    if (m_spec.nextRefusal) {
        // This must run before showPage: the callback may also settle the amounts that the figures
        // read, and showPage fetches them straight afterwards.
        const QString refusal = m_spec.nextRefusal();
        if (!refusal.isEmpty()) {
            ShowMessage(refusal, MessageIcon::Warning);
            return;
        }
    }
    showPage(2);
}

void AmountPages::goBack() {
    if (m_page != 2)
        return;
    if (!m_spec.captionAfterBack.isEmpty())
        m_table->caption()->setText(m_spec.captionAfterBack);
    showPage(1);
}

void AmountPages::showPage(int page) {
    // The new page is stored first because listeners to pageChanged ask page(), caption() and the
    // can... methods, which all read m_page.
    m_page = page;
    for (std::size_t i = 0; i < m_values.size(); ++i)
        m_values[i]->setText(m_spec.figures[i].value());
    m_stack->setCurrentIndex(page - 1);
    // Page 2 is a line of figures above the window's limits; the table takes the room of page 1.
    setSizePolicy(QSizePolicy::Preferred, page == 1 ? QSizePolicy::Expanding : QSizePolicy::Maximum);
    // The height is measured after the figure texts are set, so the hint fits the new texts;
    // QWIDGETSIZE_MAX lifts the cap again for page 1.
    m_stack->setMaximumHeight(page == 1 ? QWIDGETSIZE_MAX : m_stack->widget(1)->sizeHint().height());
    // The table hidden on page 2 asks for no room there: the splitter above the explanation goes
    // as far as the line of figures lets it.
    m_table->setSizePolicy(QSizePolicy::Preferred, page == 1 ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    emit pageChanged();
}

void AmountPages::attachStep(QWidget* stepBox) {
    for (QLabel* caption : m_captions)
        if (caption->text().contains(QLatin1Char('&')))
            caption->setBuddy(stepBox);
}

void AmountPages::refreshInput() {
    m_table->gridModel()->refresh();
}

QString AmountPages::figureText(int index) const {
    return m_values.at(static_cast<std::size_t>(index))->text();
}

} // namespace nv
