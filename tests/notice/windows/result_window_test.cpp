#include "notice/windows/result_window.h"

#include "app/composition_root.h"

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/grid/heading_delegate.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/main/tool_table.h"
#include "frame/options/dialog_runner.h"
#include "frame/print/pdf_text.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_dialog.h"
#include "frame/print/print_document.h"
#include "frame/print/printer_settings.h"
#include "frame/print/recording_text.h"
#include "frame/session/session.h"
#include "model/review_records.h"
#include "model/trade_slots.h"
#include "notice/charts/chart_painter.h"
#include "notice/dialogs/formula_window.h"
#include "notice/dialogs/input_check_box.h"
#include "notice/dialogs/table_dialog.h"
#include "notice/dialogs/y_formula_window.h"
#include "notice/pages/method_comparison.h"
#include "notice/pages/page_grid.h"
#include "notice/pages/score_grids.h"
#include "notice/windows/chart_canvas.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/split_handle.h"
#include "settings/app_settings.h"
#include "support/pdf_print_dialog.h"
#include "support/printed_layout_check.h"
#include "support/sample_main_window.h"
#include "support/test_environment.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEnterEvent>
#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>
#include <set>
#include <tuple>
#include <utility>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Answers the check box from a queue (an empty queue answers OK) and records what it was shown.
class ScriptedCheckDialogs : public InputCheckDialogs {
public:
    Choice showCheckBox(const QString& message) override {
        messages << message;
        if (answers.empty())
            return Ok;
        const Choice choice = answers.front();
        answers.pop_front();
        return choice;
    }
    void showDetails(int list) override { details << list; }
    std::deque<Choice> answers;
    QStringList messages;
    QList<int> details;
};

// Presses `choice` on the program's check box (any other dialog is closed as it stands).
int PressOnCheckBox(QDialog& dialog, InputCheckDialogs::Choice choice) {
    if (auto* box = qobject_cast<InputCheckBox*>(&dialog))
        box->button(choice)->click();
    return dialog.result();
}

// The composed main window on a copy of the sample company.
class ResultWindowTest : public testing::Test, protected test::SampleMainWindow {
protected:
    ResultWindowTest() {
        ComposeWindows(*main);
        EXPECT_TRUE(openSampleInMain());
        service = main->findChild<ResultNoticeService*>();
    }
    // The program's check box is answered with OK unless a test says otherwise.
    ScopedDialogRunner acceptChecks{
        [](QDialog& dialog) { return PressOnCheckBox(dialog, InputCheckDialogs::Ok); }};
    // The window goes while the check box is still answered.
    ~ResultWindowTest() override { closeMain(); }

    ResultWindow* openNotice() {
        main->tools().action(u"IDM_VIEWKEKKA"_s)->trigger();
        return qobject_cast<ResultWindow*>(main->childOfKind(ChildKind::ResultNotice));
    }

    // Every cell of a page model shows in its grid, headings included.
    static void expectGridShows(const GridView* view, const PageGrid& page, const char* name) {
        const GridModel* model = view->gridModel();
        ASSERT_EQ(model->rowCount(), page.rows()) << name;
        ASSERT_EQ(model->columnCount(), page.columns()) << name;
        EXPECT_EQ(model->headingRowCount(), page.fixedRows()) << name;
        for (int r = 0; r < page.rows(); ++r)
            for (int c = 0; c < page.columns(); ++c)
                ASSERT_EQ(model->cellText(r, c), page.text(r, c)) << name << " " << r << "," << c;
    }

    ResultNoticeService* service = nullptr;
};

} // namespace

TEST_F(ResultWindowTest, TheCommandOpensOneWindowWhoseEightPagesShowThePageModels) {
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(main->tools().action(u"IDM_VIEWKEKKA"_s)->isEnabled());
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), u"結果通知書"_s);
    EXPECT_EQ(main->tools().states().state(), ToolState::ResultNotice);

    QStringList titles;
    for (int i = 0; i < window->pageList()->count(); ++i)
        titles << window->pageList()->item(i)->text();
    EXPECT_EQ(titles, (QStringList{u"P･X1･Z"_s, u"Y"_s, u"X2･W"_s, u"激変緩和"_s, u"ウエイト換算"_s,
                                   u"レーダーチャート"_s, u"完成工事高ランク"_s, u"技術職員数値"_s}));

    const NoticePages& pages = window->pages();
    const std::array<std::pair<const char*, const PageGrid*>, 9> grids{{{"p", &pages.p},
                                                                        {"y", &pages.y},
                                                                        {"yKingaku", &pages.yKingaku},
                                                                        {"x2", &pages.x2},
                                                                        {"hikaku", &pages.hikaku},
                                                                        {"weight", &pages.weight},
                                                                        {"radar", &pages.radar},
                                                                        {"kojidaka", &pages.kojidaka},
                                                                        {"gijyutu", &pages.gijyutu}}};
    for (const auto& [name, page] : grids) {
        GridView* view = window->grid(QString::fromLatin1(name));
        ASSERT_NE(view, nullptr) << name;
        EXPECT_GT(page->rows(), 0) << name;
        expectGridShows(view, *page, name);
    }
    // The figures are the Session's scores, not a stale copy.
    EXPECT_EQ(window->grid(u"p"_s)->gridModel()->cellText(PGridRow(0), 3),
              QString::number(session.scores().PScore[0]));
    EXPECT_EQ(window->editionNote()->text(), u"※平成18年 5月 1日施行の経審に従って評点を計算しています"_s);

    // The command again brings the same window back.
    EXPECT_EQ(openNotice(), window);
    int notices = 0;
    for (QMdiSubWindow* sub : main->workspace()->subWindowList())
        notices += KindOf(sub->widget()) == ChildKind::ResultNotice ? 1 : 0;
    EXPECT_EQ(notices, 1);
}

// Pages 7 and 8 put a link beside each trade's bar; a click opens the X1 table (page 7) or the Z
// table (page 8) of that trade.
TEST_F(ResultWindowTest, TheTradeLinksOfPagesSevenAndEightOpenTheTables) {
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    QStringList titles;
    ScopedDialogRunner record([&titles](QDialog& dialog) {
        if (qobject_cast<TableDialog*>(&dialog) != nullptr)
            titles << dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    window->showPage(7);
    QLabel* link = window->tradeLink(0);
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->isHidden());
    EXPECT_TRUE(link->toolTip().startsWith(u"010"_s));
    Q_EMIT link->linkActivated(u"0"_s);
    window->showPage(8);
    ASSERT_NE(window->tradeLink(0), nullptr);
    EXPECT_FALSE(window->tradeLink(0)->isHidden());
    Q_EMIT window->tradeLink(0)->linkActivated(u"0"_s);
    ASSERT_EQ(titles.size(), 2);
    EXPECT_TRUE(titles[0].startsWith(u"年間平均完成工事高評点："_s)) << titles[0].toStdString();
    EXPECT_TRUE(titles[1].startsWith(u"技術力評点："_s)) << titles[1].toStdString();
}

// The Y formula link of the chart pages opens the formula card.
TEST_F(ResultWindowTest, TheFormulaLinkOfTheChartPagesOpensTheFormulaCard) {
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    int cards = 0;
    ScopedDialogRunner record([&cards](QDialog& dialog) {
        if (qobject_cast<YFormulaWindow*>(&dialog) != nullptr)
            ++cards;
        return int(QDialog::Rejected);
    });
    window->showPage(6);
    auto* link = window->findChild<QLabel*>(u"yFormulaLink"_s);
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->isHidden());
    Q_EMIT link->linkActivated(u"y"_s);
    EXPECT_EQ(cards, 1);
}

