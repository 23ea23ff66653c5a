#pragma once

// A byte builder for simulation files used by the tests, written from the documented layout and
// never from the program's writer.  The company part is the one of the company-file builder (the
// 9.3 layout up to KihonRef, whose register and extra entries have the current shapes); the
// entries after it follow the builder's own tables below.  Field paths name the program's
// members: "WorkSummary[5]", "GijyutuList[1,19].LineQual[4]", "GijyutuCount[27,2]",
// "SummaryExtra[0,1]", "ZeigakuSheet.RyuhoTable[18]", "KojiSelSnapshot.Work[9,8]",
// "KoteiSnapshot.SellFlag[3]", "RirekiFile", "TsfTrailer".

#include "support/tdf_builder.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <map>

namespace nv::test::tsf {

namespace layouts {
extern const tdf::Layout GijyutuLineWork, ZeigakuSheet, KojiSelSnapshot, KoteiSnapshot;
} // namespace layouts

struct TsfShape {
    QByteArray familyWord = "TalisoQk";
    int major = 8;
    int minor = 6;
    std::int32_t registerCount = 3;
    std::int32_t textListCount = 2;
    int gyosyuValueCount = 1; // the highest index: count + 1 entries are written
    std::array<int, 3> pages{1, 2, 1};
    int gijyutuListPages = 2; // GijyutuListPages as stored
    // WorkSummary values other than the builder's own decimals (any tagged value).
    std::map<int, tdf::Value> workSummary;
};

// A decimal tagged value made from the item number: every scale 0 to 28 occurs, both signs, and
// mantissas that use all 96 bits.  Never zero.
tdf::Value PatternDecimal(int item);

// Writes a whole simulation file into `builder` and returns its bytes.  WorkSummary items are set
// in the builder (so valueAt gives them back): PatternDecimal unless the shape names a value.
QByteArray BuildSimulationFile(tdf::Builder& builder, const TsfShape& shape);

// The offset in the simulation file of a marked entry (every entry of the company part as the
// company-file builder marks it, and "WorkSummary", "KojidakaAmount", "GijyutuListPages",
// "GijyutuList", "WFukushi", "WSaigai", "WKeiri", "WBosai", "GijyutuCount", "GijyutuClassCount",
// "SummaryExtra", "SyokuinCount", "ZeigakuSheet", "KojiSelSnapshot", "KoteiSnapshot",
// "RirekiFile", "TsfTrailer", "TsfEnd"); -1 when unknown.
qsizetype OffsetOf(const tdf::Builder& builder, const QString& name);

} // namespace nv::test::tsf
