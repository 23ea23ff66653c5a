// What the buttons and keys of every list of the program act on after a click: the item the list
// shows chosen, with its mark.  A click on an item chooses it; a click on the list's white part
// leaves the choice as the screen shows it; a Ctrl+click on the one item chosen leaves it chosen;
// End goes to the last item.  Then each button of the list (「>」, 「<」, ▲, ▼, 上へ, 下へ, 削除,
// 開く) and Enter act on the item shown chosen, or say that none is.  A click on the white part
// used to take the bar away and leave the side marks, and 「>」 then moved a trade nobody had
// chosen; 削除 asked about a file nothing showed chosen; the open dialog's End went to the last
// column and Enter then opened another file than the one its pane named.

#include "app/press_ok.h"
#include "simulation_windows/sample_simulation_windows.h"

#include "automatic/windows/gyakusan_wizard.h"
#include "automatic/windows/omakase_result_window.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/dialogs/file_open_dialog.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/options/dialog_runner.h"
#include "frame/options/options_dialog.h"
#include "frame/rank/rank_file_dialogs.h"
#include "frame/rank/rank_files.h"
#include "notice/windows/result_window.h"
#include "platform/message_service.h"
#include "settings/app_settings.h"
#include "simulation_windows/panels/kotei_sel_panel.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/trade/gijyutu_sim_window.h"
#include "simulation_windows/trade/gijyutu_windows.h"
#include "simulation_windows/trade/gyosyu_sel_dialog.h"
#include "simulation_windows/trade/kojidaka_pages.h"
#include "simulation_windows/trade/kojisel_pages.h"
#include "simulation_windows/trade/trade_lists.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace nv::list_clicks {
namespace {

using namespace Qt::StringLiterals;

using test::PressOk;

// The openers and buttons below are free functions and lambdas that hold a ListClicks&, so what
// they need of the fixture is made public here.
class ListClicks : public test::SampleSimulationWindows {
public:
    using SampleSimulationWindows::main;
    using SampleSimulationWindows::openInput;
    using SampleSimulationWindows::windows;
    Session& theSession() { return session; }
    RecordingMessageService& messagesShown() { return recorder; }
    QString sampleCopy(const QString& name) { return copySample(name); }

    // A member, so the runner built with PressOk is held as long as the fixture and covers each
    // opening of each case.
    ScopedDialogRunner acceptChecks{PressOk};
};

// What the user sees of a list: its items' texts, the items shown chosen (with the bar) and the
// item with the mark of the keys.
struct Shown {
    // Texts are copied instead of indexes, because the buttons reorder and empty the lists and
    // would leave indexes pointing elsewhere. An item is known by its text alone, so the
    // comparisons need distinct texts within a list.
    QStringList items;
    QStringList chosen;
    // Empty when the list has no current item.
    QString marked;
};

// Reads the selection and the current item separately, since they can part: a list may have a
// current item that is not selected. Chosen items come out in row order, on which the comparison
// in Transfer relies.
Shown See(const QAbstractItemView& list) {
    Shown shown;
    const QAbstractItemModel& model = *list.model();
    for (int r = 0; r < model.rowCount(); ++r) {
        const QModelIndex index = model.index(r, 0);
        shown.items << index.data().toString();
        if (list.selectionModel()->isSelected(index))
            shown.chosen << index.data().toString();
    }
    // The current index may lie in another column of a table, so it is brought back to the first
    // column of its row before its text is taken. The texts in `items` come from that column as
    // well.
    if (list.currentIndex().isValid())
        shown.marked = model.index(list.currentIndex().row(), 0).data().toString();
    return shown;
}

QString Texts(const QStringList& texts) {
    return texts.isEmpty() ? u"（なし）"_s : u"「"_s + texts.join(u"」「"_s) + u"」"_s;
}

// A button of the window, pressed after the click: it says what it did wrong (empty: right).
// `before` is what the list showed after the click.
struct Button {
    QString name;
    // Returns a description of the fault, or an empty string. The button is judged against
    // `before`, so the caller has to read the list after the click and before this call.
    std::function<QString(QAbstractItemView& list, const Shown& before)> press;
};

// A list as its window brings it up, with the buttons that act on its chosen item.
struct Opened {
    // Left null when the window or the list did not come up; ClicksOn then reports the case and
    // goes no further with it.
    QAbstractItemView* list = nullptr;
    std::vector<Button> buttons;
    // The list pointer and the buttons' lambdas refer into this dialog without owning it, so they
    // are good just as long as this Opened lives.
    std::shared_ptr<QWidget> owned;        // a dialog made for the test
    std::function<QString()> named;        // the name the window shows beside the list, where it shows one
    // For windows that the main window keeps, where dropping a pointer would close nothing. Empty
    // for the dialogs, which go with `owned`.
    std::function<void(ListClicks&)> done; // closes what was opened
};

struct ListCase {
    const char* name;
    // Called anew for each pair of click and button, so it must bring up the same starting state
    // each time.
    std::function<Opened(ListClicks&)> open;
};

// Finds a button by its object name or by its caption without the mnemonic sign: a caption
// 「上へ移動(&U)」 is found as 「上へ移動(U)」. Hidden buttons are passed over, so one of the same name on
// another page is not pressed by mistake.
QAbstractButton* ButtonOf(QWidget& window, const QString& nameOrText) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisible() &&
            (button->objectName() == nameOrText || button->text().remove(u'&') == nameOrText))
            return button;
    return nullptr;
}

