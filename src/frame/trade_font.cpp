/*
 * Copies the caller's font and replaces only its families, so size and weight stay.
 */
#include "frame/trade_font.h"

#include "frame/print/print_canvas.h"

#include <QString>

namespace nv {

QFont TradeFont(const QFont& base) {
    QFont font = base;
    font.setFamilies({SubstituteFontFamily(QStringLiteral("ＭＳ ゴシック"))});
    return font;
}

} // namespace nv
