#pragma once

// The sample company's result notice, ready to print, and the finding of printed words again in
// the PDF that the notice was written to, for the tests of the printed pages.

#include "frame/print/pdf_text.h"
#include "frame/print/print_document.h"
#include "model/hyoten_loader.h"
#include "model/review_model.h"
#include "notice/pages/notice_pages.h"
#include "notice/print/notice_geometry.h"
#include "notice/print/notice_print.h"
#include "support/gui_app.h"
#include "support/sample_company.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <vector>

namespace nv::test {

// Layout millimetres (56.7 twips) as real millimetres of the PDF.
inline constexpr double LayoutMm = TwipsPerMm * 25.4 / TwipsPerInch;

struct SampleNotice {
    ReviewModel model;
    AppSettings settings;
    NoticePages pages;
    bool ok = false;

    SampleNotice() {
        if (!LoadHyotenTables(model.tables, GeneratedTablesFolder()))
            return;
        if (!OpenPreparedCompany(SampleCompanyPath(), model))
            return;
        for (int i = 0; i < GColorCount; ++i)
            settings.AppOptions.GColor[static_cast<std::size_t>(i)] = DefaultGColor(i);
        RefreshNotice(*model.data, model.work, model.tables, model.options, settings.AppOptions, model.scores,
                      NoticeViewState{}, pages);
        ok = true;
    }

    std::shared_ptr<NoticePrintData> data(QDate today = QDate(2025, 6, 30)) const {
        return BuildNoticePrintData(*model.data, model.scores, model.tables, settings, pages,
                                    NoticeViewState{}, today);
    }
};

// A test that writes pages of the sample company's notice to PDF files in a folder of its own.
class SampleNoticePdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        guiApp();
        if (!HavePdfToText())
            GTEST_SKIP() << "poppler-utils are not installed";
        ASSERT_TRUE(sample.ok);
    }
    QString write(const std::vector<int>& pages, std::shared_ptr<const NoticePrintData> data,
                  const PrintMarginsData& margins = {}) {
        const QString path = dir.filePath(QStringLiteral("notice%1.pdf").arg(++files));
        EXPECT_TRUE(WriteNoticePdf(path, pages, std::move(data), margins));
        return path;
    }
    SampleNotice sample;
    QTemporaryDir dir;
    int files = 0;
};

inline const PdfWord* FindWord(const std::vector<PdfWord>& words, int page, const QString& text) {
    const auto it = std::find_if(words.begin(), words.end(),
                                 [&](const PdfWord& w) { return w.page == page && w.text == text; });
    return it == words.end() ? nullptr : &*it;
}

// Of the words `text` on `page` (a single character may stand in several places), the one whose
// top is nearest to `topMm`.
inline const PdfWord* FindWordNear(const std::vector<PdfWord>& words, int page, const QString& text,
                                   double topMm) {
    const PdfWord* best = nullptr;
    for (const PdfWord& w : words) {
        if (w.page == page && w.text == text &&
            (!best || std::abs(w.boxMm.top() - topMm) < std::abs(best->boxMm.top() - topMm)))
            best = &w;
    }
    return best;
}

// A box of the PDF (millimetres of the paper) in millimetres of the layout of notice page
// `kekkaPage` printed with `margins` (1/100 mm): the page's origin taken off and its scale undone.
inline QRectF LayoutBox(const QRectF& paperMm, int kekkaPage, const PrintMarginsData& margins) {
    TargetPage target = MarginsFromHundredthsMm(margins.MarginLeft, margins.MarginTOP, margins.MarginRight,
                                                margins.MarginBottom);
    if (NoticePageIsLandscape(kekkaPage))
        std::swap(target.PageWidth, target.PageHeight);
    const NoticeScale scale = NoticePageScale(kekkaPage, target);
    const auto x = [&](double mm) {
        return (mm / 25.4 * TwipsPerInch - scale.originLeft) / scale.scale / TwipsPerMm;
    };
    const auto y = [&](double mm) {
        return (mm / 25.4 * TwipsPerInch - scale.originTop) / scale.scale / TwipsPerMm;
    };
    return QRectF(QPointF(x(paperMm.left()), y(paperMm.top())),
                  QPointF(x(paperMm.right()), y(paperMm.bottom())));
}

} // namespace nv::test
