#pragma once

// The placement check of the program's dialogs, shared by the frame's dialogs and those of the
// windows above it.

#include "settings/app_settings.h"
#include "support/gui_app.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace nv {

// A dialog shown over its owner on the small offscreen screen (800 x 600):
// its frame lies wholly on the screen, centred on the owner where it fits, and OK or キャンセル is
// on the screen too.
class DialogPlacementTest : public ::testing::Test {
protected:
    DialogPlacementTest() {
        test::guiApp();
        owner.setWindowTitle(QStringLiteral("owner"));
        owner.setGeometry(150, 120, 500, 360);
        owner.show();
        settings.AppOptions.DataPath = folder.path() + QLatin1Char('/');
    }

    void check(const char* name, QWidget& dialog) {
        dialog.show();
        QApplication::processEvents();
        const QRect screen = owner.screen()->availableGeometry();
        const QRect frame = dialog.frameGeometry();
        EXPECT_TRUE(screen.contains(frame))
            << name << ": " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        if (frame.width() < screen.width() && frame.height() < screen.height()) {
            const QRect around = owner.frameGeometry();
            const QPoint offset =
                QPoint(frame.left() + frame.width() / 2, frame.top() + frame.height() / 2) -
                QPoint(around.left() + around.width() / 2, around.top() + around.height() / 2);
            // Centred (within the guess of a frame not drawn yet), unless the screen's edge held it back.
            if (frame.left() > screen.left() && frame.right() < screen.right()) {
                EXPECT_LE(std::abs(offset.x()), 4) << name;
            }
            if (frame.top() > screen.top() && frame.bottom() < screen.bottom()) {
                EXPECT_LE(std::abs(offset.y()), 4) << name;
            }
        }
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            const QString text = button->text();
            if (text != QStringLiteral("OK") && text != QStringLiteral("キャンセル"))
                continue;
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(screen.contains(onScreen)) << name << ": " << text.toStdString();
        }
        dialog.close();
    }

    // The application comes before the first widget.
    bool applicationMade = (test::guiApp(), true);
    QWidget owner;
    QTemporaryDir folder;
    AppSettings settings;
};

} // namespace nv
