/*
 * Ties a row of checkable buttons to the pages of a QStackedWidget that it is handed and keeps a
 * plain pointer to. A click on a page button arrives at showPage with that button's id, which is
 * also the index of the page. The close button just passes its click on as closeClicked; ending
 * the window is left to whoever is connected.
 */
#include "notice/dialogs/page_ribbon.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>

namespace nv {

PageRibbon::PageRibbon(const QStringList& captions, QStackedWidget* pages, QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this)), m_pages(pages) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* close = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                  QStringLiteral("閉じる(&C)"), this);
    close->setObjectName(QStringLiteral("cmdCancel"));
    close->setToolTip(QStringLiteral("画面を閉じます"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &PageRibbon::closeClicked);
    layout->addWidget(close);
    layout->addSpacing(20);
    // An exclusive group keeps one button pressed: a click on the pressed one leaves it pressed.
    m_group->setExclusive(true);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions[i], this);
        button->setObjectName(QStringLiteral("srbnZai%1").arg(i));
        button->setCheckable(true);
        button->setAutoDefault(false);
        m_group->addButton(button, i);
        layout->addWidget(button);
    }
    layout->addStretch();
    connect(m_group, &QButtonGroup::idClicked, this, &PageRibbon::showPage);
    // Needs the pages in the stack already, as page 0 is selected here.
    showPage(0);
}

void PageRibbon::showPage(int page) {
    // setChecked does not emit idClicked, so this does not call back into showPage.
    if (QAbstractButton* button = m_group->button(page))
        button->setChecked(true);
    m_pages->setCurrentIndex(page);
}

int PageRibbon::currentPage() const {
    return m_pages->currentIndex();
}

} // namespace nv
