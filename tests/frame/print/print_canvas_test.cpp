/*
 * Checks the canvas that reports are drawn on, in two ways. One group of tests draws through
 * Record, which runs a function on a canvas over a recording device, and compares the recorded
 * items with positions worked out from the scale and the margins. The PDF tests draw on a
 * QPdfWriter and read the file back as words or as a raster, which covers the way to the output
 * too. Expected text positions are built with Ascent and Width, measured on a canvas of their own,
 * so they follow the fonts in use and not fixed numbers.
 */
#include "frame/print/pdf_text.h"
#include "frame/print/print_canvas.h"
#include "frame/print/recording_device.h"
#include "support/gui_app.h"

#include <QApplication>
#include <QFontInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace nv;

namespace {

// Draws on a fresh recording page with the canvas set as given.
std::vector<RecordedItem> Record(const std::function<void(PrintCanvas&)>& draw, double scale = 1.0,
                                 double left = 0, double top = 0) {
    nv::test::guiApp();
    RecordingPaintDevice device;
    {
        // The inner block ends the painter before the items are read, so they come from a finished
        // drawing.
        QPainter painter(&device);
        PrintCanvas canvas(painter, TargetPage{});
        canvas.PrtScale = scale;
        canvas.PrtMarginLeft = left;
        canvas.PrtMarginTop = top;
        draw(canvas);
    }
    return device.items();
}

// Keeps the order of drawing, which the tests rely on when they pick a text by its index.
std::vector<RecordedItem> Texts(const std::vector<RecordedItem>& items) {
    std::vector<RecordedItem> out;
    for (const RecordedItem& item : items) {
        if (item.kind == RecordedItem::Kind::Text) {
            out.push_back(item);
        }
    }
    return out;
}

// The top of a recorded text: its baseline less the ascent of the canvas font it was drawn in.
double Ascent(double points, const QString& face = QStringLiteral("ＭＳ 明朝")) {
    nv::test::guiApp();
    RecordingPaintDevice device;
    QPainter painter(&device);
    PrintCanvas canvas(painter, TargetPage{});
    canvas.setFontName(face);
    canvas.setFontSize(points);
    return canvas.ascent();
}

// No face is set, so this measures the canvas's default font; it fits only texts drawn without
// choosing another.
double Width(const QString& text, double points) {
    nv::test::guiApp();
    RecordingPaintDevice device;
    QPainter painter(&device);
    PrintCanvas canvas(painter, TargetPage{});
    canvas.setFontSize(points);
    return canvas.TextWidth(text);
}

} // namespace

TEST(PrintCanvas, MapsTheLayoutFacesToTheInstalledIpaFonts) {
    nv::test::guiApp();
    EXPECT_EQ(SubstituteFontFamily(QStringLiteral("ＭＳ 明朝")), QStringLiteral("IPAMincho"));
    EXPECT_EQ(SubstituteFontFamily(QStringLiteral("ＭＳ ゴシック")), QStringLiteral("IPAGothic"));
    for (const char16_t* face : {u"ＭＳ 明朝", u"ＭＳ ゴシック"}) {
        QFont font(SubstituteFontFamily(QString::fromUtf16(face)));
        // Qt replaces a missing family without a word, and the measured positions would then rest
        // on some other font. This turns that into a clear failure.
        EXPECT_TRUE(QFontInfo(font).exactMatch()) << "install fonts-ipafont-mincho and fonts-ipafont-gothic";
    }
}

