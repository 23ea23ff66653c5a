// What the program's windows look like on a 1366 x 768 screen with a window manager: the page
// setup, the options and limit dialogs, the main tool bar and File menu, the result notice's page
// list and the help.  With NV_SCREENSHOT_DIR set, each screen is kept there to be looked at.

#include "desktop/desktop_program.h"

#include "frame/form_helpers.h"
#include "frame/help/help_window.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/options/limit_dialog.h"
#include "frame/print/page_setup_dialog.h"
#include "frame/session/session.h"
#include "frame/window_manager_frame.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "support/test_environment.h"
#include "support/tool_bar_pictures.h"
#include "support/tool_picture_references.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <map>
#include <memory>
#include <utility>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class WindowPicturesTest : public test::DesktopProgramTest {
protected:
    void SetUp() override {
        DesktopProgramTest::SetUp();
        // The dialogs here are looked at before they are closed, not answered at once.
        watcher.reset();
    }

    QRect screen() const { return main->screen()->availableGeometry(); }

    // The whole screen once every window on it is painted as it stands, kept in NV_SCREENSHOT_DIR
    // under `name` when that is set.
    QImage screenPicture(const QString& name) {
        // Painted now and handed to the display server, which answers the picture after it.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->testAttribute(Qt::WA_Mapped))
                window->repaint();
        const QImage image = main->screen()->grabWindow(0).toImage();
        if (const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR"); !folder.isEmpty())
            image.save(folder + u'/' + name + u".png"_s);
        return image;
    }

    // Runs `look` on the next modal dialog once the window manager has framed and focused it and
    // the program has placed it by that frame, then closes it with キャンセル; a message box on
    // the way is closed as it stands.  On a busy machine all that may take its time: after ten
    // seconds the dialog is looked at as it stands, so that the test fails rather than waits.
    void whenModalShown(std::function<void(QDialog&)> look) {
        auto* timer = new QTimer(main.get());
        timer->setInterval(20);
        auto ticks = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, look, ticks] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            ++*ticks;
            const bool ready = test::FrameSettled(dialog) && dialog->isActiveWindow();
            if (!ready && *ticks <= 500)
                return;
            if (qobject_cast<QMessageBox*>(dialog) != nullptr) {
                dialog->reject();
                *ticks = 0;
                return;
            }
            timer->stop();
            timer->deleteLater();
            look(*dialog);
            dialog->reject();
        });
        timer->start();
    }

    // The red pixels of `area` on the screen.
    static int redPixels(const QImage& image, const QRect& area) {
        int red = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                red += qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80 ? 1 : 0;
            }
        return red;
    }

    static QRect onScreen(const QWidget* widget) {
        return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
    }
};

// ファイル → ページ設定: 7,200 twips wide, centred across the screen a third of the free height
// down; a small sheet beside each orientation; the margins around a picture of the page, with
// the red guide line of the box in use drawn on the screen.
TEST_F(WindowPicturesTest, ThePageSetupWithItsPictures) {
    bool looked = false;
    whenModalShown([&](QDialog& shown) {
        looked = true;
        auto* dialog = qobject_cast<PageSetupDialog*>(&shown);
        ASSERT_NE(dialog, nullptr);
        screenPicture(u"page-setup"_s);
        EXPECT_TRUE(test::FrameSettled(dialog)) << "not framed where it was placed";
        const QRect frame = FrameOnScreen(dialog);
        EXPECT_TRUE(screen().contains(frame));
        EXPECT_GE(dialog->width(), 7200 * dialog->logicalDpiX() / 1440);
        // Placed by the frame the window manager gave it, to the pixel.
        EXPECT_EQ(frame.topLeft(), UpperThirdFrame(frame.size(), screen()).topLeft());
        for (const char* name : {"PortraitPicture", "LandscapePicture"}) {
            const auto* sheet = dialog->findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(sheet, nullptr) << name;
            EXPECT_TRUE(sheet->isVisible()) << name;
        }

        dialog->tabs()->setCurrentIndex(1);
        for (int box = 0; box < 4; ++box)
            dialog->marginBox(box)->setText(u"12.7"_s);
        MarginPicture* page = dialog->marginPicture();
        ASSERT_NE(page, nullptr);
        dialog->resetButton()->setFocus();
        const QRect pageOnScreen = onScreen(page);
        EXPECT_EQ(redPixels(screenPicture(u"page-setup-margins"_s), pageOnScreen), 0);
        dialog->marginBox(0)->setFocus();
        const QImage focused = screenPicture(u"page-setup-margins-top"_s);
        const QLineF guide = page->layout().guides[0];
        const int y = pageOnScreen.top() + static_cast<int>(guide.y1());
        EXPECT_GE(redPixels(focused, QRect(pageOnScreen.left(), y - 1, pageOnScreen.width(), 3)),
                  static_cast<int>(guide.length()) - 2)
            << "the top margin's guide line";
    });
    main->router().dispatch(u"IDM_PAGESETTING"_s);
    EXPECT_TRUE(looked);
}

