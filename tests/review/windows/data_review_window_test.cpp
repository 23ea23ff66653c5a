#include "review/windows/data_review_window.h"

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/main/tool_table.h"
#include "frame/print/print_service.h"
#include "frame/session/session.h"
#include "frame/tool_pictures.h"
#include "platform/text_codec.h"
#include "review/pages/other_items_page.h"
#include "review/pages/statement_rows.h"
#include "review/windows/data_review_service.h"
#include "simulation/engine/simulation_log.h"
#include "support/qt_warning_guard.h"
#include "support/sample_main_window.h"
#include "support/test_environment.h"
#include "support/tool_picture_references.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// The main window with the data review's services only, on a copy of the sample company.
class DataReviewWindowTest : public testing::Test, protected test::SampleMainWindow {
protected:
    DataReviewWindowTest() {
        session.setDialogs(&cancelledChoosers);
        InstallReviewServices(*main, session, *new PrintService(session, main.get()));
        EXPECT_TRUE(openSampleInMain());
        QFile::remove(SimLogPath(SimLogFile::Main));
    }
    DataReviewWindow* openWindow() {
        QAction* action = main->tools().action(u"IDM_VIEWDATAKAKUNIN"_s);
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        return qobject_cast<DataReviewWindow*>(main->childOfKind(ChildKind::DataReview));
    }
    QString logText() const {
        QFile file(SimLogPath(SimLogFile::Main));
        return file.open(QIODevice::ReadOnly) ? DecodeCp932(file.readAll()) : QString();
    }
};

// The page's title stands larger than the strip's controls, in the regular weight; the parts of
// the balance sheet are the captions in bold.
TEST_F(DataReviewWindowTest, ThePageTitleIsLargerInTheRegularWeight) {
    DataReviewWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    const auto* title = window->findChild<QLabel*>(u"lblTtl"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), u"貸借対照表"_s);
    EXPECT_EQ(title->font().pointSizeF(), 11.25);
    EXPECT_FALSE(title->font().bold());
}

