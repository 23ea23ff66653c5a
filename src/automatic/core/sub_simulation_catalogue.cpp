/*
 * Turns a sub-simulation code into what the string table and the family rules say of it.
 * ParseSubSimCode is the gate for descriptions, icons, variants and masks: it splits the text into
 * family and number, and simple arithmetic on the number then gives a string id. The check list
 * goes the other way, from a target to its block of code strings, and looks up each code's text
 * and icon. Nothing is cached or shared between calls, so the depreciation guard is judged afresh
 * from the summary passed in.
 */
#include "automatic/core/sub_simulation_catalogue.h"

#include "model/string_table.h"
#include "platform/message_service.h"
#include "simulation/financial/depreciation/depreciation_guard.h"

namespace nv {

namespace {

// The number of codes of each target's list: fixed by the program, not read from the strings.
constexpr std::array<int, OmakaseTargetCount> ListCounts{11, 14, 4, 9, 7, 4, 12, 8, 4, 6, 10, 8, 28};
// Targets sit 20 ids apart, so a list before the last may hold at most 20 codes. The last one,
// with 28, can run longer because no target follows it: it ends at 44000 + 240 + 27 = 44267, still
// below the descriptions.
constexpr int ListStrings = 44000;        // + 20 * target + i
constexpr int DescriptionStrings = 44300; // + description index
// Both mask bases lie one below the first mask, since code numbers start at 1: t0001 reads 44400
// and s0001 reads 44420.
constexpr int TaisyakuMaskStrings = 44399;
constexpr int SonekiMaskStrings = 44419;
constexpr int IndicatorNameStrings = 9607;
constexpr int TaisyakuMaskLength = 21;
constexpr int SonekiMaskLength = 11;

std::optional<SubSimFamily> FamilyOfLetter(QChar letter) {
    switch (letter.unicode()) {
    case u'k':
        return SubSimFamily::Kojidaka;
    case u't':
        return SubSimFamily::Taisyaku;
    case u's':
        return SubSimFamily::Soneki;
    case u'g':
        return SubSimFamily::Syokyaku;
    case u'd':
        return SubSimFamily::Saimu;
    default:
        return std::nullopt;
    }
}

// The string of a t or s code's mask; 0 for the other families.
int MaskString(const SubSimCode& c) {
    if (c.family == SubSimFamily::Taisyaku)
        return TaisyakuMaskStrings + c.number;
    // Numbers from 1001 are folded down to follow the single-digit ones: s1001 becomes 10 and
    // reads string 44429.
    if (c.family == SubSimFamily::Soneki)
        return SonekiMaskStrings + (c.number < 1001 ? c.number : c.number - 991);
    return 0;
}

} // namespace

std::optional<SubSimCode> ParseSubSimCode(const QString& code) {
    if (code.size() != 5)
        return std::nullopt;
    const std::optional<SubSimFamily> family = FamilyOfLetter(code.at(0));
    if (!family)
        return std::nullopt;
    int number = 0;
    for (int i = 1; i < 5; ++i) {
        const QChar ch = code.at(i);
        // Compares with the ASCII digits only, so full-width digits are refused. Four digits keep
        // the number at 9999 or less, which cannot overflow.
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        number = number * 10 + (ch.unicode() - u'0');
    }
    return SubSimCode{*family, number};
}

int OmakaseListCount(int target) {
    return target >= 0 && target < OmakaseTargetCount ? ListCounts[static_cast<std::size_t>(target)] : 0;
}

std::vector<QString> OmakaseCodes(int target) {
    std::vector<QString> codes;
    const int count = OmakaseListCount(target);
    codes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        codes.push_back(LoadResString(ListStrings + 20 * target + i));
    return codes;
}

QString OmakaseTargetName(int target) {
    // The bound is OmakaseTargetAll, not OmakaseTargetCount: target 12 has a list of codes but no
    // indicator name.
    return target >= 0 && target < OmakaseTargetAll ? LoadResString(IndicatorNameStrings + target)
                                                    : QString();
}

int SubSimDescriptionIndex(const QString& code) {
    const std::optional<SubSimCode> c = ParseSubSimCode(code);
    if (!c)
        return -1;
    switch (c->family) {
    case SubSimFamily::Kojidaka:
        // The families share one run of indexes, with k first from 0. k0000 gives -1 and so counts
        // as unknown.
        return c->number - 1;
    case SubSimFamily::Taisyaku:
        return c->number;
    case SubSimFamily::Soneki: {
        // The offset is added before the fold, so the test sees the shifted number: s0009 gives
        // 25, s1001 gives 1017 - 991 = 26, and g0001 follows s1002 at 28.
        const int n = c->number + 16;
        return n >= 1001 ? n - 991 : n;
    }
    case SubSimFamily::Syokyaku:
        return c->number + 27;
    case SubSimFamily::Saimu:
        return c->number + 29;
    }
    return -1;
}

QString SubSimDescription(const QString& code) {
    const int n = SubSimDescriptionIndex(code);
    return n >= 0 ? LoadResString(DescriptionStrings + n) : QString();
}

QString SubSimIconKey(const QString& code) {
    const std::optional<SubSimCode> c = ParseSubSimCode(code);
    if (!c)
        return {};
    switch (c->family) {
    case SubSimFamily::Kojidaka:
        return QStringLiteral("koji");
    case SubSimFamily::Taisyaku:
        return QStringLiteral("taisyaku");
    case SubSimFamily::Soneki:
        return QStringLiteral("soneki");
    case SubSimFamily::Syokyaku:
        return QStringLiteral("syokyaku");
    case SubSimFamily::Saimu:
        return QStringLiteral("saimu");
    }
    return {};
}

int SubSimVariant(const QString& code) {
    const std::optional<SubSimCode> c = ParseSubSimCode(code);
    if (!c)
        return 0;
    if (c->family == SubSimFamily::Taisyaku)
        return c->number == 16 ? 1 : 0;
    if (c->family == SubSimFamily::Soneki)
        return c->number >= 1001 ? 1 : 0;
    return 0;
}

std::vector<bool> SubSimRowMask(const QString& code) {
    const std::optional<SubSimCode> c = ParseSubSimCode(code);
    if (!c)
        return {};
    const int string = MaskString(*c);
    // 0 can stand for "no mask" because the mask ids are all far above it.
    if (string == 0)
        return {};
    const int length = c->family == SubSimFamily::Taisyaku ? TaisyakuMaskLength : SonekiMaskLength;
    const QString text = LoadResString(string);
    // The length comes from the family, not the text: a short string leaves the remaining rows
    // off, and extra characters are ignored.
    std::vector<bool> mask(static_cast<std::size_t>(length), false);
    for (int j = 0; j < length && j < text.size(); ++j)
        mask[static_cast<std::size_t>(j)] = text.at(j) == u'1';
    return mask;
}

bool SyokyakuGuardApplies(const std::array<Decimal, SummaryItemCount>& workSummary) {
    return !DepreciationWithinCosts(workSummary);
}

std::vector<SubSimListItem> OmakaseCheckList(int target,
                                             const std::array<Decimal, SummaryItemCount>& workSummary) {
    std::vector<SubSimListItem> items;
    // Worked out once, as it depends on the summary alone and not on the code.
    const bool guarded = SyokyakuGuardApplies(workSummary);
    for (const QString& code : OmakaseCodes(target)) {
        SubSimListItem item{code, SubSimDescription(code), SubSimIconKey(code), true};
        if (code.startsWith(u'g') && guarded)
            item.checked = false;
        items.push_back(std::move(item));
    }
    return items;
}

bool MayTickSubSim(const QString& code, const std::array<Decimal, SummaryItemCount>& workSummary) {
    // The guard is consulted only for a g code, and the message appears only on refusal. The
    // function changes no list item itself, so the caller has to act on the answer.
    if (!code.startsWith(u'g') || !SyokyakuGuardApplies(workSummary))
        return true;
    ShowMessage(DepreciationOverCostsMessage(), MessageIcon::Warning);
    return false;
}

} // namespace nv
