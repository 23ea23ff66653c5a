/*
 * Leads the user through five pages (introduction, trade and target, choice of simulations, their
 * order, confirmation) and then runs the reverse calculation. Moving between pages goes through
 * enterPage, which checks what the page before gathered and may refuse. The choices end up in
 * m_slot, m_target and m_order, from which runGyakusan builds the request. The search works on a
 * thread of its own while a local event loop keeps the windows alive, and m_running holds the
 * buttons back meanwhile. The result dialog's answer then decides whether the run is kept or
 * discarded.
 */
#include "automatic/windows/gyakusan_wizard.h"

#include "automatic/core/omakase_driver.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "automatic/windows/gyakusan_picture.h"
#include "automatic/windows/gyakusan_result_dialog.h"
#include "automatic/windows/omakase_icons.h"
#include "frame/chosen_item.h"
#include "frame/form_helpers.h"
#include "frame/grid/pressed_item.h"
#include "frame/help/help_key.h"
#include "frame/help/help_topics.h"
#include "frame/progress/gui_thread_messages.h"
#include "frame/progress/input_hold.h"
#include "frame/progress/simulation_progress_dialog.h"
#include "frame/session/session.h"
#include "frame/wrapped_label.h"
#include "model/string_table.h"
#include "platform/message_service.h"

#include <QComboBox>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