// The message a button said since `asked`, or empty.
QString SaidSince(ListClicks& t, std::size_t asked) {
    // `asked` is the number of messages noted before the press. A message from an earlier step
    // therefore does not count, and of several new ones the last is returned.
    return t.messagesShown().count() > asked ? t.messagesShown().last().text : QString();
}

// 「>」 or 「<」: the items shown chosen go over to `other`, and no other; with none chosen, none goes
// and the button says so.
Button Transfer(ListClicks& t, QWidget& window, const QString& caption, std::function<QListWidget*()> other) {
    // The window is held by reference and must outlive the button. The other list is held as a
    // function, so it is looked up at the time of the press.
    return {u"「"_s + caption + u"」"_s,
            [&t, &window, caption, other](QAbstractItemView& list, const Shown& before) -> QString {
                // Looked up at the press and not when the case was opened, so it must be visible
                // at that moment.
                QAbstractButton* button = ButtonOf(window, caption);
                if (button == nullptr)
                    return u"no 「%1」 shows"_s.arg(caption);
                QStringList otherBefore;
                for (int r = 0; r < other()->count(); ++r)
                    otherBefore << other()->item(r)->text();
                const std::size_t asked = t.messagesShown().count();
                button->click();
                QApplication::processEvents();
                const Shown after = See(list);
                // What moved is worked out from the list itself: the items shown before that are
                // no longer there. With A, B, C before and A, C after, that is B.
                QStringList moved;
                for (const QString& item : before.items)
                    if (!after.items.contains(item))
                        moved << item;
                // With nothing chosen two things are asked of the button: the list stays as it
                // was, and a message appears.
                if (before.chosen.isEmpty()) {
                    if (!moved.isEmpty())
                        return u"moved %1 while nothing showed chosen"_s.arg(Texts(moved));
                    if (SaidSince(t, asked).isEmpty())
                        return u"nothing showed chosen and it said nothing"_s;
                    return {};
                }
                // Both lists are in row order, so a plain comparison is enough. It also catches a
                // button that moved nothing, since `moved` is then empty while something was
                // chosen.
                if (moved != before.chosen)
                    return u"moved %1 while %2 showed chosen"_s.arg(Texts(moved), Texts(before.chosen));
                // Leaving one list is not enough; each item must turn up in the other, or it was
                // lost on the way.
                for (const QString& item : moved) {
                    bool arrived = false;
                    for (int r = 0; r < other()->count(); ++r)
                        arrived = arrived || other()->item(r)->text() == item;
                    if (!arrived)
                        return u"%1 went nowhere"_s.arg(item);
                }
                return {};
            }};
}

// A move up or down of the order: the item shown chosen moves one place, and the others keep their
// order; with none chosen, none moves and the button says so.
Button Move(ListClicks& t, QWidget& window, const QString& caption, int step) {
    // `step` is -1 for up and 1 for down.
    return {caption, [&t, &window, caption, step](QAbstractItemView& list, const Shown& before) -> QString {
                QAbstractButton* button = ButtonOf(window, caption);
                if (button == nullptr)
                    return u"no %1 shows"_s.arg(caption);
                const std::size_t asked = t.messagesShown().count();
                button->click();
                QApplication::processEvents();
                const Shown after = See(list);
                // A move is defined for exactly one chosen item. With none or several the order
                // must stay, and a message is demanded just when none is chosen.
                if (before.chosen.size() != 1) {
                    if (after.items != before.items)
                        return u"the order changed to %1 while %2 showed chosen"_s.arg(Texts(after.items),
                                                                                       Texts(before.chosen));
                    if (before.chosen.isEmpty() && SaidSince(t, asked).isEmpty())
                        return u"nothing showed chosen and it said nothing"_s;
                    return {};
                }
                // The expected order is built from the one before. With A, B, C and B chosen, a
                // step of -1 moves place 1 to place 0 and gives B, A, C.
                QStringList expected = before.items;
                const auto at = static_cast<int>(expected.indexOf(before.chosen.front()));
                // At either end the order is expected unchanged: with C chosen at place 2 of
                // three, a step of 1 gives 3, which is outside the list.
                if (at + step >= 0 && at + step < expected.size())
                    expected.move(at, at + step);
                if (after.items != expected)
                    return u"the order went to %1, not %2 (%3 showed chosen)"_s.arg(
                        Texts(after.items), Texts(expected), before.chosen.front());
                // The choice and the mark have to travel with the item, or a second press would
                // act on another one.
                if (after.chosen != before.chosen || after.marked != before.chosen.front())
                    return u"after the move %1 shows chosen, the mark on 「%2」"_s.arg(Texts(after.chosen),
                                                                                       after.marked);
                return {};
            }};
}

