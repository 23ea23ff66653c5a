// Every wrapped text of the program's windows and dialogs breaks between words: each window that
// holds a wrapped label, note or table cell is built as the program shows it, and no text drawn in
// it breaks a word of the line-breaking rule's table ("シミュ" / "レーション", "7000以上　10000未"
// / "満").  No word-wrapped text is made outside the one wrapping label and cell painter.

#include "app/composed_program_test.h"

#include "automatic/windows/gyakusan_result_dialog.h"
#include "automatic/windows/gyakusan_wizard.h"
#include "frame/main/main_window.h"
#include "frame/main/simulation_menu.h"
#include "frame/options/options_dialog.h"
#include "frame/print/print_options_dialog.h"
#include "frame/splash/splash_window.h"
#include "frame/update/update_interval_dialog.h"
#include "model/review_records.h"
#include "notice/check_company.h"
#include "notice/dialogs/completeness_check_window.h"
#include "notice/dialogs/formula_window.h"
#include "notice/dialogs/input_check_box.h"
#include "notice/dialogs/statement_check_window.h"
#include "notice/dialogs/table_dialog.h"
#include "notice/dialogs/y_derivation_window.h"
#include "notice/dialogs/y_formula_window.h"
#include "notice/pages/input_checks.h"
#include "notice/pages/x1_table_dialog.h"
#include "notice/pages/y_derivation.h"
#include "settings/app_settings.h"
#include "simulation_windows/panels/saimu_booking_panel.h"
#include "simulation_windows/trade/gyosyu_sel_dialog.h"
#include "support/broken_words.h"
#include "support/test_environment.h"
#include "support/unbroken_words.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

class WrappedTextsTest : public test::ComposedProgramTest {};

// Each window as the program first shows it, at its own size.
TEST_F(WrappedTextsTest, NoWindowBreaksAWordOfItsWrappedTexts) {
    AppSettings settings;
    ShinsaData review{};
    test::CheckCompany check;
    // The notice of the sample company as the result window hands it to its table dialogs.
    const ReviewModel& model = session.model();
    WorkingData copy = model.work;
    const ScoreContext context{*model.data, copy, model.tables, model.options};
    const NoticeData noticeData{context, model.scores, session.settings().AppOptions};
    const QStringList words = test::UnbrokenWords() + test::OneLineCellTexts();
    using Make = std::function<std::unique_ptr<QWidget>()>;
    const std::vector<std::pair<const char*, Make>> windows = {
        {"simulation menu", nullptr},
        {"options",
         [&] { return std::make_unique<OptionsDialog>(settings, review, PrintItemSources{}, main.get()); }},
        {"print options",
         [&] { return std::make_unique<PrintOptionsDialog>(settings, 0, false, main.get()); }},
        {"version", [&] { return std::make_unique<SplashWindow>(main.get(), u"1.0"_s); }},
        {"update interval", [&] { return std::make_unique<UpdateIntervalDialog>(main.get()); }},
        {"reverse calculation", [&] { return std::make_unique<GyakusanWizard>(session, main.get()); }},
        {"reverse result", [&] { return std::make_unique<GyakusanResultDialog>(main.get()); }},
        {"debt booking", [&] { return std::make_unique<SaimuBookingPanel>(session); }},
        {"trade choice", [&] { return std::make_unique<GyosyuSelDialog>(session, main.get()); }},
        {"Y derivation",
         [&] { return std::make_unique<YDerivationWindow>(session.scores(), session.work(), main.get()); }},
        {"Y formulas", [&] { return std::make_unique<YFormulaWindow>(main.get()); }},
        {"formula",
         [&] {
             auto window = std::make_unique<FormulaWindow>(main.get());
             window->setFormula(YFormulaText(8, QString()));
             return window;
         }},
        {"statement check",
         [&] {
             return std::make_unique<StatementCheckWindow>(
                 BuildStatementCheck(*check.data, *check.work, false), main.get());
         }},
        {"completeness check",
         [&] {
             return std::make_unique<CompletenessCheckWindow>(BuildCompletenessCheck(*check.data),
                                                              main.get());
         }},
        {"input check",
         [&] {
             return std::make_unique<InputCheckBox>(
                 u"下記データが一致していません。\n\n"_s + test::check_texts::L518 + u"\n"_s, main.get());
         }},
        {"X1 table",
         [&] {
             return std::make_unique<TableDialog>(BuildX1TableDialog(noticeData, 4, u"1,000"_s), main.get());
         }},
        {"Z table",
         [&] { return std::make_unique<TableDialog>(BuildZTableDialog(noticeData, 4, u"7"_s), main.get()); }},
    };
    for (const auto& [name, make] : windows) {
        std::unique_ptr<QWidget> owned;
        QWidget* window = nullptr;
        if (make) {
            owned = make();
            window = owned.get();
        } else {
            main->showSimulationMenu();
            window = main->simulationMenu();
        }
        ASSERT_NE(window, nullptr) << name;
        window->show();
        QApplication::processEvents();
        const QStringList broken = test::BrokenWords(*window, words);
        EXPECT_TRUE(broken.isEmpty()) << name << ":\n" << broken.join(u'\n').toStdString();
        window->hide();
    }
}

