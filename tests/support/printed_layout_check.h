#pragma once

// Reads a recorded printed page the way a reader sees it: every text as the box of its ink (turned
// with the text), every table rule (a straight line, or a box's side, that meets others at both ends), and
// says which texts run into a rule of their cell, which texts cover each other, and which leave
// the paper.  The page tests of every printed report, the notice and the notice's charts share it.

#include "frame/print/print_canvas.h"
#include "frame/print/recording_device.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace nv::test {

struct PrintedLayout {
    int figures = 0;         // the figures on the page ("-1,234", "+5", "12.5%")
    int texts = 0;           // all its texts, figures and headings alike
    int rules = 0;           // the table rules on it
    QStringList crossed;     // texts a rule runs into, with the rule's place
    QStringList overlapping; // pairs of texts that cover each other
    QStringList offThePaper; // texts that reach past the paper's edge
    bool clean() const { return crossed.isEmpty() && overlapping.isEmpty() && offThePaper.isEmpty(); }
    QString faults() const { return (crossed + overlapping + offThePaper).join(QStringLiteral("; ")); }
};

// The box of a text's ink on the page.
struct PrintedTextBox {
    QString text;
    QRectF box;
    std::vector<QRectF> glyphs; // the ink of each character (blanks have none)
};

// A rule: a line of a table and the width of its pen.
struct PrintedRule {
    QLineF line;
    double penWidth = 0;
};

// The grey of the charts' scale lines, which run under the value labels on purpose and are no
// cell rule.
inline const QColor ChartScaleGrey(128, 128, 128);

inline std::vector<PrintedTextBox> PrintedTextBoxes(const std::vector<RecordedItem>& items) {
    std::vector<PrintedTextBox> out;
    for (const RecordedItem& item : items) {
        if (item.kind != RecordedItem::Kind::Text || item.text.trimmed().isEmpty())
            continue;
        QFont font(item.family);
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(item.pixelSize))));
        font.setBold(item.bold);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(false);
        // The ink of the glyphs, from the start of the baseline (y up is negative).
        const QRectF ink = QFontMetricsF(font).tightBoundingRect(item.text);
        const QPointF b = item.baseline;
        QRectF box;
        std::vector<QRectF> glyphs;
        if (std::abs(item.angle) < 0.5) {
            box = ink.translated(b);
            const QFontMetricsF metrics(font);
            for (qsizetype i = 0; i < item.text.size(); ++i) {
                const QString glyph = item.text.mid(i, 1);
                if (glyph.trimmed().isEmpty() || item.text.at(i).isSurrogate())
                    continue;
                glyphs.push_back(metrics.tightBoundingRect(glyph).translated(
                    b + QPointF(metrics.horizontalAdvance(item.text.left(i)), 0)));
            }
        } else if (std::abs(item.angle - 90) < 0.5) // reading downward: its top faces right
            box = QRectF(QPointF(b.x() - ink.bottom(), b.y() + ink.left()),
                         QPointF(b.x() - ink.top(), b.y() + ink.right()));
        else if (std::abs(item.angle + 90) < 0.5 || std::abs(item.angle - 270) < 0.5) // reading upward
            box = QRectF(QPointF(b.x() + ink.top(), b.y() - ink.right()),
                         QPointF(b.x() + ink.bottom(), b.y() - ink.left()));
        else
            continue;
        if (glyphs.empty())
            glyphs.push_back(box);
        out.push_back({item.text, box, std::move(glyphs)});
    }
    return out;
}

// The rules of the tables on a recorded page: upright and level lines, and the sides of boxes,
// that meet another line at both ends.  A chart's spokes, its ticks and the grey scale lines under
// its labels are no table rules.
inline std::vector<PrintedRule> PrintedRules(const std::vector<RecordedItem>& items) {
    std::vector<PrintedRule> level;
    std::vector<PrintedRule> upright;
    for (const RecordedItem& item : items) {
        if (item.kind == RecordedItem::Kind::Line && item.color != ChartScaleGrey) {
            if (std::abs(item.line.dy()) < 1 && std::abs(item.line.dx()) >= 1)
                level.push_back({item.line, item.penWidth});
            else if (std::abs(item.line.dx()) < 1 && std::abs(item.line.dy()) >= 1)
                upright.push_back({item.line, item.penWidth});
        } else if (item.kind == RecordedItem::Kind::Rect) {
            const QRectF& r = item.rect;
            level.insert(level.end(), {{QLineF(r.topLeft(), r.topRight()), item.penWidth},
                                       {QLineF(r.bottomLeft(), r.bottomRight()), item.penWidth}});
            upright.insert(upright.end(), {{QLineF(r.topLeft(), r.bottomLeft()), item.penWidth},
                                           {QLineF(r.topRight(), r.bottomRight()), item.penWidth}});
        }
    }
    const auto meets = [](const std::vector<PrintedRule>& across, QPointF end, bool acrossIsLevel) {
        return std::any_of(across.begin(), across.end(), [&](const PrintedRule& r) {
            const QLineF& l = r.line;
            if (acrossIsLevel)
                return std::abs(l.y1() - end.y()) < 2 && end.x() > std::min(l.x1(), l.x2()) - 2 &&
                       end.x() < std::max(l.x1(), l.x2()) + 2;
            return std::abs(l.x1() - end.x()) < 2 && end.y() > std::min(l.y1(), l.y2()) - 2 &&
                   end.y() < std::max(l.y1(), l.y2()) + 2;
        });
    };
    std::vector<PrintedRule> rules;
    for (const PrintedRule& v : upright)
        if (meets(level, v.line.p1(), true) && meets(level, v.line.p2(), true))
            rules.push_back(v);
    for (const PrintedRule& h : level)
        if (meets(upright, h.line.p1(), false) && meets(upright, h.line.p2(), false))
            rules.push_back(h);
    return rules;
}

