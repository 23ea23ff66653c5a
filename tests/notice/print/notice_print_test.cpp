#include "notice/print/notice_print.h"

#include "frame/options/options_editor.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_service.h"
#include "frame/session/session.h"
#include "model/company_data.h"
#include "model/hyoten_loader.h"
#include "model/score_engine.h"
#include "model/scoring_tables.h"
#include "model/working_data.h"
#include "notice/pages/notice_data.h"
#include "notice/pages/score_grids.h"
#include "notice/pages/x1_table_dialog.h"
#include "notice/print/sample_notice.h"
#include "support/gui_app.h"
#include "support/largest_figures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace nv {
namespace {

using test::FindWord;
using test::FindWordNear;
using test::LayoutMm;
using test::SampleNotice;

using NoticePrintPdf = test::SampleNoticePdfTest;

// The texts of the official form stand where the form puts them, left-aligned by their start and
// right-aligned by their end; the date of notification is written in the era of the date.
TEST_F(NoticePrintPdf, FormTextsStandAtTheirMillimetrePlaces) {
    const QString path = write({1}, sample.data());
    const auto words = test::PdfWords(path);
    struct Spot {
        const char16_t* text;
        double x, y;
        bool rightAligned;
    };
    const Spot spots[] = {
        {u"審査基準日", 143.5, 31, false},
        {u"株式会社みなと建設工業", 20.5, 40, false},
        {u"殿", 63.5, 46, false},
        {u"※平成18年5月1日施行", 17, 55, false}, // the rules note, bold
        {u"経営規模等評価の結果", 32, 198, false},
        {u"総合評定値", 32, 201, false},
        {u"を通知します。", 61, 200, false},
        {u"印", 86, 226, false},
        {u"(用紙A4)", 194, 14, true},
        {u"許可", 167, 28, true},
        {u"号", 193, 28, true},
        {u"〔金額単位:千円〕", 193.6, 57.5, true},
        {u"(W)", 177, 234.5, false},
    };
    for (const Spot& s : spots) {
        const QString text = QString::fromUtf16(s.text);
        const test::PdfWord* word = FindWordNear(words, 1, text, s.y * LayoutMm);
        ASSERT_NE(word, nullptr) << text.toStdString();
        const double x = s.rightAligned ? word->boxMm.right() : word->boxMm.left();
        EXPECT_NEAR(x, s.x * LayoutMm, 0.3) << text.toStdString();
        EXPECT_NEAR(word->boxMm.top(), s.y * LayoutMm, 0.3) << text.toStdString();
    }
    QString page = test::PdfPageText(path, 1);
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("令和\\s+7年\\s+6月\\s+30日"))))
        << "the notification date through the era table";
    EXPECT_FALSE(page.contains(QStringLiteral("平成 37"))) << "no year counted from 1988";
    page.remove(QLatin1Char(' '));
    for (const char16_t* trade : {u"土木一式", u"建築一式", u"その他"})
        EXPECT_TRUE(page.contains(QString::fromUtf16(trade))) << "trade names";
}

// The permit number stays in its field, between 174.25 mm and the form's "号": the sample's number
// at its full size, a long text written by hand set smaller on the same line.
TEST_F(NoticePrintPdf, ThePermitNumberStaysInItsField) {
    const struct {
        const char16_t* permit;
        const char16_t* word; // the part of it that pdftotext gives as its last word
    } cases[] = {{nullptr, u"012345"}, {u"特-17 第1234567 (更新申請中)", u"(更新申請中)"}};
    for (const auto& c : cases) {
        auto data = sample.data();
        if (c.permit != nullptr)
            data->form.head.permit = QString::fromUtf16(c.permit);
        const QString path = write({1}, data);
        const auto words = test::PdfWords(path);
        const test::PdfWord* number = FindWordNear(words, 1, QString::fromUtf16(c.word), 28 * LayoutMm);
        const test::PdfWord* go = FindWordNear(words, 1, QStringLiteral("号"), 28 * LayoutMm);
        ASSERT_NE(number, nullptr) << QString::fromUtf16(c.word).toStdString();
        ASSERT_NE(go, nullptr);
        EXPECT_NEAR(go->boxMm.right(), 193 * LayoutMm, 0.3);
        EXPECT_LT(number->boxMm.right(), go->boxMm.left()) << "before the form's 号";
        EXPECT_GT(number->boxMm.top(), 27 * LayoutMm);
        EXPECT_LT(number->boxMm.bottom(), 31 * LayoutMm) << "on its line";
        // Every word of the field starts in it.
        for (const test::PdfWord& w : words)
            if (w.page == 1 && std::abs(w.boxMm.top() - number->boxMm.top()) < 1 &&
                w.boxMm.left() > 170 * LayoutMm && &w != go) {
                EXPECT_GE(w.boxMm.left(), 174.25 * LayoutMm - 0.3) << w.text.toStdString();
                EXPECT_LT(w.boxMm.right(), go->boxMm.left()) << w.text.toStdString();
            }
    }
}

