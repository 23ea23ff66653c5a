// What the layouts of the simulation menu, the trade simulations and the full-automatic and
// reverse windows say about a window's frame and its first focus, read on the live windows opened
// by their commands: a window with a fixed frame keeps its size whatever is asked of it, and an
// input window opens with the keys on the control the user starts with.
#include "automatic/windows/gyakusan_result_dialog.h"
#include "automatic/windows/gyakusan_wizard.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "simulation_windows/every_child_window.h"
#include "support/cut_rows.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class FramesAndFirstFocus : public test::EveryChildWindow {
protected:
    // The size `dialog` keeps when asked for a larger and a smaller one, as a dragged border asks.
    static void expectFixedFrame(QWidget& dialog) {
        const QSize before = dialog.size();
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        for (const QSize& asked : {before + QSize(120, 90), before - QSize(60, 40)}) {
            dialog.resize(asked);
            QCoreApplication::processEvents();
            EXPECT_EQ(dialog.size(), before);
        }
    }
};

} // namespace

TEST_F(FramesAndFirstFocus, EveryDialogWhoseLayoutFixesItsFrameKeepsItsSize) {
    // The start dialog of `command`, whose fixed size still shows its list in whole rows.
    const auto startDialog = [&](const QString& command) {
        return [this, command](const std::function<void(QWidget&)>& read) {
            bool seen = false;
            QTimer::singleShot(0, main.get(), [&] {
                if (auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget())) {
                    seen = true;
                    read(*dialog);
                    auto* list = dialog->findChild<QListWidget*>(u"lvMenu"_s);
                    EXPECT_NE(list, nullptr);
                    if (list != nullptr) {
                        EXPECT_EQ(test::CutRows(*list), std::vector<int>{});
                    }
                    dialog->reject();
                }
            });
            main->router().dispatch(command);
            EXPECT_TRUE(seen);
        };
    };
    struct Case {
        const char* window;
        std::function<void(const std::function<void(QWidget&)>&)> open;
        QSize layout; // the size its layout gives (twips at 96 dpi), when it gives one
    };
    const Case cases[] = {
        {"シミュレーションメニュー (frmSimMenu)",
         [&](const std::function<void(QWidget&)>& read) {
             main->router().dispatch(u"IDM_SIMMENU"_s);
             auto* menu = qobject_cast<QWidget*>(main->childOfKind(u"Menu"_s));
             ASSERT_NE(menu, nullptr);
             auto* frame = qobject_cast<QMdiSubWindow*>(menu->parentWidget());
             ASSERT_NE(frame, nullptr);
             read(*frame);
         },
         QSize()},
        {"おまかせシミュレーション X3 (frmOmakase)", startDialog(u"IDM_OMAKASE_X3"_s), QSize()},
        {"おまかせシミュレーション すべて (frmOmakase)", startDialog(u"IDM_OMAKASE_ALL"_s), QSize()},
        {"逆算シミュレーション (frmGyakusanWiz)",
         [&](const std::function<void(QWidget&)>& read) {
             bool seen = false;
             QTimer::singleShot(0, main.get(), [&] {
                 if (auto* wizard = qobject_cast<GyakusanWizard*>(QApplication::activeModalWidget())) {
                     seen = true;
                     read(*wizard);
                     recorder.queueAnswer(Answer::OK);
                     wizard->cancelClicked();
                 }
             });
             main->router().dispatch(u"IDM_SIMULATIONREVERSE"_s);
             EXPECT_TRUE(seen);
         },
         QSize(586, 337)}, // 8,790 by 5,055 twips
        {"逆算シミュレーション結果 (frmGyakusanResult)",
         [&](const std::function<void(QWidget&)>& read) {
             GyakusanWizard wizard(session, main.get());
             wizard.setShowProgress(false);
             wizard.show();
             wizard.next();
             wizard.targetEdit()->setText(QString::number(wizard.nowP() + 3));
             wizard.next();
             wizard.next();
             wizard.next();
             ASSERT_EQ(wizard.page(), 5);
             bool seen = false;
             session.setGyakusanRunning(true);
             wizard.setResultPresenter([&](GyakusanResultDialog& dialog) {
                 dialog.show();
                 seen = true;
                 read(dialog);
                 dialog.closeButton()->click();
             });
             wizard.cancelButton()->click();
             session.setGyakusanRunning(false);
             EXPECT_TRUE(seen);
         },
         QSize(600, 400)}, // 9,000 by 6,000 twips
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        c.open([&c](QWidget& dialog) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            expectFixedFrame(dialog);
            // The layout's size, within the few pixels the desktop's font may ask for more.
            if (!c.layout.isEmpty()) {
                EXPECT_NEAR(dialog.width(), c.layout.width(), 16);
                EXPECT_NEAR(dialog.height(), c.layout.height(), 16);
            }
        });
        closeAll();
    }
}

TEST_F(FramesAndFirstFocus, EveryInputWindowOpensWithTheKeysOnItsFirstControl) {
    struct Case {
        const char* command;
        const char* first;
    };
    const Case cases[] = {
        {"IDM_SIMULATION1", "lstSinsaGyosyu"}, // 完成工事高
        {"IDM_SIMULATION6", "lstSinsaGyosyu"}, // 完成・未成工事選択
        {"IDM_SIMULATION7", "lstSinsaGyosyu"}, // その他の技術職員
        {"IDM_SIMULATION8", "txtNumltSet0"},   // 職員数
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        main->router().dispatch(QString::fromLatin1(c.command));
        const QString first = QString::fromLatin1(c.first);
        const bool reached = QTest::qWaitFor(
            [&] {
                const QWidget* focus = QApplication::focusWidget();
                return focus != nullptr && focus->objectName() == first;
            },
            3000);
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(reached) << (focus != nullptr ? focus->metaObject()->className() : "no focus") << " '"
                             << (focus != nullptr ? focus->objectName().toStdString() : std::string()) << "'";
        closeAll();
    }
}
