// The tool bars of the child windows show pictures that come with the program: on a desktop
// without any icon theme every tool still has its picture, the one of its reference under
// tests/data/tool-pictures/, and no two tools share one.

#include "app/composed_program_test.h"

#include "frame/main/main_window.h"
#include "frame/options/options_dialog.h"
#include "frame/print/preview_window.h"
#include "frame/tool_pictures.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "reports/windows/sim_report_windows.h"
#include "simulation/core/simulation_records.h"
#include "simulation/financial/family_common.h"
#include "simulation/models/limit_sheet.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/simulation_windows.h"
#include "support/tool_picture_references.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <map>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Whether a picture has anything drawn on it.
bool drawn(const QIcon& icon) {
    // The icon is rendered at 24 by 24 first, so the check is on what would be painted and not
    // only on the icon being non-null. An icon that yields no pixmap gives an image of no size,
    // the loops never run and the answer is false.
    const QImage image = icon.pixmap(24, 24).toImage();
    // One pixel more than half opaque is enough: an alpha of 129 counts, 128 does not, so a faint
    // shadow alone is not a drawing.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128)
                return true;
    return false;
}

TEST(ToolPictureTest, EveryKeyHasAPictureOfItsOwn) {
    test::guiApp();
    std::map<QByteArray, QString> seen;
    for (const QString& key : test::ToolPictureKeys()) {
        const QIcon icon = ToolPicture(key);
        ASSERT_FALSE(icon.isNull()) << key.toStdString();
        EXPECT_TRUE(drawn(icon)) << key.toStdString();
        const QImage image = icon.pixmap(24, 24).toImage();
        // The byte array takes its own copy of the pixels, so the map's keys outlive the image of
        // this pass.
        const QByteArray bits(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        // On a duplicate, emplace leaves the map as it was and returns the entry already there, so
        // `at->second` names the earlier key with the same pixels.
        const auto [at, added] = seen.emplace(bits, key);
        EXPECT_TRUE(added) << key.toStdString() << " looks like " << at->second.toStdString();
    }
    EXPECT_TRUE(ToolPicture(u"no-such-tool"_s).isNull());
}

// Every picture is its reference, pixel for pixel.  NV_WRITE_REFERENCES=1 writes the references
// anew from the drawings.
TEST(ToolPictureTest, EveryPictureIsItsReference) {
    test::guiApp();
    // An unset or non-numeric variable reads as 0, so an ordinary run compares.
    const bool rewrite = qEnvironmentVariableIntValue("NV_WRITE_REFERENCES") == 1;
    for (const QString& key : test::ToolPictureKeys()) {
        const QImage image = test::ToolPictureImage(ToolPicture(key));
        const QString path = test::ToolPictureReferencePath(key);
        if (rewrite) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
            // A rewriting run compares nothing: it fails only when a folder or file cannot be
            // written.
            continue;
        }
        const QImage reference = test::ToolPictureReference(key);
        ASSERT_FALSE(reference.isNull())
            << "no reference " << path.toStdString() << " (NV_WRITE_REFERENCES=1 writes it)";
        EXPECT_TRUE(test::SameToolPicture(image, reference))
            << key.toStdString() << " differs from " << path.toStdString();
    }
}

// Icon theme settings belong to the whole process, so the fixture changes them for one test and
// puts them back in its destructor.
class ChildToolBarsTest : public test::ComposedProgramTest {
protected:
    ChildToolBarsTest() {
        // A desktop without an icon theme.
        QIcon::setThemeSearchPaths({});
        QIcon::setThemeName(u"no-theme"_s);
    }
    ~ChildToolBarsTest() override {
        QIcon::setThemeSearchPaths(themePaths);
        QIcon::setThemeName(themeName);
    }

    // The ASSERT macros here return from this helper only, not from the test that called it. A
    // caller that goes on to use the window has to check the pointer again itself.
    void expectPictures(const QWidget* window, const char* name) {
        ASSERT_NE(window, nullptr) << name;
        const QList<QToolBar*> bars = window->findChildren<QToolBar*>();
        ASSERT_FALSE(bars.isEmpty()) << name;
        // Separators and actions without text are passed over; a tool with text must have an icon
        // that matches one of the references.
        for (const QToolBar* bar : bars)
            for (const QAction* action : bar->actions())
                if (!action->isSeparator() && !action->text().isEmpty()) {
                    EXPECT_FALSE(test::ReferenceKeyOf(action->icon()).isEmpty())
                        << name << ": " << action->text().toStdString() << " shows none of the pictures";
                }
    }