// 削除: the question names the item shown chosen (answered Cancel), or none is asked with none chosen.
Button Delete(ListClicks& t, std::function<void()> press) {
    // How 削除 is pressed is left to the caller, since one dialog offers its button and the other a
    // method. The list is not needed, because the message text alone is judged.
    return {u"削除"_s, [&t, press](QAbstractItemView&, const Shown& before) -> QString {
                const std::size_t asked = t.messagesShown().count();
                // Cancel keeps the file, and the list with it, for the openings that follow. The
                // answer goes back to OK right after the press, before the result is judged.
                t.messagesShown().setDefaultAnswer(Answer::Cancel);
                press();
                t.messagesShown().setDefaultAnswer(Answer::OK);
                const QString said = SaidSince(t, asked);
                // With nothing chosen some message must come; its wording is not compared.
                if (before.chosen.isEmpty())
                    return said.isEmpty() ? u"nothing showed chosen and 削除 said nothing"_s : QString();
                if (said.isEmpty())
                    return u"削除 asked nothing while 「%1」 showed chosen"_s.arg(before.chosen.front());
                // The message has to begin with the chosen item's text, so asking about another
                // file is a fault even though a question did appear.
                if (!said.startsWith(before.chosen.front()))
                    return u"削除 asks 「%1」 while 「%2」 shows chosen"_s.arg(said, before.chosen.front());
                return {};
            }};
}

// 開く or Enter: the item opened is the item shown chosen.
Button Open(ListClicks& t, const QString& name, std::function<void(QAbstractItemView&)> press,
            std::function<QString()> opened) {
    // `opened` gives the name of what was opened, or an empty string if the dialog was not
    // accepted. It must use the same form as the list's first column, because the two are compared
    // as texts.
    return {name, [&t, name, press, opened](QAbstractItemView& list, const Shown& before) -> QString {
                const std::size_t asked = t.messagesShown().count();
                press(list);
                QApplication::processEvents();
                const QString was = opened();
                // With nothing chosen, success needs both halves: nothing was opened and a message
                // was said.
                if (before.chosen.isEmpty())
                    return was.isEmpty() && !SaidSince(t, asked).isEmpty()
                               ? QString()
                               : u"%1 opened 「%2」 while nothing showed chosen"_s.arg(name, was);
                // Opening nothing fails here too, since an empty name differs from the chosen
                // item's.
                if (was != before.chosen.front())
                    return u"%1 opened 「%2」 while 「%3」 showed chosen"_s.arg(name, was,
                                                                                before.chosen.front());
                return {};
            }};
}

Button EnterKey(ListClicks& t, std::function<QString()> opened) {
    return Open(
        t, u"Enter"_s,
        [](QAbstractItemView& list) {
            // The list gets the focus first and then the key itself. A list that ignores Return
            // passes it on to its dialog, so this tries the whole way from the list to what is
            // opened.
            list.setFocus(Qt::OtherFocusReason);
            QTest::keyClick(&list, Qt::Key_Return);
        },
        std::move(opened));
}

// The places of the list the user clicks, and what the list should show chosen after each: the item
// clicked; the choice as it was (the white part, and Ctrl on the one item chosen); the last item
// after End.
struct Click {
    // Also serves as the key under which ClicksOn counts the click, and its "Ctrl" is searched for
    // there, so a change of wording has to keep that.
    QString kind;
    std::function<bool(QAbstractItemView& list)> give; // false: the list has no such place
    // Works out the expected choice from what the list showed before the click, not from what it
    // shows now.
    std::function<QStringList(const Shown& before)> chosen;
};

// The rectangle is in the viewport's coordinates, which is why the mouse clicks below go to
// viewport() and not to the list.
QRect ItemRect(const QAbstractItemView& list, int row) {
    return list.visualRect(list.model()->index(row, 0));
}

// The four clicks assume that the list has at least three items and that the second one, row 1, is
// chosen with the mark on it. ClicksOn sets this up before it gives a click.
std::vector<Click> Clicks() {
    return {
        {u"a click on another item"_s,
         [](QAbstractItemView& list) {
             // Row 2 differs from the row chosen beforehand, so a list that ignored the click
             // would be noticed.
             QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, ItemRect(list, 2).center());
             return true;
         },
         [](const Shown& before) { return QStringList{before.items.value(2)}; }},
        {u"a click on the white part"_s,
         [](QAbstractItemView& list) {
             // The white part begins below the last row. In a viewport 200 high, a last row ending
             // at 180 leaves room and is clicked at 185; one ending at 192 reaches the limit of
             // 200, so the list counts as having no white part. A list that scrolls beyond its
             // viewport fails the same test.
             const QRect last = ItemRect(list, list.model()->rowCount() - 1);
             if (last.bottom() + 8 >= list.viewport()->height())
                 return false;
             QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                               QPoint(last.center().x(), last.bottom() + 5));
             return true;
         },
         [](const Shown& before) { return before.chosen; }},
        {u"a Ctrl+click on the item chosen"_s,
         [](QAbstractItemView& list) {
             // Row 1 is the item already chosen, so in a list of single choice the Ctrl+click has
             // nothing to change.
             QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier,
                               ItemRect(list, 1).center());
             return true;
         },
         [](const Shown& before) {
             // (A list that chooses several items at a time takes it off the choice.)
             return before.chosen;
         }},
        {u"End"_s,
         [](QAbstractItemView& list) {
             // Keys go to the list itself, unlike the mouse clicks, which go to its viewport.
             QTest::keyClick(&list, Qt::Key_End);
             return true;
         },
         [](const Shown& before) { return QStringList{before.items.value(before.items.size() - 1)}; }},
    };
}

