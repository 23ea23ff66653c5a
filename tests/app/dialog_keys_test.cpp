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
#include "frame/session/session.h"
#include "simulation_windows/trade/gyosyu_sel_dialog.h"
#include "support/window_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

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

// The longest run of pixels that the focus changed clearly (3 to 1 against what the button showed
// without it), walking `steps` pixels from `from` by `step`.
int LongestMarkedRun(const QImage& focused, const QImage& plain, QPoint from, QPoint step, int steps) {
    int longest = 0;
    int run = 0;
    for (QPoint at = from; steps-- > 0; at += step) {
        run = ColourContrast(focused.pixel(at), plain.pixel(at)) >= 3.0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// A button that has the keys shows it clearly: a frame that stands out from the button 3 to 1, at
// least two pixels wide, on all four sides, whether the keys came by Tab or not.  The open dialog's
// 場所変更 once showed only a faint line, and its user could not see where the keys were.
TEST_F(DialogKeys, AFocusedButtonShowsAClearFrameOnEverySide) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    struct FocusRow {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
        QString caption;
    };
    const FocusRow buttons[] = {
        {"ファイルを開く", [&] { return std::make_unique<FileOpenDialog>(settings, main.get()); },
         u"場所変更(&C)..."_s},
        {"ファイルを開く", [&] { return std::make_unique<FileOpenDialog>(settings, main.get()); },
         u"参照(&R)..."_s},
        {"逆算シミュレーション", [&] { return std::make_unique<GyakusanWizard>(session, main.get()); },
         u"次へ(&N) >"_s},
        {"業種の選択", [&] { return std::make_unique<GyosyuSelDialog>(session, main.get()); },
         u"キャンセル"_s},
        {"逆算シミュレーション結果", [&] { return std::make_unique<GyakusanResultDialog>(main.get()); },
         u"閉じる(&C)"_s},
    };
    for (const FocusRow& b : buttons) {
        SCOPED_TRACE(std::string(b.name) + " " + b.caption.toStdString());
        std::unique_ptr<QDialog> dialog = b.make();
        dialog->show();
        ASSERT_TRUE(test::TakesTheKeys(dialog.get()));
        QPushButton* button = ButtonShown(dialog.get(), b.caption);
        ASSERT_NE(button, nullptr);
        // Without the keys, then with them (given by a click's reason: the mark shows either way).
        for (QWidget* w : dialog->findChildren<QWidget*>())
            if (w != button && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(dialog.get()) &&
                w->isEnabled()) {
                w->setFocus(Qt::MouseFocusReason);
                break;
            }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !button->hasFocus(); }, DialogKeysWaitMs));
        const QImage plain = button->grab().toImage();
        button->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->hasFocus(); }, DialogKeysWaitMs));
        const QImage focused = button->grab().toImage();
        ASSERT_EQ(focused.size(), plain.size());
        const int w = focused.width();
        const int h = focused.height();
        const int midX = w / 2;
        const int midY = h / 2;
        EXPECT_GE(LongestMarkedRun(focused, plain, {0, midY}, {1, 0}, midX), 2) << "left";
        EXPECT_GE(LongestMarkedRun(focused, plain, {w - 1, midY}, {-1, 0}, midX), 2) << "right";
        EXPECT_GE(LongestMarkedRun(focused, plain, {midX, 0}, {0, 1}, midY), 2) << "top";
        EXPECT_GE(LongestMarkedRun(focused, plain, {midX, h - 1}, {0, -1}, midY), 2) << "bottom";
        dialog->done(QDialog::Rejected);
    }
}

} // namespace
