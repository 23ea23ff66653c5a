/*
 * Gathers what the printed notice needs into one shared NoticePrintData and sends pages drawn from
 * it to the preview, the printer or a PDF. BuildNoticePrintData copies the values out of the
 * company, settings and page models, so later changes there do not reach a print under way. All
 * three outputs then draw through a NoticePageSource whose drawer shares ownership of that data.
 */
#include "notice/print/notice_print.h"

#include "frame/print/preview_window.h"
#include "frame/print/print_commands.h"
#include "frame/print/print_document.h"
#include "frame/print/print_service.h"
#include "frame/stand_in_window.h"
#include "model/company_data.h"
#include "model/equity_average.h"
#include "model/scores.h"
#include "model/scoring_tables.h"
#include "model/staff_average.h"
#include "model/x1_average.h"
#include "notice/charts/chart_painter.h"
#include "notice/pages/method_comparison.h"
#include "notice/pages/notice_pages.h"

#include <QPdfWriter>

namespace nv {
namespace {

// The file the preview suggests for "PDF に保存".
const QString NoticePdfFileName = QStringLiteral("審査結果.pdf");

} // namespace

std::shared_ptr<NoticePrintData> BuildNoticePrintData(const CompanyData& company, const Scores& scores,
                                                      const ScoringTables& tables,
                                                      const AppSettings& settings, const NoticePages& pages,
                                                      const NoticeViewState& view, QDate today) {
    auto data = std::make_shared<NoticePrintData>();
    // Page 7's columns that the window fitted to the screen's texts (those the user has not sized)
    // print at the layout's width, which holds the larger printed figures.
    NoticePages printed = pages;
    // The view's widths start one column later than the grid's: a 0 at index 0 resets grid column
    // 1, and grid column 0 is left alone. The second test guards against a view that holds more
    // widths than the grid.
    for (std::size_t c = 0; c < view.kojiColumnWidths.size(); ++c)
        if (view.kojiColumnWidths[c] == 0 && c + 1 < printed.kojidaka.columnWidths.size())
            printed.kojidaka.columnWidths[c + 1] = RankColumnStartWidth;
    // `printed` is moved from here, so the head values below are read from `pages`.
    data->pages = std::make_shared<const NoticePages>(std::move(printed));
    const std::size_t cur = company.CurPeriod;
    const ShinsaData& shinsa = company.ShinsaRecord[cur];
    const AppOptionsData& options = settings.AppOptions;

    NoticeFormData& form = data->form;
    // A plain pointer into data->pages, valid only while that object lives; a copy of the form
    // does not keep the pages alive by itself.
    form.pages = data->pages.get();
    form.useTables2006 = tables.UseTables2006;
    form.head = BuildNoticeFormHead(company, tables.UseTables2006);
    // Has to follow the assignment of form.head, which replaces the whole head and leaves these
    // two texts empty.
    form.head.capital = pages.head.capital;
    form.head.ratio = pages.head.completedShare;
    form.threeYear = IsThreeYearAverage(shinsa);
    form.equityAverage = IsTwoPeriodEquityAverage(shinsa.Base);
    form.staffAverage = IsTwoPeriodStaffAverage(shinsa.Base);
    form.scoreColour = ToQColor(options.GColor[1]);
    form.printed = today;

    // The name of the current period, which page 4 puts in its title; the corner items below take
    // theirs from KihonInfo instead.
    data->companyName = company.PeriodInfo[cur].FirmName;
    // The column the window ticks: the switches read as the scores read them.
    data->methodColumn = ColumnOfSwitches(CurrentSwitches(company));
    // Page 4 finds the highest and the lacking figures by comparing cell colours with this and the
    // next value, so the page models must have been coloured with the same settings.
    data->highestBack = options.GColor[4];
    data->lackingFore = options.GColor[3];
    data->pointsMode = view.weightMode == WeightMode::Points;
    data->amountMode = view.amountMode;
    data->colours = options.GColor;
    data->chkText = options.ChkText;
    data->ratioPos = scores.YRatioPos;
    data->items = options.PrintItem;
    data->corners.companyName = company.KihonInfo.CompanyName[0];
    data->corners.baseDate = company.KihonInfo.Dates[1];
    data->corners.today = today;
    data->corners.author = settings.AuthorInfo.KaisyaName;
    return data;
}

// The drawer keeps its own share of the data, so the caller may drop its pointer while a source is
// still in use.
std::unique_ptr<NoticePageSource> MakeNoticePageSource(int kekkaPage,
                                                       std::shared_ptr<const NoticePrintData> data) {
    return std::make_unique<NoticePageSource>(kekkaPage, MakeNoticePageDrawer(std::move(data)));
}

PreviewWindow* OpenNoticePreview(QWidget* parent, int kekkaPage, std::shared_ptr<const NoticePrintData> data,
                                 PrintService& print) {
    PreviewOptions options{NoticePreviewCaption, NoticeDocumentName, NoticePdfFileName};
    PreviewWindow* window = print.preview(MakeNoticePageSource(kekkaPage, std::move(data)), options, parent);
    // The notice's preview fills the screen in place of the main window until it closes.
    ShowInPlaceOfMainWindow(window, parent);
    return window;
}

int PrintNoticeDirect(QWidget* owner, int kekkaPage, std::shared_ptr<const NoticePrintData> data,
                      PrintService& print) {
    // The source stays owned here and is only lent to the print service, so it lives until the
    // call returns.
    std::unique_ptr<NoticePageSource> source = MakeNoticePageSource(kekkaPage, std::move(data));
    return print.print(owner, *source, NoticeDocumentName, NoticePdfFileName);
}

// Draws the pages in the order given, repeats included, into one document. With an empty list no
// page is started and the result is that of finish().
bool WriteNoticePdf(const QString& path, const std::vector<int>& kekkaPages,
                    std::shared_ptr<const NoticePrintData> data, const PrintMarginsData& margins) {
    auto writer = MakePdfWriter(path, QPageSize(QPageSize::A4), NoticeDocumentName);
    if (!writer)
        return false;
    bool ok = true;
    {
        PagedDeviceDocument document(*writer,
                                     MarginsFromHundredthsMm(margins.MarginLeft, margins.MarginTOP,
                                                             margins.MarginRight, margins.MarginBottom));
        for (int page : kekkaPages) {
            // The data is passed by copy of the pointer, not moved, because each turn of the loop
            // needs it again.
            NoticePageSource source(page, MakeNoticePageDrawer(data));
            PrintCanvas* canvas = document.startPage(source.orientation(1));
            if (!canvas) {
                // After a failed page start the remaining pages are not tried; finish() below
                // still runs.
                document.abandon();
                ok = false;
                break;
            }
            source.drawPage(*canvas, 1);
        }
        // finish() stands first so that it is called even when ok is already false; the other
        // order would skip it.
        ok = document.finish() && ok;
    }
    return ok;
}

} // namespace nv
