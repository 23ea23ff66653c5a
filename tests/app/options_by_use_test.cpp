// The options dialog and its limit dialogs as the user works them on the composed program: opened
// by ツール → オプション (Alt+T, O), its pages walked, confirmed by Enter on OK or left by Esc, and what
// it kept read back from the settings a restarted program loads.

#include "app/composed_program_test.h"
#include "frame/options/limit_dialog.h"
#include "frame/options/options_dialog.h"
#include "frame/session/session.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "platform/era_date.h"
#include "settings/settings_store.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int WaitMs = 5000;

// Runs `drive` on the first modal dialog of type T once it is shown, inside its modal loop.
template <class T> class WhenShown {
public:
    explicit WhenShown(std::function<void(T&)> drive) : m_drive(std::move(drive)) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible())
                return;
            m_timer.stop();
            m_seen = true;
            m_drive(*dialog);
        });
        m_timer.start();
    }
    bool seen() const { return m_seen; }

private:
    std::function<void(T&)> m_drive;
    QTimer m_timer;
    bool m_seen = false;
};

// The key goes where the keyboard is, as a user's key would.
QWidget* KeyTarget(QWidget& window) {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == &window || window.isAncestorOf(focus)) ? focus : &window;
}

// Japanese text as an input method commits it into the focused field.
void TypeJapanese(QWidget& field, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(&field, &commit);
}

class OptionsByUseTest : public test::ComposedProgramTest {
protected:
    void SetUp() override {
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    // ツール → オプション by its letters.
    void openOptions() {
        QTest::keyClick(KeyTarget(*main), Qt::Key_T, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, WaitMs))
            << "Alt+T opened no menu";
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_O);
    }

    // Settings as the program loads them when it starts again.
    static AppSettings restartedSettings() {
        Session restarted;
        restarted.loadSettings();
        return restarted.settings();
    }
};

QString PrintedBaseDate(const Session& session) {
    const QString stored = session.data().KihonInfo.Dates[1];
    const auto date = ParseDateText(stored);
    return date ? EraDateText(*date) : stored;
}

// The print page's content box shows, for the first four corner items, what the notice prints for
// them: the trade name, the base date as an era date, today's date and the office name just typed.
TEST_F(OptionsByUseTest, ThePrintPageShowsWhatTheNoticePrintsForEachCornerItem) {
    const QString baseDate = PrintedBaseDate(session);
    ASSERT_FALSE(baseDate.isEmpty()) << "the sample has a base date";
    QStringList shown;
    bool readOnly = true;
    WhenShown<OptionsDialog> drive([&](OptionsDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"オプション"_s);
        dialog.tabs()->setCurrentIndex(4);
        QLineEdit* office = dialog.authorBox(3);
        office->setFocus();
        TypeJapanese(*office, u"ノルヴェスタ会計事務所"_s);
        dialog.tabs()->setCurrentIndex(5);
        for (int item = 0; item < 4; ++item) {
            dialog.printItems()->setCurrentRow(item);
            shown << dialog.printContent()->text();
            readOnly = readOnly && dialog.printContent()->isReadOnly();
        }
        QTest::keyClick(KeyTarget(dialog), Qt::Key_Escape);
    });
    openOptions();
    ASSERT_TRUE(QTest::qWaitFor([&] { return drive.seen() && QApplication::activeModalWidget() == nullptr; },
                                WaitMs));
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0], session.data().KihonInfo.CompanyName[0]);
    EXPECT_EQ(shown[1], baseDate) << "the base date the notice prints";
    EXPECT_EQ(shown[2], EraDateText(QDate::currentDate()));
    EXPECT_EQ(shown[3], u"ノルヴェスタ会計事務所"_s);
    EXPECT_TRUE(readOnly);
}

} // namespace