namespace nv {

namespace {

// A list of the wizard's pages: one column of rows, no sideways scrolling.
QListWidget* PageList(QWidget* page, const QString& name) {
    auto* list = new QListWidget(page);
    list->setObjectName(name);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FollowChosenItemRule(*list);
    return list;
}

// At 96 dpi a pixel is 15 twips, so 400 twips are 26.7 pixels, rounded to 27.
constexpr int ScrollBarRoom = 27; // 400 twips

// The heading over a page's list: one column "シミュレーション名", as wide as the list less 400
// twips, the room a vertical scroll bar takes.
class ListHeading : public QHeaderView {
public:
    // The list must have its object name already, since the heading's name is built from it. The
    // model has no rows, only a header text, and is a child of the heading because a view does not
    // own the model it is given.
    ListHeading(QListWidget* list, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), m_list(list) {
        setObjectName(list->objectName() + QStringLiteral("Heading"));
        auto* model = new QStandardItemModel(0, 1, this);
        model->setHorizontalHeaderLabels({QStringLiteral("シミュレーション名")});
        setModel(model);
        setSectionsClickable(false);
        setStretchLastSection(false);
        setSectionResizeMode(QHeaderView::Fixed);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // As high as its text: a header view's least height is otherwise that of a scroll area.
        setFixedHeight(sizeHint().height());
        // The section gets its width from the list's resize events, so the heading follows the
        // list without the page having to tell it.
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A list 300 wide gives a section of 273; one narrower than the scroll bar gives 0 rather
        // than a negative width. The event is passed on, so the list still handles its own resize.
        if (watched == m_list && event->type() == QEvent::Resize)
            resizeSection(0, std::max(0, m_list->width() - ScrollBarRoom));
        return QHeaderView::eventFilter(watched, event);
    }

private:
    QListWidget* m_list;
};

// A page's list under its heading, the two as one block.
QWidget* HeadedList(QWidget* page, QListWidget* list) {
    auto* block = new QWidget(page);
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new ListHeading(list, block));
    // Adding the list to this layout makes it a child of the block, although it was created on the
    // page.
    layout->addWidget(list, 1);
    return block;
}

// A button beside a list: Enter on the page goes to the wizard's own buttons, never to it.
QPushButton* SideButton(const QString& text, QWidget* page) {
    auto* button = new QPushButton(text, page);
    button->setAutoDefault(false);
    return button;
}

// Bounds the trade labels, the applied-trade flags and the P scores, which are all indexed by
// slot.
constexpr int TradeSlots = 28;
constexpr int PictureWidth = 169;  // 2,535 twips
constexpr int PictureHeight = 293; // 4,395 twips
constexpr int WizardWidth = 586;   // 8,790 twips
constexpr int WizardHeight = 337;  // 5,055 twips

// Use wrap = false for captions and values that must stay on one line; both kinds show their text
// as it is, without markup.
QLabel* textLabel(const QString& text, QWidget* parent, bool wrap = true) {
    if (wrap)
        return new WrappedLabel(text, parent);
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* titleLabel(const QString& text, QWidget* parent, double points) {
    QLabel* label = textLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    // A size of 0 keeps the label's own size and only makes it bold, as the header bands ask for.
    if (points > 0)
        font.setPointSizeF(points);
    label->setFont(font);
    return label;
}

// The window background colour of the layout (the system's colour behind a window's text, white
// by default): the welcome and the closing page lie on it whole, the other pages' header band too,
// so that one colour runs through every page.
void OnWindowBackground(QWidget* widget) {
    // A plain child widget lets its parent show through; without auto fill the background role
    // below would have no visible effect.
    widget->setAutoFillBackground(true);
    widget->setBackgroundRole(QPalette::Base);
}

QLabel* picture(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(GyakusanPicture(PictureWidth, PictureHeight));
    label->setFixedSize(PictureWidth, PictureHeight);
    return label;
}

// The buttons (and notes) beside a page's list, from the top, with the room below them.
QVBoxLayout* SideColumn(std::initializer_list<QWidget*> widgets) {
    auto* side = new QVBoxLayout;
    for (QWidget* widget : widgets)
        side->addWidget(widget);
    // The stretch takes the spare height, so the buttons stay together at the top instead of
    // spreading along the list.
    side->addStretch(1);
    return side;
}

// The body of a list page: `caption` over `list`, which takes the room, `side` right of it and
// `scale` (when given) left of it.
QGridLayout* ListBody(QWidget* page, const QString& caption, QListWidget* list, QLayout* side, QLayout* scale,
                      const QMargins& margins) {
    auto* body = new QGridLayout;
    body->setContentsMargins(margins);
    // With a scale the columns are scale 0, list 1, side 2; without one the list moves to 0 and
    // the side to 1. The caption always stands over the list.
    const int column = scale != nullptr ? 1 : 0;
    if (scale != nullptr)
        body->addLayout(scale, 1, 0);
    body->addWidget(textLabel(caption, page, false), 0, column);
    body->addWidget(HeadedList(page, list), 1, column);
    body->addLayout(side, 1, column + 1);
    body->setColumnStretch(column, 1);
    return body;
}

} // namespace

// Gives the typed target as a whole number, or nothing for empty, unreadable or non-finite text.
// The C locale makes the point the decimal sign whatever the desktop's language. Whether the value
// is a possible target is left to enterPage.
std::optional<int> GyakusanTargetValue(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // The bound of 1e9 keeps the value inside the range of int, so the conversion below is well
    // defined.
    if (!ok || text.trimmed().isEmpty() || !std::isfinite(value) || std::fabs(value) > 1e9)
        return std::nullopt;
    // Halves go to the even neighbour (the default rounding of nearbyint).
    return static_cast<int>(std::nearbyint(value));
}

GyakusanWizard::GyakusanWizard(Session& session, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      m_session(session) {
    setWindowTitle(QStringLiteral("逆算シミュレーション"));
    setProperty(HelpContextProperty, HelpContext::Gyakusan);
    setObjectName(QStringLiteral("frmGyakusanWiz"));

    m_pages = new QStackedWidget(this);
    // The order matters: page n of enterPage is index n - 1 here, so a new page has to be added in
    // both places.
    m_pages->addWidget(buildIntroPage());
    m_pages->addWidget(buildTradePage());
    m_pages->addWidget(buildSelectPage());
    m_pages->addWidget(buildPriorityPage());
    m_pages->addWidget(buildConfirmPage());

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    m_backButton = new QPushButton(QStringLiteral("< 戻る(&B)"), this);
    m_backButton->setObjectName(QStringLiteral("cmdBack"));
    m_nextButton = new QPushButton(QStringLiteral("次へ(&N) >"), this);
    m_nextButton->setObjectName(QStringLiteral("cmdNext"));
    m_cancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* button : {m_backButton, m_nextButton, m_cancelButton}) {
        // A button with auto default would take Enter whenever it has the focus. With it off,
        // Enter goes to the button enterPage has made the default.
        button->setAutoDefault(false);
        button->setMinimumWidth(96);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_backButton);
    buttons->addWidget(m_nextButton);
    buttons->addSpacing(12);
    buttons->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(m_pages, 1);
    layout->addWidget(rule);
    auto* buttonRow = new QWidget(this);
    buttonRow->setLayout(buttons);
    buttons->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(buttonRow);

    connect(m_nextButton, &QPushButton::clicked, this, &GyakusanWizard::next);
    connect(m_backButton, &QPushButton::clicked, this, &GyakusanWizard::back);
    connect(m_cancelButton, &QPushButton::clicked, this, &GyakusanWizard::cancelClicked);

    // Needs the trade box and the selection list, so the pages have to be built first; enterPage
    // below needs the three buttons as well.
    fillLists();
    // Every score afresh, so that page 2 shows the current P.
    m_session.recalculate();
    // Sets the buttons for the first page. The result can be ignored, since page 1 has nothing to
    // check.
    enterPage(1);
    m_pages->setCurrentIndex(0);
    // The layout's size, unless the pages need more at the desktop's font.
    setFixedSize(QSize(WizardWidth, WizardHeight).expandedTo(sizeHint()));
    CenterForm(this);
}

GyakusanWizard::~GyakusanWizard() = default;

// The picture lies against the left and upper edge, so only the right and lower margins are set;
// the stretch before the last text pushes that line to the foot.
QWidget* GyakusanWizard::buildIntroPage() {
    auto* page = new QWidget(this);
    OnWindowBackground(page);
    auto* texts = new QVBoxLayout;
    texts->addWidget(titleLabel(QStringLiteral("逆算シミュレーションを行います。"), page, 12.75));
    texts->addSpacing(12);
    texts->addWidget(
        textLabel(QStringLiteral("目標点（P点）と実行するシミュレーションを選択して、目標点に到達するための"
                                 "金額の変動を自動シミュレーションします。"),
                  page));
    texts->addSpacing(8);
    texts->addWidget(
        textLabel(QStringLiteral("実行するシミュレーションの優先順位を設定する事で、優先的に変動させる項目の"
                                 "調整が可能です。"),
                  page));
    texts->addSpacing(8);
    auto* note = new QHBoxLayout;
    note->addWidget(textLabel(QStringLiteral("※"), page, false), 0, Qt::AlignTop);
    note->addWidget(
        textLabel(QStringLiteral("メニューの[ツール]-[オプション]の自動シミュレーション設定で変動させる"
                                 "単位金額や変動幅を設定します。"),
                  page),
        1);
    texts->addLayout(note);
    texts->addStretch(1);
    texts->addWidget(textLabel(QStringLiteral("続行するには、[次へ] をクリックしてください。"), page));
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 16, 8);
    layout->addWidget(picture(page), 0, Qt::AlignTop);
    layout->addSpacing(12);
    layout->addLayout(texts, 1);
    return page;
}