// The links "X1".."X12" of pages 5 and 6 open the formula window of their indicator: its caption
// names the indicator, its formula joins the two lines of a long formula into one text to wrap;
// it opens half to each side of the link's left edge, level with its top, and stays on the screen.
TEST_F(ResultWindowTest, TheIndicatorLinksOpenTheirFormulaWindowBesideThem) {
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    struct Opened {
        QString title;
        QString formula;
        QRect frame;
        QRect screen;
    };
    std::vector<Opened> opened;
    ScopedDialogRunner record([&opened](QDialog& dialog) {
        if (auto* formula = qobject_cast<FormulaWindow*>(&dialog))
            opened.push_back({formula->windowTitle(), formula->formula(), formula->frameGeometry(),
                              formula->screen()->geometry()});
        return int(QDialog::Rejected);
    });
    struct Case {
        int indicator;
        QString title;
        QString formula;
    };
    const std::vector<Case> cases{
        {0, u"X1：売上高営業利益率"_s, u"営業利益／売上高×100"_s},
        {2, u"X3：キャッシュフロー対売上高比率"_s,
         u"（当期純利益±法人税等調整額＋当期減価償却実施額＋引当金増減額－株主配当金－役員賞与金）／売上高×100"_s},
        {5, u"X6：受取勘定月商倍率"_s, u"（受取手形＋完成工事未収入金＋売掛金）／（売上高÷12）"_s},
        {7, u"X8：有利子負債月商倍率"_s,
         u"（短期借入金＋長期借入金＋受取手形割引高＋社債＋新株予約権付社債）／（売上高÷12）"_s},
        {11, u"X12：付加価値対固定資産比率"_s, u"（売上高－（材料費＋外注費））／固定資産（2期平均）×100"_s},
    };
    int clamped = 0;
    for (int page : {5, 6}) {
        window->showPage(page);
        for (const Case& k : cases) {
            QLabel* link = window->axisLink(k.indicator);
            ASSERT_FALSE(link->isHidden()) << page << " " << k.indicator;
            EXPECT_EQ(link->text(), u"<a href=\"x\">X%1</a>"_s.arg(k.indicator + 1));
            EXPECT_EQ(link->toolTip(), k.title.mid(k.title.indexOf(u'：') + 1));
            opened.clear();
            Q_EMIT link->linkActivated(u"x"_s);
            ASSERT_EQ(opened.size(), 1u) << k.indicator;
            const Opened& shown = opened.front();
            EXPECT_EQ(shown.title, k.title);
            EXPECT_EQ(shown.formula, k.formula);
            const QPoint at = link->mapToGlobal(QPoint(0, 0));
            const QRect& f = shown.frame;
            const QRect& screen = shown.screen;
            EXPECT_GE(f.left(), screen.left()) << k.indicator;
            EXPECT_GE(f.top(), screen.top()) << k.indicator;
            EXPECT_LE(f.left(), screen.right() + 1 - f.width() / 2 + 1) << k.indicator;
            EXPECT_LE(f.top(), screen.bottom() + 1 - f.height() + 1) << k.indicator;
            const int left = at.x() - f.width() / 2;
            const int top = at.y();
            if (left >= screen.left() && left <= screen.right() + 1 - f.width() / 2 &&
                top <= screen.bottom() + 1 - f.height()) {
                EXPECT_NEAR(f.left(), left, 1) << k.indicator;
                EXPECT_NEAR(f.top(), top, 1) << k.indicator;
            } else {
                ++clamped;
            }
        }
    }
    EXPECT_GT(clamped, 0) << "some links lie near the screen's edge";
}

// The label blocks of pages 5 and 6 show once each, in the grid and in its fixed part alike; page
// 3's group rows span their label over the value column, in the heading colour; the grids of the
// other pages merge their headings only.
TEST_F(ResultWindowTest, TheChartPagesGridsShowTheirLabelBlocksOnce) {
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    window->showPage(5);
    GridView* weight = window->grid(u"weight"_s);
    QTableView* weightLabels = weight->frozenPart(1);
    for (QTableView* view : {static_cast<QTableView*>(weight), weightLabels}) {
        EXPECT_EQ(view->rowSpan(2, 0), 3) << "数値";
        EXPECT_EQ(view->rowSpan(5, 0), 4) << "点数, 上限まで included";
        EXPECT_EQ(view->rowSpan(2, 1), 1);
        EXPECT_EQ(view->rowSpan(2, 2), 1);
    }
    window->showPage(6);
    GridView* radar = window->grid(u"radar"_s);
    for (QTableView* view : {static_cast<QTableView*>(radar), radar->frozenPart(1)}) {
        for (int block = 1; block <= 4; ++block) {
            EXPECT_EQ(view->rowSpan(4 * block - 3, 0), 4) << block;
            EXPECT_EQ(view->columnSpan(4 * block, 1), 2) << "the group's points row " << block;
            EXPECT_EQ(view->columnSpan(4 * block, 3), 1) << block;
        }
        EXPECT_EQ(view->columnSpan(1, 1), 1);
    }
    window->showPage(3);
    GridView* x2 = window->grid(u"x2"_s);
    // Grids without captions show no blank bar of the view's own header above them.
    for (const QString& name : {u"x2"_s, u"yKingaku"_s})
        EXPECT_TRUE(window->grid(name)->horizontalHeader()->isHidden()) << name.toStdString();
    const QColor heading = ToQColor(session.settings().AppOptions.GColor[0]);
    for (int edition : {1, 0}) {
        ASSERT_TRUE(session.switchEdition(edition));
        QCoreApplication::processEvents();
        const std::vector<int> groups =
            edition == 1 ? std::vector<int>{3, 13, 16, 20, 22, 23} : std::vector<int>{3, 13, 16, 21, 22};
        for (int row = 0; row < x2->model()->rowCount(); ++row) {
            const bool group = std::find(groups.begin(), groups.end(), row) != groups.end();
            EXPECT_EQ(x2->columnSpan(row, 0), group ? 2 : 1) << "edition " << edition << " row " << row;
            if (!group)
                continue;
            EXPECT_EQ(x2->rowSpan(row, 0), 1);
            EXPECT_EQ(x2->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>(), heading) << row;
            // The spanned label is wide enough for its text on one line.
            const QString label = x2->model()->index(row, 0).data().toString();
            EXPECT_LE(x2->fontMetrics().horizontalAdvance(label) + 8, x2->columnWidth(0) + x2->columnWidth(1))
                << row;
        }
    }
    for (const QString& name : {u"p"_s, u"hikaku"_s, u"kojidaka"_s, u"gijyutu"_s}) {
        const GridModel* model = window->grid(name)->gridModel();
        for (const GridSpan& span : model->spans())
            EXPECT_LT(span.row, model->headingRowCount()) << name.toStdString();
    }
}

// The preview command of the notice opens the print preview of the page shown, drawn from the
// same page models as the screen.
TEST_F(ResultWindowTest, ThePreviewCommandPreviewsThePageShown) {
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    window->showPage(4);
    QAction* preview = main->tools().action(u"IDM_PREVIEW"_s);
    ASSERT_TRUE(preview->isEnabled());
    preview->trigger();
    PreviewWindow* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<PreviewWindow*>(widget);
            candidate != nullptr && candidate->isVisible())
            shown = candidate;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), u"結果印刷プレビュー"_s);
    shown->close();
    QCoreApplication::processEvents();
}

// A notice in the background that refreshes (after the rank editor or the options changed the
// settings) leaves the tools of the window in front alone: the simulation menu keeps its menu.
TEST_F(ResultWindowTest, ARefreshBehindTheSimulationMenuLeavesItsToolsAlone) {
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    window->showPage(1);
    main->showSimulationMenu();
    ASSERT_EQ(main->tools().states().state(), ToolState::SimMenu);
    session.applySettings(session.settings());
    QCoreApplication::processEvents();
    EXPECT_TRUE(main->tools().action(u"IDM_SIMULATION"_s)->isEnabled());
    EXPECT_TRUE(main->tools().states().isSwitchedOn(u"IDM_SIMULATION1"_s));
}

// The codes X10 to X12 beside the radar and the trade names of the rank pages (しゅんせつ's "しゅ")
// show whole at the font in use, not as "…".
TEST_F(ResultWindowTest, ShortLabelsShowWholeAtTheFontInUse) {
    main->resize(1280, 1024);
    main->show();
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* grid;
        int page;
        int column;
    };
    for (const Case& c : {Case{"radar", 6, 1}, Case{"kojidaka", 7, 0}, Case{"gijyutu", 8, 0}}) {
        window->pageList()->setCurrentRow(c.page - 1);
        QCoreApplication::processEvents();
        const GridView* view = window->grid(QString::fromLatin1(c.grid));
        ASSERT_NE(view, nullptr) << c.grid;
        const QAbstractItemModel* model = view->model();
        int shown = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (view->columnSpan(row, c.column) > 1)
                continue;
            const QString text = model->index(row, c.column).data().toString();
            if (text.isEmpty())
                continue;
            ++shown;
            EXPECT_LE(view->fontMetrics().horizontalAdvance(text) + 8, view->columnWidth(c.column))
                << c.grid << " " << text.toStdString() << " " << view->columnWidth(c.column);
        }
        EXPECT_GT(shown, 2) << c.grid;
    }
}

namespace {

// Answers the print dialog with the PDF output into a file of the test's folder.
} // namespace