TEST(PrintCanvas, TextTopLeftIsTheReportPointScaledAndOffset) {
    struct Case {
        double scale, left, top;
    };
    for (const Case c : {Case{1, 0, 0}, Case{0.5, 0, 0}, Case{0.8, 300, 450}}) {
        const auto items = Texts(Record([](PrintCanvas& k) { k.PrtText(QStringLiteral("経審"), 100, 200); },
                                        c.scale, c.left, c.top));
        ASSERT_EQ(items.size(), 1u);
        EXPECT_NEAR(items[0].baseline.x(), 100 * c.scale + c.left, 0.01);
        // The scale moves the point but leaves the font alone, so the ascent is added unscaled. In
        // the last case (100, 200) goes to 100 * 0.8 + 300 = 380 and 200 * 0.8 + 450 = 610, while
        // the 10-point font stays at 200 pixels.
        EXPECT_NEAR(items[0].baseline.y(), 200 * c.scale + c.top + Ascent(10), 0.01);
        EXPECT_EQ(items[0].family, QStringLiteral("IPAMincho"));
        EXPECT_NEAR(items[0].pixelSize, 200, 0.5); // 10 points of the target
    }
}

TEST(PrintCanvas, RightAndCentredTextsFollowTheCurrentFontSize) {
    const QString text = QStringLiteral("完成工事高");
    for (double points : {8.0, 12.0}) {
        const auto items = Texts(Record(
            [&](PrintCanvas& k) {
                k.setFontSize(points);
                k.PrtTextRight(text, 5000, 100);
                k.PrtTextCenter(text, 1000, 100, 3000);
            },
            0.5, 100, 0));
        ASSERT_EQ(items.size(), 2u);
        const double w = Width(text, points);
        // The given point is the right edge, 5000 * 0.5 + 100 = 2600, and the text starts its own
        // width before it.
        EXPECT_NEAR(items[0].baseline.x(), 5000 * 0.5 - w + 100, 0.01);
        // The cell from 1000 to 4000 becomes 600 to 2100 on the device, so the text is centred
        // about 1350.
        EXPECT_NEAR(items[1].baseline.x(), 1000 * 0.5 + (3000 * 0.5 - w) / 2 + 100, 0.01);
    }
    // Guards the loop above, which would also pass if the size had no effect. From 8 to 12 points
    // the width should grow 1.5 times; 1.4 leaves room for rounding.
    EXPECT_GT(Width(text, 12), Width(text, 8) * 1.4);
}

TEST(PrintCanvas, SpreadTextSpacesItsCharactersEvenly) {
    // The canvas starts at 10 points, so this width fits the characters drawn below without
    // setting a size.
    const double w = Width(QStringLiteral("評"), 10); // a full-width character
    auto lefts = [](const std::vector<RecordedItem>& items) {
        std::vector<double> xs;
        for (const RecordedItem& item : Texts(items)) {
            xs.push_back(item.baseline.x());
        }
        return xs;
    };
    EXPECT_TRUE(Texts(Record([](PrintCanvas& k) { k.PrtTextSpread(QString(), 0, 0, 1000); })).empty());

    const auto one =
        lefts(Record([](PrintCanvas& k) { k.PrtTextSpread(QStringLiteral("評"), 1000, 0, 1000); }));
    ASSERT_EQ(one.size(), 1u);
    // A single character has nothing to be spread against and is centred: the cell runs from 1000
    // to 2000, its middle is 1500.
    EXPECT_NEAR(one[0], 1500 - w / 2, 0.01);

    // The cell is exactly three characters wide, which leaves no gaps: each character starts one
    // width after the one before.
    const auto tight = lefts(Record([&](PrintCanvas& k) {
        k.PrtTextSpread(QStringLiteral("評点数"), 1000, 0, static_cast<float>(3 * w));
    }));
    ASSERT_EQ(tight.size(), 3u);
    EXPECT_NEAR(tight[1] - tight[0], w, 0.01);
    EXPECT_NEAR(tight[2] - tight[1], w, 0.01);

    const auto wide =
        lefts(Record([](PrintCanvas& k) { k.PrtTextSpread(QStringLiteral("評点数"), 1000, 0, 2000); }));
    ASSERT_EQ(wide.size(), 3u);
    // The first character starts at the left edge, the last ends at the right edge, 1000 + 2000 =
    // 3000, and the middle one lies halfway between them.
    EXPECT_NEAR(wide[0], 1000, 0.01);
    EXPECT_NEAR(wide[1] - wide[0], wide[2] - wide[1], 0.01);
    EXPECT_NEAR(wide[2] + w, 3000, 0.01);

    // A cell narrower than half the first and last characters: right to left.
    const auto narrow =
        lefts(Record([](PrintCanvas& k) { k.PrtTextSpread(QStringLiteral("評点"), 1000, 0, 50); }));
    ASSERT_EQ(narrow.size(), 2u);
    EXPECT_LT(narrow[1], narrow[0]);
}