QWidget* GyakusanWizard::headerBand(const QString& title, const QString& text) {
    auto* band = new QWidget(this);
    OnWindowBackground(band);
    // All banded pages share this fixed height, so the body does not jump when the user moves
    // between them.
    band->setFixedHeight(57); // 855 twips
    auto* texts = new QVBoxLayout;
    texts->addWidget(titleLabel(title, band, 0));
    QLabel* line = textLabel(text, band);
    line->setContentsMargins(16, 0, 0, 0);
    texts->addWidget(line);
    auto* small = new QLabel(band);
    small->setPixmap(GyakusanPicture(40, 40));
    auto* layout = new QHBoxLayout(band);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->addLayout(texts, 1);
    layout->addWidget(small);
    return band;
}

// Hands back two things: the new page through the reference, and its layout with the band already
// in it, to which the caller adds the body.
QVBoxLayout* GyakusanWizard::bandedPage(QWidget*& page, const QString& title, const QString& text) {
    page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(headerBand(title, text));
    return layout;
}

QWidget* GyakusanWizard::buildTradePage() {
    QWidget* page = nullptr;
    QVBoxLayout* layout =
        bandedPage(page, QStringLiteral("逆算シミュレーションを行う業種と目標点数を設定して下さい。"),
                   QStringLiteral("逆算シミュレーションを行う業種と目標点数（P点）を設定してください。"));
    m_trades = new QComboBox(page);
    m_trades->setObjectName(QStringLiteral("cboGyosyu"));
    m_trades->setMinimumContentsLength(16);
    m_trades->setSizeAdjustPolicy(QComboBox::AdjustToContents); // every trade name whole
    m_nowP = textLabel(QString(), page, false);
    m_nowP->setObjectName(QStringLiteral("lblNowP"));
    m_nowP->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_nowP->setFrameShape(QFrame::Panel);
    m_nowP->setFrameShadow(QFrame::Sunken);
    m_nowP->setFixedWidth(80);
    m_targetEdit = new QLineEdit(page);
    m_targetEdit->setObjectName(QStringLiteral("txtP"));
    m_targetEdit->setAlignment(Qt::AlignRight);
    m_targetEdit->setFixedWidth(80);
    // The filter sends the field's key presses through eventFilter, which limits what can be
    // typed.
    m_targetEdit->installEventFilter(this);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(60, 24, 60, 0);
    grid->setVerticalSpacing(16);
    grid->addWidget(textLabel(QStringLiteral("業種"), page, false), 0, 0);
    grid->addWidget(m_trades, 0, 1, 1, 2);
    grid->addWidget(textLabel(QStringLiteral("現在の点数"), page, false), 1, 0);
    grid->addWidget(m_nowP, 1, 1);
    grid->addWidget(textLabel(QStringLiteral("点"), page, false), 1, 2);
    grid->addWidget(textLabel(QStringLiteral("目標点数（P点）"), page, false), 2, 0);
    grid->addWidget(m_targetEdit, 2, 1);
    grid->addWidget(textLabel(QStringLiteral("点"), page, false), 2, 2);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    // activated comes only from a choice by the user. The index set in fillLists does not raise
    // it, which is why enterPage calls tradeClicked itself when page 2 opens.
    connect(m_trades, &QComboBox::activated, this, [this] { tradeClicked(); });
    connect(m_targetEdit, &QLineEdit::textChanged, this, [this] { targetChanged(); });
    return page;
}