// Every click of the list's table followed by every button of its window, each against what the
// screen showed.  The window is opened afresh for each, as the buttons change its lists.
QStringList ClicksOn(ListClicks& t, const ListCase& c, std::map<QString, int>& steps) {
    // Faults are gathered instead of asserted, so one run tells about each failing pair of click
    // and button.
    QStringList faults;
    const std::vector<Click> clicks = Clicks();
    // The number of buttons is known only once the window is open, so it starts at 1 and is
    // corrected below. A list with three buttons is opened 3 x 4 = 12 times; one with none still
    // gets its four clicks, after which the outer loop ends.
    std::size_t buttonCount = 1;
    for (std::size_t b = 0; b < buttonCount; ++b) {
        for (const Click& click : clicks) {
            Opened opened = c.open(t);
            if (opened.list == nullptr)
                return faults << QString::fromUtf8(c.name) + u": the list did not show"_s;
            buttonCount = opened.buttons.size();
            QAbstractItemView& list = *opened.list;
            // Closes the window on each later way out of this round, the continues and the return
            // included. It is declared after `opened` and so runs before it is destroyed, while
            // the list and the owned dialog still exist.
            const auto close = qScopeGuard([&] {
                if (opened.done)
                    opened.done(t);
                QApplication::processEvents();
            });
            const QString where =
                QString::fromUtf8(c.name) + u": "_s + click.kind +
                (b < opened.buttons.size() ? u", then "_s + opened.buttons[b].name : QString());
            // The clicks use rows 1 and 2, and the texts below are read at index 1, so a shorter
            // list ends the case here.
            if (list.model()->rowCount() < 3)
                return faults << where + u": fewer than three items"_s;
            // The user chooses the second item first.
            list.window()->activateWindow();
            list.setFocus(Qt::OtherFocusReason);
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, ItemRect(list, 1).center());
            QApplication::processEvents();
            const Shown start = See(list);
            // The starting state must hold before a click means anything. If it does not, that is
            // the fault reported, and this round goes no further.
            if (start.chosen != QStringList{start.items[1]} || start.marked != start.items[1]) {
                faults << where + u": a click on 「%1」 left %2 chosen, the mark on 「%3」"_s.arg(
                                      start.items[1], Texts(start.chosen), start.marked);
                continue;
            }
            // A list without such a place is passed over without a fault and without being
            // counted.
            if (!click.give(list))
                continue;
            QApplication::processEvents();
            // Counted only once the click was really given; the test checks at its end that no
            // kind stayed at zero.
            ++steps[click.kind];
            const Shown clicked = See(list);
            const QStringList expected = click.chosen(start);
            const bool several = list.selectionMode() != QAbstractItemView::SingleSelection;
            // A Ctrl+click in a list of several choices takes the item off, so a difference is
            // excused there. The other clicks must give the expected choice in both kinds of list.
            if (clicked.chosen != expected && !(several && click.kind.contains(u"Ctrl"_s)))
                faults << where + u": the list shows %1 chosen, not %2"_s.arg(Texts(clicked.chosen),
                                                                              Texts(expected));
            // With nothing chosen the mark may stand anywhere; with something chosen it must stand
            // on one of the chosen items, since the keys start from it.
            if (!clicked.chosen.isEmpty() && !clicked.chosen.contains(clicked.marked))
                faults << where + u": the mark stands on 「%1」 while %2 shows chosen"_s.arg(
                                      clicked.marked, Texts(clicked.chosen));
            if (opened.named) {
                const QString named = opened.named();
                // With nothing chosen value(0) is an empty string, so the window must then name
                // nothing either.
                if (named != clicked.chosen.value(0))
                    faults << where + u": the window names 「%1」 while %2 shows chosen"_s.arg(
                                          named, Texts(clicked.chosen));
            }
            if (b < opened.buttons.size()) {
                // The button is given what the list shows now, not what the click should have led
                // to. It is thus judged by what the user sees, even when the click itself was
                // already a fault.
                const QString fault = opened.buttons[b].press(list, clicked);
                if (!fault.isEmpty())
                    faults << where + u": "_s + fault;
            }
            t.messagesShown().setDefaultAnswer(Answer::OK);
        }
    }
    return faults;
}

