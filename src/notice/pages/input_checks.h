#pragma once

// The checks of the input data before the result notice opens: whether the statements of the
// base period agree with each other and with the review application, and whether the previous
// period's balance sheet was entered.  The findings, the texts of the check box, the conversation
// with the box and its detail windows, and what the two detail windows show.

#include "model/company_data.h"
#include "model/working_data.h"
#include "settings/app_settings.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace nv {

struct InputFindings {
    QStringList consistency;  // the statements disagree
    QStringList completeness; // the previous period may be missing
};

// Every amount is compared by its integer part in thousand yen.  The tests that compare the
// statements with the application and the detailed reports are skipped after a simulation
// (`simRunDone`), which changes the working summary alone.
InputFindings FindInputProblems(const CompanyData& company, const WorkingData& work,
                                const AppOptionsData& options, bool simRunDone);

// The check box's message of a list: its head line, two carriage returns, then one line per
// finding, each ended by a carriage return.
QString ConsistencyMessage(const QStringList& lines);
QString CompletenessMessage(const QStringList& lines);

// The equity after appropriation computed from the base period's statements (thousand yen, each
// term by its integer part).
Decimal StatementEquity(const CompanyData& company, const WorkingData& work);

// The windows of the conversation; the window layer answers them, tests with a script.
class InputCheckDialogs {
public:
    virtual ~InputCheckDialogs() = default;
    enum Choice { Ok = 0, Cancel = 1, Details = 2 };
    // Shows the check box with the message and returns the button chosen (closing it is Cancel).
    virtual Choice showCheckBox(const QString& message) = 0;
    // Shows the detail window of list 0 (consistency) or 1 (completeness) until it is closed.
    virtual void showDetails(int list) = 0;
};

// True when the result notice may open: every list with findings was answered with OK (after any
// number of looks at its details); false at the first Cancel, which skips the later list.
bool ConfirmInputFindings(const InputFindings& findings, InputCheckDialogs& dialogs);

// ---- the statement consistency window ----

struct StatementFigure {
    QString grid; // the grid the figure stands in ("ssSisan", ...), or the label of the equity
    int row = 0;
    QString name;
    QString text; // as shown in the unit mode
};

struct StatementVerdict {
    QString text;
    bool mismatch = false; // shown in red
};

struct StatementCheckModel {
    std::vector<StatementFigure> figures;
    StatementVerdict assets; // page 0
    StatementVerdict unappropriated;
    StatementVerdict kojidaka;
    StatementVerdict kojiGenka;
    StatementVerdict kengyoGenka;
    StatementVerdict equity;   // page 2
    QString applicationEquity; // thousand yen
    QString statementEquity;   // thousand yen
    QString unitCaption;       // "円" in unit mode 2, else "千円"
};

// The figures and verdicts of the consistency window.  Each comparison takes both figures by
// their integer part in thousand yen, as the pre-check does, so that a figure entered in yen
// never disagrees with itself.
StatementCheckModel BuildStatementCheck(const CompanyData& company, const WorkingData& work, bool simRunDone);

// ---- the previous-period completeness window ----

struct AllowanceLine {
    QString name;
    // Column 1 (previous period) and 2 (base period): nullopt when the line is no allowance in
    // that period (a locked white cell); an empty text for an amount of 0.
    std::optional<QString> previous;
    std::optional<QString> base;
};

struct CompletenessCheckModel {
    std::vector<std::pair<QString, QString>> balanceSheet; // page 0: line name, previous amount
    std::vector<AllowanceLine> current;                    // page 1: current liabilities
    std::vector<AllowanceLine> fixed;                      // page 2: fixed liabilities
    QString unitCaption;
};

CompletenessCheckModel BuildCompletenessCheck(const CompanyData& company);

} // namespace nv
