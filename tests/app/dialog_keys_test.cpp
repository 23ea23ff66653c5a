// The dialogs and wizards of the program by their keys, one rule for all: every button shown has a
// letter of its own in its window (キャンセル excepted, which Esc presses), and Enter, where the
// dialog opened with the keys, presses its default button.  The reverse calculation's last page
// once had neither: a keyboard user could not start its run.

#include "app/dialog_keys_fixture.h"
#include "automatic/windows/gyakusan_result_dialog.h"
#include "automatic/windows/gyakusan_wizard.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "frame/dialogs/file_open_dialog.h"
#include "frame/dialogs/file_save_dialog.h"
#include "frame/dialogs/history_viewer.h"
#include "frame/grid/grid_view.h"
#include "frame/options/limit_dialog.h"
#include "frame/options/options_dialog.h"
#include "frame/password/password_hash.h"
#include "frame/password/password_windows.h"
#include "frame/print/page_setup_dialog.h"
#include "frame/print/print_commands.h"
#include "frame/print/print_options_dialog.h"
#include "frame/rank/rank_editor_window.h"
#include "frame/rank/rank_file_dialogs.h"
#include "frame/session/session.h"
#include "review/windows/tax_dialog.h"
#include "review/windows/tax_sub_dialogs.h"
#include "simulation_windows/trade/gyosyu_sel_dialog.h"
#include "simulation_windows/trade/trade_lists.h"
#include "support/sample_company.h"
#include "support/window_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int DialogKeysWaitMs = 5000;

using test::DialogKeys;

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

// The dialogs with number boxes, each with its boxes.
struct NumberBoxRow {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    std::function<std::vector<QLineEdit*>(QDialog&)> boxes;
};

// Every box of `dialog` of type T that `box(dialog, i)` gives for i below `count`.
template <class T>
std::function<std::vector<QLineEdit*>(QDialog&)> BoxesOf(int count, QLineEdit* (T::*box)(int) const) {
    return [count, box](QDialog& dialog) {
        std::vector<QLineEdit*> found;
        for (int i = 0; i < count; ++i)
            found.push_back((static_cast<T&>(dialog).*box)(i));
        return found;
    };
}

// Shows the tab page that holds `widget`, where it stands on one.
void ShowPageOf(QDialog& dialog, QWidget* widget) {
    for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(widget))
                tabs->setCurrentIndex(i);
}

// Keys and clicks as the user's reach the dialog: through its window, to the control with the keys.
void TypeInto(QDialog& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(dialog.windowHandle(), key, modifiers);
}

void ClickOn(QDialog& dialog, QWidget* widget) {
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(&dialog, widget->rect().center()));
}

class NumberBoxDialogs : public DialogKeys {
protected:
    std::vector<NumberBoxRow> rows() {
        const auto limits = [this](LimitKind kind, int mode) {
            return [this, kind, mode] {
                return std::make_unique<LimitDialog>(limitOptions, kind, mode, main.get());
            };
        };
        const auto limitBoxes = [](QDialog& dialog) {
            const std::vector<LimitBox*>& boxes = static_cast<LimitDialog&>(dialog).boxes();
            return std::vector<QLineEdit*>(boxes.begin(), boxes.end());
        };
        std::vector<NumberBoxRow> rows = {
            {"未成工事増減の上限", limits(LimitKind::Tai, 0), limitBoxes},
            {"工事債務等支払留保の上限", limits(LimitKind::Tai, 1), limitBoxes},
            {"工事前受金受取の上限", limits(LimitKind::Tai, 2), limitBoxes},
            {"増資の上限", limits(LimitKind::Tai, 3), limitBoxes},
            {"利益一定型の下限", limits(LimitKind::Son, 0), limitBoxes},
            {"利益変動型の下限", limits(LimitKind::Son, 1), limitBoxes},
            {"ページ設定", [this] { return std::make_unique<PageSetupDialog>(printer, margins, main.get()); },
             BoxesOf(4, &PageSetupDialog::marginBox)},
            {"シミュレーション結果の印刷設定",
             [this] { return std::make_unique<PrintOptionsDialog>(settings, 0, false, main.get()); },
             [](QDialog& dialog) {
                 return std::vector<QLineEdit*>{static_cast<PrintOptionsDialog&>(dialog).rowsBox()};
             }},
            {"オプション",
             [this] {
                 return std::make_unique<OptionsDialog>(settings, review, PrintItemSources{}, main.get());
             },
             [](QDialog& dialog) {
                 auto& options = static_cast<OptionsDialog&>(dialog);
                 std::vector<QLineEdit*> found{options.rowsBox()};
                 // The author's numbers: the boxes that take digits only.
                 for (QLineEdit* box : dialog.findChildren<QLineEdit*>())
                     if (box != options.rowsBox() && box->validator() != nullptr)
                         found.push_back(box);
                 return found;
             }},
            {"税額計算", [this] { return std::make_unique<TaxDialog>(session, main.get()); },
             BoxesOf(6, &TaxDialog::numberBox)},
            {"税率設定",
             [this] { return std::make_unique<TaxRatesDialog>(session.model().taxRates, main.get()); },
             BoxesOf(TaxRateCount, &TaxRatesDialog::box)},
            {"付加価値設定",
             [this] {
                 return std::make_unique<AddedValueDialog>(session.model().ZeigakuSheet.FukaValue,
                                                           main.get());
             },
             BoxesOf(3, &AddedValueDialog::box)},
        };
        return rows;
    }

