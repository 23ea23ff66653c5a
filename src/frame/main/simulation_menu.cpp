/*
 * Builds the menu's buttons and labels in code and ties each button to a command id, which a click
 * sends to the main window's router. The builders fill one list of button and command pairs; that
 * list drives both the enabling of the buttons, whenever the router reports a change, and the
 * choice of the button that gets the focus. The edition buttons bypass the router and switch the
 * session directly, while the session's own signal brings their marks up to date. Activation sets
 * the tool state and status texts, and leaves the focus to a later turn of the event loop.
 */
#include "frame/main/simulation_menu.h"

#include "frame/main/main_window.h"
#include "frame/main/tool_table.h"
#include "frame/session/session.h"
#include "frame/wrapped_label.h"
#include "platform/message_service.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace nv {

// Zero marks an empty slot, so a single nonzero entry anywhere in the list is enough. Only record
// 0 is looked at.
bool HasAppliedTrade(const Session& session) {
    for (const auto applied : session.data().ShinsaRecord[0].Base.AppliedTrade)
        if (applied != 0)
            return true;
    return false;
}

QString SimulationMenuCommand(int buttonIndex) {
    if (buttonIndex == 12)
        return QStringLiteral("IDM_OMAKASE_ALL");
    // The ids count from 1 and the indexes from 0: index 0 gives IDM_SIMULATION1 and index 10
    // gives IDM_SIMULATION11. Index 11 has no command and, like one out of range, falls through to
    // the empty string.
    if (buttonIndex >= 0 && buttonIndex <= 10)
        return QStringLiteral("IDM_SIMULATION%1").arg(buttonIndex + 1);
    return {};
}

namespace {

QLabel* plainLabel(const QString& text, QWidget* parent) {
    return new WrappedLabel(text, parent);
}

} // namespace