// The rules of the trade table run at 61 mm, every 3 mm from 70 to 166 mm and at 175 mm; nothing
// else on the sheet is as long.
TEST_F(NoticePrintPdf, TradeTableRulesLieAtTheirHeights) {
    const QString path = write({1}, sample.data());
    const int dpi = 200;
    const QImage image = test::PdfPageImage(path, 1, dpi);
    ASSERT_FALSE(image.isNull());
    const std::vector<int> rows = test::InkedRows(image, 1000); // longer than 127 mm
    std::vector<double> expected{61, 175};
    for (int l = 0; l <= 32; ++l)
        expected.push_back(70 + 3 * l);
    for (double y : expected) {
        const double pixel = y * LayoutMm / 25.4 * dpi;
        const bool found = std::any_of(rows.begin(), rows.end(), [&](int r) {
            return std::abs(r + 0.5 - pixel) <= 0.3 / 25.4 * dpi + 0.5;
        });
        EXPECT_TRUE(found) << "rule at " << y << " mm";
    }
    EXPECT_LE(rows.size(), expected.size() * 2);
}

// Every figure of the form's tables stands in its cell where the form puts it, row by row: the
// trades' P, amounts, X1, staff and Z (and their totals), X2 with its equity and staff, every item
// of W with W itself, the Y indicators with Y and the amounts behind them.  Each is right-aligned
// at its millimetre and stands on its row, with the sample's figures (at their size, their top on
// the row's line) and with every amount at its largest (set smaller where too long, still inside
// the row).
TEST_F(NoticePrintPdf, EveryFigureOfTheTablesStandsInItsCellRowByRow) {
    SampleNotice largest;
    ASSERT_TRUE(largest.ok);
    test::EnterLargestAmounts(largest.model, -1);
    CalcAllScores(largest.model.context(), largest.model.scores);
    RefreshNotice(*largest.model.data, largest.model.work, largest.model.tables, largest.model.options,
                  largest.settings.AppOptions, largest.model.scores, NoticeViewState{}, largest.pages);
    // The same company scored under the rules of 2003: its W table has 16 items.
    SampleNotice older;
    ASSERT_TRUE(older.ok);
    older.model.tables.UseTables2006 = Tables2003;
    ASSERT_TRUE(LoadHyotenTables(older.model.tables, test::GeneratedTablesFolder()));
    CalcAllScores(older.model.context(), older.model.scores);
    RefreshNotice(*older.model.data, older.model.work, older.model.tables, older.model.options,
                  older.settings.AppOptions, older.model.scores, NoticeViewState{}, older.pages);
    ASSERT_FALSE(older.pages.x2.text(22, 2).trimmed().isEmpty()) << "W under the rules of 2003";
    struct Spot {
        const PageGrid* grid;
        int row, column;
        double right; // millimetres of the layout where the figure ends
        double top;   // where the row's text starts
        bool grouped = false;
    };
    const struct {
        const char* name;
        const SampleNotice* notice;
        PrintMarginsData margins;
    } cases[] = {{"the sample's figures", &sample, {}},
                 {"largest amounts", &largest, {}},
                 {"the sample's figures, 30 mm margins", &sample, {3000, 3000, 3000, 3000}},
                 {"the rules of 2003", &older, {}}};
    for (const auto& c : cases) {
        const SampleNotice* notice = c.notice;
        const bool atLargest = notice == &largest;
        SCOPED_TRACE(c.name);
        const NoticePages& pages = notice->pages;
        std::vector<Spot> spots;
        const std::pair<int, double> tradeColumns[] = {{3, 79.85}, {4, 98.6},    {5, 117.35},
                                                       {6, 136.1}, {7, 145.6},   {8, 157.35},
                                                       {9, 169.1}, {10, 180.85}, {11, 192.6}};
        for (int r = 2; r <= 34; ++r)
            for (const auto& [column, right] : tradeColumns)
                if (r < 34 || (column != 3 && column != 7 && column != 11))
                    spots.push_back({&pages.p, r, column, right, r == 34 ? 169.5 : 70.5 + 3 * (r - 2)});
        for (int r = 1; r <= 2; ++r) {
            spots.push_back({&pages.x2, r, 1, 95, 180.5 + 3 * r});
            spots.push_back({&pages.x2, r, 2, 106, 180.5 + 3 * r});
        }
        spots.push_back({&pages.x2, 3, 2, 106, 189.5});
        // W: the points of the group rows, both of 営業年数 and (under the rules from 2006) of
        // 防災協定締結の有無, the value of every other item.
        const bool y2006 = notice != &older;
        for (int k = 0; k <= (y2006 ? 16 : 15); ++k) {
            const bool points = y2006 ? k == 7 || k == 10 || k == 11 || k == 14 || k == 15 || k == 16
                                      : k == 7 || k == 10 || k == 11 || k == 15;
            if (!points || k == 11 || (y2006 && k == 15))
                spots.push_back({&pages.x2, k + 6, 1, 185, 183.5 + 3 * k});
            if (points)
                spots.push_back({&pages.x2, k + 6, 2, 193.5, 183.5 + 3 * k});
        }
        spots.push_back({&pages.x2, y2006 ? 23 : 22, 2, 193.5, y2006 ? 234.5 : 231.5});
        for (int r = 1; r <= 8; ++r) {
            spots.push_back({&pages.y, r, 1, 50.5, 244.5 + 3 * (r - 1)});
            spots.push_back({&pages.y, r, 4, 98.5, 244.5 + 3 * (r - 1)});
        }
        spots.push_back({&pages.y, 9, 4, 98.5, 268.5});
        for (int r = 0; r <= 9; ++r) {
            spots.push_back({&pages.yKingaku, r, 1, 154, 241.5 + 3 * r, true});
            spots.push_back({&pages.yKingaku, r, 3, 193.5, 241.5 + 3 * r, true});
        }
        auto data = notice->data();
        ASSERT_EQ(data->form.useTables2006, y2006 ? 1 : 0);
        std::vector<test::PdfWord> words = test::PdfWords(write({1}, data, c.margins));
        // Read in millimetres of the layout: the page's origin taken off and its scale undone.
        for (test::PdfWord& w : words) {
            const QRectF layout = test::LayoutBox(w.boxMm, 1, c.margins);
            w.boxMm = QRectF(layout.topLeft() * LayoutMm, layout.size() * LayoutMm);
        }
        int found = 0;
        for (const Spot& s : spots) {
            QString text = s.grid->text(s.row, s.column).trimmed();
            if (text.isEmpty())
                continue;
            bool number = false;
            const double value = text.toDouble(&number);
            if (s.grouped && number)
                text = QLocale(QLocale::English).toString(value, 'f', 0);
            // Of the words of that text (a figure may stand in several cells), the one nearest to
            // where this one should end.
            const test::PdfWord* word = nullptr;
            const auto distance = [&](const test::PdfWord& w) {
                return std::hypot(w.boxMm.right() - s.right * LayoutMm, w.boxMm.top() - s.top * LayoutMm);
            };
            for (const test::PdfWord& w : words)
                if (w.page == 1 && w.text == text && (!word || distance(w) < distance(*word)))
                    word = &w;
            ASSERT_NE(word, nullptr) << "row " << s.row << ", column " << s.column << ": "
                                     << text.toStdString();
            ++found;
            const QRectF box(word->boxMm.topLeft() / LayoutMm, word->boxMm.size() / LayoutMm);
            EXPECT_NEAR(box.right(), s.right, 0.3) << "row " << s.row << ", column " << s.column << ": "
                                                   << text.toStdString() << " at " << box.top() << " mm";
            if (!atLargest) {
                EXPECT_NEAR(box.top(), s.top, 0.3)
                    << "row " << s.row << ", column " << s.column << ": " << text.toStdString();
            }
            // Inside the rules of its row, 0.5 mm above the text's line and 2.5 mm below it.
            EXPECT_GE(box.top(), s.top - 0.5 - 0.1) << text.toStdString();
            EXPECT_LE(box.bottom(), s.top + 2.5 + 0.1) << text.toStdString();
        }
        EXPECT_GT(found, 60) << "the tables hold their figures";
    }
}

