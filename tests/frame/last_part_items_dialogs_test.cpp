/*
 * Drives a save dialog over a temporary folder of two generated simulation files, and checks that
 * a click on a list entry fills the name box while a click on the list header leaves a typed name
 * alone.
 */
#include "frame/dialogs/file_save_dialog.h"
#include "frame/grid/grid_view.h"
#include "settings/app_settings.h"
#include "support/gui_app.h"
#include "support/tdf_builder.h"
#include "support/tsf_builder.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// Starts from a builder with the empty fill and sets the company name alone, then wraps the result
// as a simulation file with the default shape.
QByteArray simulationOf(const QString& name) {
    test::tdf::Builder b(test::tdf::Builder::Fill::Empty);
    b.set(u"KihonInfo.CompanyName[0]"_s, test::tdf::Value::jstr(name));
    return test::tsf::BuildSimulationFile(b, test::tsf::TsfShape{});
}

// Only picking an entry puts its name into the file-name box: a name typed after picking one is
// kept when the user sorts the list by a header click.
TEST(LastPartItems, SaveDialogKeepsTheTypedNameWhenTheListIsSorted) {
    test::guiApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Both files hold the same company name, so the file name is what tells the two rows apart.
    for (const QString& name : {u"a.tsf"_s, u"b.tsf"_s}) {
        QFile file(dir.path() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(simulationOf(u"エー建設"_s));
    }
    AppSettings settings;
    settings.AppOptions.DataPath = dir.path() + u'/';
    FileSaveDialog dialog(settings, dir.path() + u"/x.tdf"_s);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    GridView* view = dialog.listView();
    // The click position comes from the laid-out row, so the dialog has to be exposed before this
    // is asked.
    const QRect first = view->visualRect(view->model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.center());
    ASSERT_EQ(dialog.nameField()->text(), u"a.tsf"_s) << "a click on an entry takes its name";

    dialog.nameField()->setText(u"新しい名前"_s);
    QHeaderView* header = view->horizontalHeader();
    // Two clicks sort the list once each way, and the typed name is checked after each.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        EXPECT_EQ(dialog.nameField()->text(), u"新しい名前"_s) << "header click " << click + 1;
    }
    EXPECT_EQ(dialog.list().entries().front().fileName, u"a.tsf"_s) << "sorted twice: ascending again";
}

} // namespace
} // namespace nv
