#pragma once

// Whether a list or a drop-down draws every entry in its own font: no entry carries a font of its
// own and the font has a glyph for every character of every entry, so that nothing falls back to
// another font in another size.

#include <QAbstractItemView>
#include <QComboBox>
#include <QGlyphRun>
#include <QListWidget>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>

namespace nv::test {

// The characters of `texts` that `font` lacks, each named with its text.
inline QStringList MissingGlyphs(const QFont& font, const QStringList& texts) {
    QStringList missing;
    const QRawFont raw = QRawFont::fromFont(font);
    for (const QString& text : texts)
        for (const QChar c : text)
            if (!c.isSpace() && !raw.supportsCharacter(c))
                missing << text + QStringLiteral(": ") + c;
    return missing;
}

// The families whose glyphs draw `text` in `font`, as the text is laid out on a line: the font's
// own, and those Qt falls back to, run by run, where the font lacks a character (a run of kana
// takes its neighbouring digits along into the fallback's face).
inline QStringList DrawnFamilies(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns())
        if (const QString family = run.rawFont().familyName(); !families.contains(family))
            families << family;
    return families;
}

// The characters of the list's entries its font lacks, and the entries with a font of their own.
inline QStringList MixedFontEntries(const QListWidget& list) {
    QStringList mixed;
    QStringList texts;
    for (int r = 0; r < list.count(); ++r) {
        const QListWidgetItem* item = list.item(r);
        if (item->data(Qt::FontRole).isValid())
            mixed << item->text() + QStringLiteral(" (own font)");
        texts << item->text();
    }
    return mixed + MissingGlyphs(list.font(), texts);
}

// The same of a drop-down: its entries in the box and in its pop-up list.
inline QStringList MixedFontEntries(const QComboBox& box) {
    QStringList mixed;
    QStringList texts;
    for (int r = 0; r < box.count(); ++r) {
        if (box.itemData(r, Qt::FontRole).isValid())
            mixed << box.itemText(r) + QStringLiteral(" (own font)");
        texts << box.itemText(r);
    }
    mixed += MissingGlyphs(box.font(), texts);
    for (const QString& m : MissingGlyphs(box.view()->font(), texts))
        mixed << m + QStringLiteral(" (pop-up)");
    return mixed;
}

} // namespace nv::test
