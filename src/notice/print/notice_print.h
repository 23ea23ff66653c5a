#pragma once

// The print and preview commands of the result notice: the data of one refresh gathered for the
// printed pages, the preview window over the page shown, the direct print and the PDF of pages.

#include "notice/print/notice_print_pages.h"

#include <QDate>

#include <memory>
#include <vector>

class QWidget;

namespace nv {

class PreviewWindow;
struct AppSettings;
struct CompanyData;
struct NoticeViewState;
class PrintService;
struct Scores;
struct ScoringTables;

// Everything the printed pages read, copied from one refresh: the page models, the head of the
// official form, the switches and colours, the corner items.  `today` is the date of printing.
std::shared_ptr<NoticePrintData> BuildNoticePrintData(const CompanyData& company, const Scores& scores,
                                                      const ScoringTables& tables,
                                                      const AppSettings& settings, const NoticePages& pages,
                                                      const NoticeViewState& view, QDate today);

// The page source of notice page `kekkaPage` over `data`.
std::unique_ptr<NoticePageSource> MakeNoticePageSource(int kekkaPage,
                                                       std::shared_ptr<const NoticePrintData> data);

// Opens the notice preview ("結果印刷プレビュー") of page `kekkaPage` through the print service,
// maximised in place of the main window `parent`, which is hidden until the preview closes; the
// window owns its page source and deletes itself when closed.
PreviewWindow* OpenNoticePreview(QWidget* parent, int kekkaPage, std::shared_ptr<const NoticePrintData> data,
                                 PrintService& print);

// Prints page `kekkaPage` without a preview; the number of jobs printed.
int PrintNoticeDirect(QWidget* owner, int kekkaPage, std::shared_ptr<const NoticePrintData> data,
                      PrintService& print);

// Writes the notice pages `kekkaPages` (each in its orientation) to one A4 PDF with the program's
// margins `margins` (1/100 mm).  False when the file could not be written.
bool WriteNoticePdf(const QString& path, const std::vector<int>& kekkaPages,
                    std::shared_ptr<const NoticePrintData> data, const PrintMarginsData& margins = {});

} // namespace nv