// Enter outside the editor moves the cursor as each page has it, and is dropped on the last
// place of a page; the editors take what their cells hold; the parts of the balance sheet are
// captioned in bold 11 pt; a right click on the roster offers the roster's pop-up.
TEST_F(DataReviewWindowTest, EachGridsKeysEditorsAndCaptionsFollowItsPage) {
    main->show();
    DataReviewWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    struct Step {
        int fromRow, fromColumn, toRow, toColumn;
    };
    const auto enterMoves = [](GridView* view, const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            view->setCurrentIndex(view->model()->index(s.fromRow, s.fromColumn));
            QTest::keyClick(view, Qt::Key_Return);
            EXPECT_EQ(view->currentIndex().row(), s.toRow) << s.fromRow << "," << s.fromColumn;
            EXPECT_EQ(view->currentIndex().column(), s.toColumn) << s.fromRow << "," << s.fromColumn;
        }
    };

    // Statement page 1: stored columns to the figure, the figure to the next row's; row 44 stays.
    GridView* statement = window->statementGrid();
    const int cash = window->statementModelRow(3);
    const int last = window->statementModelRow(44);
    enterMoves(statement,
               {{cash, 1, cash, 4}, {cash, 4, cash + 1, 4}, {cash, 5, cash + 1, 4}, {last, 4, last, 4}});
    const QFont part =
        statement->model()->index(window->statementModelRow(1), 0).data(Qt::FontRole).value<QFont>();
    EXPECT_TRUE(part.bold());
    EXPECT_EQ(part.pointSize(), 11);
    EXPECT_FALSE(statement->model()->index(cash, 0).data(Qt::FontRole).isValid());
    EXPECT_FALSE(statement->testAttribute(Qt::WA_InputMethodEnabled));
    statement->setCurrentIndex(statement->model()->index(cash, 4));
    statement->edit(statement->currentIndex());
    auto* figure = statement->findChild<QLineEdit*>(u"cellEditor"_s);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->maxLength(), EntryMaxLength(3, 0));
    EXPECT_FALSE(figure->testAttribute(Qt::WA_InputMethodEnabled));
    figure->clear();
    QTest::keyClicks(figure, u"12a.-3"_s);
    EXPECT_EQ(figure->text(), u"12-3"_s);
    QTest::keyClick(figure, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Yen entered, thousands shown: the entry starts from the stored amount in yen.
    window->setYenMode(1);
    statement->setCurrentIndex(statement->model()->index(cash, 4));
    statement->edit(statement->currentIndex());
    figure = statement->findChild<QLineEdit*>(u"cellEditor"_s);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->text(), u"180000000"_s);
    QTest::keyClick(figure, Qt::Key_Escape);
    window->setYenMode(0);

    // Other items: answers from a drop-down, staff figures with a decimal point.
    window->ChangePage(0);
    for (int i = 0; i < 4; ++i)
        window->ChangePage(2);
    ASSERT_EQ(window->mintCurpage(), 5);
    GridView* other = window->otherGrid();
    const int lastOther = other->model()->rowCount() - 1;
    enterMoves(other, {{2, 1, 2, 4}, {2, 4, 3, 4}, {lastOther, 4, lastOther, 4}});
    other->setCurrentIndex(other->model()->index(2, 4));
    other->edit(other->currentIndex());
    auto* answers = other->findChild<QComboBox*>(u"answerList"_s);
    ASSERT_NE(answers, nullptr);
    QStringList items;
    for (int i = 0; i < answers->count(); ++i)
        items << answers->itemText(i);
    EXPECT_EQ(items, OtherChoices(2));
    other->closePersistentEditor(other->currentIndex());
    QTest::keyClick(answers, Qt::Key_Escape);
    other->setCurrentIndex(other->model()->index(10, 4));
    other->edit(other->currentIndex());
    auto* staff = other->findChild<QLineEdit*>(u"cellEditor"_s);
    ASSERT_NE(staff, nullptr);
    staff->clear();
    QTest::keyClicks(staff, u"1.5x"_s);
    EXPECT_EQ(staff->text(), u"1.5"_s);
    QTest::keyClick(staff, Qt::Key_Escape);

    // Roster: to the first code, along the codes, then the next line; the last code of line 20 stays.
    window->ChangePage(2);
    ASSERT_EQ(window->mintCurpage(), 6);
    GridView* roster = window->rosterGrid();
    enterMoves(roster, {{1, 1, 1, 10}, {1, 10, 1, 11}, {1, 16, 2, 10}, {20, 16, 20, 16}});
    const QRect cell = roster->visualRect(roster->model()->index(3, 1));
    emit roster->customContextMenuRequested(cell.center());
    QMenu* popup = main->tools().menu(u"IDM_POPUP2"_s);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(roster->currentIndex().row(), 3);
    // A stored name cannot be typed into: its pop-up offers no edit command.
    EXPECT_FALSE(main->tools().action(u"IDM_PCOPY"_s)->isEnabled());
    popup->close();
}

