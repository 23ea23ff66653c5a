/*
 * Turns comma-joined settings text into widths by column position and back, and converts widths
 * between twips and screen pixels.
 */
#include "frame/grid/column_widths.h"

#include "platform/app_info.h"
#include "settings/settings_store.h"

#include <QStringList>

#include <cmath>

namespace nv {

namespace {
constexpr double TwipsPerInch = 1440.0;
} // namespace

std::vector<std::optional<int>> ParseColumnWidths(const QString& stored, int columns,
                                                  const std::vector<int>& defaults) {
    std::vector<std::optional<int>> widths(static_cast<std::size_t>(std::max(columns, 0)));
    // Defaults stand in only for a wholly empty text; gaps in a non-empty one stay nullopt.
    if (stored.isEmpty()) {
        for (std::size_t k = 0; k < widths.size() && k < defaults.size(); ++k)
            widths[k] = defaults[k];
        return widths;
    }
    const QStringList parts = stored.split(u',');
    for (std::size_t k = 0; k < widths.size() && k < static_cast<std::size_t>(parts.size()); ++k) {
        // A bad or negative part affects only its own column: "2000,x,1500" gives 2000, nullopt,
        // 1500.
        const std::optional<std::int32_t> width = SettingToInt32(parts[static_cast<qsizetype>(k)]);
        if (width && *width >= 0)
            widths[k] = *width;
    }
    return widths;
}

QString ColumnWidthsText(const std::vector<double>& twips) {
    QStringList parts;
    for (double width : twips)
        parts << SettingFloatText(static_cast<float>(width));
    return parts.join(u',');
}

// Rounds to the nearest pixel, so a round trip can shift a width: at 96 dpi, 1000 twips give 67
// pixels, which convert back to 1005.
int TwipsToPixels(double twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / TwipsPerInch));
}

double PixelsToTwips(int pixels, double dpi) {
    // A zero or negative resolution yields 0 instead of a division by zero.
    return dpi > 0 ? pixels * TwipsPerInch / dpi : 0.0;
}

QString LoadColumnWidthsText(QStringView name) {
    return GetRegString(AppTitle(), SettingsSection::ColWidth, name);
}

void SaveColumnWidthsText(QStringView name, const QString& text) {
    SetRegString(AppTitle(), SettingsSection::ColWidth, name, text);
}

} // namespace nv
