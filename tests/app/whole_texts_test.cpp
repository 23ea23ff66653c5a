// Every figure and every name of the program's windows stands whole: no figure wraps, is cut at
// its column's edge or ends in "…", whatever its size; no name is cut; no table that does not
// scroll shows a row cut at its edge; no drop-down is narrower than its longest entry.  Each
// window of the kind is shown as the program shows it, on a company whose figures are the largest
// the data can hold.

#include "app/composed_program_test.h"

#include "automatic/windows/gyakusan_wizard.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/main/tool_table.h"
#include "frame/options/dialog_runner.h"
#include "frame/results/result_chrome.h"
#include "model/string_table.h"
#include "notice/dialogs/completeness_check_window.h"
#include "notice/dialogs/input_check_box.h"
#include "notice/dialogs/page_ribbon.h"
#include "notice/dialogs/statement_check_window.h"
#include "notice/dialogs/table_dialog.h"
#include "notice/pages/input_checks.h"
#include "notice/pages/x1_table_dialog.h"
#include "notice/windows/result_window.h"
#include "review/pages/statement_rows.h"
#include "review/windows/data_review_window.h"
#include "support/largest_figures.h"
#include "support/whole_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// The program's check box before the notice is answered OK.
int PressOk(QDialog& dialog) {
    if (auto* box = qobject_cast<InputCheckBox*>(&dialog))
        box->button(InputCheckDialogs::Ok)->click();
    else
        dialog.reject();
    return dialog.result();
}

class WholeTextsTest : public test::ComposedProgramTest {
protected:
    ScopedDialogRunner acceptChecks{PressOk};

    DataReviewWindow* openReview() {
        main->tools().action(u"IDM_VIEWDATAKAKUNIN"_s)->trigger();
        return qobject_cast<DataReviewWindow*>(main->childOfKind(ChildKind::DataReview));
    }
};

// One table over every window that shows figures, on the largest figures: the data review in each
// unit (円入力／円表示 shows 13 digits and totals beyond), the result notice's eight pages, the
// statement check, the X1 and Z tables and the main window's scores.
TEST_F(WholeTextsTest, EveryGridShowsItsLargestFiguresWhole) {
    main->show();
    DataReviewWindow* review = openReview();
    ASSERT_NE(review, nullptr);
    test::EnterLargestFigures(*review);
    review->ChangePage(0);
    const GridModel* statement = review->statementGrid()->gridModel();
    EXPECT_GE(statement->cellText(review->statementModelRow(FirstFigureRow(1)), scCurrent).count(u','), 4)
        << "the largest figures in yen were taken";
    QStringList cut;
    const auto check = [&](QWidget& window, const QString& name) {
        QApplication::processEvents();
        for (const QString& cell : test::CutCells(window, test::CellTexts::Figures))
            cut << name + u": "_s + cell;
    };
    for (const std::uint8_t mode : {2, 1, 0}) {
        review->setYenMode(mode);
        review->ChangePage(0);
        for (int page = 1; page <= 6; ++page) {
            check(*review, u"データ確認 単位%1 %2ページ"_s.arg(mode).arg(page));
            review->ChangePage(2);
        }
    }
    review->setYenMode(2);
    const CompanyData& data = session.data();
    const WorkingData& working = session.work();
    {
        StatementCheckWindow statements(BuildStatementCheck(data, working, false), main.get());
        statements.show();
        for (int page = 0; page < 3; ++page) {
            statements.ribbon()->showPage(page);
            check(statements, u"財務諸表の確認 %1ページ"_s.arg(page + 1));
        }
    }
    review->setYenMode(0);

    main->tools().action(u"IDM_VIEWKEKKA"_s)->trigger();
    auto* notice = qobject_cast<ResultWindow*>(main->childOfKind(ChildKind::ResultNotice));
    ASSERT_NE(notice, nullptr);
    for (int page = 1; page <= 8; ++page) {
        notice->showPage(page);
        check(*notice, u"結果通知書 %1ページ"_s.arg(page));
    }
    {
        const ReviewModel& model = session.model();
        WorkingData copy = model.work;
        const ScoreContext context{*model.data, copy, model.tables, model.options};
        const NoticeData noticeData{context, model.scores, session.settings().AppOptions};
        TableDialog x1(BuildX1TableDialog(noticeData, 4, u"99,999,999,999"_s), main.get());
        x1.show();
        check(x1, u"X1の表"_s);
        TableDialog z(BuildZTableDialog(noticeData, 4, u"7"_s), main.get());
        z.show();
        check(z, u"Zの表"_s);
    }
    check(*main, u"メインウィンドウ"_s);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// One table over the windows that list names: the check windows' items (the statement check's
// three pages with "Ⅵ自己株式　…△" and "その他資本剰余金取崩額", the completeness check), the
// trade boxes of the results, the reverse calculation and the rank editor.
TEST_F(WholeTextsTest, EveryNameStandsWholeAndEveryRowInView) {
    main->show();
    QStringList cut;
    const auto check = [&](QWidget& window, const QString& name) {
        QApplication::processEvents();
        for (const QString& cell : test::CutCells(window, test::CellTexts::All))
            cut << name + u": "_s + cell;
        for (const QString& box : test::NarrowBoxes(window))
            cut << name + u": "_s + box;
    };
    const CompanyData& data = session.data();
    const WorkingData& working = session.work();
    {
        StatementCheckWindow statements(BuildStatementCheck(data, working, false), main.get());
        statements.show();
        for (int page = 0; page < 3; ++page) {
            statements.ribbon()->showPage(page);
            check(statements, u"財務諸表の確認 %1ページ"_s.arg(page + 1));
        }
        bool treasury = false;
        for (const QTableWidget* table : statements.findChildren<QTableWidget*>())
            for (int r = 0; r < table->rowCount(); ++r)
                treasury |= table->item(r, 0) != nullptr && table->item(r, 0)->text().endsWith(u'△');
        EXPECT_TRUE(treasury) << "the treasury shares are listed with their △";
    }
    {
        CompletenessCheckWindow completeness(BuildCompletenessCheck(data), main.get());
        completeness.show();
        check(completeness, u"前期の確認"_s);
    }
    {
        // The results' trade box, with every trade the program knows.
        QWidget result;
        ResultHeadSpec spec;
        spec.trades = true;
        ResultHead head = BuildResultHead(spec, &result);
        auto* layout = new QVBoxLayout(&result);
        layout->addWidget(head.strip);
        // The trades come with the result, after the window first showed.
        result.show();
        QApplication::processEvents();
        for (int slot = 0; slot < 28; ++slot)
            head.trades->addItem(LoadResString(551 + slot), slot);
        // (Each layout up the window settles in a turn of its own.)
        for (int turn = 0; turn < 3; ++turn)
            QApplication::processEvents();
        check(result, u"結果の業種名"_s);
    }
    {
        GyakusanWizard wizard(session, main.get());
        wizard.show();
        check(wizard, u"逆算シミュレーション"_s);
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

} // namespace
} // namespace nv
