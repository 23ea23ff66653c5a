/*
 * Checks two flat lists of values against each other by position and returns the differences as
 * readable lines. CompareLeaves settles the lengths first; same then judges each pair, by kind
 * before content, and describe words the value that was read for the failure line.
 */
#include "support/tdf_compare.h"

#include "support/tdf_values.h"

#include "platform/text_codec.h"

#include <cstring>

namespace nv::test::tdf {

using namespace Qt::StringLiterals;

namespace {

// Both sides are narrowed before their bits are compared, so 0.1 held as a double matches 0.1f.
// Comparing bits lets identical NaNs match and keeps 0 and -0 apart.
bool sameFloat(double expected, double actual) {
    const auto a = static_cast<float>(expected);
    const auto b = static_cast<float>(actual);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// An I16 of 5 does not match an I32 of 5. Text is compared in its encoded CP932 form, and Record
// and Roster never match because only single values belong here.
bool same(const Value& e, const ModelLeaf& a) {
    switch (e.kind) {
    case Kind::U8:
    case Kind::I16:
    case Kind::I32:
        return a.kind == e.kind && a.integer == e.integer;
    case Kind::F32:
        return a.kind == Kind::F32 && sameFloat(e.real, a.real);
    case Kind::F64:
        return a.kind == Kind::F64 && std::memcmp(&e.real, &a.real, sizeof e.real) == 0;
    case Kind::Text:
        return a.kind == Kind::Text && EncodeCp932(a.text) == e.text;
    case Kind::Tagged:
        return a.kind == Kind::Tagged && ToTagged(e) == a.tagged;
    case Kind::Record:
    case Kind::Roster:
        break;
    }
    return false;
}

QString describe(const ModelLeaf& a) {
    switch (a.kind) {
    case Kind::Text:
        return u'"' + a.text + u'"';
    case Kind::Tagged:
        return u"tagged "_s + QString::number(static_cast<int>(a.tagged.type())) + u' ' + a.tagged.toText();
    case Kind::F32:
    case Kind::F64:
        return QString::number(a.real);
    default:
        return QString::number(a.integer);
    }
}

} // namespace

QStringList CompareLeaves(const std::vector<Builder::Leaf>& expected, const std::vector<ModelLeaf>& actual,
                          const std::function<bool(const QString&)>& skip, int limit) {
    QStringList problems;
    // With unequal lengths the pairs would be misaligned and actual[i] could run past the end, so
    // only the counts are reported.
    if (expected.size() != actual.size()) {
        problems << u"the layout has "_s + QString::number(expected.size()) + u" values, the record "_s +
                        QString::number(actual.size());
        return problems;
    }
    for (std::size_t i = 0; i < expected.size() && problems.size() < limit; ++i) {
        // A skipped value still uses up its index, which keeps the later pairs aligned.
        if (skip && skip(expected[i].path))
            continue;
        if (!same(expected[i].value, actual[i]))
            problems << expected[i].path + u": read "_s + describe(actual[i]);
    }
    return problems;
}

} // namespace nv::test::tdf
