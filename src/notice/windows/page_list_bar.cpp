#include "notice/windows/page_list_bar.h"

#include "frame/chosen_item.h"
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QVBoxLayout>

#include <algorithm>

namespace nv {

namespace {

// The colours of the names and of the page shown.
const QColor NameColour(0x00, 0x00, 0x80);
const QColor ShownColour(0xff, 0xff, 0xff);

} // namespace

PageListBar::PageListBar(const QStringList& pages, int width, QWidget* parent) : QWidget(parent) {
    m_heading = new QLabel(QStringLiteral("メニュー"), this);
    m_heading->setObjectName(QStringLiteral("PageListHeading"));
    m_heading->setAlignment(Qt::AlignCenter);
    // The group's heading looks like the button it is in a list bar.
    m_heading->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_heading->setAutoFillBackground(true);
    m_heading->setBackgroundRole(QPalette::Button);
    m_heading->setForegroundRole(QPalette::ButtonText);
    m_heading->setMargin(3);

    m_list = new QListWidget(this);
    m_list->addItems(pages);
    FollowChosenItemRule(*m_list);
    // The names in navy on a light ground; the page shown white on navy, also while another
    // window has the focus, so that white never stands on the light ground.
    QPalette palette = m_list->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, NameColour);
        palette.setColor(group, QPalette::Highlight, NameColour);
        palette.setColor(group, QPalette::HighlightedText, ShownColour);
    }
    m_list->setPalette(palette);
    // Each page a row of its own with room around its name, the name in the middle, as the
    // entries of a list bar stand.
    const QFontMetrics metrics = m_list->fontMetrics();
    int widest = 0;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        const int name = metrics.horizontalAdvance(item->text());
        widest = std::max(widest, name);
        item->setTextAlignment(Qt::AlignCenter);
        item->setSizeHint(QSize(name + 24, metrics.height() + 10));
    }

    const int frame = 2 * m_list->frameWidth();
    const int least = std::max({width, widest + 24 + frame, m_heading->sizeHint().width()});
    setFixedWidth(least);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_heading);
    layout->addWidget(m_list, 1);
}

} // namespace nv