QWidget* GyakusanWizard::buildSelectPage() {
    QWidget* page = nullptr;
    QVBoxLayout* layout =
        bandedPage(page, QStringLiteral("逆算シミュレーションを行う項目を選択して下さい。"),
                   QStringLiteral("逆算シミュレーションを行う項目にチェックマークをつけて選択して下さい。"));
    m_select = PageList(page, QStringLiteral("lvSelect"));
    FollowClicksOnCheckBoxes(*m_select);
    QPushButton* all = SideButton(QStringLiteral("全て選択(&S)"), page);
    QPushButton* none = SideButton(QStringLiteral("全て解除(&C)"), page);
    layout->addLayout(ListBody(page, QStringLiteral("シミュレーション一覧："), m_select,
                               SideColumn({all, none}), nullptr, QMargins(24, 6, 24, 4)),
                      1);
    connect(all, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { tickAll(false); });
    // itemChanged also comes from changes made by code, so code that must not be checked sets
    // m_ticking around them.
    connect(m_select, &QListWidget::itemChanged, this, &GyakusanWizard::catalogueTicked);
    return page;
}

QWidget* GyakusanWizard::buildPriorityPage() {
    QWidget* page = nullptr;
    QVBoxLayout* layout =
        bandedPage(page, QStringLiteral("シミュレーションの優先順位を設定して下さい。"),
                   QStringLiteral("実施するシミュレーションの順番を入れ替えて優先順位を設定してください。"));
    m_priority = PageList(page, QStringLiteral("lvSim"));
    auto* scale = new QVBoxLayout;
    for (const QString& mark :
         {QStringLiteral("高"), QStringLiteral("↑"), QStringLiteral("↑"), QStringLiteral("優先度"),
          QStringLiteral("↓"), QStringLiteral("↓"), QStringLiteral("低")}) {
        QLabel* label = textLabel(mark, page, false);
        label->setAlignment(Qt::AlignCenter);
        scale->addWidget(label);
    }
    QPushButton* up = SideButton(QStringLiteral("上へ移動(&U)"), page);
    QPushButton* down = SideButton(QStringLiteral("下へ移動(&D)"), page);
    QLabel* note = textLabel(
        QStringLiteral("上にあるシミュレーションから実施され、目標点数に達した所で終了します。"), page);
    note->setFixedWidth(150);
    QVBoxLayout* side = SideColumn({up, down, note});
    // Index 2 is the place between the second button and the note, which sets the note a little
    // apart.
    side->insertSpacing(2, 8);
    layout->addLayout(ListBody(page, QStringLiteral("選択したシミュレーション："), m_priority, side, scale,
                               QMargins(12, 6, 24, 4)),
                      1);
    // -1 moves the chosen row towards the top, that is to an earlier turn in the run, and 1
    // towards the foot.
    connect(up, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveSelected(1); });
    return page;
}

