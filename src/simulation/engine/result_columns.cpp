/*
 * Builds the two-line tax column heading, its second line chosen by ryuhoTaxOn.
 */
#include "simulation/engine/result_columns.h"

namespace nv {

QString TaxColumnHeading(bool ryuhoTaxOn) {
    return QStringLiteral("　　　税額　　　\r\n") +
           (ryuhoTaxOn ? QStringLiteral("(留保金課税あり)") : QStringLiteral("(留保金課税なし)"));
}

} // namespace nv