    AppOptionsData limitOptions;
    PrintDialogState printer;
    PrintMarginsData margins;
    ShinsaData review;
};

// A number box entered by Tab or by a click offers its whole text, so that a typed figure replaces
// the old one, in every dialog.  The limit dialogs once selected only the box that had the keys when
// they opened: the release of the Tab that entered the next box put its text right and dropped the
// selection, and 「7」 typed on 「3」 gave 「37」, held to the maximum 10.
TEST_F(NumberBoxDialogs, EnteringANumberBoxSelectsItsWholeText) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    std::vector<NumberBoxRow> dialogs = rows();
    dialogs.push_back({"逆算シミュレーション 2 ページ",
                       [this] { return std::make_unique<GyakusanWizard>(session, main.get()); },
                       [](QDialog& dialog) {
                           auto& wizard = static_cast<GyakusanWizard&>(dialog);
                           wizard.next();
                           return std::vector<QLineEdit*>{wizard.targetEdit()};
                       }});
    for (const NumberBoxRow& row : dialogs) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<QDialog> dialog = row.make();
        dialog->show();
        ASSERT_TRUE(test::TakesTheKeys(dialog.get()));
        const std::vector<QLineEdit*> boxes = row.boxes(*dialog);
        ASSERT_FALSE(boxes.empty());
        int index = 0;
        for (QLineEdit* box : boxes) {
            SCOPED_TRACE("box " + std::to_string(index++));
            ShowPageOf(*dialog, box);
            ASSERT_TRUE(box->isVisible() && box->isEnabled() && !box->isReadOnly());
            for (const bool byTab : {true, false}) {
                SCOPED_TRACE(byTab ? "by Tab" : "by a click");
                // A figure typed into the box, and the keys then on the control before it in the
                // Tab order (for the click as well).
                box->setFocus(Qt::OtherFocusReason);
                ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, DialogKeysWaitMs));
                box->selectAll();
                TypeInto(*dialog, Qt::Key_3);
                QWidget* before = box->previousInFocusChain();
                while (before != box && !((before->focusPolicy() & Qt::TabFocus) && before->isVisible() &&
                                          before->isEnabled()))
                    before = before->previousInFocusChain();
                ASSERT_NE(before, box);
                before->setFocus(Qt::OtherFocusReason);
                ASSERT_TRUE(QTest::qWaitFor([&] { return before->hasFocus(); }, DialogKeysWaitMs));
                if (byTab)
                    TypeInto(*dialog, Qt::Key_Tab);
                else
                    ClickOn(*dialog, box);
                ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, DialogKeysWaitMs))
                    << "the keys went to "
                    << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                    : "");
                const QString shown = box->text();
                ASSERT_FALSE(shown.isEmpty());
                // Queued where a click's caret comes first: waited for, and then still so.
                EXPECT_TRUE(QTest::qWaitFor([&] { return box->selectedText() == shown; }, DialogKeysWaitMs))
                    << "「" << box->selectedText().toStdString() << "」 of 「" << shown.toStdString()
                    << "」 selected";
                TypeInto(*dialog, Qt::Key_7);
                EXPECT_EQ(box->text().toStdString(), "7") << "typed on 「" << shown.toStdString() << "」";
            }
        }
        dialog->done(QDialog::Rejected);
    }
}

