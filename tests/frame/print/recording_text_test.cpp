// The text form of recorded items: coordinates in twips to a tenth, the face, size and weight of a
// text, the pen and fill of a shape; a text drawn on a page comes back in it as drawn.

#include "frame/print/page_source.h"
#include "frame/print/print_canvas.h"
#include "frame/print/recording_text.h"
#include "support/gui_app.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

TEST(RecordingText, ItemsAreWrittenToATenthOfATwip) {
    RecordedItem text;
    text.kind = RecordedItem::Kind::Text;
    text.text = u"合計\n(千円)"_s;
    text.baseline = QPointF(1234.56, -0.04);
    text.family = u"IPAGothic"_s;
    text.pixelSize = 240.049;
    text.bold = true;
    text.color = Qt::black;

    RecordedItem line;
    line.kind = RecordedItem::Kind::Line;
    line.line = QLineF(10.04, 20.05, 30.96, 20.05);
    line.penWidth = 14.99;
    line.color = Qt::black;

    RecordedItem box;
    box.kind = RecordedItem::Kind::Rect;
    box.rect = QRectF(0, 0, 100.25, 50);
    box.color = Qt::red;
    box.fill = Qt::white;

    const struct {
        const RecordedItem& item;
        QString expected;
    } cases[] = {
        {text, u"text 1234.6 0.0 angle 0.0 IPAGothic 240.0 bold #ff000000 \"合計\\n(千円)\""_s},
        {line, u"line 10.0 20.1 31.0 20.1 pen 15.0 #ff000000 fill none"_s},
        {box, u"box 0.0 0.0 100.3 50.0 pen 0.0 #ffff0000 fill #ffffffff"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordedItemText(c.item), c.expected);
}

class OneTextSource final : public PageSource {
public:
    int pageCount() const override { return 1; }
    QPageLayout::Orientation orientation(int) const override { return QPageLayout::Landscape; }
    void drawPage(PrintCanvas& canvas, int) override {
        canvas.setFontName(u"ＭＳ ゴシック"_s);
        canvas.setFontSize(12);
        canvas.PrtText(u"見出し"_s, 1000, 2000);
        // A rule across the paper as the canvas sees it: the landscape width.
        canvas.PrtLine(0, 100, static_cast<int>(canvas.page().PageWidth), 100);
    }
};

TEST(RecordingText, APageIsRecordedOnItsOrientedPaper) {
    test::guiApp();
    OneTextSource source;
    const std::vector<RecordedItem> items = RecordSourcePage(source, 1, TargetPage{});
    const QStringList lines = RecordedPageLines(items);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(u"text 1000.0 "_s)) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(u" IPAGothic 240.0 #ff000000 \"見出し\""_s)) << lines[0].toStdString();
    EXPECT_EQ(lines[1], u"line 0.0 100.0 16839.0 100.0 pen 0.0 #ff000000 fill none"_s);
}

} // namespace
} // namespace nv