// The marks of the averages stand where the form puts them, and only in their modes: "*1" at the
// earlier years' amounts with the heading "３年平均" in the three-year mode, "*2" at Z and at
// 建設業従事職員数 with the two-period staff average, "*3" at 自己資本額 with the two-period
// equity.
TEST_F(NoticePrintPdf, TheMarksOfTheAveragesStandInTheirModes) {
    struct Mark {
        const char* text;
        double x, y;
        bool rightAligned;
    };
    const Mark one{"*1", 98.6, 67.5, true}, twoAtZ{"*2", 192.6, 67.5, true},
        twoAtStaff{"*2", 73, 186.5, false}, three{"*3", 73, 183.5, false};
    const struct {
        const char* name;
        bool threeYear, staffAverage, equityAverage;
    } cases[] = {{"two years, no averages", false, false, false},
                 {"three years", true, false, false},
                 {"staff average", false, true, false},
                 {"equity average", false, false, true},
                 {"every average", true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = sample.data();
        data->form.threeYear = c.threeYear;
        data->form.staffAverage = c.staffAverage;
        data->form.equityAverage = c.equityAverage;
        const QString path = write({1}, data);
        const std::vector<test::PdfWord> words = test::PdfWords(path);
        const std::pair<Mark, bool> expected[] = {{one, c.threeYear},
                                                  {twoAtZ, c.staffAverage},
                                                  {twoAtStaff, c.staffAverage},
                                                  {three, c.equityAverage}};
        for (const auto& [mark, printed] : expected) {
            const QString text = QString::fromLatin1(mark.text);
            const test::PdfWord* word = nullptr;
            for (const test::PdfWord& w : words) {
                const double x = (mark.rightAligned ? w.boxMm.right() : w.boxMm.left()) / LayoutMm;
                // A mark set close after a heading ("(Z)*2") reads as one word with it.
                const bool same = mark.rightAligned ? w.text.endsWith(text) : w.text.startsWith(text);
                if (w.page == 1 && same && std::abs(x - mark.x) < 1 &&
                    std::abs(w.boxMm.top() / LayoutMm - mark.y) < 1)
                    word = &w;
            }
            EXPECT_EQ(word != nullptr, printed) << mark.text << " at " << mark.x << ", " << mark.y << " mm";
        }
        // The heading of the average's column, spread over its cell at 66 mm.
        QString heading;
        for (const test::PdfWord& w : words)
            if (w.page == 1 && std::abs(w.boxMm.top() / LayoutMm - 66) < 0.5 &&
                w.boxMm.left() / LayoutMm > 120 && w.boxMm.right() / LayoutMm < 135)
                heading += w.text;
        EXPECT_EQ(heading, c.threeYear ? QStringLiteral("3年平均") : QStringLiteral("2年平均"));
    }
}

// The frame of the W table ends at 237 mm under the rules from 2006 and at 234 mm under the older
// ones, where the score row "(W)" sits 2.5 mm higher too.
TEST_F(NoticePrintPdf, WTableEndsWhereTheEditionSays) {
    const struct {
        int edition;
        double bottom;
        double scoreRow;
    } cases[] = {{1, 237, 234.5}, {0, 234, 231.5}};
    for (const auto& c : cases) {
        auto data = sample.data();
        data->form.useTables2006 = c.edition;
        const QString path = write({1}, data);
        const int dpi = 300;
        const QImage image = test::PdfPageImage(path, 1, dpi);
        ASSERT_FALSE(image.isNull());
        auto px = [&](double mm) { return static_cast<int>(std::lround(mm * LayoutMm / 25.4 * dpi)); };
        // Down the left edge of the frame (x 125 mm) from its top until the ink stops.
        const int x = px(125);
        int y = px(181);
        auto dark = [&](int row) {
            for (int dx = -2; dx <= 2; ++dx)
                if (qGray(image.pixel(x + dx, row)) < 128)
                    return true;
            return false;
        };
        while (y < image.height() - 1 && dark(y + 1))
            ++y;
        EXPECT_NEAR(y / static_cast<double>(dpi) * 25.4, c.bottom * LayoutMm, 0.3) << "edition " << c.edition;
        const auto words = test::PdfWords(path);
        const test::PdfWord* score = FindWord(words, 1, QStringLiteral("(W)"));
        ASSERT_NE(score, nullptr);
        EXPECT_NEAR(score->boxMm.top(), c.scoreRow * LayoutMm, 0.3) << "edition " << c.edition;
    }
}

// Pages 4 to 8 come out in their orientation with their titles; pages 1 to 3 are one sheet.
TEST_F(NoticePrintPdf, EveryPageInItsOrientationWithItsTitle) {
    const QString path = write({1, 2, 3, 4, 5, 6, 7, 8}, sample.data());
    ASSERT_EQ(test::PdfPageCount(path), 8);
    const struct {
        int page;
        const char16_t* title;
    } cases[] = {{4, u"激変緩和措置"},
                 {5, u"経営状況数値(数値)"},
                 {6, u"経営状況数値(レーダーチャート)"},
                 {7, u"完成工事高"},
                 {8, u"技術職員数値"}};
    for (int page = 1; page <= 8; ++page) {
        const QSizeF size = test::PdfPageSizeMm(path, page);
        if (page <= 4)
            EXPECT_LT(size.width(), size.height()) << "page " << page << " portrait";
        else
            EXPECT_GT(size.width(), size.height()) << "page " << page << " landscape";
    }
    for (const auto& c : cases)
        EXPECT_TRUE(test::PdfPageText(path, c.page).contains(QString::fromUtf16(c.title))) << c.page;
    EXPECT_TRUE(test::PdfPageText(path, 4).contains(QStringLiteral("株式会社みなと建設工業")));
    EXPECT_EQ(test::PdfPageText(path, 1), test::PdfPageText(path, 2));
    EXPECT_EQ(test::PdfPageText(path, 1), test::PdfPageText(path, 3));
    // docs/sample-notice.pdf is this file: NV_NOTICE_PDF names where to keep a copy.
    const QString keep = qEnvironmentVariable("NV_NOTICE_PDF");
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        EXPECT_TRUE(QFile::copy(path, keep));
    }
}