// A figure typed into a cell by a click and keys is stored without a Qt warning, and the Enter that
// stores it moves the cursor, with its highlight, where Enter outside the editor does: to the
// figure of the next row (on the page's last row it stays), not back to the page's first figure.
// The next figure is then typed straight into that row.  A figure left by a click on another row
// is stored too, and the cursor stays on the cell clicked.
TEST_F(DataReviewWindowTest, AnEditByClickAndKeysMovesTheCursorAsEnterDoesAndWarnsNothing) {
    main->resize(1366, 768);
    main->show();
    DataReviewWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    GridView* statement = window->statementGrid();
    const auto editor = [&]() -> QLineEdit* {
        for (QLineEdit* line : statement->findChildren<QLineEdit*>(u"cellEditor"_s))
            if (line->isVisible())
                return line;
        return nullptr;
    };
    const struct {
        int row, nextRow;   // statement rows of page 1
        bool click = false; // left by a click on the figure of nextRow, else by Enter
    } cases[] = {{5, 6}, {8, 9}, {44, 44}, {12, 15, true}, {6, 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const QModelIndex cell = statement->model()->index(window->statementModelRow(c.row), 4);
        ASSERT_TRUE(cell.flags() & Qt::ItemIsEditable);
        statement->scrollTo(cell);
        test::FailOnQtWarnings guard;
        QTest::mouseClick(statement->viewport(), Qt::LeftButton, {}, statement->visualRect(cell).center());
        ASSERT_EQ(statement->currentIndex(), cell);
        QTest::keyClick(statement, Qt::Key_1);
        ASSERT_NE(editor(), nullptr) << "a typed digit opens the editor";
        QTest::keyClicks(editor(), u"234"_s);
        const QModelIndex next = statement->model()->index(window->statementModelRow(c.nextRow), 4);
        if (c.click) {
            statement->scrollTo(next);
            QTest::mouseClick(statement->viewport(), Qt::LeftButton, {},
                              statement->visualRect(next).center());
        } else {
            QTest::keyClick(editor(), Qt::Key_Return);
        }
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(statement->model()->data(cell).toString(), u"1,234"_s);
        EXPECT_EQ(editor(), nullptr);
        EXPECT_EQ(statement->currentIndex(), next)
            << statement->currentIndex().row() << "," << statement->currentIndex().column();
        EXPECT_TRUE(statement->selectionModel()->isSelected(statement->currentIndex()));
        EXPECT_TRUE(guard.warnings().isEmpty());
        if (c.click || c.nextRow == c.row || !(next.flags() & Qt::ItemIsEditable))
            continue;
        // The next figure goes into the next row, the first stays.
        QTest::keyClick(statement, Qt::Key_5);
        ASSERT_NE(editor(), nullptr);
        QTest::keyClick(editor(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(statement->model()->data(next).toString(), u"5"_s);
        EXPECT_EQ(statement->model()->data(cell).toString(), u"1,234"_s);
    }
}

TEST_F(DataReviewWindowTest, TheCommandOpensOneWindowOnPageOneInThousands) {
    session.applyUnmarked([](ReviewModel& model, SimulationState&) { model.data->YenMode = 2; });
    DataReviewWindow* window = openWindow();
    // The unit goes back to thousands without marking the data changed.
    EXPECT_EQ(session.data().YenMode, 0);
    EXPECT_FALSE(session.isDirty());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(main->tools().states().state(), ToolState::DataReview);
    EXPECT_EQ(window->mintCurpage(), 1);
    EXPECT_EQ(window->yenMode(), 0);
    EXPECT_EQ(window->pageTitle(), u"貸借対照表"_s);
    main->router().dispatch(u"IDM_VIEWDATAKAKUNIN"_s); // a second command brings the same window forward
    EXPECT_EQ(main->childOfKind(ChildKind::DataReview), window);
    // While it is open the tax dialog is refused.
    main->router().dispatch(u"IDM_SETZEI"_s);
    EXPECT_EQ(recorder.last().text, u"データの確認・訂正ウィンドウを閉じて下さい。"_s);

    struct Move {
        int move;
        int page;
        QString title;
    };
    const int last = window->pageCount();
    EXPECT_EQ(last, session.work().GijyutuListPages + 5);
    for (const Move& m : std::vector<Move>{{1, 1, u"貸借対照表"_s},
                                           {2, 2, u"損益計算書"_s},
                                           {2, 3, u"利益処分"_s},
                                           {2, 4, u"工事種類別完成工事高"_s},
                                           {2, 5, u"その他の審査項目"_s},
                                           {3, last, u"技術職員名簿"_s},
                                           {2, last, u"技術職員名簿"_s},
                                           {0, 1, u"貸借対照表"_s}}) {
        window->ChangePage(m.move);
        EXPECT_EQ(window->mintCurpage(), m.page);
        EXPECT_EQ(window->pageTitle(), m.title);
    }
    // Only the rows of the page show.
    window->ChangePage(2);
    const GridModel* grid = window->statementGrid()->gridModel();
    EXPECT_EQ(grid->dataRowCount(), 32);
    EXPECT_EQ(grid->cellText(window->statementModelRow(48), 0), u"完成工事高"_s);
}

TEST_F(DataReviewWindowTest, AChangeReachesTheScoresTheLogTheFlagsAndTheSavedFile) {
    DataReviewWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    const Scores before = session.scores();
    window->setAutoCalc(true);
    window->setYenMode(1);
    window->ChangePage(2);
    const int row = window->statementModelRow(RowOfSummaryItem(siKojidaka));
    const Decimal kojidaka = session.work().WorkSummary[siKojidaka];
    // Through the grid, as a user's entry.
    GridModel* model = window->statementGrid()->gridModel();
    EXPECT_FALSE(model->setData(model->index(row, scCurrent), u"12a"_s)); // refused
    EXPECT_FALSE(session.isDirty());
    EXPECT_FALSE(model->flags(model->index(1, scCurrent)) & Qt::ItemIsEditable); // a heading row
    EXPECT_TRUE(model->setData(model->index(row, scCurrent), u"2,000,000,000"_s));
    EXPECT_EQ(session.work().WorkSummary[siKojidaka], Decimal(2000000));
    EXPECT_EQ(session.work().WorkSummary[siUriage],
              Decimal(2000000) + session.work().WorkSummary[siKengyoUriage]);
    EXPECT_NE(kojidaka, Decimal(2000000));
    EXPECT_TRUE(session.isDirty());
    EXPECT_TRUE(session.simulation().KojidakaGyosyuReset);
    EXPECT_TRUE(session.simulation().SimHistoryExists);
    EXPECT_NE(session.scores().PScore, before.PScore);
    EXPECT_EQ(session.model().ZeigakuSheet.NetProfit[0].toDecimal(),
              Decimal(1000) * session.work().WorkSummary[siTokiJunRieki]);
    const QString log = logText();
    EXPECT_TRUE(log.contains(u"データの確認・訂正"_s));
    EXPECT_TRUE(log.contains(u"入力／表示モード：円入力／千円表示(&M)    自動計算：する"_s));
    EXPECT_TRUE(log.contains(u"ページ：2    行：5    項目名：完成工事高    入力金額：2,000,000,000"_s));
    // The other items and the roster commit the same way.
    EXPECT_TRUE(window->commitOther(2, u"2"_s));
    EXPECT_EQ(session.work().WFukushi[0], 2);
    window->ChangePage(3);
    EXPECT_TRUE(window->commitRoster(20, 10, u"12"_s));
    EXPECT_EQ(window->rosterGrid()->gridModel()->cellText(20, 10), u"012"_s);

    // Saved as a simulation file and opened again, the changes are there.
    const QString tsf = work.filePath(u"changed.tsf"_s);
    ASSERT_TRUE(session.saveAs(tsf));
    const ReviewModel& saved = session.model();
    const Scores savedScores = saved.scores;
    recorder.setDefaultAnswer(Answer::No);
    ASSERT_EQ(session.openFile(tsf), OpenOutcome::Opened);
    EXPECT_EQ(session.work().WorkSummary[siKojidaka], Decimal(2000000));
    EXPECT_EQ(session.work().WFukushi[0], 2);
    EXPECT_EQ(session.work().GijyutuList[0][19].LineQual[0], 12);
    session.recalculate();
    EXPECT_EQ(session.scores().PScore, savedScores.PScore);
}

TEST_F(DataReviewWindowTest, RosterPagesLinesAndTheClipboard) {
    DataReviewWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    const int pages = session.work().GijyutuListPages;
    window->ChangePage(3);
    window->AddPage();
    EXPECT_EQ(session.work().GijyutuListPages, pages + 1);
    window->ChangePage(3);
    EXPECT_EQ(window->mintCurpage(), pages + 6);
    GridView* grid = window->rosterGrid();
    GridModel* model = grid->gridModel();
    // Paste a 1 x 1 block over 3 x 2 cells: six cells, six log entries.
    QApplication::clipboard()->setText(u"7\r"_s);
    grid->setCurrentIndex(model->index(1, 15));
    grid->selectionModel()->select(QItemSelection(model->index(1, 15), model->index(3, 16)),
                                   QItemSelectionModel::ClearAndSelect);
    window->fncPaste();
    for (int r = 1; r <= 3; ++r)
        for (int c = 15; c <= 16; ++c)
            EXPECT_EQ(model->cellText(r, c), u"07"_s) << r << "," << c;
    EXPECT_EQ(logText().count(u"項目名：業種コード"_s), 6);
    // A 2 x 2 block on a 3 x 3 selection asks; Cancel changes nothing.
    QApplication::clipboard()->setText(u"1\t2\r3\t4\r"_s);
    grid->setCurrentIndex(model->index(5, 10));
    grid->selectionModel()->select(QItemSelection(model->index(5, 10), model->index(7, 12)),
                                   QItemSelectionModel::ClearAndSelect);
    recorder.queueAnswer(Answer::Cancel);
    window->fncPaste();
    EXPECT_TRUE(model->cellText(5, 10).isEmpty());
    // Copy puts the block as shown, rows ended by a carriage return.
    grid->setCurrentIndex(model->index(2, 15));
    grid->selectionModel()->select(QItemSelection(model->index(1, 15), model->index(2, 16)),
                                   QItemSelectionModel::ClearAndSelect);
    window->fncCopyDat();
    EXPECT_EQ(QApplication::clipboard()->text(), u"07\t07\r07\t07\r"_s);
    // Delete empties the white cells.
    window->fncDelete();
    EXPECT_TRUE(model->cellText(1, 15).isEmpty());
    // Insert two lines at 19-20 of the last page: a page is appended.
    grid->setCurrentIndex(model->index(19, 1));
    grid->selectionModel()->select(QItemSelection(model->index(19, 1), model->index(20, 1)),
                                   QItemSelectionModel::ClearAndSelect);
    window->InsertRow();
    EXPECT_EQ(session.work().GijyutuListPages, pages + 2);
    // The page just added (no stored page) can be deleted after confirmation.
    window->ChangePage(3);
    recorder.queueAnswer(Answer::OK);
    window->DeletePage();
    EXPECT_EQ(session.work().GijyutuListPages, pages + 1);
    EXPECT_EQ(window->mintCurpage(), pages + 6);
}

// Every page draws; with NV_SCREENSHOT_DIR set the pictures are kept (the README's screenshots).
TEST_F(DataReviewWindowTest, EveryPageDrawsInTheMainWindow) {
    main->resize(1280, 760);
    main->show();
    DataReviewWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR");
    for (int page = 1; page <= 6; ++page) {
        while (window->mintCurpage() < page)
            window->ChangePage(2);
        QCoreApplication::processEvents();
        const QImage image = main->grab().toImage();
        ASSERT_FALSE(image.isNull());
        if (!folder.isEmpty()) {
            EXPECT_TRUE(image.save(QStringLiteral("%1/review/data-review-page%2.png").arg(folder).arg(page)));
        }
    }
}

} // namespace

#include "frame/print/pdf_text.h"
#include "frame/print/preview_window.h"
#include "review/windows/change_table_source.h"

namespace {

TEST_F(DataReviewWindowTest, TheChangeTablePrintsBeforeAfterAndTheDifference) {
    DataReviewWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    window->setYenMode(2);
    // 12,345.6 thousand yen entered in yen prints as 12,345,600 yen.
    ASSERT_TRUE(window->commitStatement(RowOfSummaryItem(siGenkinYokin), u"12345600"_s));
    const QString pdf = work.filePath(u"change.pdf"_s);
    ASSERT_TRUE(WriteChangeTablePdf(pdf, session.model(), window->yenMode() == 2));
    const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QFile::remove(folder + u"/review/data-change-table.pdf"_s);
        EXPECT_TRUE(QFile::copy(pdf, folder + u"/review/data-change-table.pdf"_s));
    }
    if (!test::HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    EXPECT_EQ(test::PdfPageCount(pdf), session.work().GijyutuListPages + 5);
    const QString first = test::PdfPageText(pdf, 1);
    EXPECT_TRUE(first.contains(u"貸 借 対 照 表"_s)) << first.toStdString();
    EXPECT_TRUE(first.contains(u"円"_s));
    EXPECT_TRUE(first.contains(u"12,345,600"_s));
    EXPECT_TRUE(first.contains(u"±0"_s));
    EXPECT_TRUE(test::PdfPageText(pdf, 4).contains(u"千円"_s));
    EXPECT_TRUE(test::PdfPageText(pdf, 5).contains(u"その他の審査項目"_s));
    EXPECT_TRUE(test::PdfPageText(pdf, 6).contains(u"技術職員名簿"_s));

    // The preview command of the main window opens the preview of the table.
    main->router().dispatch(u"IDM_PREVIEW"_s);
    DataReviewService* service = ReviewServiceOf(*main);
    ASSERT_NE(service, nullptr);
    ASSERT_NE(service->preview(), nullptr);
    EXPECT_EQ(service->preview()->windowTitle(), u"印刷プレビュー"_s);
    // It closes with the data it draws.
    PreviewWindow* shown = service->preview();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->isVisible());
    const QPointer<PreviewWindow> preview(shown);
    recorder.setDefaultAnswer(Answer::No); // not saved
    ASSERT_TRUE(session.closeData());
    EXPECT_TRUE(preview.isNull() || !shown->isVisible());
}

// The preview of the table opens on the page the window shows: from the roster's first page,
// page 6 of the table.
TEST_F(DataReviewWindowTest, TheChangeTablePreviewOpensOnTheWindowsPage) {
    DataReviewWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    for (int page : {1, 6}) {
        SCOPED_TRACE(page);
        while (window->mintCurpage() < page)
            window->ChangePage(2);
        ASSERT_EQ(window->mintCurpage(), page);
        main->router().dispatch(u"IDM_PREVIEW"_s);
        PreviewWindow* preview = ReviewServiceOf(*main)->preview();
        ASSERT_NE(preview, nullptr);
        QApplication::processEvents();
        EXPECT_EQ(preview->currentPage(), page);
        preview->close();
        QApplication::processEvents();
    }
}

// The preview of the table stands alone: the main window hides while it is the active window and
// comes back when it closes.
TEST_F(DataReviewWindowTest, TheChangeTablePreviewHidesTheMainWindowWhileItIsUp) {
    main->show();
    DataReviewWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    main->router().dispatch(u"IDM_PREVIEW"_s);
    PreviewWindow* shown = ReviewServiceOf(*main)->preview();
    ASSERT_NE(shown, nullptr);
    const QPointer<PreviewWindow> preview(shown);
    EXPECT_TRUE(shown->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    // Under a window manager the main window goes with the activation that follows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !main->isVisible(); }));
    shown->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(preview.isNull());
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->isVisible(); }));
}

