/*
 * Turns the text of a limit box into a value in range, words the limit dialogs, and moves limits
 * between the options and a plain list. Reading and storing both take their positions from
 * LimitIndexes, so a list that was read goes back to the same slots in the same order.
 */
#include "frame/options/limit_values.h"

#include <QtNumeric>

#include <algorithm>
#include <cmath>
#include <limits>

namespace nv {

using namespace Qt::StringLiterals;

// Empty or unreadable text counts as 1 before the step, so stepping up from an empty box gives 2.
// The clamp comes after the step, which holds the value at either end.
int NormalizeLimit(const QString& text, int step) {
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    int value = 1;
    if (ok && !text.trimmed().isEmpty()) {
        const double rounded = std::nearbyint(number); // halves to even, as a 16-bit conversion does
        // A number outside 16 bits, or a NaN, becomes 0 and so ends at the lower limit: "40000"
        // gives LimitMin, while "99" gives LimitMax.
        value = rounded >= std::numeric_limits<std::int16_t>::min() &&
                        rounded <= std::numeric_limits<std::int16_t>::max()
                    ? static_cast<int>(rounded)
                    : 0;
    }
    return std::clamp(value + step, LimitMin, LimitMax);
}

LimitDialogTexts LimitTexts(LimitKind kind, int mode) {
    LimitDialogTexts texts;
    if (kind == LimitKind::Tai) {
        struct Row {
            const char16_t* caption;
            const char16_t* instruction;
        };
        static constexpr Row rows[] = {
            {u"未成工事増減シミュレーション",
             u"未成工事支出金、工事未払金・買掛金の上限を設定してください。"},
            {u"工事債務等支払留保シミュレーション",
             u"現金預金、支払手形、工事未払金の上限を設定してください。"},
            {u"工事前受金受取シミュレーション", u"現金預金、未成工事受入金の上限を設定してください。"},
            {u"増資シミュレーション", u"資本金の上限を設定してください。"},
        };
        // LimitIndexes clamps the mode the same way, so wording and stored value agree even for a
        // mode out of range. The table needs at least TaiMaxCount rows.
        const int m = std::clamp(mode, 0, TaiMaxCount - 1);
        texts.caption = QString::fromUtf16(rows[m].caption);
        texts.instruction = QString::fromUtf16(rows[m].instruction);
        texts.before = m == 3 ? u"　　現在値の"_s : u"完成工事高の"_s;
        texts.unit = m == 3 ? u"倍"_s : u"割"_s;
        return texts;
    }
    texts.caption = mode == 1 ? u"利益変動型シミュレーション"_s : u"利益一定型シミュレーション"_s;
    texts.before = u"現在値の"_s;
    texts.unit = u"割"_s;
    texts.rowCaptions = {u"材料費・外注費・労務外注費"_s, u"労務費・経費"_s, u"販売費及び一般管理費"_s,
                         u"営業外費用"_s};
    return texts;
}

std::vector<int> LimitIndexes(LimitKind kind, int mode) {
    if (kind == LimitKind::Tai)
        return {std::clamp(mode, 0, TaiMaxCount - 1)};
    // Mode 1 uses SonMin 4 to 7, any other mode 0 to 3, in the order of the row captions in
    // LimitTexts.
    const int first = mode == 1 ? 4 : 0;
    return {first, first + 1, first + 2, first + 3};
}

std::vector<int> ReadLimits(const AppOptionsData& options, LimitKind kind, int mode) {
    std::vector<int> values;
    for (const int i : LimitIndexes(kind, mode))
        values.push_back(kind == LimitKind::Tai ? options.TaiMax[std::size_t(i)]
                                                : options.SonMin[std::size_t(i)]);
    return values;
}

void StoreLimits(AppOptionsData& options, LimitKind kind, int mode, const std::vector<int>& values) {
    const std::vector<int> indexes = LimitIndexes(kind, mode);
    // The shorter list ends the loop: missing values leave their slots unchanged, and surplus ones
    // are ignored.
    for (std::size_t k = 0; k < indexes.size() && k < values.size(); ++k) {
        const auto value = static_cast<std::int16_t>(std::clamp(values[k], LimitMin, LimitMax));
        if (kind == LimitKind::Tai)
            options.TaiMax[std::size_t(indexes[k])] = value;
        else
            options.SonMin[std::size_t(indexes[k])] = value;
    }
}

} // namespace nv