// Corner items of the landscape pages sit in their corners.
TEST_F(NoticePrintPdf, CornerItemsSitInTheirCorners) {
    auto data = sample.data();
    data->items[4] = PrintItemSetting{true, QStringLiteral("左上の項目"), 0};
    data->items[5] = PrintItemSetting{true, QStringLiteral("右下の項目"), 3};
    const QString path = write({5, 6}, data);
    const auto words = test::PdfWords(path);
    for (int page : {1, 2}) {
        const QSizeF size = test::PdfPageSizeMm(path, page);
        const test::PdfWord* topLeft = FindWord(words, page, QStringLiteral("左上の項目"));
        const test::PdfWord* bottomRight = FindWord(words, page, QStringLiteral("右下の項目"));
        ASSERT_NE(topLeft, nullptr) << page;
        ASSERT_NE(bottomRight, nullptr) << page;
        EXPECT_LT(topLeft->boxMm.center().x(), size.width() / 4) << page;
        EXPECT_LT(topLeft->boxMm.center().y(), size.height() / 4) << page;
        EXPECT_GT(bottomRight->boxMm.center().x(), size.width() / 2) << page;
        EXPECT_GT(bottomRight->boxMm.center().y(), size.height() / 2) << page;
    }
}

// Page 4's rows keep their place within the sheet at full size and on a page reduced by wide
// margins: measured back in layout millimetres, each label stands in its 6 mm row at the same
// height.
TEST_F(NoticePrintPdf, ComparisonRowsKeepTheirPlaceAtAnyScale) {
    // The row of the first trade, found by its code at the start of the label.
    const int row = 4;
    const QString label = sample.pages.hikaku.text(row, 0)
                              .normalized(QString::NormalizationForm_KC)
                              .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                              .value(0);
    ASSERT_FALSE(label.isEmpty());
    std::vector<double> tops;
    for (int margin : {0, 4000}) { // none, and 40 mm on every side
        const PrintMarginsData margins{margin, margin, margin, margin};
        const QString path = write({4}, sample.data(), margins);
        const auto words = test::PdfWords(path);
        const test::PdfWord* word = FindWord(words, 1, label);
        ASSERT_NE(word, nullptr) << margin;
        TargetPage target = MarginsFromHundredthsMm(margin, margin, margin, margin);
        const NoticeScale scale = NoticePageScale(4, target);
        if (margin > 0) {
            EXPECT_LT(scale.scale, 0.95);
        }
        const double targetTwips = word->boxMm.top() / 25.4 * TwipsPerInch;
        tops.push_back((targetTwips - scale.originTop) / scale.scale / TwipsPerMm);
    }
    EXPECT_NEAR(tops[0], tops[1], 0.3);
    const double rowTop = 15 + 6 * row;
    EXPECT_GT(tops[0], rowTop - 0.75 - 0.3);
    EXPECT_LT(tops[0], rowTop + 3);
}

