#include "frame/main/tool_registry.h"
#include "frame/main/tool_table.h"
#include "support/gui_app.h"
#include "support/tool_bar_pictures.h"
#include "support/tool_picture_references.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// The main window's tools as a desktop with the icon theme `theme` ("" the desktop's own) shows
// them.
class ToolRegistryTest : public testing::Test {
protected:
    ToolRegistryTest() { test::guiApp(); }
    ~ToolRegistryTest() override {
        QIcon::setThemeSearchPaths(themePaths);
        QIcon::setThemeName(themeName);
    }

    std::unique_ptr<QMainWindow> build(const QString& theme) {
        if (theme.isEmpty()) {
            QIcon::setThemeSearchPaths(themePaths);
            QIcon::setThemeName(themeName);
        } else {
            QIcon::setThemeSearchPaths({});
            QIcon::setThemeName(theme);
        }
        auto window = std::make_unique<QMainWindow>();
        registry = new ToolRegistry(*window);
        return window;
    }

    const QStringList themePaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    ToolRegistry* registry = nullptr;
};

// Every button of the tool bar "標準" shows the picture the program draws for it, the same with
// the desktop's icon theme and without any: no letter tile, no blank sheet, no picture of the
// theme beside one of the program's.
TEST_F(ToolRegistryTest, TheToolBarShowsTheProgramsOwnPicturesOnEveryDesktop) {
    const std::map<QString, QString>& expected = test::MainToolBarPictures();
    for (const QString& theme : {QString(), u"no-theme"_s}) {
        const auto window = build(theme);
        int buttons = 0;
        for (const QAction* action : registry->toolBar()->actions()) {
            if (action->isSeparator())
                continue;
            ++buttons;
            const QString id = action->objectName();
            const auto key = expected.find(id);
            ASSERT_NE(key, expected.end()) << id.toStdString();
            EXPECT_TRUE(test::SameToolPicture(test::ToolPictureImage(action->icon()),
                                              test::ToolPictureReference(key->second)))
                << theme.toStdString() << ": " << id.toStdString() << " shows another picture";
        }
        EXPECT_EQ(buttons, static_cast<int>(expected.size())) << theme.toStdString();
        // The File menu's neighbours of those tools match them.
        EXPECT_EQ(test::ReferenceKeyOf(registry->action(u"IDM_FILESAVEAS"_s)->icon()), u"saveas"_s);
        EXPECT_EQ(test::ReferenceKeyOf(registry->action(u"IDM_PAGESETTING"_s)->icon()), u"pageset"_s);
    }
}

// With no recent file the File menu shows nothing between ページ設定 and 終了 but one separator; with
// one it shows that entry between two.
TEST_F(ToolRegistryTest, TheFileMenuShowsOnlyTheRecentFilesThereAre) {
    const auto window = build({});
    window->show();
    QMenu* file = registry->menu(u"IDM_FILE"_s);
    ASSERT_NE(file, nullptr);
    const QList<QAction*> entries = file->actions();
    const qsizetype from = entries.indexOf(registry->action(u"IDM_PAGESETTING"_s));
    const qsizetype to = entries.indexOf(registry->action(u"IDM_EXIT"_s));
    ASSERT_GE(from, 0);
    ASSERT_GT(to, from);
    // The lines the menu draws between the two entries, as it lays them out on the screen.
    const auto between = [&] {
        file->popup(QPoint(0, 0));
        QApplication::processEvents();
        QStringList shown;
        for (qsizetype i = from + 1; i < to; ++i)
            if (!file->actionGeometry(entries[i]).isEmpty())
                shown << (entries[i]->isSeparator() ? u"-"_s : entries[i]->text());
        file->hide();
        return shown;
    };
    for (int i = 0; i < 4; ++i)
        registry->setRecentFile(i, u"&%1 "_s.arg(i + 1), false);
    EXPECT_EQ(between(), QStringList{u"-"_s});
    registry->setRecentFile(0, u"&1 /home/user/company.tdf"_s, true);
    EXPECT_EQ(between(), (QStringList{u"-"_s, u"&1 /home/user/company.tdf"_s, u"-"_s}));
    registry->setRecentFile(0, u"&1 "_s, false);
    EXPECT_EQ(between(), QStringList{u"-"_s});
    // The separator that is not drawn is not there for the keyboard either.
    int separators = 0;
    for (qsizetype i = from + 1; i < to; ++i)
        separators += entries[i]->isSeparator() && entries[i]->isVisible() ? 1 : 0;
    EXPECT_EQ(separators, 1);
}

} // namespace