// The print command (Ctrl+P) prints the page shown and leaves every window as it was: the notice
// stays open, shown, on the same page and the active window of the main window.
TEST_F(ResultWindowTest, PrintingLeavesTheNoticeOpen) {
    main->resize(1280, 820);
    main->show();
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    window->showPage(3);
    QCoreApplication::processEvents();
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(frame, nullptr);
    const Qt::WindowStates before = frame->windowState();
    QMdiSubWindow* active = main->workspace()->activeSubWindow();
    ASSERT_EQ(active, frame);
    test::PdfPrintDialog dialog;
    dialog.outputFile = work.filePath(u"printed.pdf"_s);
    ScopedPrintDialogRunner scoped(&dialog);
    QAction* print = main->tools().action(u"IDM_PRINT"_s);
    ASSERT_TRUE(print->isEnabled());
    EXPECT_EQ(print->shortcut(), QKeySequence(u"Ctrl+P"_s));
    for (int copy = 0; copy < 2; ++copy) {
        print->trigger();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.shown, copy + 1);
        EXPECT_TRUE(QFile::exists(dialog.outputFile));
        ASSERT_EQ(main->childOfKind(ChildKind::ResultNotice), window) << "the notice is still open";
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isEnabled());
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->windowState(), before);
        EXPECT_EQ(main->workspace()->activeSubWindow(), frame);
        EXPECT_EQ(window->page(), 3);
        EXPECT_EQ(main->tools().states().state(), ToolState::ResultNotice);
        QFile::remove(dialog.outputFile);
    }
}

namespace {

// Answers the print dialog with the PDF output, an orientation and a page range of its own.
class ChoosingPrintDialog final : public PrintDialogRunner {
public:
    std::int32_t show(QWidget*, std::int32_t, PrintDialogState& state) override {
        ++shown;
        offered = {state.FromPage, state.ToPage};
        state.settings->DeviceName = PdfDeviceName;
        state.settings->OutputFile = outputFile;
        if (orientation != 0)
            state.settings->Orientation = orientation;
        state.FromPage = 1;
        state.ToPage = 1;
        return 1;
    }
    QString outputFile;
    std::int16_t orientation = 0; // 0 keeps the dialog's
    std::pair<std::int32_t, std::int32_t> offered;
    int shown = 0;
};

// The characters of a page without its spaces, in order of their codes: the same texts printed
// in another order (or broken into other words) give the same characters.  The sound marks of
// kana and the middle dots are left out: the PDF's text gives them in other forms.
QString CharactersOf(QString text) {
    text = text.normalized(QString::NormalizationForm_KD);
    text.remove(QRegularExpression(u"[\\s\\x{3099}-\\x{309C}\\x{00B7}\\x{30FB}]"_s));
    std::sort(text.begin(), text.end());
    return text;
}

} // namespace

// The notice's preview prints by its own key what it shows: Alt+F, V opens it on the page shown,
// in the page's own orientation; Ctrl+P offers its one page, and the orientation chosen in the
// dialog is the one the preview shows afterwards and the one the sheet is printed in, one page
// with the same texts, at 100 %.  The next preview, and the direct print, start again in the
// page's own orientation.
TEST_F(ResultWindowTest, ThePreviewPrintsByItsKeyWhatItShowsInTheOrientationChosen) {
    main->resize(1280, 820);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    const struct {
        int page;
        std::int16_t orientation; // chosen in the preview's print dialog: 1 portrait, 2 landscape
    } cases[] = {{1, 2}, {3, 0}, {6, 1}, {7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        ResultWindow* window = openNotice();
        ASSERT_NE(window, nullptr);
        window->showPage(c.page);
        QCoreApplication::processEvents();
        QTest::keyClick(main.get(), Qt::Key_F, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000))
            << "Alt+F opened no menu";
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_V);
        PreviewWindow* preview = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (auto* candidate = qobject_cast<PreviewWindow*>(widget);
                        candidate != nullptr && candidate->isVisible())
                        preview = candidate;
                return preview != nullptr;
            },
            5000))
            << "no preview";
        const QPointer<PreviewWindow> shown(preview);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QApplication::activeWindow() == preview && !main->isVisible(); }, 5000))
            << "the preview in place of the main window takes the keys";
        const bool ownLandscape = c.page >= 5;
        EXPECT_EQ(preview->targetPage().PageWidth > preview->targetPage().PageHeight, ownLandscape)
            << "the page's own orientation at opening";
        EXPECT_EQ(preview->mintMaxPage(), 1) << "the one page shown in the notice";

        ChoosingPrintDialog dialog;
        dialog.outputFile = work.filePath(u"preview-%1.pdf"_s.arg(c.page));
        dialog.orientation = c.orientation;
        ScopedPrintDialogRunner scoped(&dialog);
        preview->changeZoom(true);
        QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dialog.outputFile); }, 10000));
        EXPECT_EQ(dialog.shown, 1);
        EXPECT_EQ(dialog.offered, (std::pair<std::int32_t, std::int32_t>{1, 1}));

        const bool landscape = c.orientation == 0 ? ownLandscape : c.orientation == 2;
        ASSERT_EQ(test::PdfPageCount(dialog.outputFile), 1);
        const QSizeF sheet = test::PdfPageSizeMm(dialog.outputFile, 1);
        EXPECT_EQ(sheet.width() > sheet.height(), landscape) << "printed in the orientation chosen";
        ASSERT_NE(preview->recordedPage(1), nullptr);
        const TargetPage& showing = preview->recordedPage(1)->page;
        EXPECT_EQ(showing.PageWidth > showing.PageHeight, landscape) << "shown as printed";
        EXPECT_NEAR(showing.PageWidth / TwipsPerInch * 25.4, sheet.width(), 1.0) << "on the paper shown";
        EXPECT_EQ(preview->zoomText(), u"ズーム 100%"_s);
        EXPECT_TRUE(preview->tool(u"zoom0"_s)->isEnabled() && preview->tool(u"zoom1"_s)->isEnabled());
        // The texts the preview shows are the texts printed: its page drawn again on the paper
        // it shows, each text once (page 6 draws its first indicator's figure and name twice in
        // one place, which the PDF's text gives once).
        QStringList shownTexts;
        std::set<std::tuple<QString, long, long>> placed;
        for (const RecordedItem& item : RecordSourcePage(preview->source(), 1, preview->targetPage()))
            if (item.kind == RecordedItem::Kind::Text &&
                placed.emplace(item.text, std::lround(item.baseline.x()), std::lround(item.baseline.y()))
                    .second)
                shownTexts << item.text;
        const QString shownCharacters = CharactersOf(shownTexts.join(QString()));
        const QString printedCharacters = CharactersOf(test::PdfPageText(dialog.outputFile, 1));
        QString onlyShown, onlyPrinted;
        std::set_difference(shownCharacters.begin(), shownCharacters.end(), printedCharacters.begin(),
                            printedCharacters.end(), std::back_inserter(onlyShown));
        std::set_difference(printedCharacters.begin(), printedCharacters.end(), shownCharacters.begin(),
                            shownCharacters.end(), std::back_inserter(onlyPrinted));
        EXPECT_TRUE(onlyShown.isEmpty() && onlyPrinted.isEmpty())
            << "shown only: " << onlyShown.toStdString() << "; printed only: " << onlyPrinted.toStdString();
        EXPECT_GT(shownCharacters.size(), 500);

        preview->tool(u"door"_s)->trigger();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QWidget* open = shown.data();
                return (open == nullptr || !open->isVisible()) && main->isVisible();
            },
            5000));
    }
    // The direct print (Ctrl+P on the notice) sets its page up in the page's own orientation,
    // whatever the preview's dialog chose last.
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    for (const int page : {2, 5}) {
        window->showPage(page);
        QCoreApplication::processEvents();
        ChoosingPrintDialog dialog;
        dialog.outputFile = work.filePath(u"direct-%1.pdf"_s.arg(page));
        ScopedPrintDialogRunner scoped(&dialog);
        main->tools().action(u"IDM_PRINT"_s)->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dialog.outputFile); }, 10000));
        const QSizeF sheet = test::PdfPageSizeMm(dialog.outputFile, 1);
        EXPECT_EQ(sheet.width() > sheet.height(), page >= 5) << "page " << page;
    }
}

TEST_F(ResultWindowTest, PageSwitchingFollowsTheListAndThePageCommands) {
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    // The simulation commands are on while the weight page shows, and only then.
    for (int page = 1; page <= ResultWindow::PageCount; ++page) {
        window->pageList()->setCurrentRow(page - 1);
        EXPECT_EQ(window->page(), page);
        EXPECT_EQ(main->tools().states().isSwitchedOn(u"IDM_SIMULATION"_s), page == 5) << page;
        EXPECT_EQ(main->tools().states().isSwitchedOn(u"IDM_SIMULATION11"_s), page == 5) << page;
    }
    struct Move {
        int from, move, to;
    };
    for (const Move& m :
         {Move{8, 0, 1}, Move{8, 1, 7}, Move{1, 1, 1}, Move{3, 2, 4}, Move{8, 2, 8}, Move{2, 3, 8}}) {
        window->showPage(m.from);
        window->ChangePage(m.move);
        EXPECT_EQ(window->page(), m.to) << m.from << " " << m.move;
        EXPECT_EQ(window->pageList()->currentRow(), m.to - 1);
    }
    // The indicator buttons start the full-automatic simulation, and the note asks for a click.
    window->showPage(5);
    for (QAbstractButton* button : window->simulationButtons())
        EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(window->simulationNote()->isHidden());
}

