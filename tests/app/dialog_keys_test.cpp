// The dialogs and wizards of the program by their keys, one rule for all: every button shown has a
// letter of its own in its window (キャンセル excepted, which Esc presses), and Enter, where the
// dialog opened with the keys, presses its default button.  The reverse calculation's last page
// once had neither: a keyboard user could not start its run.

#include "app/composed_program_test.h"
#include "automatic/windows/gyakusan_result_dialog.h"
#include "automatic/windows/gyakusan_wizard.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "frame/dialogs/file_open_dialog.h"
#include "frame/dialogs/file_save_dialog.h"
#include "frame/dialogs/history_viewer.h"
#include "frame/options/options_dialog.h"
#include "frame/print/page_setup_dialog.h"
#include "frame/print/print_commands.h"
#include "frame/print/print_options_dialog.h"
#include "frame/rank/rank_editor_window.h"
#include "frame/session/session.h"
#include "review/windows/tax_dialog.h"
#include "simulation_windows/trade/gyosyu_sel_dialog.h"
#include "support/window_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int DialogKeysWaitMs = 5000;

class DialogKeys : public test::ComposedProgramTest {
protected:
    DialogKeys() {
        settings = session.settings();
        settings.AppOptions.DataPath = work.path();
    }
    AppSettings settings;
};

// A button's caption as the user reads it.
QString ButtonCaption(const QAbstractButton* button) {
    return button->text().remove(u'&').replace(u'\n', u' ');
}

// The buttons of `dialog` shown now whose caption has a word (not ">" or an arrow) and which Esc does
// not press, each without a letter or sharing one with another: "" when each has its own.
QString LetterFaults(QWidget* dialog) {
    QStringList faults;
    std::map<QString, QStringList> byLetter;
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(dialog))
            continue;
        const QString caption = ButtonCaption(button);
        if (caption == u"キャンセル"_s ||
            std::none_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetter(); }))
            continue;
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        if (key.isEmpty()) {
            faults << u"「%1」 has no letter"_s.arg(caption);
            continue;
        }
        byLetter[key.toString(QKeySequence::PortableText).toUpper()] << caption;
    }
    for (const auto& [letter, captions] : byLetter)
        if (captions.size() > 1)
            faults << u"「%1」 share %2"_s.arg(captions.join(u"」「"_s), letter);
    return faults.join(u"; "_s);
}

QPushButton* ButtonShown(QWidget* dialog, const QString& caption) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->isVisibleTo(dialog) && button->text() == caption)
            return button;
    return nullptr;
}

struct DialogRow {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    // Brings the dialog to the state the row looks at (a wizard's page), once it shows.
    std::function<void(QDialog&)> prepare;
    // The caption of the button Enter presses, from the layout.
    QString byEnter;
    // Whether Enter is pressed for real: the runs that the default starts are left out (their
    // button is checked as the default only).
    bool press = true;
};

TEST_F(DialogKeys, EveryButtonHasALetterOfItsOwnAndEnterPressesTheDefault) {
    ASSERT_TRUE(session.isOpen());
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    const auto wizard = [this] { return std::make_unique<GyakusanWizard>(session, main.get()); };
    const auto toPage = [](int page) {
        return [page](QDialog& dialog) {
            auto& w = static_cast<GyakusanWizard&>(dialog);
            w.next();
            w.targetEdit()->setText(QString::number(w.nowP() + 3));
            for (int step = 0; step < 5 && w.page() < page; ++step)
                w.next();
            ASSERT_EQ(w.page(), page);
        };
    };
    const DialogRow cases[] = {
        {"ファイルを開く",
         [&] { return std::make_unique<FileOpenDialog>(settings, main.get()); },
         {},
         u"開く(&O)"_s},
        {"名前を付けて保存",
         [&] {
             return std::make_unique<FileSaveDialog>(settings, session.document().DataFileName, main.get());
         },
         {},
         u"保存(&S)"_s},
        {"業種の選択", [&] { return std::make_unique<GyosyuSelDialog>(session, main.get()); }, {}, u"&OK"_s},
        {"逆算 1 ページ", wizard, {}, u"次へ(&N) >"_s},
        {"逆算 3 ページ", wizard, toPage(3), u"次へ(&N) >"_s},
        {"逆算 4 ページ", wizard, toPage(4), u"次へ(&N) >"_s},
        {"逆算 5 ページ", wizard, toPage(5), u"開始(&S)"_s, false},
        {"逆算シミュレーション結果",
         [&] { return std::make_unique<GyakusanResultDialog>(main.get()); },
         {},
         u"現在のデータを更新する(&A)"_s},
        {"すべておまかせ",
         [&] {
             return std::make_unique<OmakaseStartDialog>(
                 session, 12, [](QWidget*) { return std::optional<std::vector<std::int16_t>>(); },
                 main.get());
         },
         {},
         u"おまかせ(&A)"_s,
         false},
        {"履歴の確認", [&] { return std::make_unique<HistoryViewer>(main.get()); }, {}, u"閉じる(&C)"_s},
    };
    for (const DialogRow& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> dialog = c.make();
        dialog->show();
        ASSERT_TRUE(test::TakesTheKeys(dialog.get()));
        if (c.prepare)
            c.prepare(*dialog);
        EXPECT_EQ(LetterFaults(dialog.get()).toStdString(), "");
        QPushButton* byEnter = ButtonShown(dialog.get(), c.byEnter);
        ASSERT_NE(byEnter, nullptr) << "no button 「" << c.byEnter.toStdString() << "」 shows";
        EXPECT_TRUE(byEnter->isDefault());
        if (c.press) {
            QWidget* keys = QApplication::focusWidget();
            ASSERT_NE(keys, nullptr);
            ASSERT_TRUE(dialog->isAncestorOf(keys)) << keys->metaObject()->className();
            QSignalSpy pressed(byEnter, &QPushButton::clicked);
            QTest::keyClick(keys, Qt::Key_Return);
            EXPECT_TRUE(QTest::qWaitFor([&] { return pressed.count() == 1; }, DialogKeysWaitMs))
                << "Enter on " << keys->metaObject()->className() << " pressed " << pressed.count()
                << " times";
        }
        if (dialog->isVisible())
            dialog->done(QDialog::Rejected);
    }
}