// キャンセル gives a dialog up there and then, whatever its boxes hold: a box is not checked on the
// way to it, so no message comes, the dialog goes and nothing is stored.  The page setup once
// refused 「abc」 in a margin when キャンセル was clicked, and stayed open (Esc and the close box
// cancelled at once).
TEST_F(NumberBoxDialogs, CancelClosesAtOnceWhateverABoxHolds) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    const PrintMarginsData marginsBefore = margins;
    const AppOptionsData limitsBefore = limitOptions;
    for (const NumberBoxRow& row : rows()) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<QDialog> probe = row.make();
        const std::size_t count = row.boxes(*probe).size();
        probe.reset();
        for (std::size_t b = 0; b < count; ++b) {
            SCOPED_TRACE("box " + std::to_string(b));
            std::unique_ptr<QDialog> dialog = row.make();
            dialog->show();
            ASSERT_TRUE(test::TakesTheKeys(dialog.get()));
            QLineEdit* box = row.boxes(*dialog)[b];
            ShowPageOf(*dialog, box);
            box->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, DialogKeysWaitMs));
            // 「abc」 where the box takes it, else the box as full as it goes.
            box->selectAll();
            for (const Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_C})
                TypeInto(*dialog, key);
            if (box->text().isEmpty())
                for (const Qt::Key key : {Qt::Key_9, Qt::Key_9, Qt::Key_9, Qt::Key_9, Qt::Key_9})
                    TypeInto(*dialog, key);
            QPushButton* cancel = ButtonShown(dialog.get(), u"キャンセル"_s);
            ASSERT_NE(cancel, nullptr);
            recorder.clear();
            QSignalSpy finished(dialog.get(), &QDialog::finished);
            ClickOn(*dialog, cancel);
            EXPECT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, DialogKeysWaitMs))
                << "the dialog stayed open with 「" << box->text().toStdString() << "」";
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(dialog->result(), QDialog::Rejected);
            EXPECT_EQ(recorder.count(), 0u) << recorder.last().text.toStdString();
            if (dialog->isVisible())
                dialog->done(QDialog::Rejected);
        }
    }
    EXPECT_EQ(margins, marginsBefore);
    EXPECT_EQ(limitOptions.TaiMax, limitsBefore.TaiMax);
    EXPECT_EQ(limitOptions.SonMin, limitsBefore.SonMin);
}

