#pragma once

#include <QStackedWidget>

namespace nv {

// A stack of pages that asks for the room of the page it shows, not of the largest it holds: a
// page out of sight never holds its window's layout, nor a splitter's bar, back.
class PageStack : public QStackedWidget {
public:
    explicit PageStack(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace nv
