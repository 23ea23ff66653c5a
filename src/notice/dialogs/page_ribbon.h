#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QStackedWidget;

namespace nv {

// The top row of the check windows: 閉じる and a ribbon of page buttons of which exactly one is
// pressed, over the stack of pages.
class PageRibbon : public QWidget {
    Q_OBJECT

public:
    PageRibbon(const QStringList& captions, QStackedWidget* pages, QWidget* parent);

    void showPage(int page);
    int currentPage() const;

signals:
    void closeClicked();

private:
    QButtonGroup* m_group;
    QStackedWidget* m_pages;
};

} // namespace nv
