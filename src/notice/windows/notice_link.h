#pragma once

// A link of the notice's chart pages (Y評点算出式, an indicator's name, a trade's name): a click
// opens it, and so do Enter and Space once Tab has brought the keyboard to it.  It shows a focus
// frame while it holds the keyboard.

#include <QLabel>

namespace nv {

class NoticeLink : public QLabel {
    Q_OBJECT

public:
    explicit NoticeLink(const QString& text = {}, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nv