// The list bar at the left edge: the group heading "メニュー" over the eight pages, the names in
// navy and the page shown in white, as they are drawn on the screen.
TEST_F(ResultWindowTest, ThePageListShowsItsHeadingAndTheShownPageInWhiteOnNavy) {
    main->resize(1366, 768);
    main->show();
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    QListWidget* list = window->pageList();
    QWidget* bar = list->parentWidget();
    ASSERT_NE(bar, nullptr);
    const QLabel* heading = nullptr;
    for (const QLabel* label : bar->findChildren<QLabel*>())
        if (label->text() == u"メニュー"_s)
            heading = label;
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->isVisible());
    EXPECT_LE(heading->geometry().bottom(), list->geometry().top()) << "the heading stands over the list";
    EXPECT_GE(heading->width(), list->width());

    // Navy, and navy blended into the ground at the letters' edges; white.
    const auto navyish = [](QRgb pixel) {
        return qBlue(pixel) - qRed(pixel) > 40 && qBlue(pixel) - qGreen(pixel) > 40;
    };
    const auto whiteish = [](QRgb pixel) {
        return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
    };
    // How many pixels of a row's cell are navy and how many white.
    struct Count {
        int navy = 0;
        int white = 0;
    };
    const auto count = [&](const QImage& image, int row) {
        Count c;
        const QRect cell = list->visualItemRect(list->item(row)).intersected(list->viewport()->rect());
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                c.navy += navyish(pixel) ? 1 : 0;
                c.white += whiteish(pixel) ? 1 : 0;
            }
        return c;
    };
    for (const int shown : {1, 5, 8}) {
        window->showPage(shown);
        QApplication::processEvents();
        const QImage image = list->viewport()->grab().toImage();
        for (int row = 0; row < list->count(); ++row) {
            // Every name shows whole.
            EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(row)->text()),
                      list->visualItemRect(list->item(row)).width())
                << list->item(row)->text().toStdString();
            const Count c = count(image, row);
            const int area = list->visualItemRect(list->item(row)).width() *
                             list->visualItemRect(list->item(row)).height();
            if (row == shown - 1) {
                // White letters on a navy ground.
                EXPECT_GT(c.navy, area / 2) << shown << ": row " << row;
                EXPECT_GT(c.white, 10) << shown << ": row " << row;
            } else {
                // Navy letters on a light ground, nothing white in them.
                EXPECT_GT(c.navy, 10) << shown << ": row " << row;
                EXPECT_LT(c.navy, area / 4) << shown << ": row " << row;
            }
        }
    }
}

TEST_F(ResultWindowTest, AdoptingAPageFourColumnChangesTheMethodsAndAdoptingTheOldOneUndoesIt) {
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(session.isDirty());
    const MethodSwitches before = CurrentSwitches(session.data());
    const int oldColumn = window->pages().comparison.currentColumn;
    EXPECT_EQ(ColumnOfSwitches(before), oldColumn);
    const QString oldP = window->pages().p.text(PGridRow(0), 3);

    // The current column changes nothing.
    GridView* hikaku = window->grid(u"hikaku"_s);
    emit hikaku->clicked(hikaku->model()->index(4, oldColumn));
    EXPECT_FALSE(session.isDirty());

    const int column = oldColumn == 8 ? 1 : 8;
    const QString expectedP = window->pages().hikaku.text(4, column);
    emit hikaku->clicked(hikaku->model()->index(4, column));
    EXPECT_TRUE(session.isDirty());
    EXPECT_EQ(CurrentSwitches(session.data()), SwitchesOfColumn(column));
    EXPECT_EQ(window->pages().comparison.currentColumn, column);
    // Page 1 now shows P under the adopted methods, as page 4 foretold.
    EXPECT_EQ(window->pages().p.text(PGridRow(0), 3), expectedP);
    EXPECT_EQ(QString::number(session.scores().PScore[0]), expectedP);

    EXPECT_TRUE(window->adoptColumn(oldColumn));
    EXPECT_EQ(CurrentSwitches(session.data()), before);
    EXPECT_EQ(window->pages().p.text(PGridRow(0), 3), oldP);
    EXPECT_FALSE(window->adoptColumn(0));
    EXPECT_FALSE(window->adoptColumn(9));
}

// A click on page 4 adopts its column and leaves the grid standing: the trade names stay at the
// left, the headings over their columns, and the check mark moves to the adopted column.
TEST_F(ResultWindowTest, AdoptingByAClickKeepsTheFixedColumnsAndMarksTheColumnInForce) {
    main->resize(1280, 820);
    main->show();
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    window->showPage(4);
    QCoreApplication::processEvents();
    GridView* hikaku = window->grid(u"hikaku"_s);
    const auto marked = [&] {
        std::vector<int> columns;
        for (int c = 0; c < hikaku->model()->columnCount(); ++c)
            if (!hikaku->model()->index(3, c).data(Qt::DecorationRole).value<QIcon>().isNull())
                columns.push_back(c);
        return columns;
    };
    const int oldColumn = window->pages().comparison.currentColumn;
    EXPECT_EQ(marked(), std::vector<int>{oldColumn});
    QTableView* names = hikaku->frozenPart(1);
    QTableView* headings = hikaku->frozenPart(0);
    ASSERT_TRUE(names->isVisible());
    ASSERT_TRUE(headings->isVisible());
    for (int column : {8, 5, oldColumn}) {
        // The last trade row, in the column: the grid scrolls down to it.
        const QModelIndex cell = hikaku->model()->index(34, column);
        hikaku->scrollTo(cell);
        QCoreApplication::processEvents();
        const QRect rect = hikaku->visualRect(cell);
        ASSERT_TRUE(hikaku->viewport()->rect().contains(rect.center())) << column;
        QTest::mouseClick(hikaku->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QCoreApplication::processEvents();
        EXPECT_EQ(window->pages().comparison.currentColumn, column);
        EXPECT_EQ(marked(), std::vector<int>{column});
        // The fixed part still shows the trade names from their left edge, level with the rows.
        EXPECT_EQ(names->horizontalScrollBar()->value(), 0) << column;
        EXPECT_EQ(names->columnViewportPosition(0), 0) << column;
        EXPECT_EQ(names->verticalScrollBar()->value(), hikaku->verticalScrollBar()->value());
        EXPECT_EQ(names->rowViewportPosition(34), hikaku->rowViewportPosition(34)) << column;
        // The headings stand from the top over their own columns.
        EXPECT_EQ(headings->verticalScrollBar()->value(), 0) << column;
        EXPECT_EQ(headings->rowViewportPosition(0), 0) << column;
        EXPECT_EQ(headings->horizontalScrollBar()->value(), hikaku->horizontalScrollBar()->value());
        for (int c = 0; c < hikaku->model()->columnCount(); ++c)
            EXPECT_EQ(headings->columnViewportPosition(c), hikaku->columnViewportPosition(c)) << c;
        EXPECT_EQ(hikaku->frozenPart(2)->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(hikaku->frozenPart(2)->verticalScrollBar()->value(), 0);
    }
}

TEST_F(ResultWindowTest, AnEditionSwitchReachesTheOpenWindowThroughTheSession) {
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->grid(u"x2"_s)->gridModel()->rowCount(), 24);
    ASSERT_TRUE(session.switchEdition(0));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->grid(u"x2"_s)->gridModel()->rowCount(), 23);
    EXPECT_EQ(window->editionNote()->text(), u"※平成15年10月 1日施行の経審に従って評点を計算しています"_s);
    session.switchEdition(1);
}

namespace {

// Whether a pixel of the colour lies within `radius` pixels of `at`.
bool ColourNear(const QImage& image, QPointF at, const QColor& colour, int radius = 2) {
    const int x0 = qRound(at.x());
    const int y0 = qRound(at.y());
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(x0 + dx, y0 + dy);
            if (!image.valid(p))
                continue;
            const QColor c = image.pixelColor(p);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                60)
                return true;
        }
    return false;
}

} // namespace