// The table's bracket texts are what the Z table shows: the check above reads them there.
TEST_F(WrappedTextsTest, TheZTableShowsTheBracketTextsOfTheTable) {
    const ReviewModel& review = session.model();
    WorkingData copy = review.work;
    const ScoreContext context{*review.data, copy, review.tables, review.options};
    const TableDialogModel model =
        BuildZTableDialog(NoticeData{context, review.scores, session.settings().AppOptions}, 4, u"7"_s);
    QStringList shown;
    for (int r = 0; r < model.grid.rows(); ++r)
        for (int c = 0; c < model.grid.columns(); ++c)
            shown << model.grid.cell(r, c).text;
    for (const QString& text : test::OneLineCellTexts())
        EXPECT_TRUE(shown.contains(text)) << text.toStdString();
}

// A place the rule of a source check leaves out: the file whose path ends in `file`, the whole of
// it, or, where `only` names something, only its lines that name it too (one class of the file, so
// that another one there is still caught).
struct Exempt {
    QString file;
    QString only = {};
};

// The lines of the program's sources that match `pattern`, as "path:line: text", leaving out the
// lines `exempt` names.
QStringList SourceLinesMatching(const QRegularExpression& pattern, const std::vector<Exempt>& exempt) {
    QStringList found;
    QDirIterator files(test::sourceDir() + u"/src"_s, {u"*.cpp"_s, u"*.h"_s}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        std::vector<QString> onlyNamed;
        bool wholeFile = false;
        for (const Exempt& e : exempt)
            if (path.endsWith(e.file)) {
                wholeFile = wholeFile || e.only.isEmpty();
                if (!e.only.isEmpty())
                    onlyNamed.push_back(e.only);
            }
        if (wholeFile)
            continue;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            if (!pattern.match(line).hasMatch() ||
                std::any_of(onlyNamed.begin(), onlyNamed.end(),
                            [&](const QString& n) { return line.contains(n); }))
                continue;
            found << path.mid(test::sourceDir().size()) + u':' + QString::number(i + 1) + u": "_s +
                         line.trimmed();
        }
    }
    return found;
}

// A text wraps only through the wrapping label or cell painter: no window asks Qt to wrap a text
// its own way (setWordWrap(true), TextWordWrap), which breaks Japanese between any two characters.
TEST(WrappedTextSources, NoTextIsWrappedByQtsOwnRule) {
    const QStringList found = SourceLinesMatching(
        QRegularExpression(u"setWordWrap\\((?!false\\))|TextWordWrap"_s), {{u"/frame/wrapped_label.cpp"_s}});
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

// One painter of table cells: every delegate that paints cells is the grid layer's (or derives
// from it), so that every table decides alike where a cell is too narrow for its text.  The lists
// of names beside pictures are no tables: their names stand on one line each, cut with "…" within
// the list in sight (their tips whole), by the one painter of such lists, which alone of its file is
// left out.
TEST(WrappedTextSources, EveryTableCellIsPaintedByTheOnePainter) {
    const QStringList found =
        SourceLinesMatching(QRegularExpression(u"public\\s+Q(Styled)?ItemDelegate\\b"_s),
                            {{u"/frame/grid/heading_delegate.h"_s},
                             {u"/frame/names_in_sight.cpp"_s, u"class NameInSightDelegate "_s}});
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

} // namespace
} // namespace nv
