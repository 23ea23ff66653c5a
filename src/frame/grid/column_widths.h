#pragma once

// Remembered column widths (settings section "ColWidth"): the widths of a grid's columns in
// twips, as texts joined by ",", in column order.

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace nv {

// The width of each of `columns` columns from a stored text: each part taken to the nearest whole
// twip; a missing part or one that is not a number gives nullopt (the column keeps the view's
// default width).  An empty text gives `defaults`.
std::vector<std::optional<int>> ParseColumnWidths(const QString& stored, int columns,
                                                  const std::vector<int>& defaults);
// The stored text of the widths (each written as a 32-bit float: "2000", "1512.5").
QString ColumnWidthsText(const std::vector<double>& twips);

// Conversions at the screen's resolution (1,440 twips to the inch).
int TwipsToPixels(double twips, double dpi);
double PixelsToTwips(int pixels, double dpi);

// The value `name` of section "ColWidth" of the program's settings, and its saving.
QString LoadColumnWidthsText(QStringView name);
void SaveColumnWidthsText(QStringView name, const QString& text);

} // namespace nv