// The order matters. The builders create the buttons and append them to m_commands,
// connectControls() then uses m_reverse and both edition buttons, which are null until built, and
// refreshButtons() comes last so that it reaches the whole list.
SimulationMenu::SimulationMenu(Session& session, MainWindow& main) : m_session(session), m_main(main) {
    setWindowTitle(QStringLiteral("シミュレーションメニュー"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(plainLabel(
        QStringLiteral("実施するシミュレーションのボタンをクリックしてシミュレーションを開始します。"),
        this));
    auto* top = new QHBoxLayout;
    top->addWidget(buildEditionBox());
    top->addWidget(buildSettingsBox());
    layout->addLayout(top);
    layout->addWidget(plainLabel(QStringLiteral("フルオートシミュレーション"), this));
    layout->addLayout(buildAutomaticButtons());
    layout->addWidget(plainLabel(QStringLiteral("個別設定シミュレーション"), this));
    layout->addLayout(buildSingleButtons());
    layout->addWidget(buildNote());
    layout->addStretch(1);
    connectControls();
    refreshButtons();
}

QWidget* SimulationMenu::buildEditionBox() {
    auto* edition = new QGroupBox(QStringLiteral("経審計算方法を選択してください"), this);
    auto* editionLayout = new QVBoxLayout(edition);
    // The array index is the value of useTables2006() that the button stands for, so the later
    // edition, shown first, is number 1.
    m_edition[1] = new QRadioButton(QStringLiteral("平成18年 5月 1日施行"), edition);
    m_edition[0] = new QRadioButton(QStringLiteral("平成15年10月 1日施行"), edition);
    editionLayout->addWidget(m_edition[1]);
    editionLayout->addWidget(m_edition[0]);
    // An arrow key moves the focus between the two editions and chooses neither: every score
    // changes with the edition, so only a click or Space on the one in focus changes it.  Tab
    // stops on each of the two, the one not chosen too (a group of exclusive buttons would offer
    // Tab only the chosen one), so the user Tabs to the edition wanted and presses Space; the
    // menu keeps the two exclusive itself.
    for (QRadioButton* button : m_edition) {
        button->setAutoExclusive(false);
        button->installEventFilter(this);
    }
    // The signal is clicked, not toggled: setChecked() in showEdition() does not emit it, so
    // updating the marks cannot switch the edition again.
    for (int i = 0; i < 2; ++i)
        connect(m_edition[i], &QRadioButton::clicked, this, [this, i] {
            // A click on the edition already in force switches nothing, but it does clear that
            // button's mark, since the buttons are not auto-exclusive. The showEdition() call
            // below puts the mark back.
            if (m_session.useTables2006() != i)
                m_session.switchEdition(i);
            showEdition();
        });
    return edition;
}

QWidget* SimulationMenu::buildSettingsBox() {
    auto* settings = new QGroupBox(QStringLiteral("各種設定項目"), this);
    auto* settingsLayout = new QGridLayout(settings);
    m_tax = new QPushButton(QStringLiteral("税額"), settings);
    m_rank = new QPushButton(QStringLiteral("格付"), settings);
    settingsLayout->addWidget(m_tax, 0, 0);
    settingsLayout->addWidget(plainLabel(QStringLiteral("税額の設定を行います。"), settings), 0, 1);
    settingsLayout->addWidget(m_rank, 1, 0);
    settingsLayout->addWidget(plainLabel(QStringLiteral("格付の設定を行います。"), settings), 1, 1);
    // These two lead the list so that refreshButtons() covers them too; firstSimulationButton()
    // has to skip them by name.
    m_commands << qMakePair(m_tax, QStringLiteral("IDM_SETZEI"))
               << qMakePair(m_rank, QStringLiteral("IDM_SETRANK"));
    connect(m_tax, &QPushButton::clicked, this,
            [this] { m_main.router().dispatch(QStringLiteral("IDM_SETZEI")); });
    connect(m_rank, &QPushButton::clicked, this,
            [this] { m_main.router().dispatch(QStringLiteral("IDM_SETRANK")); });
    return settings;
}

QLayout* SimulationMenu::buildAutomaticButtons() {
    auto* automatic = new QGridLayout;
    m_sim[12] = addButton(QStringLiteral("すべておまかせ"),
                          QStringLiteral("増減金額を自動設定してシミュレーションを行います。"),
                          SimulationMenuCommand(12));
    m_reverse = addButton(QStringLiteral("逆算シミュレーション"),
                          QStringLiteral("目標点数を設定してその点数になるための金額を自動で算出します。"),
                          QStringLiteral("IDM_SIMULATIONREVERSE"));
    int row = 0;
    // The label beside each button repeats its tooltip, so the hint is written once. The row
    // advances only after the label is placed, which keeps the two side by side.
    for (QAbstractButton* button : {m_sim[12], m_reverse}) {
        button->setMinimumHeight(44);
        automatic->addWidget(button, row, 0);
        automatic->addWidget(plainLabel(button->toolTip(), this), row++, 1);
    }
    return automatic;
}

QLayout* SimulationMenu::buildSingleButtons() {
    struct Entry {
        int index;
        const char16_t* caption;
        const char16_t* hint;
    };
    // The position in the table sets the row, while the index sets the m_sim slot and the command.
    // The entry with index 10 is sixth here, so it lands in row 5, columns 0 and 1, and runs
    // IDM_SIMULATION11. Reordering entries moves buttons without changing what they run.
    static const Entry left[] = {
        {0, u"完成工事高", u"完成工事高を増減させるシミュレーションを行います。"},
        {1, u"貸借対照表", u"貸借対照表の項目金額を増減させるシミュレーションを行います。"},
        {2, u"損益計算書", u"損益計算書の項目金額を増減させるシミュレーションを行います。"},
        {3, u"利益処分", u"利益処分の項目金額を増減させるシミュレーションを行います。"},
        {4, u"減価償却実施額", u"減価償却費を変更するシミュレーションを行います。"},
        {10, u"債務免除", u"債務を減らして利益を増加させるシミュレーションを行います。"}};
    static const Entry right[] = {
        {5, u"未成・完成工事", u"未成工事を完成工事に変更するシミュレーションを行います。"},
        {7, u"職員数", u"建設業に従事する職員数を増減させるシミュレーションを行います。"},
        {6, u"その他の技術職員",
         u"その他の技術職員の実務経験担当業種コードを変更するシミュレーションを行います。"},
        {8, u"固定資産売却", u"固定資産の売却益、売却損が生じた場合のシミュレーションを行います。"},
        {9, u"売却固定資産選択", u"どの固定資産を売却するかを選択するシミュレーションを行います。"}};
    auto* single = new QGridLayout;
    // Each entry takes two neighbouring cells, button and hint, which is why the right-hand table
    // starts at column 2. The whole left table is placed before the right one, and this creation
    // order is also the order in m_commands and for Tab.
    auto place = [&](const Entry& entry, int r, int column) {
        QAbstractButton* button = addButton(QString::fromUtf16(entry.caption), QString::fromUtf16(entry.hint),
                                            SimulationMenuCommand(entry.index));
        m_sim[entry.index] = button;
        single->addWidget(button, r, column);
        single->addWidget(plainLabel(QString::fromUtf16(entry.hint), this), r, column + 1);
    };
    int row = 0;
    for (const Entry& entry : left)
        place(entry, row++, 0);
    row = 0;
    for (const Entry& entry : right)
        place(entry, row++, 2);
    return single;
}

QWidget* SimulationMenu::buildNote() {
    auto* note = plainLabel(
        QStringLiteral("注 ： 12指標おまかせシミュレーションを実行するには、メニューの［シミュレーション］-"
                       "［おまかせ］からシミュレーションを行う指標を選択します。"),
        this);
    note->setStyleSheet(QStringLiteral("color: blue;"));
    return note;
}

void SimulationMenu::connectControls() {
    // addButton() leaves this button unconnected, so its click passes the check for applied trades
    // before anything is dispatched.
    connect(m_reverse, &QAbstractButton::clicked, this, &SimulationMenu::sscmdRevSim_Click);
    connect(&m_main.router(), &CommandRouter::availabilityChanged, this, &SimulationMenu::refreshButtons);
    connect(&m_session, &Session::tablesChanged, this, &SimulationMenu::showEdition);
    showEdition();
}

// Any nonzero value counts as edition 1. Clearing the other button works only because
// auto-exclusion is off: Qt refuses to uncheck the checked button of an exclusive group.
void SimulationMenu::showEdition() {
    const int chosen = m_session.useTables2006() == 0 ? 0 : 1;
    for (int i = 0; i < 2; ++i)
        m_edition[i]->setChecked(i == chosen);
}

SimulationMenu::~SimulationMenu() = default;

QAbstractButton* SimulationMenu::addButton(const QString& caption, const QString& hint,
                                           const QString& command) {
    auto* button = new QPushButton(caption, this);
    button->setToolTip(hint);
    button->setMinimumSize(150, 32);
    // The cast gives the pair the list's element type. Every button made here is listed, the
    // reverse one included, so its enabling follows the router like the rest.
    m_commands << qMakePair(static_cast<QAbstractButton*>(button), command);
    if (command != QStringLiteral("IDM_SIMULATIONREVERSE"))
        connect(button, &QPushButton::clicked, this, [this, command] { m_main.router().dispatch(command); });
    return button;
}

// Slot 11 is never filled, so index 11 gives null just as an index out of range does; callers must
// check the result.
QAbstractButton* SimulationMenu::simButton(int index) const {
    return index >= 0 && index <= 12 ? m_sim[index] : nullptr;
}

void SimulationMenu::refreshButtons() {
    for (const auto& [button, command] : m_commands)
        button->setEnabled(m_main.router().isAvailable(command));
}

// The button's enabled state follows the router alone, so the applied trades are checked at the
// moment of the click. Without one, the message is shown and no command goes out.
void SimulationMenu::sscmdRevSim_Click() {
    if (!HasAppliedTrade(m_session)) {
        ShowMessage(
            QStringLiteral("申請業種が一つも設定されていないため逆算シミュレーションを行えません。\r\n"
                           "ドルメキアで申請業種の設定を行ってください。"),
            MessageIcon::Warning, MessageButtons::OK, {}, QStringLiteral("申請業種が設定されていません"));
        return;
    }
    m_main.router().dispatch(QStringLiteral("IDM_SIMULATIONREVERSE"));
}

QAbstractButton* SimulationMenu::firstSimulationButton() const {
    // In the order Tab walks them: the full-automatic and reverse buttons, then the single ones.
    for (const auto& [button, command] : m_commands)
        if (button != m_tax && button != m_rank && button->isEnabled())
            return button;
    return nullptr;
}

// The constructor passes no parent, so the surrounding MDI frame is known only once the menu is
// put into it. That reparenting arrives here as ParentChange, the moment to start watching the
// frame's state.
bool SimulationMenu::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange)
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            // Another window becoming active takes the menu's hint away with it, whether or not
            // it has a text of its own.
            connect(frame, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates before, Qt::WindowStates now) {
                        // Only the step from active to inactive counts. Maximizing the active
                        // frame, for example, keeps WindowActive on both sides and leaves the hint
                        // alone.
                        if ((before & Qt::WindowActive) != 0 && (now & Qt::WindowActive) == 0)
                            m_main.setStatusText(1, {});
                    });
    return QWidget::event(event);
}

