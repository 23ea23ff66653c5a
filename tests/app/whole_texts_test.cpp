// Every figure and every name of the program's windows stands whole: no figure wraps, is cut at
// its column's edge or ends in "…", whatever its size; no name is cut; no table that does not
// scroll shows a row cut at its edge; no drop-down is narrower than its longest entry.  Each
// window of the kind is shown as the program shows it, on a company whose figures are the largest
// the data can hold.

#include "app/composed_program_test.h"

#include "app/press_ok.h"
#include "automatic/windows/gyakusan_wizard.h"
#include "frame/dialogs/file_open_dialog.h"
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
#include "settings/app_settings.h"
#include "simulation/core/simulation_records.h"
#include "simulation/models/trade_input.h"
#include "simulation/trade/trade_common.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/simulation_windows.h"
#include "simulation_windows/trade/kojidaka_pages.h"
#include "simulation_windows/trade/kojisel_pages.h"
#include "simulation_windows/trade/trade_lists.h"
#include "support/broken_words.h"
#include "support/largest_figures.h"
#include "support/tdf_builder.h"
#include "support/whole_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

using test::PressOk;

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

// The longest names the program shows, each where the user meets it: the notice's label rows
// (page 1's total row 技術 / 職員数 / 合計 on its three lines), a file name and a reading of 40
// characters in the open dialog, one line per entry, and the longest trade names in the works grid
// of the works-choice simulation, where a work's trade is chosen (the works keep their width, and
// a trade longer than a work's column breaks between its words), and in the completed-amount
// input's limits and its result.  Nothing is cut, no word breaks across lines and every row is as
// high as its lines.
TEST_F(WholeTextsTest, EveryNameStandsWhole) {
    main->resize(1366, 768);
    main->show();
    const QStringList longestTrades{u"とび・土工・コンクリート"_s, u"タイル・れんが・ブロック"_s,
                                    u"ﾌﾟﾚｽﾄﾚｽﾄｺﾝｸﾘｰﾄ"_s};
    QStringList cut;
    const auto check = [&](QWidget& window, const QString& name, const QStringList& words) {
        QApplication::processEvents();
        for (const QString& cell : test::CutCells(window, test::CellTexts::All))
            cut << name + u": "_s + cell;
        for (const QString& box : test::NarrowBoxes(window))
            cut << name + u": "_s + box;
        for (const QString& word : test::BrokenWords(window, words))
            cut << name + u": "_s + word;
    };

    main->tools().action(u"IDM_VIEWKEKKA"_s)->trigger();
    auto* notice = qobject_cast<ResultWindow*>(main->childOfKind(ChildKind::ResultNotice));
    ASSERT_NE(notice, nullptr);
    notice->showPage(1);
    check(*notice, u"結果通知書 1ページ"_s, longestTrades + QStringList{u"技術"_s, u"職員数"_s, u"合計"_s});
    notice->close();

    {
        // A file name and a reading of 40 characters each, beside a shorter name of wide letters.
        QTemporaryDir folder;
        const QString longName = u"norvesta-sample-company-2026-fiscal-year"_s + u".tdf"_s;
        const QString reading =
            u"カブシキガイシャノルヴェスタソウゴウケンセツコウギョウミナトケンセツコウギョウカ"_s;
        ASSERT_EQ(longName.size() - 4, 40);
        ASSERT_EQ(reading.size(), 40);
        const auto write = [&](const QString& name, const QString& company, const QString& kana) {
            test::tdf::Builder b(test::tdf::Builder::Fill::Empty);
            b.set(u"KihonInfo.CompanyName[0]"_s, test::tdf::Value::jstr(company));
            b.set(u"KihonInfo.CompanyKana[0]"_s, test::tdf::Value::jstr(kana));
            b.set(u"PeriodDates.EndDate[0]"_s, test::tdf::Value::jstr(u"平成18年03月31日"_s));
            QFile file(folder.path() + u'/' + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(test::tdf::BuildCompanyFile(b, test::tdf::FileShape{}));
        };
        write(longName, u"株式会社ノルヴェスタ"_s, reading);
        write(u"港建設工業株式会社第五十八期決算.tdf"_s, u"港建設工業"_s, u"ミナトケン セツコウギョウ"_s);
        AppSettings settings;
        settings.AppOptions.DataPath = folder.path() + u'/';
        FileOpenDialog dialog(settings, main.get());
        dialog.show();
        check(dialog, u"ファイルを開く"_s,
              {longName, reading, u"港建設工業株式会社第五十八期決算.tdf"_s, u"ミナトケン セツコウギョウ"_s});
    }

    {
        // Each of the applied trades chosen as a work's trade, the longest among them.
        auto* windows = main->findChild<SimulationWindows*>();
        main->router().dispatch(u"IDM_SIMULATION%1"_s.arg(SimKinds::KojiSel + 1));
        SimInputWindow* input = windows->inputWindow();
        ASSERT_NE(input, nullptr);
        auto* pages = input->findChild<KojiSelPages*>();
        ASSERT_NE(pages, nullptr);
        input->toolBar()->findChild<QAction*>(u"next"_s)->trigger();
        GridModel* model = pages->gridModel();
        const int top = model->headingRowCount();
        ASSERT_GT(pages->priorityList()->count(), 1);
        QStringList chosen;
        for (int r = 0; r < pages->priorityList()->count(); ++r) {
            const QString trade = pages->priorityList()->item(r)->text();
            ASSERT_TRUE(model->setData(model->index(top, 2 + r), trade)) << trade.toStdString();
            chosen << trade;
        }
        EXPECT_TRUE(chosen.contains(TradeText(50))) << "050 is among the sample's trades";
        // Each trade's code and the words of its name stay whole.
        QStringList words;
        for (const QString& trade : chosen)
            words << trade.left(3);
        words << u"とび"_s << u"土工"_s << u"コンクリート"_s << u"タイル"_s << u"れんが"_s << u"ブロック"_s
              << u"ﾌﾟﾚｽﾄﾚｽﾄｺﾝｸﾘｰﾄ"_s;
        check(*input, u"未成・完成工事選択"_s, words);
        windows->closeAll();
        QApplication::processEvents();
    }

    {
        // The completed-amount input's limits, on the trades the sample applies for with 050, the
        // longest of them, among them: each trade in the grid's trade column, whole on the lines of
        // its row; then the result of the run, headed by the same trades.
        auto* windows = main->findChild<SimulationWindows*>();
        windows->setShowProgress(false);
        main->router().dispatch(u"IDM_SIMULATION%1"_s.arg(SimKinds::Kojidaka + 1));
        SimInputWindow* input = windows->inputWindow();
        ASSERT_NE(input, nullptr);
        auto* pages = input->findChild<KojidakaPages*>();
        ASSERT_NE(pages, nullptr);
        QListWidget* applied = pages->tradeLists()->appliedList();
        QStringList chosen{TradeText(50)};
        for (int r = 0; r < applied->count() && chosen.size() < static_cast<qsizetype>(KojidakaTrades); ++r)
            if (!chosen.contains(applied->item(r)->text()))
                chosen << applied->item(r)->text();
        for (int r = 0; r < applied->count(); ++r)
            applied->item(r)->setSelected(chosen.contains(applied->item(r)->text()));
        ASSERT_EQ(applied->selectedItems().size(), chosen.size()) << "050 is among the sample's trades";
        pages->tradeLists()->chooseSelected();
        for (int page = 0; page < 2; ++page)
            input->toolBar()->findChild<QAction*>(u"next"_s)->trigger();
        ASSERT_EQ(pages->page(), 3);
        GridModel* model = pages->gridModel();
        QStringList shown;
        for (int r = model->headingRowCount(); r < model->rowCount(); ++r)
            shown << model->cellText(r, KojidakaColumn::Kind);
        ASSERT_TRUE(shown.contains(TradeText(50))) << shown.join(u", "_s).toStdString();
        QStringList words;
        for (const QString& trade : chosen)
            words << trade.left(3);
        words << u"とび"_s << u"土工"_s << u"コンクリート"_s;
        check(*input, u"完成工事高 増減金額の設定"_s, words);
        // A small run: each trade one step either way.
        for (int row = 0; row < static_cast<int>(chosen.size()); ++row) {
            ASSERT_TRUE(model->setData(model->index(model->headingRowCount() + row, KojidakaColumn::Step),
                                       u"1000"_s));
            pages->grid()->setCurrentIndex(
                model->index(model->headingRowCount() + row, KojidakaColumn::Lower));
            pages->stepCurrentLimit(-1);
            pages->grid()->setCurrentIndex(
                model->index(model->headingRowCount() + row, KojidakaColumn::Upper));
            pages->stepCurrentLimit(1);
        }
        ASSERT_TRUE(input->StartSimulation());
        SimResultWindow* result = windows->resultWindow();
        ASSERT_NE(result, nullptr);
        check(*result, u"完成工事高シミュレーション結果"_s, words);
        windows->closeAll();
        QApplication::processEvents();
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

} // namespace
} // namespace nv