TEST_F(ResultWindowTest, TheChartsDrawMarkersAndPolygonWhereTheGeometrySays) {
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    for (WeightMode mode : {WeightMode::Values, WeightMode::Points}) {
        window->showPage(5);
        window->setWeightMode(mode);
        ChartCanvas* canvas = window->graphCanvas();
        const QImage image = canvas->grab().toImage();
        const WeightChart& chart = window->pages().weightChart;
        for (const WeightMarker& marker : chart.markers) {
            const QPointF at = canvas->toWidget(marker.centre, marker.yValue);
            EXPECT_TRUE(ColourNear(image, at, ToQColor(marker.fill)))
                << "marker X" << marker.indicator << " mode " << static_cast<int>(mode);
        }
        // Outside the frame nothing is drawn.
        EXPECT_TRUE(ColourNear(image, canvas->toWidget(chart.frameRight + 300, chart.frameBottom + 600),
                               canvas->palette().color(QPalette::Base), 0));
    }
    window->showPage(6);
    ChartCanvas* canvas = window->graphCanvas();
    const QImage image = canvas->grab().toImage();
    const RadarChart& radar = window->pages().radarChart;
    ASSERT_EQ(radar.current.size(), 13u);
    const QColor line = ToQColor(radar.lineColour);
    for (std::size_t k = 0; k + 1 < radar.current.size(); ++k) {
        // The vertex and the middle of the edge to the next one lie on the polygon.
        const ChartPoint& a = radar.current[k];
        const ChartPoint& b = radar.current[k + 1];
        EXPECT_TRUE(ColourNear(image, canvas->toWidget(a.x, a.y), line)) << "vertex " << k;
        EXPECT_TRUE(ColourNear(image, canvas->toWidget((a.x + b.x) / 2, (a.y + b.y) / 2), line))
            << "edge " << k;
    }
}

TEST_F(ResultWindowTest, TheInputChecksRunBeforeTheNoticeOpens) {
    ScriptedCheckDialogs dialogs;
    service->setCheckDialogs(&dialogs);
    AppSettings settings = session.settings();
    settings.AppOptions.SiChk = true;
    session.applySettings(settings);
    session.applyCase([](ReviewModel& model, SimulationState&) {
        auto& summary = model.work.WorkSummary;
        summary[siShisanGokei] = summary[siShisanGokei] + Decimal(1);
    });
    const QString finding = u"資産合計と負債資本合計（貸借対照表）が一致していません。"_s;

    dialogs.answers = {InputCheckDialogs::Cancel};
    EXPECT_EQ(openNotice(), nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(finding));

    dialogs.answers = {InputCheckDialogs::Details, InputCheckDialogs::Ok};
    EXPECT_NE(openNotice(), nullptr);
    EXPECT_EQ(dialogs.details, QList<int>{0});
    // After the details the same box comes back.
    ASSERT_GE(dialogs.messages.size(), 3);
    EXPECT_EQ(dialogs.messages[2], dialogs.messages[1]);
    EXPECT_TRUE(dialogs.messages[1].contains(finding));

    // The program's own check box: Cancel keeps the notice closed, OK opens it.
    main->closeChild(main->childOfKind(ChildKind::ResultNotice));
    QCoreApplication::processEvents();
    service->setCheckDialogs(nullptr);
    int boxes = 0;
    {
        ScopedDialogRunner cancel([&boxes](QDialog& dialog) {
            ++boxes;
            return PressOnCheckBox(dialog, InputCheckDialogs::Cancel);
        });
        EXPECT_EQ(openNotice(), nullptr);
    }
    EXPECT_EQ(boxes, 1);
    {
        ScopedDialogRunner ok([](QDialog& dialog) { return PressOnCheckBox(dialog, InputCheckDialogs::Ok); });
        EXPECT_NE(openNotice(), nullptr);
    }
}

// Every page draws in the main window; with NV_SCREENSHOT_DIR set the pictures are kept there
// (they are the README's screenshots of the sample company).
TEST_F(ResultWindowTest, EveryPageDrawsInTheMainWindow) {
    main->resize(1366, 768); // the smallest screen the program is made for, as in the README's pictures
    main->show();
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR");
    for (int page = 1; page <= ResultWindow::PageCount; ++page) {
        window->pageList()->setCurrentRow(page - 1);
        QCoreApplication::processEvents();
        const QImage image = main->grab().toImage();
        ASSERT_FALSE(image.isNull()) << page;
        if (!folder.isEmpty()) {
            EXPECT_TRUE(image.save(QStringLiteral("%1/result-notice-page%2.png").arg(folder).arg(page)))
                << page;
        }
    }
}

