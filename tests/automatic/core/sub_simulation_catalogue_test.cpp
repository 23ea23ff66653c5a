// The sub-simulation catalogue: the lists per target, what a code stands for, and the
// depreciation guard's effect on a check list.
#include "automatic/core/sub_simulation_catalogue.h"

#include "support/recording_message_service.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// The codes become one space-separated string, so a single comparison covers order, duplicates and
// gaps, and a failure prints the whole list.
QString Joined(const std::vector<QString>& codes) {
    return QStringList(codes.begin(), codes.end()).join(u' ');
}

// The rows whose flag is set.
std::vector<int> Rows(const std::vector<bool>& mask) {
    std::vector<int> rows;
    for (std::size_t j = 0; j < mask.size(); ++j)
        if (mask[j])
            rows.push_back(static_cast<int>(j));
    return rows;
}

// Splits `costs` over four items as costs - 3, 1, 1 and 1, so that each one matters to the guard.
// With costs of 1000 the items are 997 + 1 + 1 + 1, which just reaches a depreciation of 1000; a
// guard that left one of them out would see 999 at most and refuse.
std::array<Decimal, SummaryItemCount> Depreciation(int amount, int costs) {
    std::array<Decimal, SummaryItemCount> work{};
    work[siSyokyakuJisshi] = amount;
    work[siKeihiRomu] = costs - 3;
    work[siHankanhi] = 1;
    work[siSonotaEigyogaiHiyo] = 1;
    work[siTokubetsuSonshitsu] = 1;
    return work;
}

} // namespace

TEST(SubSimulationCatalogue, EachTargetListsItsCodesInOrder) {
    // Indexed by target number, so the order of the strings is part of the expectation. The last
    // one is the list of all codes.
    const std::array<const char16_t*, OmakaseTargetCount> lists{
        u"k0001 s0001 s0003 s0004 s0005 s0006 s0007 s0008 s1001 s1002 g0001",
        u"s0004 s0006 s0008 s1001 s1002 t0003 t0005 t0006 t0008 t0011 t0012 t0013 t0015 g0001",
        u"s1001 s1002 g0001 d0001",
        u"k0001 t0001 t0002 t0004 t0008 t0011 t0012 s0001 d0001",
        u"k0001 t0001 t0002 t0003 t0004 t0012 s0001",
        u"k0001 t0001 t0002 s0001",
        u"t0003 t0005 t0006 t0008 t0011 t0012 t0013 t0015 s1001 s1002 g0001 d0001",
        u"k0001 t0005 t0006 t0011 t0013 t0016 s0001 d0001",
        u"k0001 s0001 s1001 s1002",
        u"t0006 t0015 s1001 s1002 g0001 d0001",
        u"t0005 t0006 t0011 t0013 t0014 t0015 s1001 s1002 g0001 d0001",
        u"k0001 t0006 s0001 s0002 s0003 s0004 s1001 s1002",
        u"k0001 t0001 t0002 t0003 t0004 t0005 t0006 t0007 t0008 t0011 t0012 t0013 t0014 t0015 t0016 "
        u"s0001 s0002 s0003 s0004 s0005 s0006 s0007 s0008 s0009 s1001 s1002 g0001 d0001",
    };
    for (int target = 0; target < OmakaseTargetCount; ++target) {
        const std::vector<QString> codes = OmakaseCodes(target);
        EXPECT_EQ(Joined(codes), QString::fromUtf16(lists[static_cast<std::size_t>(target)])) << target;
        EXPECT_EQ(static_cast<int>(codes.size()), OmakaseListCount(target));
        // The result window reads the k, g and d cases from their family's last run: one each.
        for (const char16_t letter : {u'k', u'g', u'd'})
            EXPECT_LE(std::count_if(codes.begin(), codes.end(),
                                    [&](const QString& c) { return c.at(0) == letter; }),
                      1)
                << target;
        for (const QString& code : codes)
            EXPECT_FALSE(SubSimDescription(code).isEmpty()) << code.toStdString();
    }
    // t0009 and t0010 are left out even of the full list, although t0009 still has a description
    // and a row mask, as the next test shows.
    const std::vector<QString> all = OmakaseCodes(OmakaseTargetAll);
    EXPECT_EQ(std::count(all.begin(), all.end(), u"t0009"_s), 0);
    EXPECT_EQ(std::count(all.begin(), all.end(), u"t0010"_s), 0);
    // -1 and 13 lie just outside the valid targets 0 to 12 and give an empty list.
    EXPECT_TRUE(OmakaseCodes(-1).empty());
    EXPECT_TRUE(OmakaseCodes(13).empty());
    EXPECT_EQ(OmakaseTargetName(0), u"売上高営業利益率"_s);
    EXPECT_EQ(OmakaseTargetName(11), u"付加価値対固定資産比率"_s);
    EXPECT_TRUE(OmakaseTargetName(OmakaseTargetAll).isEmpty());
}