// Where a dialog's keys start when it opens (a wizard's page when it is turned to): on its
// layout's first entry, which shows that it has them, so that what the user types at once lands
// there.  The rank table editor once opened with the keys in its trade list, which showed no mark
// and took no typing; the reverse calculation's page 2 with them on キャンセル, where Enter asked
// whether to stop.
TEST_F(NumberBoxDialogs, TheKeysStartOnTheFirstEntryAndShowIt) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    RankTables tables;
    AppOptionsData rankOptions;
    struct StartRow {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
        // Brings the dialog to the page the row reads, by the user's keys.
        std::function<void(QDialog&)> prepare;
        // The control of the first entry, and the part of it that shows the mark.
        std::function<QWidget*(QDialog&)> entry;
        std::function<QRect(QDialog&)> markedPart;
        // What the entry holds after the row's keys.
        std::vector<Qt::Key> keys;
        std::function<QString(QDialog&)> holds;
        QString expected;
    };
    const auto rank = [](QDialog& dialog) -> RankEditorWindow& {
        return static_cast<RankEditorWindow&>(dialog);
    };
    const auto wizard = [](QDialog& dialog) -> GyakusanWizard& {
        return static_cast<GyakusanWizard&>(dialog);
    };
    const auto firstLimit = [](QDialog& dialog) -> QWidget* {
        return static_cast<LimitDialog&>(dialog).boxes().front();
    };
    const auto whole = [](QWidget* w) { return w->rect(); };
    const StartRow rows[] = {
        {"官公庁別格付入力画面",
         [&] { return std::make_unique<RankEditorWindow>(tables, rankOptions, main.get()); },
         {},
         [&](QDialog& d) -> QWidget* { return rank(d).gridView(); },
         [&](QDialog& d) {
             GridView* view = rank(d).gridView();
             return view->visualRect(view->model()->index(0, 0)).translated(view->viewport()->pos());
         },
         {Qt::Key_S, Qt::Key_Return},
         [&](QDialog& d) { return rank(d).gridView()->model()->index(0, 0).data().toString(); },
         u"s"_s},
        {"逆算シミュレーション 2 ページ",
         [&] { return std::make_unique<GyakusanWizard>(session, main.get()); },
         [&](QDialog& d) {
             TypeInto(d, Qt::Key_Return);
             ASSERT_TRUE(QTest::qWaitFor([&] { return wizard(d).page() == 2; }, DialogKeysWaitMs));
         },
         [&](QDialog& d) -> QWidget* { return wizard(d).targetEdit(); },
         [&](QDialog& d) { return whole(wizard(d).targetEdit()); },
         {Qt::Key_9, Qt::Key_0, Qt::Key_0},
         [&](QDialog& d) { return wizard(d).targetEdit()->text(); },
         u"900"_s},
        {"未成工事増減の上限",
         [&] { return std::make_unique<LimitDialog>(limitOptions, LimitKind::Tai, 0, main.get()); },
         {},
         firstLimit,
         [&](QDialog& d) { return whole(firstLimit(d)); },
         {Qt::Key_7},
         [&](QDialog& d) { return static_cast<LimitDialog&>(d).boxes().front()->text(); },
         u"7"_s},
        {"利益一定型の下限",
         [&] { return std::make_unique<LimitDialog>(limitOptions, LimitKind::Son, 0, main.get()); },
         {},
         firstLimit,
         [&](QDialog& d) { return whole(firstLimit(d)); },
         {Qt::Key_7},
         [&](QDialog& d) { return static_cast<LimitDialog&>(d).boxes().front()->text(); },
         u"7"_s},
    };
    for (const StartRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<QDialog> dialog = row.make();
        dialog->show();
        ASSERT_TRUE(test::TakesTheKeys(dialog.get()));
        if (row.prepare)
            row.prepare(*dialog);
        QWidget* entry = row.entry(*dialog);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QWidget* keys = QApplication::focusWidget();
                return keys != nullptr && (keys == entry || entry->isAncestorOf(keys));
            },
            DialogKeysWaitMs))
            << "the keys are on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "none");
        // The mark: the entry drawn with the keys and without them differ clearly, over at least
        // as many pixels as a character of the entry is tall (a caret's length; waited for, as a
        // caret blinks).
        const QRect part = row.markedPart(*dialog);
        ASSERT_FALSE(part.isEmpty());
        QWidget* elsewhere = entry->nextInFocusChain();
        while (elsewhere != entry && !((elsewhere->focusPolicy() & Qt::TabFocus) && elsewhere->isVisible() &&
                                       elsewhere->isEnabled() && !entry->isAncestorOf(elsewhere)))
            elsewhere = elsewhere->nextInFocusChain();
        ASSERT_NE(elsewhere, entry);
        elsewhere->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return elsewhere->hasFocus(); }, DialogKeysWaitMs));
        const QImage withoutKeys = entry->grab(part).toImage();
        entry->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return entry->hasFocus(); }, DialogKeysWaitMs));
        const int least = entry->fontMetrics().ascent();
        int marked = 0;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QImage withKeys = entry->grab(part).toImage();
                if (withKeys.size() != withoutKeys.size())
                    return false;
                marked = 0;
                for (int y = 0; y < withKeys.height(); ++y)
                    for (int x = 0; x < withKeys.width(); ++x)
                        marked +=
                            ColourContrast(withKeys.pixel(x, y), withoutKeys.pixel(x, y)) >= 3.0 ? 1 : 0;
                return marked >= least;
            },
            DialogKeysWaitMs))
            << "the entry shows no mark of the keys: " << marked << " pixels of " << least;
        // Typed at once, in a dialog opened anew.
        dialog.reset();
        dialog = row.make();
        dialog->show();
        ASSERT_TRUE(test::TakesTheKeys(dialog.get()));
        if (row.prepare)
            row.prepare(*dialog);
        for (const Qt::Key key : row.keys)
            TypeInto(*dialog, key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return row.holds(*dialog) == row.expected; }, DialogKeysWaitMs))
            << "holds 「" << row.holds(*dialog).toStdString() << "」";
        dialog->done(QDialog::Rejected);
    }
}

// The dialog as what it is.
template <class T> T& As(QDialog& dialog) {
    return static_cast<T&>(dialog);
}