// Page 7 shows whole in the main window of the README's pictures (1280 wide): the grid's columns
// take the width of their texts and the chart narrows its steps rather than make the page
// scroll; every figure fits its column on one line and the heading 現在の完成工事高 keeps its
// words whole on the two lines of its merged rows.
TEST_F(ResultWindowTest, TheRankPageFitsTheWindowAndItsTexts) {
    main->resize(1280, 1024);
    main->show();
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    window->showPage(7);
    QCoreApplication::processEvents();
    auto* area = qobject_cast<QScrollArea*>(window->rankCanvas()->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_LE(window->rankCanvas()->width(), area->viewport()->width());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_LT(window->shownRankChart().stepWidth, window->pages().kojidakaChart.stepWidth)
        << "1280 is too narrow for the layout's steps";

    GridView* view = window->grid(u"kojidaka"_s);
    const PageGrid& grid = window->pages().kojidaka;
    const QFontMetrics metrics = view->fontMetrics();
    const int margins = CellTextMargins(view->style(), view);
    for (int c = 1; c <= 9; ++c) {
        for (int r = 2; r < grid.rows(); ++r)
            EXPECT_LE(metrics.horizontalAdvance(grid.text(r, c)) + margins, view->columnWidth(c))
                << "row " << r << " column " << c;
    }
    const QString heading = HeadingDisplayText(grid.text(0, 5), metrics, view->columnWidth(5) - margins);
    EXPECT_EQ(heading, u"現在の"_s + QChar::LineSeparator + u"完成工事高"_s);
    EXPECT_LE(2 * metrics.height(), view->rowHeight(0) + view->rowHeight(1));

    // The scale's labels, reading downward under the frame, show whole on the picture.
    ChartCanvas* canvas = window->rankCanvas();
    QImage image(canvas->size(), QImage::Format_RGB32);
    RankTextBoxes boxes;
    {
        QPainter painter(&image);
        boxes = PaintRankChart(painter, window->shownRankChart(), canvas->placement());
    }
    ASSERT_FALSE(boxes.scale.empty());
    for (const TwipsRect& label : boxes.scale)
        EXPECT_LE(canvas->toWidget(label.left, label.bottom()).y(), canvas->height()) << label.left;

    // A wider window gives the chart its own steps back.
    main->resize(1800, 1024);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(window->shownRankChart().stepWidth, window->pages().kojidakaChart.stepWidth);
}

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, int x, Qt::MouseButton button) {
    const QPointF local(x, 2);
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// The margins an item view keeps on either side of a cell's text, both sides together.
int ItemMargins(const GridView* view) {
    return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
}

// The width of the widest figure of a view's column as this test measures it: its text at the
// view's font, with the margins an item view keeps on either side of a cell's text.
// With `headings`, the widest line of the column's own headings instead (a heading may keep a word
// unbroken, never more than its line).
int FigurePixels(const GridView* view, int column, bool headings = false) {
    const GridModel* model = view->gridModel();
    const QFontMetrics metrics(view->font());
    int widest = 0;
    for (int row = headings ? 0 : model->headingRowCount();
         row < (headings ? model->headingRowCount() : model->rowCount()); ++row) {
        const QString text = model->index(row, column).data().toString();
        for (const QString& line : QString(text).replace(QChar::LineSeparator, u'\n').split(u'\n'))
            widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest + ItemMargins(view);
}

// The least a view's column needs to show its texts whole and the most it may take for them, in
// pixels.  With `word`, the widest line the user reads in the column's heading at its narrowest (a
// heading breaks between words only, on the lines its rows hold): the column needs that line and its
// widest figure, and nothing more.  Without one, its widest figure and its headings' widest line.
std::pair<int, int> NeededPixels(const GridView* view, int column, const QString& word) {
    const int figure = FigurePixels(view, column);
    if (word.isEmpty())
        return {figure, std::max(figure, FigurePixels(view, column, true))};
    const int least =
        std::max(figure, QFontMetrics(view->font()).horizontalAdvance(word) + ItemMargins(view));
    return {least, least};
}

// The pixels a column of `view` may stand at when it is sized to `twips`: at least that width and
// what its texts need; at most the wider of that width and what they may take, with the grid line
// and a pixel of rounding beyond this test's measure.
std::pair<int, int> ColumnPixels(const GridView* view, int column, int twips, const QString& word = {}) {
    const int asked = static_cast<int>(std::lround(twips * view->logicalDpiX() / 1440.0));
    const auto [least, most] = NeededPixels(view, column, word);
    return {std::max(asked, least), std::max(asked, most + 3)};
}

// The same in the twips the column keeps, 1,440 to the inch of the view's screen.
std::pair<double, double> ColumnTwips(const GridView* view, int column, int twips, const QString& word) {
    const double perPixel = 1440.0 / view->logicalDpiX();
    const auto [least, most] = NeededPixels(view, column, word);
    return {std::max<double>(twips, least * perPixel), std::max<double>(twips, (most + 3) * perPixel)};
}

// The left edge of a view's column, pixels of its parent.
int ColumnLeft(const GridView* view, int column) {
    int x = view->x() + view->frameWidth();
    for (int c = 0; c < column; ++c)
        x += view->columnWidth(c);
    return x;
}

} // namespace

// Pages 7 and 8: the splitter at the right edge of column 5 sizes that column within 300..1,575
// twips; the bar never goes beyond those limits during the drag, the chart moves with the grid's
// edge, and the width outlives refreshes and page switches.
TEST_F(ResultWindowTest, TheSplitterSizesTheRankColumnWithinItsLimits) {
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    struct Case {
        int page;
        int pointer; // pixels right of the sized column's left edge
        int width;   // twips
    };
    const std::vector<Case> cases{{8, 40, 600},   {8, -50, 300}, {8, 105, 1575},
                                  {8, 400, 1575}, {7, 50, 750},  {7, 5, 300}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "page " << k.page << ", pointer " << k.pointer);
        window->showPage(k.page);
        ASSERT_EQ(window->page(), k.page);
        const char* name = k.page == 7 ? "kojidaka" : "gijyutu";
        GridView* view = window->grid(QString::fromLatin1(name));
        // Within the limits, and never narrower than the column's widest figure: exactly the
        // width asked where the figure is clearly narrower.
        const auto [least, most] = ColumnPixels(view, 5, k.width);
        SplitHandle* handle = window->splitHandle();
        QWidget* bar = window->splitBar();
        ASSERT_FALSE(handle->isHidden());
        // The handle stands at column 5's right edge, over the headings.
        EXPECT_EQ(handle->x(), ColumnLeft(view, 6));
        EXPECT_EQ(handle->y(), view->y());
        const std::vector<double> before{view->columnWidthTwips(4), view->columnWidthTwips(6)};
        const double chartX = window->rankCanvas()->placement().origin.x();
        const int oldWidth = view->columnWidth(5);

        const int columnLeft = ColumnLeft(view, 5);
        SendMouse(handle, QEvent::MouseButtonPress, 1, Qt::LeftButton);
        ASSERT_FALSE(bar->isHidden());
        EXPECT_EQ(bar->height(), view->height());
        // Black, to be seen over the white cells it crosses.
        EXPECT_EQ(bar->grab().toImage().pixelColor(bar->width() / 2, bar->height() / 2), QColor(Qt::black));
        SendMouse(handle, QEvent::MouseMove, columnLeft + k.pointer - handle->x(), Qt::NoButton);
        // The bar stops where the dropped column will stand: no narrower than its widest figure.
        const int barX = bar->x();
        EXPECT_GE(barX, columnLeft + least);
        EXPECT_LE(barX, columnLeft + most);
        SendMouse(handle, QEvent::MouseButtonRelease, columnLeft + k.pointer - handle->x(), Qt::LeftButton);
        EXPECT_TRUE(bar->isHidden());

        EXPECT_GE(view->columnWidth(5), least);
        EXPECT_LE(view->columnWidth(5), most);
        EXPECT_EQ(ColumnLeft(view, 6), barX) << "the column does not end where the bar stood";
        if (least == most) {
            EXPECT_DOUBLE_EQ(view->columnWidthTwips(5), k.width);
        }
        const NoticeViewState& state = window->viewState();
        EXPECT_DOUBLE_EQ(k.page == 7 ? state.kojiColumnWidths[4] : state.gijyutuColumnWidths[4],
                         view->columnWidthTwips(5));
        // Only column 5 changed; the chart keeps its distance from the grid's right edge.
        EXPECT_DOUBLE_EQ(view->columnWidthTwips(4), before[0]);
        if (k.page == 7) {
            EXPECT_DOUBLE_EQ(view->columnWidthTwips(6), before[1]);
        }
        EXPECT_DOUBLE_EQ(window->rankCanvas()->placement().origin.x() - chartX,
                         view->columnWidth(5) - oldWidth);
        EXPECT_EQ(handle->x(), ColumnLeft(view, 6));
    }
    // Kept across a refresh and page switches; a page switch shows the chart page from its top
    // left corner again (in a window too narrow for the page, which scrolls).
    main->resize(760, 820);
    main->show();
    QCoreApplication::processEvents();
    auto* area = qobject_cast<QScrollArea*>(window->rankCanvas()->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    area->horizontalScrollBar()->setValue(150);
    ASSERT_EQ(area->horizontalScrollBar()->value(), 150);
    window->refresh();
    EXPECT_EQ(area->horizontalScrollBar()->value(), 150);
    window->showPage(1);
    window->showPage(8);
    EXPECT_EQ(area->horizontalScrollBar()->value(), 0);
    EXPECT_DOUBLE_EQ(window->grid(u"gijyutu"_s)->columnWidthTwips(5), 1575);
    EXPECT_EQ(window->pages().gijyutu.columnWidths[5], 1575);
    window->showPage(7);
    GridView* kojidaka = window->grid(u"kojidaka"_s);
    const auto [least, most] = ColumnPixels(kojidaka, 5, 300);
    EXPECT_GE(kojidaka->columnWidth(5), least);
    EXPECT_LE(kojidaka->columnWidth(5), most);
    EXPECT_DOUBLE_EQ(window->pages().kojidaka.columnWidths[5], kojidaka->columnWidthTwips(5));
}

// 初期値を表示する draws the values when the file was opened in grey: a line per indicator on
// page 5, a polygon on page 6.  The window's refresh works on a copy of the scores and keeps them.
TEST_F(ResultWindowTest, TheInitialValuesShowInGreyWhenAskedFor) {
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    // Opening took the values of the file as they were.
    EXPECT_EQ(session.scores().YRatioViewBefore, session.scores().YRatioView);
    EXPECT_EQ(session.scores().YRatioPosBefore, session.scores().YRatioPos);
    // Values at opening away from today's: midway between the limits, and a rate of 60 %.
    session.applyCase([](ReviewModel& model, SimulationState&) {
        for (int i = 1; i <= YIndicatorCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            model.scores.YRatioViewBefore[k] = (YRatioMin[k] + YRatioMax[k]) / Decimal(2);
            model.scores.YRatioPosBefore[k] = Decimal(60);
        }
    });
    QCoreApplication::processEvents();
    const QColor grey = ToQColor(Grey);

    window->showPage(5);
    ASSERT_FALSE(window->showInitialBox()->isHidden());
    EXPECT_FALSE(window->showInitialBox()->isChecked());
    ChartCanvas* canvas = window->graphCanvas();
    // The check box stands right of the options, bottoms level (page 5).
    const QList<QRadioButton*> options = canvas->findChildren<QRadioButton*>();
    ASSERT_EQ(options.size(), 2);
    const QWidget* points = options[0]->x() > options[1]->x() ? options[0] : options[1];
    EXPECT_GT(window->showInitialBox()->x(), points->geometry().right());
    EXPECT_EQ(window->showInitialBox()->geometry().bottom(), points->geometry().bottom());

    // Markers whose grey line stands clear of the limit marks, their texts and the diamond.
    const auto clear = [](const WeightMarker& m) {
        const double mid = (m.yMax + m.yMin) / 2;
        return std::abs(m.yMax - m.yMin) > 800 && std::abs(mid - m.yValue) > 250;
    };
    const auto sampleWeight = [&](bool on) {
        window->showInitialBox()->setChecked(on);
        const QImage image = canvas->grab().toImage();
        int checked = 0;
        for (const WeightMarker& m : window->pages().weightChart.markers) {
            if (!clear(m))
                continue;
            ++checked;
            EXPECT_EQ(m.showInitial, on);
            EXPECT_NEAR(m.yInitial, (m.yMax + m.yMin) / 2, 1e-6) << "X" << m.indicator;
            EXPECT_EQ(ColourNear(image, canvas->toWidget(m.centre - 70, m.yInitial), grey, 1), on)
                << "X" << m.indicator << (on ? " on" : " off");
        }
        return checked;
    };
    EXPECT_GE(sampleWeight(true), 3);
    sampleWeight(false);

    window->showPage(6);
    // Page 6: the check box just above the grid, at its left edge.
    const GridView* radarGrid = window->grid(u"radar"_s);
    EXPECT_EQ(window->showInitialBox()->x(), radarGrid->x());
    EXPECT_NEAR(window->showInitialBox()->geometry().bottom() + 1, radarGrid->y() - 2, 1);
    const auto sampleRadar = [&](bool on) {
        window->showInitialBox()->setChecked(on);
        const QImage image = window->graphCanvas()->grab().toImage();
        const RadarChart& radar = window->pages().radarChart;
        int checked = 0;
        for (int k = 0; k < 12; ++k) {
            // The middle of each grey edge (at 0.55 of the radius), where the current polygon is
            // well away from it.
            const ChartPoint a = PolarPoint(RadarChart::Radius, 12, k, 0.55);
            const ChartPoint b = PolarPoint(RadarChart::Radius, 12, k + 1, 0.55);
            const auto factor = [](const ChartPoint& p) { return std::hypot(p.x, p.y) / RadarChart::Radius; };
            const double fa = factor(radar.current[static_cast<std::size_t>(k)]);
            const double fb = factor(radar.current[static_cast<std::size_t>(k + 1)]);
            if ((fa - 0.55) * (fb - 0.55) <= 0 || std::abs(fa - 0.55) < 0.1 || std::abs(fb - 0.55) < 0.1)
                continue;
            ++checked;
            const QPointF mid = window->graphCanvas()->toWidget((a.x + b.x) / 2, (a.y + b.y) / 2);
            EXPECT_EQ(ColourNear(image, mid, grey, 1), on) << "edge " << k << (on ? " on" : " off");
        }
        EXPECT_EQ(radar.initial.empty(), !on);
        return checked;
    };
    EXPECT_GE(sampleRadar(true), 3);
    sampleRadar(false);
}

// Page 2 places its grids, buttons and captions in twips of the notice's layout.
TEST_F(ResultWindowTest, PageTwoPlacesItsControlsAsLaidOut) {
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    window->showPage(2);
    QWidget* page = window->yPage();
    const GridView* indicators = window->grid(u"y"_s);
    const GridView* amounts = window->grid(u"yKingaku"_s);
    EXPECT_EQ(indicators->parentWidget(), page);
    EXPECT_GT(amounts->y(), indicators->geometry().bottom());
    const QList<QToolButton*> buttons = page->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->pos(), QPoint(24, std::max(357, amounts->geometry().bottom() + 9)));
    EXPECT_EQ(buttons[1]->x(), 114);
    // Nothing overlaps, and the scrolling area holds everything.
    EXPECT_FALSE(buttons[0]->geometry().intersects(amounts->geometry()));
    EXPECT_TRUE(page->rect().contains(amounts->geometry()));
    EXPECT_GE(page->width(), 12090 / 15);
    EXPECT_GE(page->height(), 6200 / 15);

    // A caption turns white while the pointer is over its button.
    QLabel* caption = nullptr;
    for (QLabel* label : page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->text() == u"計算式確認"_s)
            caption = label;
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->styleSheet().contains(u"#000080"_s));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(buttons[0], &enter);
    EXPECT_TRUE(caption->styleSheet().contains(u"#ffffff"_s));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(buttons[0], &leave);
    EXPECT_TRUE(caption->styleSheet().contains(u"#000080"_s));
}