// The result window's preview command: "結果印刷プレビュー" over the page shown, its recording in the
// page's orientation, "PDF に保存" giving the same page; closing the window frees it and its source.
TEST_F(NoticePrintPdf, PreviewShowsThePageAndSavesItAsPdf) {
    Session data;
    PrintService print(data);
    for (int kekkaPage : {1, 6}) {
        PreviewWindow* raw = OpenNoticePreview(nullptr, kekkaPage, sample.data(), print);
        ASSERT_NE(raw, nullptr);
        const QPointer<PreviewWindow> window(raw);
        EXPECT_EQ(raw->windowTitle(), QStringLiteral("結果印刷プレビュー"));
        ASSERT_EQ(raw->recordedPages(), 1);
        const TargetPage page = raw->targetPage();
        EXPECT_EQ(page.PageWidth > page.PageHeight, kekkaPage == 6) << kekkaPage;
        const QString path = dir.filePath(QStringLiteral("preview%1.pdf").arg(kekkaPage));
        ASSERT_TRUE(raw->savePdf(path));
        const QString title =
            kekkaPage == 1 ? QStringLiteral("審査基準日") : QStringLiteral("経営状況数値(レーダーチャート)");
        EXPECT_TRUE(test::PdfPageText(path, 1).contains(title)) << kekkaPage;
        raw->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "the preview deletes itself when closed";
    }
}