QWidget* GyakusanWizard::buildConfirmPage() {
    auto* page = new QWidget(this);
    OnWindowBackground(page);
    auto* texts = new QVBoxLayout;
    texts->addWidget(titleLabel(QStringLiteral("逆算シミュレーション開始"), page, 12.75));
    texts->addSpacing(8);
    texts->addWidget(textLabel(QStringLiteral("以下の設定で逆算シミュレーションを行います。"), page));
    m_confirm = new QPlainTextEdit(page);
    m_confirm->setObjectName(QStringLiteral("txtConfirm"));
    m_confirm->setReadOnly(true);
    QFont mono(QStringLiteral("IPAGothic"));
    // The hint makes Qt look for another fixed-width font where the named one is not installed.
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(9.75);
    m_confirm->setFont(mono);
    texts->addWidget(m_confirm, 1);
    texts->addWidget(textLabel(QStringLiteral("開始するには、[開始] をクリックしてください。"), page));
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 16, 8);
    layout->addWidget(picture(page), 0, Qt::AlignTop);
    layout->addSpacing(12);
    layout->addLayout(texts, 1);
    return page;
}

// m_labels receives the label of each of the 28 slots, applied or not, so that a label's position
// in it is its slot number. The box lists only the applied trades, so its index is not the slot:
// with slots 0 and 4 applied, index 1 is slot 4.
void GyakusanWizard::fillLists() {
    const auto& applied = m_session.data().ShinsaRecord[0].Base.AppliedTrade;
    for (int slot = 0; slot < TradeSlots; ++slot) {
        // The labels are the string resources 551 to 578, in slot order.
        const QString label = LoadResString(551 + slot);
        m_labels << label;
        if (applied[static_cast<std::size_t>(slot)] != 0)
            m_trades->addItem(label, slot);
    }
    // Setting the check states below raises itemChanged; the flag keeps catalogueTicked from
    // judging states that the catalogue has already settled.
    m_ticking = true;
    // The whole catalogue; the depreciation code unticked while its guard applies.
    for (const SubSimListItem& entry : OmakaseCheckList(OmakaseTargetAll, m_session.work().WorkSummary)) {
        // The list owns the item from here on. Its row is the catalogue position that m_order
        // holds later, so this list must not be sorted or thinned out.
        auto* item = new QListWidgetItem(SubSimIcon(entry.iconKey), entry.text, m_select);
        // The code travels with the row because catalogueTicked needs it to ask whether the row
        // may be ticked.
        item->setData(Qt::UserRole, entry.code);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
    }
    m_ticking = false;
    if (m_trades->count() > 0)
        m_trades->setCurrentIndex(0);
}

// Pages count from 1 and the stack's index from 0.
int GyakusanWizard::page() const {
    return m_pages->currentIndex() + 1;
}

int GyakusanWizard::nowP() const {
    // A slot out of range, as before a trade is chosen, gives 0 instead of reading past the
    // scores.
    if (m_slot < 0 || m_slot >= TradeSlots)
        return 0;
    return m_session.scores().PScore[static_cast<std::size_t>(m_slot)];
}

void GyakusanWizard::tradeClicked() {
    // The position in m_labels is the slot. An empty box or an unknown text gives -1 and leaves
    // m_slot as it was, but the shown P is refreshed either way.
    const int index = m_labels.indexOf(m_trades->currentText());
    if (index >= 0)
        m_slot = index;
    m_nowP->setText(QString::number(nowP()));
}

void GyakusanWizard::targetChanged() {
    // Only emptiness is judged while the user types: "12" enables the button, and enterPage
    // refuses it when page 3 is asked for.
    m_nextButton->setEnabled(!m_targetEdit->text().isEmpty());
}

// Returning true swallows the key, false lets the field have it. Only key presses are filtered, so
// text pasted from the field's menu does not pass here and enterPage has to check the value as
// well.
bool GyakusanWizard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_targetEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter in the field is swallowed, so it does not reach the dialog's default button.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;
        const QString text = key->text();
        if (key->key() == Qt::Key_Backspace || text == QStringLiteral("."))
            return false;
        // Cursor and editing keys that type nothing pass as they are.
        if (text.isEmpty() || !text.at(0).isPrint())
            return false;
        const bool digit = text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9';
        // With "120" in the field a further digit passes and gives four characters; with "1200"
        // the next digit is swallowed. Printable keys other than digits and the point are
        // swallowed at any length.
        return !(digit && m_targetEdit->text().size() < 4);
    }
    return QDialog::eventFilter(watched, event);
}