TEST(PrintCanvas, LinesAndBoxesAbsoluteAndRelative) {
    const auto items = Record(
        [](PrintCanvas& k) {
            // The last argument tells whether the far corner is relative to the first. A size of
            // 1000 by 500 from (100, 100) is thus the same box as the absolute corner (1100, 600)
            // in the next call.
            k.PrtBox(100, 100, 1000, 500, true);
            k.PrtBox(100, 100, 1100, 600, false);
            k.PrtLine(200, 300, 0, 0, true);
            k.PrtLine(200, 300, 500, 300, false);
            k.PrtLine(200, 300, 300, 0, true);
        },
        0.5, 1000, 2000);
    ASSERT_EQ(items.size(), 5u);
    // Scaled by 0.5 and moved by the margins: 100 gives 1050 and 2050, 1100 gives 1550, and 600
    // gives 2300.
    const QRectF expected(QPointF(1050, 2050), QPointF(1550, 2300));
    EXPECT_EQ(items[0].kind, RecordedItem::Kind::Rect);
    EXPECT_EQ(items[0].rect, expected);
    EXPECT_EQ(items[1].rect, expected);
    EXPECT_FALSE(items[0].fill.isValid()); // outlines only until a drawer sets a brush
    // A line of no length is recorded as a point and not lost, at 200 * 0.5 + 1000 = 1100 and 300
    // * 0.5 + 2000 = 2150.
    EXPECT_EQ(items[2].kind, RecordedItem::Kind::Point);
    EXPECT_EQ(items[2].rect.topLeft(), QPointF(1100, 2150));
    EXPECT_EQ(items[3].line, QLineF(1100, 2150, 1250, 2150));
    EXPECT_EQ(items[4].line, items[3].line);
}

TEST(PrintCanvas, PenBrushAndRotatedText) {
    const auto items = Record([](PrintCanvas& k) {
        k.setPenColor(Qt::red);
        k.setPenWidth(30);
        k.setBrushColor(Qt::blue);
        k.PrtBox(0, 0, 100, 100);
        k.Polygon(QPolygonF({QPointF(10, 0), QPointF(0, 10), QPointF(10, 20), QPointF(20, 10)}));
        // The angle is given in tenths of a degree, with the opposite sign to the recorded one:
        // -900 comes back as 90.
        k.DrawRotatedText(QStringLiteral("億円"), 500, 600, -900);
    });
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].color, QColor(Qt::red));
    EXPECT_NEAR(items[0].penWidth, 30, 1e-9);
    EXPECT_EQ(items[0].fill, QColor(Qt::blue));
    EXPECT_EQ(items[1].kind, RecordedItem::Kind::Polygon);
    EXPECT_EQ(items[1].polygon.size(), 4);
    EXPECT_EQ(items[2].text, QStringLiteral("億円"));
    EXPECT_NEAR(items[2].angle, 90, 1e-6); // a quarter turn clockwise: reads downwards
    // The top-left corner stays at the point: the baseline lies one ascent to its left.
    EXPECT_NEAR(items[2].baseline.x(), 500 - Ascent(10), 0.01);
    EXPECT_NEAR(items[2].baseline.y(), 600, 0.01);
}

