#include "notice/dialogs/input_check_dialogs.h"

#include "frame/options/dialog_runner.h"
#include "notice/dialogs/completeness_check_window.h"
#include "notice/dialogs/input_check_box.h"
#include "notice/dialogs/statement_check_window.h"

#include <QGuiApplication>

namespace nv {

WidgetInputCheckDialogs::WidgetInputCheckDialogs(QWidget* owner, const CompanyData& company,
                                                 const WorkingData& work, bool simRunDone)
    : m_owner(owner), m_company(company), m_work(work), m_simRunDone(simRunDone) {}

InputCheckDialogs::Choice WidgetInputCheckDialogs::showCheckBox(const QString& message) {
    InputCheckBox box(message, m_owner);
    RunDialog(box);
    return box.choice();
}

void WidgetInputCheckDialogs::showDetails(int list) {
    // Each showing is built afresh, so that it reads the data as it is now.
    if (list == 0) {
        StatementCheckWindow window(BuildStatementCheck(m_company, m_work, m_simRunDone), m_owner);
        RunDialog(window);
    } else {
        CompletenessCheckWindow window(BuildCompletenessCheck(m_company), m_owner);
        RunDialog(window);
    }
}

bool ShowInputCheckBox(QWidget* owner, const CompanyData& company, const WorkingData& work,
                       const AppOptionsData& options, bool simRunDone) {
    const InputFindings findings = [&] {
        // The checks read every statement: the busy pointer while they run, the normal one for
        // the box.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        InputFindings found = FindInputProblems(company, work, options, simRunDone);
        QGuiApplication::restoreOverrideCursor();
        return found;
    }();
    WidgetInputCheckDialogs dialogs(owner, company, work, simRunDone);
    return ConfirmInputFindings(findings, dialogs);
}

} // namespace nv