void GyakusanWizard::catalogueTicked(QListWidgetItem* item) {
    // Taking a tick away is always allowed, so only a new tick is judged.
    if (m_ticking || item->checkState() != Qt::Checked)
        return;
    if (MayTickSubSim(item->data(Qt::UserRole).toString(), m_session.work().WorkSummary))
        return;
    // Taking the tick back raises itemChanged once more; the flag makes that inner call return at
    // once.
    m_ticking = true;
    item->setCheckState(Qt::Unchecked);
    m_ticking = false;
}

// m_ticking stays off here on purpose: each new tick passes through catalogueTicked, so a code
// that may not be ticked ends up unticked after "select all" too.
void GyakusanWizard::tickAll(bool on) {
    for (int i = 0; i < m_select->count(); ++i)
        m_select->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void GyakusanWizard::moveSelected(int direction) {
    const int row = m_priority->currentRow();
    const int other = row + direction;
    // Does nothing without a chosen row (-1), with fewer than two rows, or at the end the row
    // would move past.
    if (row < 0 || m_priority->count() < 2 || other < 0 || other >= m_priority->count())
        return;
    // m_order and the list must change together, because a row of the list is matched to its
    // simulation only by position. With m_order {0, 3, 5}, moving row 1 up gives {3, 0, 5}.
    std::swap(m_order[static_cast<std::size_t>(row)], m_order[static_cast<std::size_t>(other)]);
    // takeItem gives up the list's ownership and insertItem restores it. Once the row is out,
    // inserting at the other row's old index is right for both directions.
    QListWidgetItem* item = m_priority->takeItem(row);
    m_priority->insertItem(other, item);
    m_priority->setCurrentRow(other);
    m_priority->setFocus();
}

// Prepares a page before it is shown and returns false when it must not be entered; next and back
// then stay where they are. What a page gathered is checked on entering the one after it: the
// target by case 3, the ticks by case 4. Going back runs the same cases, so a page is set up anew
// from either side.
bool GyakusanWizard::enterPage(int page) {
    switch (page) {
    case 1:
        m_backButton->hide();
        m_nextButton->show();
        m_nextButton->setEnabled(true);
        break;
    case 2: {
        m_backButton->show();
        m_nextButton->show();
        const std::optional<int> value = GyakusanTargetValue(m_targetEdit->text());
        // The button opens only for a value within the limits, both included, so a page reopened
        // with a bad target starts with it greyed. Later typing is judged by targetChanged.
        m_nextButton->setEnabled(!m_targetEdit->text().isEmpty() && value && *value >= GyakusanMinTarget &&
                                 *value <= GyakusanMaxTarget);
        tradeClicked();
        break;
    }
    case 3: {
        const std::optional<int> value = GyakusanTargetValue(m_targetEdit->text());
        // Both limits are accepted: 329 and 1905 pass, 328 and 1906 do not. The value is judged
        // after rounding, so 328.5 becomes 328 and is refused.
        if (!value || *value < GyakusanMinTarget || *value > GyakusanMaxTarget) {
            ShowMessage(QStringLiteral("329～1905点の範囲で入力してください "), MessageIcon::Warning,
                        MessageButtons::OK, {}, QStringLiteral("エラー"));
            return false;
        }
        // The rounded value is stored here and used by the run, so the target cannot reach the
        // request without passing this check.
        m_target = *value;
        break;
    }
    case 4: {
        m_backButton->show();
        m_nextButton->show();
        // Page 5 gives this button the start text, so coming back from there has to restore it.
        m_cancelButton->setText(QStringLiteral("キャンセル"));
        std::vector<int> order;
        for (int i = 0; i < m_select->count(); ++i)
            if (m_select->item(i)->checkState() == Qt::Checked)
                order.push_back(i);
        if (order.empty()) {
            ShowMessage(QStringLiteral("実施するシミュレーションを選択して下さい "), MessageIcon::Warning,
                        MessageButtons::OK, {}, QStringLiteral("シミュレーション未選択"));
            return false;
        }
        // Rebuilt in catalogue order every time the page is entered.
        m_order = order;
        m_priority->clear();
        for (const int position : m_order) {
            // The new rows carry only icon and text; row i stands for m_order[i].
            const QListWidgetItem* source = m_select->item(position);
            new QListWidgetItem(source->icon(), source->text(), m_priority);
        }
        break;
    }
    case 5:
        m_backButton->show();
        m_nextButton->hide();
        // The cancel button doubles as the start button on this page, and cancelClicked tells the
        // two apart by the page number, not by the text.
        m_cancelButton->setText(QStringLiteral("開始(&S)"));
        m_confirm->setPlainText(QStringLiteral("選択業種 ： ") + m_trades->currentText() + u'\n' +
                                QStringLiteral("目標点数 ： ") + m_targetEdit->text() + QStringLiteral("点"));
        break;
    default:
        return false;
    }
    // Enter goes on to the next page, and on the last page starts the run, as the page's foot says.
    m_nextButton->setDefault(page < 5);
    m_cancelButton->setDefault(page == 5);
    return true;
}

void GyakusanWizard::next() {
    const int current = page();
    if (m_running || current >= 5 || !enterPage(current + 1))
        return;
    // The page number counted from 1 is also the index of the page after it: from page 2, index 2
    // is page 3. The index changes only after enterPage has agreed.
    m_pages->setCurrentIndex(current);
    keysToPage();
}

void GyakusanWizard::back() {
    const int current = page();
    if (m_running || current <= 1 || !enterPage(current - 1))
        return;
    // From page 4, index 2 is page 3: one less for the step back and one less because the index
    // starts at 0.
    m_pages->setCurrentIndex(current - 2);
    keysToPage();
}

void GyakusanWizard::keysToPage() {
    // Page 2's entry is the target: 次へ greys out there until a target is typed, and the keys
    // would otherwise fall to キャンセル, where Enter asks whether to stop.
    if (page() == 2)
        m_targetEdit->setFocus(Qt::TabFocusReason);
}

void GyakusanWizard::cancelClicked() {
    // While the search runs, the buttons wait for it.
    if (m_running)
        return;
    if (page() == 5) {
        m_cancel = false;
        runGyakusan();
        return;
    }
    reject();
}

void GyakusanWizard::reject() {
    // While the search runs, Esc and the close box wait for it: its progress window stops it.
    if (m_running)
        return;
    // Esc and the close box ask on every page, the last included: they never start the run.
    if (ShowMessage(QStringLiteral("逆算シミュレーションを中止しますか？ "), MessageIcon::Warning,
                    MessageButtons::OKCancel, {}, QStringLiteral("中止")) != Answer::OK)
        return;
    m_cancel = true;
    QDialog::reject();
}

// Takes the run through its fixed order: begin, search, finish, result dialog, then keep or
// discard. The new figures stay in the session while the dialog is open, because its change grid
// compares them with the saved ones.
void GyakusanWizard::runGyakusan() {
    if (m_running)
        return;
    GyakusanRequest request;
    request.tradeSlot = m_slot;
    request.targetP = m_target;
    // The P before the run has to be read now, as the search changes the scores it comes from.
    request.nowP = nowP();
    request.order = m_order;
    // An optional, so that the hold can be ended in the middle of the function, before the result
    // dialog needs the user's input.
    std::optional<InputHold> hold(std::in_place);
    m_run = std::make_unique<GyakusanRun>(m_session, request);
    m_run->begin();
    search();
    // The data reach the windows once, as the search left them.
    m_run->finish();
    const GyakusanOutcome& outcome = m_run->outcome();
    hide();
    // What the user gave during the search waits for the result dialog, and is not for it.
    hold.reset();

    // The parent is the wizard's own parent, since the wizard is hidden by now.
    GyakusanResultDialog dialog(parentWidget());
    // The slot comes first because setChanges works out its rows for it.
    dialog.setGyosyuNum(m_slot);
    dialog.setChanges(*m_run, m_session);
    dialog.setTargetP(m_target);
    dialog.setFindP(outcome.findP);
    dialog.setGyosyuName(m_trades->currentText());
    if (!outcome.reached)
        dialog.setNoFind(true);
    // A presenter, when set, takes the place of the modal exec; either way DataSet() is read as
    // soon as it returns.
    if (m_presenter)
        m_presenter(dialog);
    else
        dialog.exec();
    // Closing the result without applying leaves DataSet() false, so discard is the outcome unless
    // the user agreed to keep the data.
    m_kept = dialog.DataSet();
    if (m_kept)
        m_run->keep();
    else
        m_run->discard();
    // The wizard closes as accepted in both cases; callers learn from kept() whether the data were
    // changed.
    accept();
}

void GyakusanWizard::search() {
    // The event loop below still delivers clicks and keys to the wizard, so next, back,
    // cancelClicked and reject look at this flag and do nothing.
    m_running = true;
    // Until the progress shows, the wizard stands as it was, under the busy cursor.
    std::optional<Hourglass> busy(std::in_place);
    SimulationProgressDialog progress(0, this);
    // Points to a local object, so it is cleared again before this function returns.
    m_progress = &progress;
    // One cancel per calculation: キャンセル ends the entry on show and the next one runs.
    std::vector<CancelToken> tokens(m_order.size() + 1);
    // -1 means that no calculation has started, and a cancel then does nothing. Atomic because the
    // search thread writes it while the cancel handler reads it.
    std::atomic<int> current{-1};
    progress.setCancelHandler([&tokens, &current] {
        const int entry = current.load();
        if (entry >= 0 && entry < static_cast<int>(tokens.size()))
            tokens[static_cast<std::size_t>(entry)].cancel();
    });
    // The window's texts change on the GUI thread only.
    const auto onGui = [&progress](std::function<void()> show) {
        // The call is queued and runs later, so what the passed function shows must be captured by
        // value. Calls still waiting when the progress window is destroyed are dropped with it.
        QMetaObject::invokeMethod(&progress, std::move(show), Qt::QueuedConnection);
    };
    GyakusanHooks hooks;
    // Called by the search at the start of a calculation: it moves on to the next token, resets
    // the progress window and returns the settings to run with.
    hooks.calculationStarts = [&](const QString& code, std::int64_t combinations) {
        // With three simulations there are four tokens, 0 to 3. A first call gives entry 0, and a
        // call beyond the fourth stays on 3 instead of running past the end.
        const int entry = std::min(current.load() + 1, static_cast<int>(tokens.size()) - 1);
        const bool asks = SubSimCancelAsks(code);
        onGui([&progress, combinations, asks] {
            progress.restart(combinations);
            progress.setCancelAsks(asks);
        });
        // Stored before the settings go back, so a cancel during this calculation reaches its own
        // token and not the one before.
        current.store(entry);
        RunSettings settings;
        settings.automaticMode = true;
        settings.cancel = &tokens[static_cast<std::size_t>(entry)];
        // The progress record is copied into the queued call, because the reference is good only
        // during this callback.
        settings.progress = [onGui, &progress](const EnumerationProgress& p) {
            onGui([&progress, p] { progress.showProgress(p); });
        };
        settings.walkDone = [onGui, &progress](const EnumerationResult& walk) {
            // The counts alone: the kept changes stay with the run.
            EnumerationResult counts;
            counts.kept = walk.kept;
            counts.searched = walk.searched;
            onGui([&progress, counts] { progress.showWalkEnd(counts); });
        };
        return settings;
    };
    QTimer moment;
    moment.setSingleShot(true);
    // A search that ends before the delay never shows the window, as the timer fires only while
    // the loop below runs. When it fires, the busy cursor goes first, whether or not the progress
    // window is wanted.
    connect(&moment, &QTimer::timeout, &progress, [this, &busy, &progress] {
        busy.reset();
        if (m_showProgress)
            progress.show();
    });
    moment.start(m_progressDelay);

    QEventLoop loop;
    // Declared before the worker, so it outlives the thread that sends its messages through it.
    GuiThreadMessages messages(this);
    // A thread of the run's own, not one of Qt's global pool: Qt's raster painter splits its fills
    // over that pool and waits for them, so a search there that waits for an answer on the GUI
    // thread would never get it where the pool has a single thread.
    GyakusanRun& run = *m_run;
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        {
            // The inner block ends this scope before the loop is told to quit, so the thread's
            // message service is put back while everything it uses still exists.
            const ScopedThreadMessageService scope(&messages);
            run.search(hooks);
        }
        // Queued, so the quit waits in the GUI thread's queue: a search that ends before
        // loop.exec() is reached still ends the loop, where a direct call would be lost.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    }));
    worker->start();
    loop.exec();
    // The quit is posted from inside the thread, which may still be finishing. A QThread must not
    // be destroyed while it runs, and the tokens and hooks it uses are locals of this function.
    worker->wait();
    m_progress = nullptr;
    // Cleared only after the thread has ended, so no second run can start beside the first.
    m_running = false;
}

} // namespace nv
