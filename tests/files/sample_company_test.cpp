/*
 * Ties the sample company file to the generator that writes it, byte for byte, and then reads the
 * same file through the company loader to check a few known names, trades and amounts.
 */
#include "files/company_file_loader.h"
#include "model/numeric.h"
#include "support/sample_company.h"
#include "support/test_environment.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace nv;

namespace {} // namespace

TEST(SampleCompany, CommittedFileIsWhatTheGeneratorWrites) {
    QFile file(test::SampleCompanyPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), test::BuildSampleCompany())
        << "run build/tests/make_sample_company data/sample/sample-company.tdf";
}

TEST(SampleCompany, LoadsWithItsCompanyAndTrades) {
    const TdfLoadResult result = ReadCompanyFile(test::SampleCompanyPath());
    // The stop is needed here because result.data is dereferenced next.
    ASSERT_TRUE(result.loaded) << result.message.toStdString();
    const CompanyData& data = *result.data;
    EXPECT_EQ(data.KihonInfo.CompanyName[0], QStringLiteral("株式会社みなと建設工業"));
    EXPECT_EQ(data.PeriodInfo[0].CompanyForm, 1);
    const ShinsaBaseData& base = data.ShinsaRecord[0].Base;
    // An applied trade is stored as -1, not 1; a failure prints the slot concerned.
    for (int slot : {0, 1, 4, 12})
        EXPECT_EQ(base.AppliedTrade[static_cast<std::size_t>(slot)], -1) << slot;
    EXPECT_EQ(NumDec(data.ShinsaRecord[0].Kojidaka(32, 0)), Decimal(1200000));
    EXPECT_EQ(NumDec(data.HojinZaimu[0].PLValue[0]), Decimal(1200000));
    EXPECT_EQ(data.GijyutuRecord[0].Roster(0, 0).PersonName[0], QStringLiteral("湊"));
    EXPECT_EQ(data.HojinZaimu[4].BSLabel[0], QStringLiteral("Ⅰ　流　動　資　産"));
}