// The head of the form: permit authorities by code, dates through the era table, the blanks of an
// empty phone number, the capital and ratio from the statements of the company's form.
TEST(NoticeFormHeadTest, TextsOfTheHead) {
    const struct {
        const char16_t* code;
        const char16_t* name;
    } authorities[] = {{u"0", u"国土交通大臣"}, {u"13", u"東京都知事"},
                       {u"55", u"北海道知事"},  {u"50", u""},
                       {u"47", u"沖縄県知事"},  {u"", u""}};
    for (const auto& a : authorities)
        EXPECT_EQ(PermitAuthorityName(QString::fromUtf16(a.code)), QString::fromUtf16(a.name))
            << QString::fromUtf16(a.code).toStdString();

    const struct {
        QDate date;
        const char16_t* text;
    } dates[] = {{QDate(2025, 6, 30), u"令和   7年   6月  30日"},
                 {QDate(2019, 4, 30), u"平成  31年   4月  30日"},
                 {QDate(2019, 5, 1), u"令和   1年   5月   1日"},
                 {QDate(2006, 12, 1), u"平成  18年  12月   1日"}};
    for (const auto& d : dates)
        EXPECT_EQ(NotificationDateText(d.date), QString::fromUtf16(d.text))
            << d.date.toString().toStdString();

    EXPECT_EQ(BaseDatePieces(18, 6, 30), QStringLiteral("　　18年　 6月　 30日"));
    EXPECT_EQ(PhoneText({}, {}, {}), QStringLiteral("     -    -"));
    EXPECT_EQ(PhoneText(QStringLiteral("03"), QStringLiteral("1234"), QStringLiteral("5678")),
              QStringLiteral("03-1234-5678"));
}

TEST(NoticeFormHeadTest, PermitBaseDateCapitalAndRatio) {
    CompanyData company;
    PeriodInfoData& info = company.PeriodInfo[0];
    Scores scores;
    WorkingData work;
    ScoringTables tables;
    const CalcOptions options;
    const AppOptionsData appOptions;
    const NoticeData notice{ScoreContext{company, work, tables, options}, scores, appOptions};
    info.PermitAuthority(0, 0) = QStringLiteral("13");
    info.PermitNumber[0] = QStringLiteral("12345");
    info.BaseDate = {31, 6, 30}; // 平成31年 is 2019, whose June is 令和
    // The statements as the file gave them; the working summary as the data review changed it.
    company.HojinZaimu[0].BSValue[92] = Tagged(40000.0);
    company.HojinZaimu[0].PLValue[0] = Tagged(600.0);
    work.WorkSummary[siShihonkin] = Decimal(50000);
    work.WorkSummary[siKojidaka] = Decimal(900);
    company.KojinZaimu[0].BSValue[42] = Tagged(7000.0);
    company.KojinZaimu[0].PLValue[0] = Tagged(300.0);
    scores.YInputs[1] = Decimal::fromDouble(1200);

    NoticeFormHead head = BuildNoticeFormHead(company, 1);
    EXPECT_EQ(head.authority, QStringLiteral("東京都知事"));
    EXPECT_EQ(head.permit, QStringLiteral("13 － 012345"));
    EXPECT_EQ(head.baseEra, QStringLiteral("令和"));
    EXPECT_EQ(head.baseDate, BaseDatePieces(1, 6, 30));
    // The capital and the ratio as the working data has them: 50,000 and 900 / 1,200.
    NoticeHeadFigures figures = BuildNoticeHeadFigures(notice);
    EXPECT_EQ(figures.capital, QStringLiteral("50,000"));
    EXPECT_EQ(figures.completedShare, QStringLiteral("75.0"));

    info.CompanyForm = 2; // a sole proprietor: the capital of its own statement
    work.WorkSummary[siKojidaka] = Decimal(300);
    head = BuildNoticeFormHead(company, 0);
    figures = BuildNoticeHeadFigures(notice);
    EXPECT_EQ(figures.capital, QStringLiteral("7,000"));
    EXPECT_EQ(figures.completedShare, QStringLiteral("25.0"));
    EXPECT_EQ(head.rulesNote, QStringLiteral("※平成15年10月1日施行の経審計算方法で評点を算出しています"));

    scores.YInputs[1] = Decimal();
    company.KojinZaimu[0].BSValue[42] = Tagged(0.0);
    figures = BuildNoticeHeadFigures(notice);
    EXPECT_TRUE(figures.completedShare.isEmpty()) << "no sales, no ratio";
    EXPECT_TRUE(figures.capital.isEmpty()) << "zero prints nothing";

    // A name where the code belongs is printed as it stands, not as the minister (code 0).
    info.PermitAuthority(0, 0) = QStringLiteral("東京都知事");
    info.BaseDate = {0, 0, 0};
    company.KihonInfo.Dates[1] = QStringLiteral("平成18年03月31日");
    head = BuildNoticeFormHead(company, 1);
    EXPECT_EQ(head.authority, QStringLiteral("東京都知事"));
    EXPECT_EQ(head.baseEra, QStringLiteral("平成"));
    EXPECT_EQ(head.baseDate, BaseDatePieces(18, 3, 31));

    // The number as typed by hand: full-width digits are digits, and the form's own "号" is not
    // repeated.
    const struct {
        const char16_t* stored;
        const char16_t* printed;
    } numbers[] = {{u"12345", u"012345"},
                   {u"１２３４５", u"012345"},
                   {u" 12345号 ", u"012345"},
                   {u"特－１７　第１２３４５号", u"特-17 第12345"},
                   {u"", u""}};
    for (const auto& n : numbers)
        EXPECT_EQ(PermitNumberText(QString::fromUtf16(n.stored)), QString::fromUtf16(n.printed))
            << QString::fromUtf16(n.stored).toStdString();
}