bool SimulationMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == m_edition[0] || watched == m_edition[1])) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right) {
            QRadioButton* other = watched == m_edition[0] ? m_edition[1] : m_edition[0];
            if (other->isEnabled())
                other->setFocus(Qt::TabFocusReason);
            // The arrow is consumed even when the other button is disabled and the focus stays
            // put; otherwise the radio button's own key handling would move the focus on.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Runs from the timer set in Form_Activate(), when the active window may already be another, so
// everything is checked afresh. The edition buttons are not QPushButtons, so the cast fails for
// them and they lose the focus; a push button inside the menu, tax and rank included, keeps it.
void SimulationMenu::focusFirstButton() {
    const auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Only while the menu is still the window in front: a window opened meanwhile keeps its focus.
    if (frame == nullptr || !isVisible() || frame->mdiArea() == nullptr ||
        frame->mdiArea()->activeSubWindow() != frame)
        return;
    // A button the user went to stays in focus; the edition and the frame give it up.
    if (const auto* focus = qobject_cast<const QPushButton*>(window()->focusWidget());
        focus != nullptr && isAncestorOf(focus))
        return;
    if (QAbstractButton* first = firstSimulationButton())
        first->setFocus(Qt::OtherFocusReason);
}

// The timer is bound to this object, so it does not fire once the menu is destroyed. The restore
// tool is only ever switched on here; with unchanged data it stays as SetToolState() left it.
void SimulationMenu::Form_Activate() {
    // The focus comes in on a simulation button, never on the edition; after the frame has put
    // back the focus it had.
    QTimer::singleShot(0, this, &SimulationMenu::focusFirstButton);
    m_main.SetToolState(ToolState::SimMenu);
    showEdition();
    if (m_session.isDirty())
        m_main.EnableTool(QStringLiteral("IDM_FILEREOPEN"), true);
    m_main.setStatusText(1, QStringLiteral("シミュレーションボタンをクリックしてください。"));
    m_main.setStatusText(2, {});
}

} // namespace nv