// Pages 7 and 8: a column sized at its heading border is held within 300..1,575 twips (and no
// narrower than its widest figure), kept for
// the next refresh, and the chart and the splitter follow the grid's new right edge.
TEST_F(ResultWindowTest, ColumnsSizedByTheUserStayWithinTheirLimits) {
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    window->showPage(8);
    GridView* view = window->grid(u"gijyutu"_s);
    QTableView* headings = view->frozenPart(0);
    const auto drag = [&](int column, int dx) {
        const QPoint from(headings->columnViewportPosition(column) + headings->columnWidth(column), 5);
        for (auto [type, x] :
             {std::pair{QEvent::MouseButtonPress, from.x()}, std::pair{QEvent::MouseMove, from.x() + dx},
              std::pair{QEvent::MouseButtonRelease, from.x() + dx}}) {
            const QPointF at(x, from.y());
            QMouseEvent event(type, at, headings->viewport()->mapToGlobal(at),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(headings->viewport(), &event);
        }
    };
    const double chartX = window->rankCanvas()->placement().origin.x();
    const int gridWidth = ColumnLeft(view, 6);
    ASSERT_DOUBLE_EQ(view->columnWidthTwips(2), 1200);
    ASSERT_DOUBLE_EQ(view->columnWidthTwips(3), 1200);
    drag(2, 200);
    drag(3, -100);
    EXPECT_DOUBLE_EQ(view->columnWidthTwips(2), 1575);
    // The narrowest column is no narrower than its widest figure and the widest line of its
    // heading on the two lines its row holds, 現在ランク上限 read as 現在ランク / 上限 (its words
    // 現在 / ランク / 上限 on three lines would lose the last below the row), nor wider than they
    // need; in twips as on the screen.
    const auto [leastTwips, mostTwips] = ColumnTwips(view, 3, 300, u"現在ランク"_s);
    const double narrowest = view->columnWidthTwips(3);
    EXPECT_GE(narrowest, leastTwips);
    EXPECT_LE(narrowest, mostTwips);
    const auto [leastPixels, mostPixels] = ColumnPixels(view, 3, 300, u"現在ランク"_s);
    EXPECT_GE(view->columnWidth(3), leastPixels);
    EXPECT_LE(view->columnWidth(3), mostPixels);
    EXPECT_EQ(window->viewState().gijyutuColumnWidths,
              (std::array<int, 5>{1200, 1575, static_cast<int>(std::lround(narrowest)), 1200, 1200}));
    EXPECT_DOUBLE_EQ(window->viewState().gijyutuColumnWidths[2], narrowest);
    // The chart moves with the grid's right edge.
    EXPECT_DOUBLE_EQ(window->rankCanvas()->placement().origin.x() - chartX, ColumnLeft(view, 6) - gridWidth);
    EXPECT_EQ(window->splitHandle()->x(), ColumnLeft(view, 6));
    window->refresh();
    EXPECT_DOUBLE_EQ(view->columnWidthTwips(2), 1575);
    EXPECT_DOUBLE_EQ(window->pages().gijyutu.columnWidths[3], narrowest);
}

namespace {

// The preview window on the screen, or nullptr.
PreviewWindow* ShownPreview() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<PreviewWindow*>(widget); preview != nullptr && preview->isVisible())
            return preview;
    return nullptr;
}

} // namespace

// Every text of every printed notice page, figures and headings alike, stands inside its column
// lines and clear of every other text: page 7's columns, which the window fits to the screen's smaller texts,
// print at the layout's width, and a column the user made narrower than its figures or its heading prints as
// wide as they need.
TEST_F(ResultWindowTest, EveryPrintedFigureLiesInsideItsColumn) {
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    const auto checkPages = [&](const char* when) {
        for (int page = 1; page <= 8; ++page) {
            SCOPED_TRACE(std::string(when) + ", page " + std::to_string(page));
            window->showPage(page);
            main->tools().action(u"IDM_PREVIEW"_s)->trigger();
            PreviewWindow* preview = ShownPreview();
            ASSERT_NE(preview, nullptr);
            const TargetPage paper = Oriented(preview->targetPage(), preview->source().orientation(1));
            // The notice sets texts close to its strong rules: near a rule, never into it.
            const test::PrintedLayout printed =
                test::CheckPrintedLayout(RecordSourcePage(preview->source(), 1, preview->targetPage()),
                                         QSizeF(paper.PageWidth, paper.PageHeight), 0);
            preview->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(printed.clean()) << printed.faults().toStdString();
            // Every page has tables with figures and headings to check.
            EXPECT_GT(printed.figures, 40);
            EXPECT_GT(printed.texts, printed.figures + 5);
            EXPECT_GT(printed.rules, 5);
        }
    };
    checkPages("as opened");
    // Column 5 of pages 7 and 8 dragged as narrow as it goes.
    // Their headings at the narrowest, on the two lines their rows hold: 現在の / 完成工事高 and
    // 現在ランク / 維持.
    for (const auto& [page, word] : {std::pair{7, u"完成工事高"_s}, std::pair{8, u"現在ランク"_s}}) {
        window->showPage(page);
        GridView* view = window->grid(page == 7 ? u"kojidaka"_s : u"gijyutu"_s);
        SplitHandle* handle = window->splitHandle();
        const int columnLeft = ColumnLeft(view, 5);
        SendMouse(handle, QEvent::MouseButtonPress, 1, Qt::LeftButton);
        SendMouse(handle, QEvent::MouseMove, columnLeft + 5 - handle->x(), Qt::NoButton);
        SendMouse(handle, QEvent::MouseButtonRelease, columnLeft + 5 - handle->x(), Qt::LeftButton);
        // As narrow as 300 twips, its widest figure and its heading's widest line let it go, in
        // twips as on the screen; the page prints the width shown.
        const auto [leastTwips, mostTwips] = ColumnTwips(view, 5, 300, word);
        ASSERT_GE(view->columnWidthTwips(5), leastTwips);
        ASSERT_LE(view->columnWidthTwips(5), mostTwips);
        const auto [leastPixels, mostPixels] = ColumnPixels(view, 5, 300, word);
        ASSERT_GE(view->columnWidth(5), leastPixels);
        ASSERT_LE(view->columnWidth(5), mostPixels);
        const PageGrid& grid = page == 7 ? window->pages().kojidaka : window->pages().gijyutu;
        ASSERT_DOUBLE_EQ(grid.columnWidths[5], view->columnWidthTwips(5));
    }
    checkPages("column 5 at its narrowest");
}