// Whether a list that has the keys shows a mark where no item is current: the list with the keys
// drawn otherwise than without them, by at least 3 to 1 somewhere.
QString MarkWithNoItem(QAbstractItemView& list, QWidget& elsewhere, const QString& where) {
    // Compares two pictures of the same list, with the focus and without it. `elsewhere` has to be
    // another widget that can take the focus, and an empty result means that a mark was found.
    list.setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([&] { return list.hasFocus(); }))
        return where + u": the list did not take the keys"_s;
    // A current item may draw its own mark, which would hide whether the empty list shows one, so
    // this is reported as a fault.
    if (list.currentIndex().isValid())
        return where + u": an item is current"_s;
    QApplication::processEvents();
    const QImage keys = list.grab().toImage();
    elsewhere.setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([&] { return !list.hasFocus(); }))
        return where + u": the keys stayed in the list"_s;
    QApplication::processEvents();
    const QImage none = list.grab().toImage();
    // The relative luminance of an sRGB colour: each channel is made linear and then weighted,
    // with green counting most. It runs from 0 for black to 1 for white.
    const auto luminance = [](QRgb rgb) {
        const auto linear = [](int c) {
            const double v = c / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
    };
    double clearest = 1.0;
    // Pictures of different sizes cannot be compared point by point. The loop is then not entered,
    // `clearest` stays at 1, and the list counts as showing no mark.
    for (int y = 0; y < keys.height() && keys.size() == none.size(); ++y)
        for (int x = 0; x < keys.width(); ++x) {
            const double a = luminance(keys.pixel(x, y));
            const double b = luminance(none.pixel(x, y));
            // The lighter over the darker, each raised by 0.05, so the order of the two pictures
            // does not matter. Equal colours give 1, and black against white gives 1.05 / 0.05 =
            // 21. The largest value over the points is kept, so a thin frame is enough.
            clearest = std::max(clearest, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
        }
    if (clearest < 3.0)
        return where + u": the list shows no mark while it has the keys (contrast %1 to 1)"_s.arg(clearest, 0,
                                                                                                  'f', 2);
    return {};
}

// The trade staff windows are closed through their own GijyutuWindows, apart from the other
// simulation windows. The signature fits Opened::done, so the openers can assign it directly.
void CloseSimulationWindows(ListClicks& t) {
    t.windows->closeAll();
    t.main->findChild<GijyutuWindows*>()->closeAll();
    QApplication::processEvents();
}

// The trade lists of an input: 「>」 on the trades applied, 「<」, ▲ and ▼ on the trades chosen (three
// of them chosen first, so that the order has a middle).
Opened TradeListsOf(ListClicks& t, TradeLists* lists, QWidget& window, bool chosenSide) {
    // Serves both the input window and the chooser dialog, as both hold a TradeLists. A null
    // `lists` gives back an Opened without a list, which ClicksOn reports.
    Opened opened;
    if (lists == nullptr)
        return opened;
    if (chosenSide) {
        // Needs at least three applied trades, as item() gives null beyond the end. The three are
        // selected together and then go over in one step.
        for (int row = 0; row < 3; ++row)
            lists->appliedList()->item(row)->setSelected(true);
        lists->chooseSelected();
        QApplication::processEvents();
    }
    if (!chosenSide) {
        opened.list = lists->appliedList();
        opened.buttons = {Transfer(t, window, u">"_s, [lists] { return lists->chosenList(); })};
    } else {
        opened.list = lists->chosenList();
        // The transfer back is found by its caption, the two moves by their object names; ButtonOf
        // accepts either.
        opened.buttons = {Transfer(t, window, u"<"_s, [lists] { return lists->appliedList(); }),
                          Move(t, window, u"cmdMove0"_s, -1), Move(t, window, u"cmdMove1"_s, 1)};
    }
    return opened;
}

// Builds the files the dialogs list, then a table of cases, and runs ClicksOn for each of them.
// Two lists without a current item are looked at last. The faults are collected into one list and
// judged in a single expectation at the end.
TEST_F(ListClicks, EveryButtonAfterAClickActsOnTheItemShownChosen) {
    main->resize(1366, 768);
    main->show();
    QTemporaryDir rankFolder;
    ASSERT_TRUE(rankFolder.isValid());
    // Four files, so that the list has the three items ClicksOn asks for. The content is a mere
    // filler; the test looks at the names.
    for (const char* name : {"t1.rkd", "t2.rkd", "t3.rkd", "t4.rkd"}) {
        QFile file(rankFolder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("rank");
    }
    // A folder of four companies for the open dialog.
    AppSettings openSettings = theSession().settings();
    // The folder of the first copy becomes the data folder of a local copy of the settings.
    // absolutePath() ends without a slash, so one is added.
    openSettings.AppOptions.DataPath = QFileInfo(sampleCopy(u"first.tdf"_s)).absolutePath() + u'/';
    for (const char16_t* name : {u"second.tdf", u"third.tdf", u"fourth.tdf"})
        sampleCopy(QString::fromUtf16(name));

    // Takes the side to test and returns the opener for it, so both lists of the page share one
    // piece of code. The flag is captured by value because the opener runs long after this call.
    const auto kojidaka = [](bool chosenSide) {
        return [chosenSide](ListClicks& t) {
            SimInputWindow* input = t.openInput(SimKinds::Kojidaka);
            auto* pages = input != nullptr ? input->findChild<KojidakaPages*>() : nullptr;
            Opened opened =
                pages != nullptr ? TradeListsOf(t, pages->tradeLists(), *input, chosenSide) : Opened{};
            // Set even when the pages were not found, so that it is there whatever came up.
            opened.done = CloseSimulationWindows;
            return opened;
        };
    };
    // The buttons made in TradeListsOf refer to this dialog, so it is handed over to `owned` and
    // lives until the round is over.
    const auto chooser = [](bool chosenSide) {
        return [chosenSide](ListClicks& t) {
            auto dialog = std::make_shared<GyosyuSelDialog>(t.theSession(), t.main.get());
            dialog->show();
            Opened opened = TradeListsOf(t, dialog->tradeLists(), *dialog, chosenSide);
            opened.owned = dialog;
            return opened;
        };
    };
    const auto staff = [](bool chosenSide) {
        return [chosenSide](ListClicks& t) {
            t.main->router().dispatch(u"IDM_SIMULATION7"_s);
            GijyutuSimWindow* window = t.main->findChild<GijyutuWindows*>()->inputWindow();
            Opened opened;
            // Assigned before the early return, so a missing window gives an Opened with its
            // closing function but without a list.
            opened.done = CloseSimulationWindows;
            if (window == nullptr)
                return opened;
            if (chosenSide) {
                for (int row = 0; row < 3; ++row)
                    window->tradeList()->item(row)->setSelected(true);
                window->chooseSelected();
                QApplication::processEvents();
            }
            if (!chosenSide) {
                opened.list = window->tradeList();
                opened.buttons = {Transfer(t, *window, u">"_s, [window] { return window->chosenList(); })};
            } else {
                opened.list = window->chosenList();
                opened.buttons = {Transfer(t, *window, u"<"_s, [window] { return window->tradeList(); }),
                                  Move(t, *window, u"上へ"_s, -1), Move(t, *window, u"下へ"_s, 1)};
            }
            return opened;
        };
    };
    // For lists that have no button to judge: they get one pass of the clicks, with the choice,
    // the mark and the change of item checked.
    const auto plain = [](QAbstractItemView* list) {
        Opened opened;
        opened.list = list;
        return opened;
    };
    const std::vector<ListCase> cases = {
        {"完成工事高シミュレーション 1ページ 審査対象業種", kojidaka(false)},
        {"完成工事高シミュレーション 1ページ シミュレーションをする業種", kojidaka(true)},
        {"業種の選択 審査対象業種", chooser(false)},
        {"業種の選択 シミュレーションをする業種", chooser(true)},
        {"その他の技術職員シミュレーション 1ページ 審査対象業種", staff(false)},
        {"その他の技術職員シミュレーション 1ページ シミュレーションをする業種", staff(true)},
        {"完成・未成工事選択シミュレーション 業種",
         [](ListClicks& t) {
             SimInputWindow* input = t.openInput(SimKinds::KojiSel);
             auto* pages = input != nullptr ? input->findChild<KojiSelPages*>() : nullptr;
             Opened opened;
             opened.done = CloseSimulationWindows;
             if (pages == nullptr)
                 return opened;
             opened.list = pages->priorityList();
             opened.buttons = {Move(t, *input, u"cmdMove0"_s, -1), Move(t, *input, u"cmdMove1"_s, 1)};
             return opened;
         }},
        {"売却固定資産選択シミュレーション 優先順",
         [](ListClicks& t) {
             SimInputWindow* input = t.openInput(SimKinds::KoteiSel);
             auto* panel = input != nullptr ? input->findChild<KoteiSelPanel*>() : nullptr;
             Opened opened;
             opened.done = CloseSimulationWindows;
             if (panel == nullptr)
                 return opened;
             opened.list = panel->priorityList();
             opened.buttons = {Move(t, *input, u"上へ"_s, -1), Move(t, *input, u"下へ"_s, 1)};
             return opened;
         }},
        {"損益シミュレーション 定義",
         [plain](ListClicks& t) {
             SimInputWindow* input = t.openInput(SimKinds::Soneki);
             // Found by object name, since the input may hold other list widgets as well.
             Opened opened = plain(input != nullptr ? input->findChild<QListWidget*>(u"lvMenu0"_s) : nullptr);
             opened.done = CloseSimulationWindows;
             return opened;
         }},
        {"逆算シミュレーション 3ページ",
         [plain](ListClicks& t) {
             auto wizard = std::make_shared<GyakusanWizard>(t.theSession(), t.main.get());
             wizard->show();
             wizard->next();
             // The wizard needs a target before it goes on from this page. If it does not arrive
             // at page 3, the list is given as null and the case is reported.
             wizard->targetEdit()->setText(u"700"_s);
             wizard->next();
             Opened opened = plain(wizard->page() == 3 ? wizard->catalogueList() : nullptr);
             opened.owned = wizard;
             return opened;
         }},
        {"逆算シミュレーション 4ページ",
         [](ListClicks& t) {
             auto wizard = std::make_shared<GyakusanWizard>(t.theSession(), t.main.get());
             wizard->show();
             wizard->next();
             wizard->targetEdit()->setText(u"700"_s);
             wizard->next();
             // The entries of page 3 are ticked before the step to page 4, where their order of
             // priority is the list under test.
             wizard->tickAll(true);
             wizard->next();
             Opened opened;
             opened.owned = wizard;
             // `owned` is already set, so the dialog is still released properly when the wizard
             // stopped on another page.
             if (wizard->page() != 4)
                 return opened;
             opened.list = wizard->priorityList();
             opened.buttons = {Move(t, *wizard, u"上へ移動(U)"_s, -1), Move(t, *wizard, u"下へ移動(D)"_s, 1)};
             return opened;
         }},
        {"おまかせシミュレーション開始",
         [plain](ListClicks& t) {
             // Has no parent, so the shared pointer alone decides when it goes.
             auto start = std::make_shared<OmakaseStartDialog>(t.theSession(), 12, KojidakaTradeChooser{});
             start->show();
             Opened opened = plain(start->list());
             opened.owned = start;
             return opened;
         }},
        {"おまかせシミュレーション 結果",
         [plain](ListClicks& t) {
             // Has to be queued before the command, which runs the start dialog modally and
             // returns after it. The call fires inside that dialog's event loop and starts the
             // run; with another modal widget in front it does nothing.
             QTimer::singleShot(0, t.main.get(), [] {
                 if (auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget()))
                     dialog->runChecked();
             });
             t.main->router().dispatch(u"IDM_OMAKASE_X3"_s);
             OmakaseResultWindow* window = t.main->findChild<OmakaseWindows*>()->resultWindow();
             Opened opened = plain(window != nullptr ? window->codeList() : nullptr);
             opened.done = [](ListClicks& u) {
                 // Looked up again instead of captured, because the window may be gone by the time
                 // the round ends.
                 if (OmakaseResultWindow* shown = u.main->findChild<OmakaseWindows*>()->resultWindow())
                     shown->closeWindow();
             };
             return opened;
         }},
        {"結果通知書 ページ一覧",
         [plain](ListClicks& t) {
             t.main->tools().action(u"IDM_VIEWKEKKA"_s)->trigger();
             // The cast gives null for a missing child as well as for one of another class, and
             // both end as a list that did not show.
             auto* notice = qobject_cast<ResultWindow*>(t.main->childOfKind(ChildKind::ResultNotice));
             Opened opened = plain(notice != nullptr ? notice->pageList() : nullptr);
             opened.done = [](ListClicks& u) {
                 if (auto* shown = qobject_cast<QWidget*>(u.main->childOfKind(ChildKind::ResultNotice)))
                     u.main->closeChild(shown);
             };
             return opened;
         }},
        {"登録している格付データを開く",
         [&rankFolder](ListClicks& t) {
             auto dialog =
                 std::make_shared<RankFileOpenDialog>(rankFolder.path(), u"none.rkd"_s, t.main.get());
             dialog->show();
             Opened opened;
             opened.owned = dialog;
             opened.list = dialog->list();
             RankFileOpenDialog* shown = dialog.get();
             // The title counts only after the dialog was accepted, so a value that stands in the
             // logic without an opening is not taken for one.
             const auto title = [shown] {
                 return shown->result() == QDialog::Accepted ? shown->logic().LoadFileTitle : QString();
             };
             // Three buttons, so the dialog is opened twelve times. 削除 is answered with Cancel,
             // which leaves the four files for the later rounds.
             opened.buttons = {
                 Delete(t, [shown] { shown->deleteButton()->click(); }),
                 Open(
                     t, u"開く"_s, [shown](QAbstractItemView&) { shown->openButton()->click(); }, title),
                 EnterKey(t, title)};
             return opened;
         }},
        {"ファイルを開く",
         [&openSettings](ListClicks& t) {
             auto dialog = std::make_shared<FileOpenDialog>(openSettings, t.main.get());
             dialog->show();
             Opened opened;
             opened.owned = dialog;
             FileOpenDialog* shown = dialog.get();
             opened.list = shown->findChild<QAbstractItemView*>();
             // The one case with a name beside the list: after each click the first information
             // line must give the same file as the item shown chosen.
             opened.named = [shown] { return shown->infoLine(0)->text(); };
             // The selected path is cut down to its file name to match the text in the list's
             // first column.
             const auto file = [shown] {
                 return shown->result() == QDialog::Accepted ? QFileInfo(shown->SelectFile).fileName()
                                                             : QString();
             };
             opened.buttons = {
                 Delete(t, [shown] { shown->pressDelete(); }),
                 Open(
                     t, u"開く"_s, [shown](QAbstractItemView&) { shown->openButton()->click(); }, file),
                 EnterKey(t, file)};
             return opened;
         }},
    };
    // The lists of the options, each on its page.
    struct OptionsList {
        const char* name;
        // A pointer to the getter and not to a list, because the dialog it is called on is made
        // later and anew for each round.
        QListWidget* (OptionsDialog::*list)() const;
    };
    const OptionsList optionLists[] = {
        {"オプション 表・グラフ", &OptionsDialog::colorGroups},
        {"オプション 設定項目", &OptionsDialog::colorItems},
        {"オプション 印刷データリスト", &OptionsDialog::printItems},
        {"オプション 印刷位置", &OptionsDialog::corners},
        {"オプション 貸借対照表", &OptionsDialog::taiList},
    };
    // Declared outside the openers because they are handed to a dialog that lives on after the
    // opener has returned.
    AppSettings optionSettings;
    ShinsaData optionReview;
    std::vector<ListCase> all = cases;
    // `o` is a reference to an element of optionLists, so capturing it by reference stays valid
    // after this loop; a copy made by the loop would not.
    for (const OptionsList& o : optionLists)
        all.push_back({o.name, [&o, &optionSettings, &optionReview](ListClicks& t) {
                           // Filled afresh from the session at each opening, so nothing that an
                           // earlier dialog changed in them carries over.
                           optionSettings = t.theSession().settings();
                           optionReview = t.theSession().data().ShinsaRecord[0];
                           auto dialog = std::make_shared<OptionsDialog>(optionSettings, optionReview,
                                                                         PrintItemSources{}, t.main.get());
                           dialog->show();
                           QListWidget* list = ((*dialog).*(o.list))();
                           // (The colours of the group with the most items.)
                           QListWidget* groups = dialog->colorGroups();
                           int most = 0;
                           int widest = 0;
                           // Walks through the groups and reads how many items each brings up.
                           // With counts of 2, 5 and 5 the second group is kept, since a later one
                           // must be strictly larger.
                           for (int group = 0; group < groups->count(); ++group) {
                               groups->setCurrentRow(group);
                               if (dialog->colorItems()->count() > most) {
                                   most = dialog->colorItems()->count();
                                   widest = group;
                               }
                           }
                           groups->setCurrentRow(widest);
                           // Turns to the page that holds the list, because a list on a hidden
                           // page has no place on the screen to click.
                           for (int tab = 0; tab < dialog->tabs()->count(); ++tab)
                               if (dialog->tabs()->widget(tab)->isAncestorOf(list))
                                   dialog->tabs()->setCurrentIndex(tab);
                           Opened opened;
                           opened.owned = dialog;
                           opened.list = list;
                           return opened;
                       }});

    QStringList faults;
    std::map<QString, int> steps;
    for (const ListCase& c : all) {
        SCOPED_TRACE(c.name);
        // The counts in `steps` are shared by the cases: a kind of click that one list has no
        // place for can still be tried on another.
        faults << ClicksOn(*this, c, steps);
    }
    // Every kind of click was tried somewhere.
    for (const Click& click : Clicks())
        EXPECT_GT(steps[click.kind], 0) << click.kind.toStdString();

    // A list with the keys and no item shows where the keys are: the trades chosen while none is,
    // and the trades applied after all of them went over.
    {
        SimInputWindow* input = openInput(SimKinds::Kojidaka);
        ASSERT_NE(input, nullptr);
        auto* pages = input->findChild<KojidakaPages*>();
        ASSERT_NE(pages, nullptr);
        // Checked first, as the picture with and without the focus says something only while no
        // trade is chosen.
        ASSERT_EQ(pages->tradeLists()->chosenList()->count(), 0);
        faults << MarkWithNoItem(*pages->tradeLists()->chosenList(), *pages->tradeLists()->appliedList(),
                                 u"完成工事高シミュレーション 1ページ シミュレーションをする業種"_s);
        CloseSimulationWindows(*this);
    }
    {
        GyosyuSelDialog dialog(session, main.get());
        dialog.show();
        QTRY_VERIFY(dialog.isVisible());
        QListWidget* applied = dialog.tradeLists()->appliedList();
        applied->setFocus(Qt::TabFocusReason);
        // Ctrl+A takes the whole list, so that one press of 「>」 can empty it.
        QTest::keyClick(applied, Qt::Key_A, Qt::ControlModifier);
        QAbstractButton* into = ButtonOf(dialog, u">"_s);
        ASSERT_NE(into, nullptr);
        into->click();
        // The focus is put back on the list that may now be empty, the state in which the user
        // would look for the mark.
        applied->setFocus(Qt::TabFocusReason);
        // (Five trades at most go over: a company of more keeps some.)
        if (applied->count() == 0)
            faults << MarkWithNoItem(*applied, *dialog.tradeLists()->chosenList(),
                                     u"業種の選択 審査対象業種（すべて選んだ後）"_s);
    }
    // MarkWithNoItem gives an empty string when the mark is there; these are removed so that what
    // is left are faults.
    faults.removeAll(QString());
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

} // namespace
} // namespace nv::list_clicks
