#pragma once

// A label of plain text that wraps as every text of the program does (WrappedLines: between words,
// the accounts' words kept whole), not where Qt's word wrap would break Japanese (between any two
// kanji or kana: シミュ / レーション).  Its text() stays the text it was given; it draws the lines
// of that text in its present width, and tells its layout the height of those lines for a width
// and, as its narrowest width, that of its widest word.

#include <QLabel>

#include <map>

namespace nv {

class WrappedLabel : public QLabel {
    Q_OBJECT

public:
    explicit WrappedLabel(const QString& text, QWidget* parent = nullptr);
    explicit WrappedLabel(QWidget* parent = nullptr) : WrappedLabel(QString(), parent) {}

    // The lines as the label draws them in its present width.
    QStringList shownLines() const;
    // The lines of the label's text in a label `width` pixels wide.
    QStringList linesForWidth(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The room the label leaves its text in a label `width` pixels wide.
    int textRoom(int width) const;
    // The label's height for `lines`, its frame and margins included.
    int heightOf(const QStringList& lines) const;

    // The lines of the text and font they were broken for, by the room they were broken in: the
    // layout asks for the same widths again and again.
    mutable QString m_linesText;
    mutable QString m_linesFont;
    mutable std::map<int, QStringList> m_lines;
};

} // namespace nv