// The switch of the completed-amount average read one way everywhere: a company file whose switch
// is neither 1 nor 2 (0 in a file that never set it, or another stray value) is scored on the
// two-year average, and so every heading, tick and amount of the notice, the printed notice and
// the X1 table dialog say two years and count with two, and the options show the two-year option
// as the one in force.
using namespace Qt::StringLiterals;

QStringList switchGridTexts(const PageGrid& g) {
    QStringList all;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.columns(); ++c)
            all << g.text(r, c);
    return all;
}

// What the user reads of the averaging switch of the sample company held at `x1Average`.
struct SwitchReading {
    Scores scores;
    QStringList page1, page4, page7, x1Dialog;
    int tickedColumn = 0;
    int multiplier = 0;
    bool printedThreeYear = false;
    int printedColumn = 0;
    int option = -1;

    bool printedStaffAverage = false;
    int staffOption = -1;

    QStringList page3;
    bool printedEquityAverage = false;
    int equityOption = -1;

    explicit SwitchReading(int x1Average, std::optional<int> staffAverage = std::nullopt,
                           std::optional<int> equityAverage = std::nullopt) {
        test::SampleNotice notice;
        EXPECT_TRUE(notice.ok);
        CompanyData& company = *notice.model.data;
        ShinsaData& shinsa = company.ShinsaRecord[company.CurPeriod];
        shinsa.X1Average = static_cast<std::uint8_t>(x1Average);
        if (staffAverage)
            shinsa.Base.StaffAverage = static_cast<std::uint8_t>(*staffAverage);
        if (equityAverage)
            shinsa.Base.EquityAverage = static_cast<std::uint8_t>(*equityAverage);
        NoticePages pages;
        RefreshNotice(company, notice.model.work, notice.model.tables, notice.model.options,
                      notice.settings.AppOptions, notice.model.scores, NoticeViewState{}, pages);
        notice.pages = pages;
        scores = notice.model.scores;
        page1 = switchGridTexts(pages.p);
        page3 = switchGridTexts(pages.x2);
        page4 = switchGridTexts(pages.hikaku);
        page7 = switchGridTexts(pages.kojidaka);
        tickedColumn = pages.comparison.currentColumn;
        multiplier = pages.kojidakaRank.multiplier;
        WorkingData copy = notice.model.work;
        const NoticeData data{ScoreContext{company, copy, notice.model.tables, notice.model.options},
                              notice.model.scores, notice.settings.AppOptions};
        x1Dialog = switchGridTexts(BuildX1TableDialog(data, 0, u"1,000"_s).grid);
        const auto printed = notice.data();
        printedThreeYear = printed->form.threeYear;
        printedColumn = printed->methodColumn;
        AppSettings settings;
        settings.AppOptions.DataPath = QDir::tempPath() + u'/';
        const auto methods = OptionsEditor(settings, shinsa).load().methods;
        option = methods[0];
        staffOption = methods[1];
        printedStaffAverage = printed->form.staffAverage;
        equityOption = methods[2];
        printedEquityAverage = printed->form.equityAverage;
        EXPECT_EQ(shinsa.X1Average, x1Average) << "the options change nothing before OK";
    }
};