// The name of the control that has the keys, for a message.
std::string KeysAt() {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr)
        return "nowhere";
    const QString name = focus->objectName();
    return std::string(focus->metaObject()->className()) + (name.isEmpty() ? "" : " " + name.toStdString());
}

// Every dialog of the program opened, and a name or a figure typed at once, before any click: a
// dialog whose first purpose is a typed entry has the keys in that entry with its whole text
// offered, so that what is typed replaces the text and Enter takes it; a dialog of a list has them
// in the list; a dialog of choices and buttons alone has its keys in no box, so that a figure typed
// there changes none.  The save dialog once opened with the keys in its read-only folder box: the
// name typed went nowhere and Enter saved under the name proposed.
TEST_F(DialogKeys, EveryDialogTakesItsFirstKeysInItsFirstEntry) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // Folders of two companies and of two rank tables, so that a list has a next entry.
    QTemporaryDir data;
    QTemporaryDir rank;
    ASSERT_TRUE(data.isValid() && rank.isValid());
    for (const QString& name : {u"a-first.tdf"_s, u"b-second.tdf"_s}) {
        QFile file(data.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::BuildSampleCompany());
    }
    for (const QString& name : {u"格付その一.rkd"_s, u"格付その二.rkd"_s}) {
        QFile file(rank.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    settings.AppOptions.DataPath = data.path() + u'/';
    AppSettings locked = settings;
    locked.PasswordInfo.PasswordHash = MakePasswordHash(u"tsuru"_s);
    AppSettings unlocked = settings;
    unlocked.PasswordInfo.PasswordHash.clear();
    AppOptionsData limitOptions;
    RankTables tables;
    AppOptionsData rankOptions;
    ShinsaData review;
    PrintDialogState printer;
    PrintMarginsData margins;

    struct FirstKeysRow {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
        // Brings the dialog to the page the row reads, by the user's keys.
        std::function<void(QDialog&)> prepare;
        // The control of the dialog's first purpose, from its layout; null for a dialog of choices
        // and buttons alone.
        std::function<QWidget*(QDialog&)> entry;
        // Typed at once.
        std::vector<Qt::Key> keys;
        // Where they landed, and what it holds then.
        std::function<QString(QDialog&)> landed;
        QString expected;
    };
    const auto text = [](std::function<QWidget*(QDialog&)> entry) {
        return [entry](QDialog& dialog) { return static_cast<QLineEdit*>(entry(dialog))->text(); };
    };
    const auto firstLimit = [](QDialog& d) -> QWidget* { return As<LimitDialog>(d).boxes().front(); };
    const auto limits = [&](LimitKind kind, int mode) {
        return
            [&, kind, mode] { return std::make_unique<LimitDialog>(limitOptions, kind, mode, main.get()); };
    };
    const auto toWizardPage = [&](int page) {
        return [&, page](QDialog& d) {
            TypeInto(d, Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return As<GyakusanWizard>(d).page() == 2; }, DialogKeysWaitMs));
            if (page == 2)
                return;
            As<GyakusanWizard>(d).targetEdit()->setText(QString::number(As<GyakusanWizard>(d).nowP() + 3));
            TypeInto(d, Qt::Key_Return);
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return As<GyakusanWizard>(d).page() == page; }, DialogKeysWaitMs));
        };
    };
    const auto listRow = [](QAbstractItemView* view) { return QString::number(view->currentIndex().row()); };
    const FirstKeysRow rows[] = {
        // The entry dialogs: a name, a password or a figure.
        {"名前を付けて保存",
         [&] {
             return std::make_unique<FileSaveDialog>(settings, session.document().DataFileName, main.get());
         },
         {},
         [&](QDialog& d) -> QWidget* { return As<FileSaveDialog>(d).nameField(); },
         {Qt::Key_P, Qt::Key_L, Qt::Key_A, Qt::Key_N, Qt::Key_Return},
         [&](QDialog& d) { return QFileInfo(As<FileSaveDialog>(d).SelectFile).fileName(); },
         u"plan.tsf"_s},
        {"格付データの登録",
         [&] {
             return std::make_unique<RankFileSaveDialog>(rank.path(), u"格付その一"_s, tables, main.get());
         },
         {},
         [&](QDialog& d) -> QWidget* { return As<RankFileSaveDialog>(d).nameField(); },
         {Qt::Key_A, Qt::Key_B, Qt::Key_C},
         [&](QDialog& d) { return As<RankFileSaveDialog>(d).nameField()->text(); },
         u"abc"_s},
        {"パスワード（未設定）",
         [&] { return std::make_unique<SetPasswordWindow>(unlocked, main.get()); },
         {},
         [&](QDialog& d) -> QWidget* { return As<SetPasswordWindow>(d).newField(); },
         {Qt::Key_A, Qt::Key_B, Qt::Key_C},
         [&](QDialog& d) { return As<SetPasswordWindow>(d).newField()->text(); },
         u"abc"_s},
        {"パスワード（設定済み）",
         [&] { return std::make_unique<SetPasswordWindow>(locked, main.get()); },
         {},
         [&](QDialog& d) -> QWidget* { return As<SetPasswordWindow>(d).currentField(); },
         {Qt::Key_A, Qt::Key_B, Qt::Key_C},
         [&](QDialog& d) { return As<SetPasswordWindow>(d).currentField()->text(); },
         u"abc"_s},
        {"パスワードの入力",
         [&] { return std::make_unique<LoginWindow>(locked.PasswordInfo, main.get()); },
         {},
         [](QDialog& d) -> QWidget* { return As<LoginWindow>(d).entryField(); },
         {Qt::Key_A, Qt::Key_B, Qt::Key_C},
         [](QDialog& d) { return As<LoginWindow>(d).entryField()->text(); },
         u"abc"_s},
        {"逆算シミュレーション 2 ページ",
         [&] { return std::make_unique<GyakusanWizard>(session, main.get()); },
         toWizardPage(2),
         [&](QDialog& d) -> QWidget* { return As<GyakusanWizard>(d).targetEdit(); },
         {Qt::Key_9, Qt::Key_0, Qt::Key_0},
         [&](QDialog& d) { return As<GyakusanWizard>(d).targetEdit()->text(); },
         u"900"_s},
        {"未成工事増減の上限",
         limits(LimitKind::Tai, 0),
         {},
         firstLimit,
         {Qt::Key_7},
         text(firstLimit),
         u"7"_s},
        {"利益一定型の下限",
         limits(LimitKind::Son, 0),
         {},
         firstLimit,
         {Qt::Key_7},
         text(firstLimit),
         u"7"_s},
        {"税額の計算",
         [&] { return std::make_unique<TaxDialog>(session, main.get()); },
         {},
         [&](QDialog& d) -> QWidget* { return As<TaxDialog>(d).dateBox(0); },
         {Qt::Key_7},
         [&](QDialog& d) { return As<TaxDialog>(d).dateBox(0)->text(); },
         u"7"_s},
        {"税率設定",
         [&] { return std::make_unique<TaxRatesDialog>(session.model().taxRates, main.get()); },
         {},
         [](QDialog& d) -> QWidget* { return As<TaxRatesDialog>(d).box(0); },
         {Qt::Key_7},
         [](QDialog& d) { return As<TaxRatesDialog>(d).box(0)->text(); },
         u"7"_s},
        {"付加価値設定",
         [&] {
             return std::make_unique<AddedValueDialog>(session.model().ZeigakuSheet.FukaValue, main.get());
         },
         {},
         [](QDialog& d) -> QWidget* { return As<AddedValueDialog>(d).box(0); },
         {Qt::Key_7},
         [](QDialog& d) { return As<AddedValueDialog>(d).box(0)->text(); },
         u"7"_s},
        {"官公庁別格付入力画面",
         [&] { return std::make_unique<RankEditorWindow>(tables, rankOptions, main.get()); },
         {},
         [&](QDialog& d) -> QWidget* { return As<RankEditorWindow>(d).gridView(); },
         {Qt::Key_S, Qt::Key_Return},
         [&](QDialog& d) {
             return As<RankEditorWindow>(d).gridView()->model()->index(0, 0).data().toString();
         },
         u"s"_s},
        // The dialogs of a list: Down chooses the next entry.
        {"ファイルを開く",
         [&] { return std::make_unique<FileOpenDialog>(settings, main.get()); },
         {},
         [&](QDialog& d) -> QWidget* { return As<FileOpenDialog>(d).listView(); },
         {Qt::Key_Down},
         [&](QDialog& d) { return QString::number(As<FileOpenDialog>(d).selectedRow()); },
         u"1"_s},
        {"登録している格付データを開く",
         [&] { return std::make_unique<RankFileOpenDialog>(rank.path(), QString(), main.get()); },
         {},
         [&](QDialog& d) -> QWidget* { return As<RankFileOpenDialog>(d).list(); },
         {Qt::Key_Down},
         [&](QDialog& d) { return listRow(As<RankFileOpenDialog>(d).list()); },
         u"1"_s},
        {"業種の選択",
         [&] { return std::make_unique<GyosyuSelDialog>(session, main.get()); },
         {},
         [&](QDialog& d) -> QWidget* { return As<GyosyuSelDialog>(d).tradeLists()->appliedList(); },
         {Qt::Key_Down},
         [&](QDialog& d) { return listRow(As<GyosyuSelDialog>(d).tradeLists()->appliedList()); },
         u"1"_s},
        {"すべておまかせ",
         [&] {
             return std::make_unique<OmakaseStartDialog>(
                 session, 12, [](QWidget*) { return std::optional<std::vector<std::int16_t>>(); },
                 main.get());
         },
         {},
         [&](QDialog& d) -> QWidget* { return As<OmakaseStartDialog>(d).list(); },
         {Qt::Key_Down},
         [&](QDialog& d) { return listRow(As<OmakaseStartDialog>(d).list()); },
         u"1"_s},
        // The dialogs of choices and buttons alone.
        {"オプション",
         [&] { return std::make_unique<OptionsDialog>(settings, review, PrintItemSources{}, main.get()); },
         {},
         {},
         {Qt::Key_7},
         {},
         {}},
        {"ページ設定",
         [&] { return std::make_unique<PageSetupDialog>(printer, margins, main.get()); },
         {},
         {},
         {Qt::Key_7},
         {},
         {}},
        {"シミュレーション結果の印刷設定",
         [&] { return std::make_unique<PrintOptionsDialog>(settings, 0, false, main.get()); },
         {},
         {},
         {Qt::Key_7},
         {},
         {}},
        {"逆算シミュレーション 1 ページ",
         [&] { return std::make_unique<GyakusanWizard>(session, main.get()); },
         {},
         {},
         {Qt::Key_7},
         {},
         {}},
        {"逆算シミュレーション結果",
         [&] { return std::make_unique<GyakusanResultDialog>(main.get()); },
         {},
         {},
         {Qt::Key_7},
         {},
         {}},
        {"履歴の確認",
         [&] { return std::make_unique<HistoryViewer>(main.get()); },
         {},
         {},
         {Qt::Key_7},
         {},
         {}},
    };
    for (const FirstKeysRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<QDialog> dialog = row.make();
        dialog->show();
        ASSERT_TRUE(test::TakesTheKeys(dialog.get()));
        if (row.prepare)
            row.prepare(*dialog);
        std::map<QLineEdit*, QString> boxes;
        for (QLineEdit* box : dialog->findChildren<QLineEdit*>())
            boxes[box] = box->text();
        if (row.entry) {
            QWidget* entry = row.entry(*dialog);
            ASSERT_NE(entry, nullptr);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    QWidget* keys = QApplication::focusWidget();
                    return keys != nullptr && (keys == entry || entry->isAncestorOf(keys));
                },
                DialogKeysWaitMs))
                << "the keys are in " << KeysAt();
            if (auto* box = qobject_cast<QLineEdit*>(entry)) {
                EXPECT_TRUE(
                    QTest::qWaitFor([&] { return box->selectedText() == box->text(); }, DialogKeysWaitMs))
                    << "「" << box->selectedText().toStdString() << "」 of 「" << box->text().toStdString()
                    << "」 offered";
            }
        }
        for (const Qt::Key key : row.keys)
            TypeInto(*dialog, key);
        if (row.landed) {
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return row.landed(*dialog) == row.expected; }, DialogKeysWaitMs))
                << "「" << row.landed(*dialog).toStdString() << "」, the keys in " << KeysAt();
        } else {
            // No box took the figure, nor did it close the dialog.
            EXPECT_TRUE(dialog->isVisible());
            for (const auto& [box, before] : boxes)
                EXPECT_EQ(box->text().toStdString(), before.toStdString())
                    << box->objectName().toStdString() << " took the figure";
        }
        if (dialog->isVisible())
            dialog->done(QDialog::Rejected);
    }
}

} // namespace