// How far apart two colours stand for the eye: the ratio of their relative luminances (1 to 21).
double ColourContrast(QRgb a, QRgb b) {
    const auto luminance = [](QRgb c) {
        const auto linear = [](int v) {
            const double x = v / 255.0;
            return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Whether the focus changed the pixel at `at` clearly: 3 to 1 against what it showed without.
bool MarkedAt(const QImage& focused, const QImage& plain, QPoint at) {
    return ColourContrast(focused.pixel(at), plain.pixel(at)) >= 3.0;
}

// The longest run of pixels that the focus changed clearly, walking `steps` pixels from `from` by
// `step`.
int LongestMarkedRun(const QImage& focused, const QImage& plain, QPoint from, QPoint step, int steps) {
    int longest = 0;
    int run = 0;
    for (QPoint at = from; steps-- > 0; at += step) {
        run = MarkedAt(focused, plain, at) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The controls of `dialog` that a user can give the keys to and that carry the focus frame: its
// push buttons, check boxes and option buttons shown and enabled.
std::vector<QAbstractButton*> FramedControls(QDialog& dialog) {
    std::vector<QAbstractButton*> controls;
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if ((qobject_cast<QPushButton*>(button) != nullptr || qobject_cast<QCheckBox*>(button) != nullptr ||
             qobject_cast<QRadioButton*>(button) != nullptr) &&
            button->isVisibleTo(&dialog) && button->isEnabled() && (button->focusPolicy() & Qt::TabFocus))
            controls.push_back(button);
    return controls;
}

// A control that has the keys shows it clearly: a frame that stands out from what the control
// showed without it 3 to 1, at least two pixels wide, on all four sides of its caption, whether
// the keys came by Tab or not; and the frame leaves the caption's ink alone, a pixel clear of every
// stroke.  The open dialog's 場所変更 once showed only a faint line, and its user could not see where
// the keys were; its frame later lay against the caption's top and bottom strokes.  The caption's
// ink is what the caption adds to the control (the control drawn with its caption and without).
TEST_F(DialogKeys, AFocusedButtonShowsAClearFrameOnEverySide) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    ShinsaData review;
    RankTables tables;
    AppOptionsData rankOptions;
    PrintDialogState printer;
    PrintMarginsData margins;
    struct FocusRow {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
        // Brings the dialog to the page the row reads, once it shows.
        std::function<void(QDialog&)> prepare;
        // Controls that must be among those read (by caption).
        QStringList named;
    };
    const auto tab = [](int index) {
        return [index](QDialog& dialog) {
            auto* tabs = dialog.findChild<QTabWidget*>();
            ASSERT_NE(tabs, nullptr);
            ASSERT_LT(index, tabs->count());
            tabs->setCurrentIndex(index);
        };
    };
    const auto options = [&] {
        return std::make_unique<OptionsDialog>(settings, review, PrintItemSources{}, main.get());
    };
    const FocusRow rows[] = {
        {"ファイルを開く",
         [&] { return std::make_unique<FileOpenDialog>(settings, main.get()); },
         {},
         {u"場所変更(&C)..."_s, u"参照(&R)..."_s, u"次回からこの画面を表示しない(&V)"_s}},
        {"逆算シミュレーション",
         [&] { return std::make_unique<GyakusanWizard>(session, main.get()); },
         {},
         {u"次へ(&N) >"_s}},
        {"業種の選択",
         [&] { return std::make_unique<GyosyuSelDialog>(session, main.get()); },
         {},
         {u"キャンセル"_s}},
        {"逆算シミュレーション結果",
         [&] { return std::make_unique<GyakusanResultDialog>(main.get()); },
         {},
         {u"閉じる(&C)"_s}},
        {"税額計算",
         [&] { return std::make_unique<TaxDialog>(session, main.get()); },
         {},
         {u"一般法人"_s, u"軽減税率不適用法人"_s, u"同族会社"_s}},
        {"オプション 1", options, tab(0), {}},
        {"オプション 2", options, tab(1), {}},
        {"オプション 3", options, tab(2), {}},
        {"オプション 4", options, tab(3), {}},
        {"オプション 5", options, tab(4), {}},
        {"ページ設定",
         [&] { return std::make_unique<PageSetupDialog>(printer, margins, main.get()); },
         tab(0),
         {u"縦(&O)"_s, u"横(&A)"_s}},
        {"シミュレーション結果の印刷設定",
         [&] { return std::make_unique<PrintOptionsDialog>(settings, 0, false, main.get()); },
         {},
         {u"縦"_s, u"横"_s}},
        {"印刷方法の選択",
         [] { return std::make_unique<SelectPrintMethodDialog>(true); },
         {},
         {u"一括印刷(&A)"_s}},
        {"官公庁別格付入力画面",
         [&] { return std::make_unique<RankEditorWindow>(tables, rankOptions, main.get()); },
         {},
         {u"P点を表示させるシミュレーションで業種毎又は業種を選択したら格付表示させる(&R)"_s}},
    };
    for (const FocusRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<QDialog> dialog = row.make();
        dialog->show();
        ASSERT_TRUE(test::TakesTheKeys(dialog.get()));
        if (row.prepare)
            row.prepare(*dialog);
        const std::vector<QAbstractButton*> controls = FramedControls(*dialog);
        for (const QString& caption : row.named)
            EXPECT_TRUE(std::any_of(controls.begin(), controls.end(),
                                    [&](const QAbstractButton* b) { return b->text() == caption; }))
                << "「" << caption.toStdString() << "」 is not read";
        for (QAbstractButton* control : controls) {
            SCOPED_TRACE(control->text().toStdString());
            // Without the keys, then with them (given by a click's reason: the mark shows either way).
            for (QWidget* w : dialog->findChildren<QWidget*>())
                if (w != control && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(dialog.get()) &&
                    w->isEnabled()) {
                    w->setFocus(Qt::MouseFocusReason);
                    break;
                }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !control->hasFocus(); }, DialogKeysWaitMs));
            const QImage plain = control->grab().toImage();
            const QString caption = control->text();
            control->setText(QString());
            const QImage blank = control->grab().toImage();
            control->setText(caption);
            control->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(QTest::qWaitFor([&] { return control->hasFocus(); }, DialogKeysWaitMs));
            const QImage focused = control->grab().toImage();
            ASSERT_EQ(focused.size(), plain.size());
            ASSERT_EQ(blank.size(), plain.size());
            const int w = focused.width();
            const int h = focused.height();
            QRect ink;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (plain.pixel(x, y) != blank.pixel(x, y))
                        ink |= QRect(x, y, 1, 1);
            ASSERT_FALSE(ink.isEmpty()) << "the caption draws nothing";
            const QPoint centre = ink.center();
            EXPECT_GE(LongestMarkedRun(focused, plain, {ink.left() - 1, centre.y()}, {-1, 0}, ink.left()), 2)
                << "left";
            EXPECT_GE(
                LongestMarkedRun(focused, plain, {ink.right() + 1, centre.y()}, {1, 0}, w - 1 - ink.right()),
                2)
                << "right";
            EXPECT_GE(LongestMarkedRun(focused, plain, {centre.x(), ink.top() - 1}, {0, -1}, ink.top()), 2)
                << "top";
            EXPECT_GE(LongestMarkedRun(focused, plain, {centre.x(), ink.bottom() + 1}, {0, 1},
                                       h - 1 - ink.bottom()),
                      2)
                << "bottom";
            // No pixel the frame marks lies on a stroke of the caption or touches one.
            int touching = 0;
            QPoint first(-1, -1);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (!MarkedAt(focused, plain, {x, y}))
                        continue;
                    bool nearInk = false;
                    for (int dy = -1; dy <= 1 && !nearInk; ++dy)
                        for (int dx = -1; dx <= 1 && !nearInk; ++dx) {
                            const QPoint at(x + dx, y + dy);
                            nearInk = at.x() >= 0 && at.y() >= 0 && at.x() < w && at.y() < h &&
                                      plain.pixel(at) != blank.pixel(at);
                        }
                    if (nearInk && touching++ == 0)
                        first = QPoint(x, y);
                }
            EXPECT_EQ(touching, 0) << "the frame touches the caption's ink, first at " << first.x() << ","
                                   << first.y() << " of " << w << "x" << h;
        }
        dialog->done(QDialog::Rejected);
    }
}

} // namespace
