/*
 * Follows one amount through an edit in yen mode: from the stored thousands into the editor, past
 * the validator, and back through the model into the stored value.
 */
#include "frame/grid/amount_delegate.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "support/gui_app.h"

#include <QLineEdit>
#include <QValidator>

#include <gtest/gtest.h>

#include <memory>

using namespace nv;
using namespace Qt::StringLiterals;

TEST(AmountDelegate, EditsAmountsInTheUsersUnit) {
    test::guiApp();
    Tagged stored(Decimal(1500)); // thousand yen
    GridModel model;
    // Both functions refer to the local stored value, so the edit's result can be read there
    // without asking the model.
    model.setColumns({AmountColumn(
        u"金額"_s, [&](int) { return stored; },
        [&](int, const Tagged& value) {
            stored = value;
            return true;
        })});
    model.setDataRowCount(1);
    model.setYenMode(2); // yen in and out
    GridView view;
    view.setGridModel(&model);

    // The view edits amount columns through the amount delegate.
    auto* delegate = qobject_cast<AmountDelegate*>(view.itemDelegateForColumn(0));
    ASSERT_NE(delegate, nullptr);
    const QModelIndex cell = model.index(0, 0);
    // The viewport is the parent, but this pointer is destroyed before the view, so the editor is
    // deleted only once.
    std::unique_ptr<QWidget> editor(delegate->createEditor(view.viewport(), QStyleOptionViewItem(), cell));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(line, nullptr);
    delegate->setEditorData(line, cell);
    // 1500 thousand yen is 1500000 yen; the editor's text has no grouping commas, unlike the
    // cell's.
    EXPECT_EQ(line->text(), u"1500000"_s);

    // Only what an amount is written with gets in.
    const QValidator* validator = line->validator();
    ASSERT_NE(validator, nullptr);
    // Invalid, unlike Intermediate, makes the line edit reject the keystroke.
    for (const QString& refused : {u"12a"_s, u"1.5"_s, u"--1"_s, u"1-"_s}) {
        QString text = refused;
        int pos = 0;
        EXPECT_EQ(validator->validate(text, pos), QValidator::Invalid) << refused.toStdString();
    }

    // The comma is accepted on entry, and -2500 yen is stored as -2.5 thousand.
    line->setText(u"-2,500"_s);
    delegate->setModelData(line, &model, cell);
    EXPECT_EQ(stored.toDecimal()->toString(), u"-2.5"_s);
    EXPECT_EQ(model.cellText(0, 0), u"-2,500"_s);
}
