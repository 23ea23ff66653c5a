#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;

namespace nv {

// The list bar at the notice's left edge: the group heading "メニュー" over the list of the pages.
// The pages' names are navy; the page shown stands out white on navy.
class PageListBar : public QWidget {
    Q_OBJECT

public:
    // `width` is the bar's least width in pixels; a longer page name widens it.
    PageListBar(const QStringList& pages, int width, QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }

private:
    QLabel* m_heading;
    QListWidget* m_list;
};

} // namespace nv
