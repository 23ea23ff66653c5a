#pragma once

// The windows of the input checks before the result notice: the check box and its two detail
// windows, shown modally over `owner` through the frame's dialog runner (tests answer them there).

#include "notice/pages/input_checks.h"

class QWidget;

namespace nv {

class WidgetInputCheckDialogs : public InputCheckDialogs {
public:
    // The detail windows read the data when they open; the references must outlive the showing.
    WidgetInputCheckDialogs(QWidget* owner, const CompanyData& company, const WorkingData& work,
                            bool simRunDone);

    Choice showCheckBox(const QString& message) override;
    void showDetails(int list) override;

private:
    QWidget* m_owner;
    const CompanyData& m_company;
    const WorkingData& m_work;
    bool m_simRunDone;
};

// Runs the input checks of the open data and the conversation with the check box: true when the
// result notice may open (no findings, or every list answered with OK), false on キャンセル.
bool ShowInputCheckBox(QWidget* owner, const CompanyData& company, const WorkingData& work,
                       const AppOptionsData& options, bool simRunDone);

} // namespace nv