// The options dialog shows all nine tabs at once and lies on the screen; the limit dialogs have
// their up-down control right against the box.
TEST_F(WindowPicturesTest, TheOptionsTabsAndTheLimitBoxes) {
    bool looked = false;
    whenModalShown([&](QDialog& dialog) {
        looked = true;
        EXPECT_TRUE(screen().contains(FrameOnScreen(&dialog)));
        auto* tabs = dialog.findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        const QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << bar->tabText(i).toStdString();
            screenPicture(u"options-%1"_s.arg(i));
        }
        for (const QToolButton* arrow : bar->findChildren<QToolButton*>()) {
            EXPECT_FALSE(arrow->isVisible());
        }
    });
    main->router().dispatch(u"IDM_OPTION"_s);
    EXPECT_TRUE(looked);

    AppOptionsData options = session->settings().AppOptions;
    for (const LimitKind kind : {LimitKind::Tai, LimitKind::Son}) {
        const QString name = kind == LimitKind::Tai ? u"limit-tai"_s : u"limit-son"_s;
        looked = false;
        whenModalShown([&](QDialog& dialog) {
            looked = true;
            screenPicture(name);
            EXPECT_TRUE(screen().contains(FrameOnScreen(&dialog)));
            for (const LimitBox* box : dynamic_cast<LimitDialog&>(dialog).boxes()) {
                QRect arrows;
                for (const QToolButton* arrow : box->parentWidget()->findChildren<QToolButton*>())
                    arrows |= onScreen(arrow);
                EXPECT_LE(std::abs(arrows.left() - (onScreen(box).right() + 1)), 1) << name.toStdString();
            }
        });
        ShowLimitDialog(options, kind, 0, main.get());
        EXPECT_TRUE(looked) << name.toStdString();
    }
}

// The tool bar shows the program's own pictures; with no recent file the File menu shows nothing
// between ページ設定 and 終了 but one line.
TEST_F(WindowPicturesTest, TheToolBarAndTheFileMenu) {
    const std::map<QString, QString>& pictures = test::MainToolBarPictures();
    for (const QAction* action : main->tools().toolBar()->actions()) {
        if (action->isSeparator())
            continue;
        const auto key = pictures.find(action->objectName());
        ASSERT_NE(key, pictures.end()) << action->objectName().toStdString();
        EXPECT_TRUE(test::SameToolPicture(test::ToolPictureImage(action->icon()),
                                          test::ToolPictureReference(key->second)))
            << action->objectName().toStdString();
    }
    screenPicture(u"main-window"_s);

    QMenu* file = main->tools().menu(u"IDM_FILE"_s);
    ASSERT_NE(file, nullptr);
    // As the main window shows an empty list of recent files.
    for (int i = 0; i < 4; ++i)
        main->tools().setRecentFile(i, u"&%1 "_s.arg(i + 1), false);
    file->popup(main->mapToGlobal(QPoint(10, 30)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file, 10000));
    const QList<QAction*> entries = file->actions();
    const QRect pageSetup = file->actionGeometry(main->tools().action(u"IDM_PAGESETTING"_s));
    const QRect exit = file->actionGeometry(main->tools().action(u"IDM_EXIT"_s));
    int lines = 0;
    for (const QAction* entry : entries) {
        const QRect at = file->actionGeometry(const_cast<QAction*>(entry));
        if (!at.isEmpty() && at.top() >= pageSetup.bottom() && at.bottom() <= exit.top())
            lines += entry->isSeparator() ? 1 : 100;
    }
    EXPECT_EQ(lines, 1) << "one line, no entry";
    screenPicture(u"file-menu"_s);
    file->hide();
}

// The result notice's page list: the heading メニュー over the pages, the page shown white on
// navy on the screen.
TEST_F(WindowPicturesTest, TheNoticePageList) {
    ResultWindow* notice = main->findChild<ResultNoticeService*>()->show();
    ASSERT_NE(notice, nullptr);
    notice->showPage(5);
    const QImage image = screenPicture(u"notice"_s);
    QListWidget* list = notice->pageList();
    const QLabel* heading = nullptr;
    for (const QLabel* label : list->parentWidget()->findChildren<QLabel*>())
        if (label->text() == u"メニュー"_s)
            heading = label;
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->isVisible());
    EXPECT_LE(onScreen(heading).bottom(), onScreen(list).top());
    const QRect shown(list->viewport()->mapToGlobal(list->visualItemRect(list->item(4)).topLeft()),
                      list->visualItemRect(list->item(4)).size());
    int navy = 0;
    int white = 0;
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            navy += qRed(pixel) < 40 && qGreen(pixel) < 40 && qBlue(pixel) > 100 ? 1 : 0;
            white += qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200 ? 1 : 0;
        }
    EXPECT_GT(navy, shown.width() * shown.height() / 2);
    EXPECT_GT(white, 10);
}

// The help asked for at a topic before its window is first shown opens there, once the window
// manager has given the window its size: the manual's contents, and a section of the result
// notice with its picture (the pictures of the help in docs/).
TEST_F(WindowPicturesTest, TheHelpOpensAtItsTopicTheFirstTime) {
    for (const auto& shown : {std::pair{u"目次"_s, u"help-contents"_s},
                              std::pair{u"結果通知書 4ページ：激変緩和"_s, u"help-topic"_s}}) {
        const QString& topic = shown.first;
        const QString& picture = shown.second;
        auto* help = new HelpWindow(test::sourceDir() + u"/help/manual.md"_s, main.get());
        help->showTopic(topic);
        help->show();
        ASSERT_TRUE(test::WaitUntilSettled(help, false));
        EXPECT_TRUE(QTest::qWaitFor([&] { return help->headingInView() == topic; }, 10000))
            << help->headingInView().toStdString();
        screenPicture(picture);
        help->close();
    }
}

} // namespace