TEST(AveragingSwitchTest, AStrayValueReadsAsTheTwoYearAverageEverywhere) {
    test::guiApp();
    const SwitchReading two(1);
    const SwitchReading three(2);
    // The sample company's earlier years differ: the two averages give other figures.
    ASSERT_NE(two.scores, three.scores);
    ASSERT_NE(two.page1, three.page1);
    EXPECT_TRUE(two.page1.contains(u"2　年　平　均"_s));
    EXPECT_TRUE(three.page1.contains(u"3　年　平　均"_s));
    EXPECT_EQ(two.multiplier, 2);
    EXPECT_EQ(three.multiplier, 3);
    EXPECT_EQ(two.option, 0);
    EXPECT_EQ(three.option, 1);
    EXPECT_FALSE(two.printedThreeYear);
    EXPECT_TRUE(three.printedThreeYear);
    EXPECT_EQ(two.tickedColumn, two.printedColumn);
    EXPECT_EQ(three.tickedColumn, three.printedColumn);
    EXPECT_EQ(three.tickedColumn, two.tickedColumn + 4);

    for (const int stray : {0, 3}) {
        SCOPED_TRACE(stray);
        const SwitchReading r(stray);
        EXPECT_TRUE(r.scores == two.scores) << "X2 and W average the total over two years as X1 does";
        EXPECT_EQ(r.page1, two.page1) << "page 1: headings and averages";
        EXPECT_EQ(r.page4, two.page4);
        EXPECT_EQ(r.tickedColumn, two.tickedColumn) << "page 4's tick";
        EXPECT_EQ(r.printedColumn, two.tickedColumn) << "printed page 4's tick";
        EXPECT_FALSE(r.printedThreeYear) << "printed page 1's headings";
        EXPECT_EQ(r.multiplier, 2);
        EXPECT_EQ(r.page7, two.page7) << "page 7's amounts";
        EXPECT_EQ(r.x1Dialog, two.x1Dialog) << "the X1 table dialog's amounts";
        EXPECT_EQ(r.option, 0) << "the options show the two-year average in force";
    }
}

// The switch of the staff counts' average likewise: a stray value (0 in a file that never set it)
// is scored on the two-period average, and so page 4 ticks that column, the printed notice marks
// it and the options show it in force.
TEST(AveragingSwitchTest, AStrayStaffValueReadsAsTheTwoPeriodAverageEverywhere) {
    test::guiApp();
    const SwitchReading atDate(1, 1);
    const SwitchReading twoPeriods(1, 2);
    EXPECT_EQ(twoPeriods.tickedColumn, atDate.tickedColumn + 1);
    EXPECT_FALSE(atDate.printedStaffAverage);
    EXPECT_TRUE(twoPeriods.printedStaffAverage);
    EXPECT_EQ(atDate.staffOption, 0);
    EXPECT_EQ(twoPeriods.staffOption, 1);
    for (const int stray : {0, 3}) {
        SCOPED_TRACE(stray);
        const SwitchReading r(1, stray);
        EXPECT_TRUE(r.scores == twoPeriods.scores);
        EXPECT_EQ(r.page1, twoPeriods.page1);
        EXPECT_EQ(r.page4, twoPeriods.page4);
        EXPECT_EQ(r.tickedColumn, twoPeriods.tickedColumn) << "page 4's tick";
        EXPECT_EQ(r.printedColumn, twoPeriods.tickedColumn) << "printed page 4's tick";
        EXPECT_TRUE(r.printedStaffAverage) << "the printed notice's mark";
        EXPECT_EQ(r.staffOption, 1) << "the options show the two-period average in force";
    }
}

// The switch of the equity's average likewise: a stray value (0 in a file that never set it) is
// scored on the review date's equity, and so page 3 heads and counts it, page 4 ticks that column,
// the printed notice leaves the mark off and the options show it in force.
TEST(AveragingSwitchTest, AStrayEquityValueReadsAsTheReviewDatesEquityEverywhere) {
    test::guiApp();
    const SwitchReading atDate(1, 1, 1);
    const SwitchReading twoPeriods(1, 1, 2);
    ASSERT_NE(atDate.page3, twoPeriods.page3);
    EXPECT_EQ(twoPeriods.tickedColumn, atDate.tickedColumn + 2);
    EXPECT_FALSE(atDate.printedEquityAverage);
    EXPECT_TRUE(twoPeriods.printedEquityAverage);
    EXPECT_EQ(atDate.equityOption, 0);
    EXPECT_EQ(twoPeriods.equityOption, 1);
    for (const int stray : {0, 3}) {
        SCOPED_TRACE(stray);
        const SwitchReading r(1, 1, stray);
        EXPECT_TRUE(r.scores == atDate.scores);
        EXPECT_EQ(r.page1, atDate.page1);
        EXPECT_EQ(r.page3, atDate.page3) << "page 3: the equity's heading and amount";
        EXPECT_EQ(r.page4, atDate.page4);
        EXPECT_EQ(r.tickedColumn, atDate.tickedColumn) << "page 4's tick";
        EXPECT_EQ(r.printedColumn, atDate.tickedColumn) << "printed page 4's tick";
        EXPECT_FALSE(r.printedEquityAverage) << "the printed notice's mark";
        EXPECT_EQ(r.equityOption, 0) << "the options show the review date's equity in force";
    }
}

} // namespace
} // namespace nv
