#pragma once

// Whether a list draws every entry in its own font: no entry carries a font of its own and the
// list's font has a glyph for every character of every entry, so that nothing falls back to
// another font in another size.

#include <QListWidget>
#include <QRawFont>
#include <QStringList>

namespace nv::test {

// The characters of the list's entries its font lacks, and the entries with a font of their own.
inline QStringList MixedFontEntries(const QListWidget& list) {
    QStringList mixed;
    const QRawFont raw = QRawFont::fromFont(list.font());
    for (int r = 0; r < list.count(); ++r) {
        const QListWidgetItem* item = list.item(r);
        if (item->data(Qt::FontRole).isValid())
            mixed << item->text() + QStringLiteral(" (own font)");
        for (const QChar c : item->text())
            if (!c.isSpace() && !raw.supportsCharacter(c))
                mixed << item->text() + QStringLiteral(": ") + c;
    }
    return mixed;
}

} // namespace nv::test
