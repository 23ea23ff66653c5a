#pragma once

// The main window's Preview command on the open result window: the preview shows the kind's own
// report (never a blank page), headed by its title.  The preview is closed again.

#include "frame/main/main_window.h"
#include "frame/print/preview_window.h"
#include "reports/pages/sim_report_frame.h"
#include "reports/print/sim_report_source.h"
#include "reports/windows/sim_report_windows.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>

namespace nv::test {

inline bool PageHasText(const ReportPage& page, const QString& text) {
    return std::any_of(page.texts.begin(), page.texts.end(),
                       [&](const ReportText& t) { return t.text == text; });
}

// `page1`, when given, receives the report's first page as laid out.
inline void ExpectOwnReportPreview(MainWindow& main, std::int32_t kind, ReportPage* page1 = nullptr) {
    auto* reports = main.findChild<SimReportWindows*>();
    ASSERT_NE(reports, nullptr);
    main.router().dispatch(QStringLiteral("IDM_PREVIEW"));
    ASSERT_NE(reports->preview(), nullptr);
    const auto* source = dynamic_cast<const SimReportSource*>(&reports->preview()->source());
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->layout(), nullptr);
    EXPECT_EQ(source->layout()->kind(), kind);
    ReportPage page;
    source->layout()->layoutPage(page, 1, source->context());
    EXPECT_TRUE(PageHasText(page, SimReportTitle(kind))) << SimReportTitle(kind).toStdString();
    reports->preview()->close();
    QApplication::processEvents();
    if (page1 != nullptr)
        *page1 = std::move(page);
}

} // namespace nv::test