// The roster pages' tools carry the captions the program has always shown, each under its own
// picture (the bar showed the captions alone).  Read off the buttons on a roster page: the
// picture each button draws is the reference of its tool.
TEST_F(DataReviewWindowTest, TheRosterToolsShowTheirPicturesAndCaptions) {
    main->resize(1366, 768);
    main->show();
    DataReviewWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    window->ChangePage(3); // the last page: the roster's
    ASSERT_EQ(window->mintCurpage(), window->pageCount());
    ASSERT_GE(window->mintCurpage(), 6);
    const std::pair<const char*, QString> tools[] = {{"insrow", u"行挿入"_s},
                                                     {"delrow", u"行削除"_s},
                                                     {"addpage", u"ﾍﾟｰｼﾞ追加"_s},
                                                     {"delpage", u"ﾍﾟｰｼﾞ削除"_s}};
    for (const auto& [key, caption] : tools) {
        SCOPED_TRACE(key);
        auto* action = window->findChild<QAction*>(QString::fromLatin1(key));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), caption);
        const QToolBar* bar = nullptr;
        for (const QToolBar* candidate : window->findChildren<QToolBar*>())
            if (candidate->actions().contains(action))
                bar = candidate;
        ASSERT_NE(bar, nullptr);
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([button] { return button->isVisible(); }, 5000)) << "not shown";
        EXPECT_NE(button->toolButtonStyle(), Qt::ToolButtonTextOnly) << "the caption alone";
        EXPECT_NE(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << "the picture alone";
        EXPECT_EQ(test::ReferenceKeyOf(button->icon()).toStdString(), key);
        EXPECT_EQ(button->text(), caption);
    }
}

