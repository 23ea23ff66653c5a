#pragma once

// Looking things up in a laid-out report page: texts by their value, lines and boxes in the whole
// twips they are drawn at.

#include "reports/pages/report_page.h"
#include "reports/pages/sim_report_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nv::test {

inline int Whole(double twips) {
    return static_cast<int>(std::nearbyint(twips));
}

inline const ReportText* Find(const ReportPage& page, const QString& value) {
    for (const ReportText& t : page.texts)
        if (t.text == value)
            return &t;
    return nullptr;
}

// The text with that value; a failure (and an empty text) when the page has none.
inline const ReportText& Text(const ReportPage& page, const QString& value) {
    const ReportText* t = Find(page, value);
    if (t == nullptr)
        ADD_FAILURE() << "missing " << value.toStdString();
    static const ReportText none;
    return t != nullptr ? *t : none;
}

// The text drawn with its anchor at (x, y); nullptr when none is.
inline const ReportText* At(const ReportPage& page, double x, double y) {
    for (const ReportText& t : page.texts)
        if (std::abs(t.x - x) < 0.01 && std::abs(t.y - y) < 0.01)
            return &t;
    return nullptr;
}

// The size of the text anchored at (x, y); 0 when no text is.
inline double PointsAt(const ReportPage& page, double x, double y) {
    const ReportText* t = At(page, x, y);
    return t != nullptr ? t->points : 0;
}

inline int Count(const ReportPage& page, const QString& value) {
    int n = 0;
    for (const ReportText& t : page.texts)
        n += t.text == value ? 1 : 0;
    return n;
}

struct WholeLine {
    int x, y, dx, dy, pen;
};

inline bool HasLine(const ReportPage& page, WholeLine line) {
    for (const ReportLine& l : page.lines)
        if (Whole(l.x) == line.x && Whole(l.y) == line.y && Whole(l.dx) == line.dx &&
            Whole(l.dy) == line.dy && l.pen == line.pen)
            return true;
    return false;
}

inline ReportPage LayOut(const SimReportLayout& layout, const SimReportContext& context, std::int32_t page) {
    ReportPage out;
    layout.layoutPage(out, page, context);
    return out;
}

} // namespace nv::test
