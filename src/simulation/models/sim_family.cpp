/*
 * Holds the default start of a family and the check that a family's description is complete. The
 * start validates the limits in the state, may reset them, and counts the combinations; the check
 * gathers the names of absent parts, which the message builder joins into one text.
 */
#include "simulation/models/sim_family.h"

#include "simulation/engine/odometer.h"

#include <algorithm>

namespace nv {

// The limits' step must not be null, since it is dereferenced here; a family without one needs its
// own input.start.
StartResult StartOdometerFamily(const SimFamily& family, SimulationState& state) {
    const SimLimits limits = family.core.limits(state);
    const std::size_t items = limits.current.size();
    // Each pair is checked before anything is written, so a refusal leaves the state unchanged,
    // and it comes even when the step is 0. Equal limits pass.
    for (std::size_t i = 0; i < items; ++i) {
        if (RecordAmount(limits.lower[i]) > RecordAmount(limits.upper[i])) {
            StartResult refused;
            refused.message = LowerAboveUpperMessage(family.columns.itemLabel(static_cast<int>(i)));
            return refused;
        }
    }
    // The spans point into the state, so the grid built below sees the limits reset here.
    if (!(RecordAmount(*limits.step) > Decimal())) {
        for (std::size_t i = 0; i < items; ++i) {
            limits.lower[i] = limits.current[i];
            limits.upper[i] = limits.current[i];
        }
    }
    return CountForStart(MakeOdometerGrid(limits.lower, limits.upper, limits.current, *limits.step));
}

// Collects every lack instead of stopping at the first; an empty list means the family is
// complete.
QStringList MissingFamilyParts(const SimFamily& family) {
    QStringList missing;
    const auto need = [&missing](bool present, const char* name) {
        if (!present)
            missing << QString::fromLatin1(name);
    };
    need(!family.title.isEmpty(), "title");
    const SimFamilyCore& core = family.core;
    need(static_cast<bool>(core.limits), "core.limits");
    need(static_cast<bool>(core.setBase), "core.setBase");
    need(static_cast<bool>(core.run), "core.run");
    need(static_cast<bool>(core.count), "core.count");
    need(static_cast<bool>(core.score), "core.score");
    need(static_cast<bool>(core.curScore), "core.curScore");
    need(static_cast<bool>(core.setRank), "core.setRank");
    need(static_cast<bool>(core.preview), "core.preview");
    need(static_cast<bool>(core.keep), "core.keep");
    need(static_cast<bool>(family.input.notes), "input.notes");
    const SimOwnGrid& grid = family.ownGrid;
    // Both set or both unset passes. Otherwise the name given is that of the absent half: a layout
    // without a list reports "ownGrid.list".
    need(static_cast<bool>(grid.layout) == static_cast<bool>(grid.list),
         grid.layout ? "ownGrid.list" : "ownGrid.layout");
    const SimItemColumns& columns = family.columns;
    if (columns.items > 0 && !grid.list) {
        need(static_cast<bool>(columns.itemLabel), "columns.itemLabel");
        need(static_cast<bool>(columns.itemCurrent), "columns.itemCurrent");
        need(static_cast<bool>(columns.itemDelta), "columns.itemDelta");
    }
    // The parts with a default are missing only when a family cleared them.
    need(static_cast<bool>(family.tax.shown), "tax.shown");
    need(static_cast<bool>(family.tax.current), "tax.current");
    need(static_cast<bool>(family.filter.shown), "filter.shown");
    need(static_cast<bool>(family.records.setCurRank), "records.setCurRank");
    need(static_cast<bool>(family.records.setFilterCount), "records.setFilterCount");
    bool taxes = false;
    bool filters = false;
    // Variant 0 is tested even when the count is 0 or less. The function is tested before the call
    // because calling an empty std::function throws; a cleared one has already been reported
    // above.
    for (int variant = 0; variant < std::max(1, family.catalogue.variants); ++variant) {
        taxes = taxes || (family.tax.shown && family.tax.shown(variant));
        filters = filters || (family.filter.shown && family.filter.shown(variant));
    }
    if (taxes)
        need(static_cast<bool>(family.tax.delta), "tax.delta");
    if (filters)
        need(static_cast<bool>(family.filter.profitUnchanged), "filter.profitUnchanged");
    return missing;
}

QString IncompleteFamilyMessage(const SimFamily& family, const QStringList& missing) {
    // The title may itself be among the missing parts, so the kind's number stands in for it.
    const QString name = family.title.isEmpty() ? QString::number(family.kind) : family.title;
    // Both texts go in through one arg call, so a "%2" inside the title is not taken for a
    // placeholder.
    return QStringLiteral("シミュレーション「%1」を登録できません。欠けている部分：%2")
        .arg(name, missing.join(QStringLiteral("、")));
}

} // namespace nv