// A PDF written through the canvas has its texts where they were drawn and can be searched.
TEST(PrintCanvasPdf, TextsSitWhereTheyWereDrawnAndAreSearchable) {
    nv::test::guiApp();
    if (!nv::test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("canvas.pdf"));
    struct Spot {
        const char16_t* text;
        double xMm, yMm, points;
        const char16_t* face;
    };
    // None of the texts has a space, since each has to come back from pdftotext as a single word
    // to be found below.
    const Spot spots[] = {
        {u"経営規模等評価結果通知書", 20.5, 12, 14, u"ＭＳ 明朝"},
        {u"総合評定値", 30, 100.5, 7, u"ＭＳ 明朝"},
        {u"株式会社サンプル建設", 150, 250, 11, u"ＭＳ ゴシック"},
    };
    {
        // The painter and then the writer are destroyed at the end of this block, which completes
        // the file; it must not be read before that.
        QPdfWriter writer(path);
        // At 1440 dots to the inch one device unit is one twip, the unit the canvas draws in. The
        // empty margins below put the origin at the corner of the paper, from which PdfWords
        // measures.
        writer.setResolution(1440);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        PrintCanvas canvas(painter, TargetPage{});
        for (const Spot& s : spots) {
            canvas.setFontName(QString::fromUtf16(s.face));
            canvas.setFontSize(s.points);
            canvas.PrtText(QString::fromUtf16(s.text), static_cast<float>(s.xMm * TwipsPerMm),
                           static_cast<float>(s.yMm * TwipsPerMm));
        }
    }
    const auto words = nv::test::PdfWords(path);
    for (const Spot& s : spots) {
        const QString text = QString::fromUtf16(s.text);
        const auto it =
            std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.text == text; });
        ASSERT_NE(it, words.end()) << text.toStdString();
        // 56.7 twips per millimetre of the layouts against the PDF's 72 points per inch.
        const double scale = TwipsPerMm * 25.4 / TwipsPerInch;
        EXPECT_NEAR(it->boxMm.left(), s.xMm * scale, 0.3) << text.toStdString();
        EXPECT_NEAR(it->boxMm.top(), s.yMm * scale, 0.3) << text.toStdString();
    }
    EXPECT_TRUE(nv::test::PdfPageText(path, 1).contains(QStringLiteral("株式会社サンプル建設")));
}

// Lines drawn through the canvas land on the raster where the layout put them.
TEST(PrintCanvasPdf, LinesSitAtTheirLayoutPositions) {
    nv::test::guiApp();
    if (!nv::test::HavePdfToText()) {
        GTEST_SKIP() << "poppler-utils are not installed";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.pdf"));
    const double ys[] = {15, 61, 70, 166.5, 280};
    {
        auto writer = std::make_unique<QPdfWriter>(path);
        writer->setResolution(1440);
        writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(writer.get());
        PrintCanvas canvas(painter, TargetPage{});
        // Ten twips are about 1.4 pixels at the 200 dpi used below, so a line may darken two rows;
        // the last check allows for that.
        canvas.setPenWidth(10);
        for (double y : ys) {
            // PrtLine takes whole twips, so the height is rounded to the nearest: 61 mm are 3458.7
            // twips and become 3459.
            const int twips = static_cast<int>(std::lround(y * TwipsPerMm));
            canvas.PrtLine(static_cast<int>(20 * TwipsPerMm), twips, static_cast<int>(190 * TwipsPerMm),
                           twips);
        }
    }
    const int dpi = 200;
    const QImage image = nv::test::PdfPageImage(path, 1, dpi);
    ASSERT_FALSE(image.isNull());
    // The lines are 170 mm long, about 1339 pixels, so they pass this threshold of 200 with plenty
    // to spare.
    const std::vector<int> rows = nv::test::InkedRows(image, dpi); // longer than an inch
    for (double y : ys) {
        // For 61 mm this is 61 * 56.7 / 1440 * 200, about row 480.4.
        const double expected = y * TwipsPerMm / TwipsPerInch * dpi;
        const bool found = std::any_of(rows.begin(), rows.end(), [&](int r) {
            // r + 0.5 is the middle of the pixel row. The allowance is 0.3 mm, about 2.4 pixels,
            // and half a pixel more for the row's own height.
            return std::abs(r + 0.5 - expected) <= 0.3 / 25.4 * dpi + 0.5;
        });
        EXPECT_TRUE(found) << "line at " << y << " mm";
    }
    EXPECT_LE(rows.size(), std::size(ys) * 2); // nothing else inked
}
