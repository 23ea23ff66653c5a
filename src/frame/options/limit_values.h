#pragma once

// The limits of the automatic balance-sheet and profit-and-loss simulations: counts from 1 to
// 10, edited in two small dialogs (one TaiMax entry, or four SonMin entries).

#include "settings/app_settings.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace nv {

inline constexpr int LimitMin = 1;
inline constexpr int LimitMax = 10;

// A number box's text stepped by `step` (-1, 0 or +1): an empty or non-numeric text counts as 1,
// a number that does not fit 16 bits as 0; the result is held to 1..10.
int NormalizeLimit(const QString& text, int step);

// What a limit dialog shows for its mode.
struct LimitDialogTexts {
    QString caption;
    QString instruction;     // frmTai11 only
    QString before;          // text before a box
    QString unit;            // text after a box
    QStringList rowCaptions; // frmSon1: the four cost groups
};

enum class LimitKind { Tai, Son };

// The texts of frmTai11 (mode 0..3) or frmSon1 (mode 0..1); a mode out of range is held to the
// nearest one.
LimitDialogTexts LimitTexts(LimitKind kind, int mode);
// The entries a dialog edits: one TaiMax index, or the four SonMin indexes of the mode.
std::vector<int> LimitIndexes(LimitKind kind, int mode);
// Reads or stores those entries.
std::vector<int> ReadLimits(const AppOptionsData& options, LimitKind kind, int mode);
void StoreLimits(AppOptionsData& options, LimitKind kind, int mode, const std::vector<int>& values);

} // namespace nv