// Page 4 shows the P of the columns whose method lacks data in the options' colour for them, the
// grey text colour by default; the other columns keep the button-text colour.
TEST_F(ResultWindowTest, PageFourShowsTheColumnsLackingDataInTheirColour) {
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    // No amounts in the second year before the base year: the three-year columns lack data.
    session.applyCase([](ReviewModel& model, SimulationState&) {
        ShinsaData& shinsa = model.data->ShinsaRecord[model.data->CurPeriod];
        for (std::size_t slot = 0; slot <= SlotTotal; ++slot)
            shinsa.Kojidaka(slot, 2) = Tagged(std::int16_t{0});
    });
    window->refresh();
    const MethodComparison& comparison = window->pages().comparison;
    ASSERT_TRUE(comparison.lacking[4]);
    const QColor grey = ToQColor(DefaultGColor(3));
    const QColor normal = ToQColor(SystemColour::ButtonText);
    ASSERT_NE(grey, normal) << "the lacking-data colour cannot be told from the others";
    const GridModel* model = window->grid(u"hikaku"_s)->gridModel();
    for (int column = 1; column <= MethodColumns; ++column) {
        const QColor expected = comparison.lacking[static_cast<std::size_t>(column - 1)] ? grey : normal;
        EXPECT_EQ(model->index(4, column).data(Qt::ForegroundRole).value<QColor>(), expected) << column;
    }
    // Every system colour the options can hold is a colour of the palette, not black for most.
    const QPalette palette = QGuiApplication::palette();
    struct Case {
        int index;
        QColor colour;
    };
    for (const Case& k : std::initializer_list<Case>{{5, palette.color(QPalette::Base)},
                                                     {15, palette.color(QPalette::Button)},
                                                     {13, palette.color(QPalette::Highlight)},
                                                     {14, palette.color(QPalette::HighlightedText)},
                                                     {17, palette.color(QPalette::Disabled, QPalette::Text)},
                                                     {24, palette.color(QPalette::ToolTipBase)}})
        EXPECT_EQ(ToQColor(static_cast<ColourValue>(0x80000000u | static_cast<unsigned>(k.index))), k.colour)
            << k.index;
}

// A keyboard user adopts a page-4 column by Enter or Space on one of its cells; the arrow keys
// only move the cell.
TEST_F(ResultWindowTest, EnterOrSpaceAdoptsTheColumnOfTheCurrentCell) {
    main->resize(1280, 820);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), 5000));
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    window->showPage(4);
    GridView* hikaku = window->grid(u"hikaku"_s);
    EXPECT_FALSE(hikaku->toolTip().isEmpty());
    EXPECT_TRUE(hikaku->toolTip().contains(u"Enter"_s));
    hikaku->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hikaku->hasFocus(); }, 3000));
    const int oldColumn = window->pages().comparison.currentColumn;
    hikaku->setCurrentIndex(hikaku->model()->index(4, oldColumn));
    const int column = oldColumn == 8 ? 7 : oldColumn + 1;
    QTest::keyClick(hikaku, oldColumn == 8 ? Qt::Key_Left : Qt::Key_Right);
    ASSERT_EQ(hikaku->currentIndex().column(), column);
    EXPECT_FALSE(session.isDirty()) << "an arrow key adopted a column";
    EXPECT_EQ(window->pages().comparison.currentColumn, oldColumn);
    QTest::keyClick(hikaku, Qt::Key_Return);
    EXPECT_EQ(window->pages().comparison.currentColumn, column);
    EXPECT_EQ(CurrentSwitches(session.data()), SwitchesOfColumn(column));
    EXPECT_TRUE(session.isDirty());
    // Back by Space on the old column.
    QTest::keyClick(hikaku, oldColumn == 8 ? Qt::Key_Right : Qt::Key_Left);
    QTest::keyClick(hikaku, Qt::Key_Space);
    EXPECT_EQ(window->pages().comparison.currentColumn, oldColumn);
}

// After Enter or Space adopts a column the keyboard stays on its cell, also once the refresh that
// the change of the data brings has run: the next arrow moves on from there, not from the
// headings' corner.
TEST_F(ResultWindowTest, AnAdoptionByKeyLeavesTheCurrentCellWhereItWas) {
    main->resize(1280, 820);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), 5000));
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    window->showPage(4);
    GridView* hikaku = window->grid(u"hikaku"_s);
    hikaku->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hikaku->hasFocus(); }, 3000));
    for (const Qt::Key adoptKey : {Qt::Key_Return, Qt::Key_Space}) {
        const int oldColumn = window->pages().comparison.currentColumn;
        const int column = oldColumn == 8 ? 7 : oldColumn + 1;
        hikaku->setCurrentIndex(hikaku->model()->index(6, oldColumn));
        QTest::keyClick(hikaku, oldColumn == 8 ? Qt::Key_Left : Qt::Key_Right);
        int refreshes = 0;
        const QMetaObject::Connection counting =
            QObject::connect(window, &ResultWindow::refreshed, [&refreshes] { ++refreshes; });
        QTest::keyClick(hikaku, adoptKey);
        ASSERT_EQ(window->pages().comparison.currentColumn, column) << adoptKey;
        // The refresh queued by the change of the data.
        ASSERT_TRUE(QTest::qWaitFor([&] { return refreshes >= 2; }, 3000)) << adoptKey;
        QObject::disconnect(counting);
        EXPECT_EQ(hikaku->currentIndex().row(), 6) << adoptKey;
        EXPECT_EQ(hikaku->currentIndex().column(), column) << adoptKey;
        QTest::keyClick(hikaku, Qt::Key_Down);
        EXPECT_EQ(hikaku->currentIndex().row(), 7) << adoptKey << " the arrow started elsewhere";
        EXPECT_EQ(hikaku->currentIndex().column(), column) << adoptKey;
    }
}

// Page 3 shows each points block as the official form does: one tall cell in column 2 beside the
// block's rows, its points at its foot level with the row that names them, and no rule across it
// between the rows (column 1 keeps its rules).  Both rule editions.
TEST_F(ResultWindowTest, PageThreeShowsOneTallCellBesideEachPointsBlock) {
    main->resize(1280, 1024);
    main->show();
    ResultWindow* window = openNotice();
    ASSERT_NE(window, nullptr);
    window->showPage(3);
    GridView* x2 = window->grid(u"x2"_s);
    const struct {
        int edition;
        std::vector<std::pair<int, int>> blocks;
    } editions[] = {{1, {{6, 13}, {14, 16}, {18, 20}, {21, 22}}}, {0, {{6, 13}, {14, 16}, {18, 21}}}};
    for (const auto& e : editions) {
        ASSERT_TRUE(session.switchEdition(e.edition));
        QTest::qWait(0);
        QCoreApplication::processEvents();
        const QImage picture = x2->viewport()->grab().toImage();
        for (const auto& [first, last] : e.blocks) {
            SCOPED_TRACE(u"edition %1, rows %2-%3"_s.arg(e.edition).arg(first).arg(last).toStdString());
            EXPECT_EQ(x2->rowSpan(first, 2), last - first + 1);
            const QModelIndex tall = x2->model()->index(first, 2);
            const QString points = window->pages().x2.text(last, 2);
            EXPECT_FALSE(points.isEmpty());
            EXPECT_EQ(tall.data().toString(), points);
            const auto align = tall.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
            EXPECT_TRUE(align & Qt::AlignBottom) << "the points stand at the block's foot";
            EXPECT_TRUE(align & Qt::AlignRight);
            // Between the rows of the block column 1 has its rule, column 2 none.
            for (int row = first + 1; row <= last; ++row) {
                const int y = x2->rowViewportPosition(row) - 1;
                const int valueX = x2->columnViewportPosition(1) + x2->columnWidth(1) / 2;
                const int pointsX = x2->columnViewportPosition(2) + x2->columnWidth(2) / 4;
                ASSERT_TRUE(picture.rect().contains(valueX, y) && picture.rect().contains(pointsX, y)) << row;
                EXPECT_NE(picture.pixelColor(pointsX, y), picture.pixelColor(valueX, y))
                    << "a rule across the points above row " << row;
                EXPECT_EQ(picture.pixelColor(pointsX, y), picture.pixelColor(pointsX, y - 3)) << row;
            }
        }
    }
}
