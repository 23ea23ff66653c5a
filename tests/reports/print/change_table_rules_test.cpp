// The table of data changes read back from the recording canvas for its rules: every column rule of
// every page starts and ends on a strong rule across the table (or the frame), so that no section
// is left open under its last row, on every page, under both rules editions and in both units.

#include "frame/print/print_document.h"
#include "frame/print/recording_text.h"
#include "notice/print/sample_notice.h"
#include "review/windows/change_table_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

constexpr double Mm = TwipsPerInch / 25.4;

// A level rule of the page: its height and its ends, in twips of the paper.
struct LevelRule {
    double y, left, right;
};

// The strong level rules of a recorded page (lines and the sides of boxes drawn with a pen of more
// than the device's thinnest line).
std::vector<LevelRule> StrongLevelRules(const std::vector<RecordedItem>& items) {
    std::vector<LevelRule> out;
    for (const RecordedItem& item : items) {
        if (item.penWidth < Mm / 10)
            continue;
        if (item.kind == RecordedItem::Kind::Line && std::abs(item.line.dy()) < 1)
            out.push_back({item.line.y1(), std::min(item.line.x1(), item.line.x2()),
                           std::max(item.line.x1(), item.line.x2())});
        else if (item.kind == RecordedItem::Kind::Rect)
            for (const double y : {item.rect.top(), item.rect.bottom()})
                out.push_back({y, item.rect.left(), item.rect.right()});
    }
    return out;
}

// The ends of the upright rules of `items` that stand on no strong level rule, in millimetres.
QStringList OpenColumnEnds(const std::vector<RecordedItem>& items) {
    const std::vector<LevelRule> strong = StrongLevelRules(items);
    const auto closed = [&](double x, double y) {
        return std::any_of(strong.begin(), strong.end(), [&](const LevelRule& r) {
            return std::abs(r.y - y) < Mm / 20 && x >= r.left - 1 && x <= r.right + 1;
        });
    };
    QStringList open;
    for (const RecordedItem& item : items) {
        if (item.kind != RecordedItem::Kind::Line || std::abs(item.line.dx()) >= 1 ||
            std::abs(item.line.dy()) < 1)
            continue;
        const double x = item.line.x1();
        for (const double y : {item.line.y1(), item.line.y2()})
            if (!closed(x, y))
                open.append(u"%1 mm at %2 mm"_s.arg(x / Mm, 0, 'f', 1).arg(y / Mm, 0, 'f', 2));
    }
    return open;
}

TEST(ChangeTableRules, EveryColumnRuleOfEveryPageEndsOnAStrongRule) {
    test::guiApp();
    test::SampleNotice notice;
    ASSERT_TRUE(notice.ok);
    int pages = 0;
    for (const int edition : {1, 0}) {
        notice.model.tables.UseTables2006 = edition;
        for (const bool yen : {false, true}) {
            ChangeTableSource source(notice.model, yen);
            ASSERT_GE(source.pageCount(), 6);
            for (int page = 1; page <= source.pageCount(); ++page) {
                SCOPED_TRACE(u"edition %1, %2, page %3"_s.arg(edition)
                                 .arg(yen ? u"yen"_s : u"thousand yen"_s)
                                 .arg(page)
                                 .toStdString());
                const std::vector<RecordedItem> items =
                    RecordSourcePage(source, page, MarginsFromHundredthsMm(0, 0, 0, 0));
                const QStringList open = OpenColumnEnds(items);
                EXPECT_TRUE(open.isEmpty())
                    << "column rules ending in the open: " << open.join(u"; "_s).toStdString();
                ++pages;
            }
        }
    }
    EXPECT_GE(pages, 24);
}

} // namespace
} // namespace nv