// The window's tool bar is that of every child window: the pictures of the main window's set with
// the captions under them, 閉じる on Alt+C, and the page moves on the keys of the page commands
// (Ctrl+Home, Ctrl+PgUp, Ctrl+PgDown, Ctrl+End), each named in its tip and pressed here as keys.
// Before, the bar had captions only, Alt+C did nothing and Ctrl+Home and Ctrl+End did nothing.
TEST_F(DataReviewWindowTest, TheToolBarHasPicturesAndTheKeysOfEveryWindow) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    DataReviewWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    const QPointer<DataReviewWindow> shown(window);
    const auto focusInside = [&] {
        return QTest::qWaitFor(
            [&] {
                const QWidget* focus = QApplication::focusWidget();
                return focus != nullptr && window->isAncestorOf(focus);
            },
            5000);
    };
    ASSERT_TRUE(focusInside());

    struct Tool {
        const char* key;
        const char16_t* caption;
        QKeySequence keys;
    };
    const Tool tools[] = {{"door", u"閉じる", QKeySequence(Qt::ALT | Qt::Key_C)},
                          {"page0", u"先頭へ", QKeySequence(Qt::CTRL | Qt::Key_Home)},
                          {"page1", u"前へ", QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
                          {"page2", u"次へ", QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
                          {"page3", u"最後へ", QKeySequence(Qt::CTRL | Qt::Key_End)}};
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.key);
        auto* action = window->findChild<QAction*>(QString::fromLatin1(tool.key));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf16(tool.caption));
        ASSERT_FALSE(action->icon().isNull()) << "no picture";
        EXPECT_EQ(action->icon().pixmap(24).toImage(),
                  ToolPicture(QString::fromLatin1(tool.key)).pixmap(24).toImage());
        EXPECT_TRUE(action->toolTip().contains(tool.keys.toString(QKeySequence::PortableText)))
            << action->toolTip().toStdString();
    }
    for (const QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (bar->actions().contains(window->findChild<QAction*>(u"door"_s))) {
            EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        }
    }

    // The page keys, wherever the focus stands in the window.
    const int last = window->pageCount();
    struct Press {
        QKeySequence keys;
        int page;
    };
    for (const Press& press :
         {Press{QKeySequence(Qt::CTRL | Qt::Key_End), last}, Press{QKeySequence(Qt::CTRL | Qt::Key_Home), 1},
          Press{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 2},
          Press{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 3},
          Press{QKeySequence(Qt::CTRL | Qt::Key_PageUp), 2}}) {
        SCOPED_TRACE(press.keys.toString().toStdString());
        ASSERT_TRUE(focusInside());
        QTest::keySequence(QApplication::focusWidget(), press.keys);
        EXPECT_EQ(window->mintCurpage(), press.page);
    }
    // Alt+C closes it.
    ASSERT_TRUE(focusInside());
    QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::ALT | Qt::Key_C));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QWidget* left = shown.data();
            return left == nullptr || !left->isVisible();
        },
        5000))
        << "Alt+C left the window open";
}

} // namespace