TEST(SubSimulationCatalogue, WhatACodeStandsFor) {
    struct Case {
        const char16_t* code;
        // The index runs on through the families: k0001 is 0, a t code has its own number, s0001
        // to s0009 follow as 17 to 25, then s1001 and s1002 as 26 and 27.
        int description;
        const char16_t* text;
        const char16_t* icon;
        int variant;
        // Zero-based positions of the set flags. The k, g and d codes have no mask at all, hence
        // no rows and length 0.
        std::vector<int> rows;
        std::size_t maskLength;
    };
    const Case cases[] = {
        {u"k0001", 0, u"完成工事高シミュレーション", u"koji", 0, {}, 0},
        {u"t0001", 1, u"売上債権回収譲渡シミュレーション", u"taisyaku", 0, {0, 1, 2}, 21},
        {u"t0006", 6, u"固定資産圧縮シミュレーション", u"taisyaku", 0, {0, 5, 9, 12}, 21},
        {u"t0007", 7, u"固定資産取得シミュレーション", u"taisyaku", 0, {0, 5, 9, 12}, 21},
        {u"t0009", 9, u"未払金から工事未払金への振替シミュレーション", u"taisyaku", 0, {8, 11}, 21},
        {u"t0016", 16, u"受取手形割引シミュレーション", u"taisyaku", 1, {0, 1, 20}, 21},
        {u"s0001", 17, u"営業外収益(その他)→兼業事業売上高シミュレーション", u"soneki", 0, {1, 6}, 11},
        {u"s0009", 25, u"営業外費用(その他)→特別損失シミュレーション", u"soneki", 0, {8, 10}, 11},
        {u"s1001", 26, u"コスト増減(営業費用)シミュレーション", u"soneki", 1, {2, 3, 4}, 11},
        {u"s1002", 27, u"コスト増減(営業外費用)シミュレーション", u"soneki", 1, {7, 8, 10}, 11},
        {u"g0001", 28, u"減価償却実施額シミュレーション", u"syokyaku", 0, {}, 0},
        {u"d0001", 30, u"債務免除シミュレーション", u"saimu", 0, {}, 0},
    };
    for (const Case& c : cases) {
        const QString code = QString::fromUtf16(c.code);
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(SubSimDescriptionIndex(code), c.description);
        EXPECT_EQ(SubSimDescription(code), QString::fromUtf16(c.text));
        EXPECT_EQ(SubSimIconKey(code), QString::fromUtf16(c.icon));
        EXPECT_EQ(SubSimVariant(code), c.variant);
        const std::vector<bool> mask = SubSimRowMask(code);
        // The length needs its own check because Rows drops unset flags: for t0001 a mask of 3
        // flags would give the same 0, 1, 2 as one of 21.
        EXPECT_EQ(mask.size(), c.maskLength);
        EXPECT_EQ(Rows(mask), c.rows);
    }
}

TEST(SubSimulationCatalogue, CodesThatAreNotAFamilyLetterAndFourDigitsMeanNothing) {
    // Covers a wrong length, an unknown or upper-case letter and a non-digit. The last code has
    // full-width digits, which QChar::isDigit accepts, so a parser relying on it would let them
    // through.
    for (const QString& code :
         {u""_s, u"t001"_s, u"t00011"_s, u"x0001"_s, u"T0001"_s, u"t00a1"_s, u"t０００１"_s}) {
        EXPECT_FALSE(ParseSubSimCode(code).has_value()) << code.toStdString();
        // -1, not 0, because 0 is the index of k0001.
        EXPECT_EQ(SubSimDescriptionIndex(code), -1);
        EXPECT_TRUE(SubSimDescription(code).isEmpty());
        EXPECT_TRUE(SubSimIconKey(code).isEmpty());
        EXPECT_TRUE(SubSimRowMask(code).empty());
    }
}

TEST(SubSimulationCatalogue, TheDepreciationCodeIsUntickedWhileItsGuardApplies) {
    // Declared before the scope that points to it, so it outlives that scope.
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
    struct Case {
        int costs;
        bool ticked;
    };
    // Depreciation stays at 1000 while the costs go from one below to one above; equal amounts
    // still pass.
    for (const Case c : {Case{999, false}, Case{1000, true}, Case{1001, true}}) {
        const auto work = Depreciation(1000, c.costs);
        const std::vector<SubSimListItem> items = OmakaseCheckList(OmakaseTargetAll, work);
        ASSERT_EQ(items.size(), 28U);
        for (const SubSimListItem& item : items)
            EXPECT_EQ(item.checked, item.code != u"g0001"_s || c.ticked) << c.costs;
        EXPECT_EQ(items.back().code, u"d0001"_s);
        EXPECT_EQ(items.back().iconKey, u"saimu"_s);
        EXPECT_EQ(MayTickSubSim(u"g0001"_s, work), c.ticked);
        EXPECT_TRUE(MayTickSubSim(u"s1001"_s, work));
    }
    // Listing unticks without a word; a tick by hand is refused with the guard's message.
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_TRUE(messages.last().text.startsWith(u"減価償却実施額が下記の金額の合計を超えているため"_s));
}