// Checks a recorded page of `paper` (twips): every rule keeps `clear` twips (0.05 mm) from the ink
// of every text it spans across (its own ink, half its pen to either side, included), no character
// of one text reaches a fifth of its size into a character of another, and every text stays on
// the paper.  With `figureClear` above 0 the ink of every figure (its sign included) keeps that
// much from the line of each upright rule beside it, as a figure keeps inside its cell's rules.
inline PrintedLayout CheckPrintedLayout(const std::vector<RecordedItem>& items, QSizeF paper,
                                        double clear = 0.05 * TwipsPerMm, double figureClear = 0) {
    static const QRegularExpression figure(QStringLiteral("^[-+*±]?[0-9][0-9,]*(\\.[0-9]+)?%?$"));
    PrintedLayout out;
    const std::vector<PrintedRule> rules = PrintedRules(items);
    const std::vector<PrintedTextBox> texts = PrintedTextBoxes(items);
    out.rules = static_cast<int>(rules.size());
    out.texts = static_cast<int>(texts.size());
    const auto mm = [](double twips) { return QString::number(twips / TwipsPerMm, 'f', 1); };
    for (const PrintedTextBox& t : texts) {
        const bool isFigure = figure.match(t.text.trimmed()).hasMatch();
        if (isFigure)
            ++out.figures;
        const QRectF& box = t.box;
        for (const PrintedRule& rule : rules) {
            const QLineF& l = rule.line;
            const double ink = rule.penWidth / 2;
            if (std::abs(l.dx()) < 1) {
                const double x = l.x1();
                const double top = std::min(l.y1(), l.y2());
                const double bottom = std::max(l.y1(), l.y2());
                const bool beside = top < box.center().y() && bottom > box.center().y();
                if (x + ink + clear > box.left() && x - ink - clear < box.right() && beside)
                    out.crossed.append(
                        QStringLiteral("\"%1\" (%3 to %4 mm) crossed by the upright rule at %2 mm")
                            .arg(t.text, mm(x), mm(box.left()), mm(box.right())));
                // Whole twips of positions and sizes may take a hundredth of a millimetre off.
                else if (isFigure && figureClear > 0 && beside &&
                         x + figureClear - 0.01 * TwipsPerMm > box.left() &&
                         x - figureClear + 0.01 * TwipsPerMm < box.right())
                    out.crossed.append(
                        QStringLiteral("\"%1\" (%3 to %4 mm) less than %5 mm from the upright rule at %2 mm")
                            .arg(t.text, mm(x), mm(box.left()), mm(box.right()), mm(figureClear)));
            } else {
                const double y = l.y1();
                const double left = std::min(l.x1(), l.x2());
                const double right = std::max(l.x1(), l.x2());
                if (y + ink + clear > box.top() && y - ink - clear < box.bottom() &&
                    left < box.center().x() && right > box.center().x())
                    out.crossed.append(
                        QStringLiteral("\"%1\" (%3 to %4 mm) crossed by the level rule at %2 mm")
                            .arg(t.text, mm(y), mm(box.top()), mm(box.bottom())));
            }
        }
        if (box.left() < 0 || box.top() < 0 || box.right() > paper.width() || box.bottom() > paper.height())
            out.offThePaper.append(QStringLiteral("\"%1\" leaves the paper at %2, %3 mm")
                                       .arg(t.text, mm(box.right()), mm(box.bottom())));
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            // A text drawn twice in one place (a chart's label over its own shadow) is one text.
            if (texts[i].text == texts[j].text && texts[i].box == texts[j].box)
                continue;
            if (!texts[i].box.intersects(texts[j].box))
                continue;
            // Characters set close (a heading spread over a narrow cell) may touch; a character
            // of one text reaching a fifth of a character into one of the other is a text over
            // another.
            QRectF common;
            for (const QRectF& a : texts[i].glyphs)
                for (const QRectF& g : texts[j].glyphs) {
                    const QRectF both = a.intersected(g);
                    if (both.width() > 0.2 * std::min(a.width(), g.width()) &&
                        both.height() > 0.2 * std::min(a.height(), g.height()))
                        common = both;
                }
            if (!common.isEmpty())
                out.overlapping.append(
                    QStringLiteral("\"%1\" and \"%2\" cover each other at %3, %4 mm")
                        .arg(texts[i].text, texts[j].text, mm(common.left()), mm(common.top())));
        }
    return out;
}

} // namespace nv::test