    // Both members are initialised before the constructor's body runs, so they hold the settings
    // found on entry and not the ones set there.
    const QStringList themePaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
};

TEST_F(ChildToolBarsTest, TheSimulationNoticeAndPreviewToolsHavePicturesWithoutATheme) {
    auto* windows = main->findChild<SimulationWindows*>();
    windows->setShowProgress(false);
    // The command's number is the kind plus one: a kind of 0 would be IDM_SIMULATION1.
    main->router().dispatch(u"IDM_SIMULATION%1"_s.arg(SimKinds::Soneki + 1));
    SimInputWindow* input = windows->inputWindow();
    expectPictures(input, "simulation input");
    ASSERT_NE(input, nullptr);
    input->selectDefinition(1, 0);
    input->setStepText(u"1000"_s);
    const Decimal current = RecordAmount(input->sheet().current(1));
    // The upper limit is put two steps of 1000 above the current amount, without its fraction:
    // 5000.5 would give 7000. The run started below thus has a range to go through.
    ASSERT_TRUE(
        input->editLimit(2, SimLimitSheet::UpperColumn, (current.truncated() + Decimal(2000)).toString()));
    ASSERT_TRUE(input->StartSimulation());
    expectPictures(windows->resultWindow(), "simulation result");

    main->router().dispatch(u"IDM_PREVIEW"_s);
    auto* reports = main->findChild<SimReportWindows*>();
    ASSERT_NE(reports, nullptr);
    expectPictures(reports->preview(), "report preview");
    reports->preview()->close();

    ResultWindow* notice = main->findChild<ResultNoticeService*>()->show();
    expectPictures(notice, "result notice");
    ASSERT_NE(notice, nullptr);
    notice->preview();
    PreviewWindow* preview = main->findChild<PreviewWindow*>();
    expectPictures(preview, "notice preview");
    // A missing preview has already been recorded as a failure by expectPictures; this only keeps
    // the null pointer from being used.
    if (preview != nullptr)
        preview->close();
}

// The lists of the options show the picture of each table or chart whose colours they set and of
// the balance-sheet and profit-and-loss simulations; the definitions listed in the input windows
// of these families and of the appropriation show their statement's picture.
TEST_F(ChildToolBarsTest, TheOptionsAndDefinitionListsShowThePicturesOfTheirKinds) {
    AppSettings settings = session.settings();
    ShinsaData review;
    OptionsDialog dialog(settings, review, {});
    // Keys come in row order, so the comparisons below fix the number of rows and their order as
    // well as the pictures.
    const auto keysOf = [](const QListWidget* list) {
        QStringList keys;
        for (int row = 0; row < list->count(); ++row)
            keys << test::ReferenceKeyOf(list->item(row)->icon());
        return keys;
    };
    EXPECT_EQ(keysOf(dialog.colorGroups()),
              (QStringList{u"pkekka"_s, u"hikaku"_s, u"graph0"_s, u"graph1"_s, u"graph2"_s, u"graph3"_s}));
    // QStringList(4, key) is the same key four times: the list must have exactly four rows, all
    // with that picture.
    EXPECT_EQ(keysOf(dialog.taiList()), QStringList(4, u"taisyaku"_s));
    EXPECT_EQ(keysOf(dialog.sonList()), QStringList(2, u"soneki"_s));

    auto* windows = main->findChild<SimulationWindows*>();
    const std::pair<std::int32_t, QString> families[] = {
        {SimKinds::Soneki, u"soneki"_s}, {SimKinds::Taisyaku, u"taisyaku"_s}, {SimKinds::Rieki, u"rieki"_s}};
    for (const auto& family : families) {
        SCOPED_TRACE(family.second.toStdString());
        main->router().dispatch(u"IDM_SIMULATION%1"_s.arg(family.first + 1));
        SimInputWindow* input = windows->inputWindow();
        ASSERT_NE(input, nullptr);
        const auto* list = input->findChild<QListWidget*>(u"lvMenu0"_s);
        ASSERT_NE(list, nullptr);
        // Without this an empty list would pass, since the expected list below takes its length
        // from the same count.
        ASSERT_GT(list->count(), 0);
        EXPECT_EQ(keysOf(list), QStringList(list->count(), family.second));
        // The windows of this family are closed and pending events handled before the next pass
        // asks for its input window.
        windows->closeAll();
        QApplication::processEvents();
    }
}

} // namespace
