// The official form (pages 1 to 3 of the result notice) at the largest amounts the data holds,
// read back from its PDF: each figure of the head and each amount behind Y that the working summary
// gives stands in its place with the value its own formula gives, worked out here from the amounts
// entered.

#include "model/score_engine.h"
#include "model/working_data.h"
#include "notice/pages/notice_pages.h"
#include "notice/print/sample_notice.h"
#include "support/largest_figures.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace nv {
namespace {

// Amounts of ten places, a thousand times over, still fit.
using Wide = std::int64_t;

// A whole number with thousands separators, as the form prints its amounts.
QString NfGrouped(Wide value) {
    const bool negative = value < 0;
    Wide magnitude = negative ? -value : value;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return negative ? u'-' + out : out;
}

// part × 100 / whole in "0.0", the half tenth rounded away from zero.
QString NfPercent(Wide part, Wide whole) {
    Wide n = part * 1000;
    Wide q = n / whole;
    const Wide r = n % whole;
    const bool negative = (n < 0) != (whole < 0);
    const Wide absR = r < 0 ? -r : r;
    const Wide absWhole = whole < 0 ? -whole : whole;
    if (2 * absR >= absWhole)
        q += negative ? -1 : 1;
    const bool below = q < 0;
    const Wide tenths = below ? -q : q;
    return (below ? QStringLiteral("-") : QString()) + NfGrouped(tenths / 10).remove(u',') + u'.' +
           QChar(u'0' + static_cast<int>(tenths % 10));
}

// A figure of the sheet: the text expected, where the form ends it (millimetres of the layout)
// and the top of its line.
struct NfSpot {
    std::string what;
    QString expected;
    double right = 0;
    double top = 0;
};

using NoticeFormPdf = test::SampleNoticePdfTest;

// 完成工事高 and 売上高 at 9,999,999,999 thousand yen printed 完成工事高／売上高(％) as 0.0, where
// they give 100.0: the head's figures are read from the working data the data review writes, and
// worked out exactly.  Every amount of the working summary at its largest, of either sign; the
// sales total by 売上高 and by 完成工事高 + 兼業売上高, and a completed amount smaller than sales.
TEST_F(NoticeFormPdf, EveryFigureIsRightAtTheLargestAmounts) {
    const struct {
        const char* name;
        int sign;
        bool salesByUriage;     // the option that takes 売上高 as the sales total
        std::int64_t completed; // 完成工事高 and 売上高; 0: at the largest its field holds
        std::int64_t uriage;
    } cases[] = {
        {"完成工事高 and 売上高 both 9,999,999,999", 1, true, 9'999'999'999, 9'999'999'999},
        {"both 9,999,999,999, negative", -1, true, -9'999'999'999, -9'999'999'999},
        {"each at the largest its field holds", 1, true, 0, 0},
        {"each at the largest its field holds, negative", -1, true, 0, 0},
        {"sales by 完成工事高 and 兼業売上高", 1, false, 0, 0},
        {"a completed amount smaller than sales", 1, true, 1'234'567'891, 9'999'999'999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::SampleNotice notice;
        ASSERT_TRUE(notice.ok);
        ReviewModel& model = notice.model;
        test::EnterLargestAmounts(model, c.sign);
        model.options.SaleFlg = c.salesByUriage ? 1 : 0;
        auto& work = model.work.WorkSummary;
        if (c.completed != 0)
            work[siKojidaka] = Decimal(c.completed);
        if (c.uriage != 0)
            work[siUriage] = Decimal(c.uriage);
        RefreshNotice(*model.data, model.work, model.tables, model.options, notice.settings.AppOptions,
                      model.scores, NoticeViewState{}, notice.pages);

        // The amounts entered, as whole thousands.
        const auto amount = [&](int item) { return static_cast<Wide>(work[item].toInt64()); };
        const auto previous = [&](int item) {
            return static_cast<Wide>(
                model.work.Summary(static_cast<std::size_t>(item), 1).toDecimal()->toInt64());
        };
        const Wide completed = amount(siKojidaka);
        const Wide sales = c.salesByUriage ? amount(siUriage) : completed + amount(siKengyoUriage);
        ASSERT_NE(sales, 0);

        std::vector<NfSpot> spots;
        spots.push_back({"資本金", NfGrouped(amount(siShihonkin)), 193, 43});
        spots.push_back({"完成工事高／売上高(％)", NfPercent(completed, sales), 193, 46});
        // The amounts behind Y, each by its formula: the left column from the top, then the right.
        const Wide leftColumn[] = {
            amount(siUketoriTegata) + amount(siMisyunyuUrikake),
            amount(siMiseiShisyutu),
            amount(siKoteiShisan),
            previous(siKoteiShisan),
            amount(siShiharaiTegata) + amount(siMibaraiKaikake),
            amount(siMiseiUkeire),
            amount(siTankiKariire) + amount(siShasaiChokiKariire) + amount(siTegataWaribiki),
            amount(siTegataWaribiki),
            amount(siKoteiFusai),
        };
        const Wide rightColumn[] = {
            sales,
            amount(siEigyoRieki),
            amount(siKeijoRieki),
            amount(siTokiJunRieki),
            amount(siFusaiShihonGokei),
            previous(siFusaiShihonGokei),
            sales - amount(siZairyoGaichu) - amount(siKengyoShiire),
            amount(siShiharaiRisoku),
            amount(siUketoriRisoku),
        };
        for (int row = 0; row < 9; ++row) {
            spots.push_back({"Y amount, left, row " + std::to_string(row), NfGrouped(leftColumn[row]), 154,
                             241.5 + 3 * row});
            spots.push_back({"Y amount, right, row " + std::to_string(row), NfGrouped(rightColumn[row]),
                             193.5, 241.5 + 3 * row});
        }

        const QString path = write({1}, notice.data());
        const std::vector<test::PdfWord> words = test::PdfWords(path);
        ASSERT_FALSE(words.empty()) << "the page was read";
        for (const NfSpot& s : spots) {
            // The word that ends where the figure ends, on its line.
            const test::PdfWord* found = nullptr;
            for (const test::PdfWord& w : words) {
                const QRectF box(w.boxMm.topLeft() / test::LayoutMm, w.boxMm.size() / test::LayoutMm);
                if (w.page == 1 && std::abs(box.right() - s.right) < 0.6 && box.top() > s.top - 0.6 &&
                    box.top() < s.top + 2)
                    found = &w;
            }
            ASSERT_NE(found, nullptr)
                << s.what << ": no figure printed, expected " << s.expected.toStdString();
            EXPECT_EQ(found->text.toStdString(), s.expected.toStdString()) << s.what;
        }
    }
}

} // namespace
} // namespace nv
