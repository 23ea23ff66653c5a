/*
 * Builds the options window tab by tab, fills it from the stored options and hands the edited
 * values back when OK is pressed. Two paths lead out of it. Plain controls are filled from m_form
 * and read again by readControls at OK, while colours, corners, typed print texts and the data
 * folder go to m_editor as soon as they change. The limit dialogs work on the application's
 * settings directly. The pages have to exist before m_editor.load() and fillControls run, because
 * filling sets controls and relies on their signals. Leaving without OK goes through reject, which
 * tells the editor to cancel.
 */
#include "frame/options/options_dialog.h"

#include "frame/chosen_item.h"
#include "frame/dialogs/common_file_dialog.h"
#include "frame/form_helpers.h"
#include "frame/grid/pressed_item.h"
#include "frame/help/help_topics.h"
#include "frame/help/help_window.h"
#include "frame/options/dialog_runner.h"
#include "frame/options/limit_dialog.h"
#include "frame/tool_pictures.h"
#include "frame/wrapped_label.h"
#include "model/string_table.h"
#include "platform/message_service.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QShortcut>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace nv {

using namespace Qt::StringLiterals;

// The sign decides how the value is read: a negative number has its top bit set and names a system
// colour, and any other number carries its own red, green and blue.
QColor ColorFromSetting(std::int32_t value) {
    if (value < 0) {
        // A system colour: the grey text colour is the only one the defaults use.
        const QPalette palette = QApplication::palette();
        // Just the low byte is looked at. -2147483631 is 0x80000011, its low byte is 17, and so it
        // gives the disabled text colour; another system colour falls back to the button colour.
        return (value & 0xFF) == 17 ? palette.color(QPalette::Disabled, QPalette::Text)
                                    : palette.color(QPalette::Button);
    }
    // Red sits in the lowest byte. 0x000080FF gives red 255, green 128 and blue 0.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Packs the three channels the way ColorFromSetting unpacks them: red 255, green 128, blue 0
// becomes 255 + 128 * 256 = 33023. The channels are 0 to 255, so the result is never negative and
// cannot be taken for a system colour. Transparency is dropped.
std::int32_t SettingFromColor(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

namespace {

// The author boxes: label, maximum length and whether only digits are typed.
struct AuthorBox {
    const char16_t* label; // empty: continues the box before it, after a "－"
    int maxLength;
    bool digits;
};
// A row's position is its box number throughout this dialog: authorField, m_author, the row ends
// in authorPage and the use of box 3 in showPrintItem depend on it. Moving or adding a row means
// changing those places too.
constexpr std::array<AuthorBox, 16> AuthorBoxes{{
    {u"郵便番号(&P)", 3, true},
    {u"", 4, true},
    {u"住　　　所(&A)", 36, false},
    {u"事務所名(&O)", 36, false},
    {u"所　　　属(&B)", 14, false},
    {u"氏　　　名(&N)", 14, false},
    {u"電話番号(&T)", 6, true},
    {u"", 6, true},
    {u"", 6, true},
    {u"FAX番号(&F)", 6, true},
    {u"", 6, true},
    {u"", 6, true},
    {u"E - Mail(&M)", 36, false},
    {u"その他１(&X)", 36, false},
    {u"その他２(&Y)", 36, false},
    {u"その他３(&Z)", 36, false},
}};

// Maps a box number to the string it edits. It returns a pointer so that fillControls can read and
// readControls can write through the same table. Box 7 is TelNo[1] and box 14 is Other[1]. The
// number must be 0 to 15, since whatever is not listed lands in Other without a range check.
QString* authorField(AuthorInfoData& a, int i) {
    switch (i) {
    case 0:
    case 1:
        return &a.YubinNo[std::size_t(i)];
    case 2:
        return &a.Address;
    case 3:
        return &a.KaisyaName;
    case 4:
        return &a.SyokuName;
    case 5:
        return &a.Namae;
    case 6:
    case 7:
    case 8:
        return &a.TelNo[std::size_t(i - 6)];
    case 9:
    case 10:
    case 11:
        return &a.FaxNo[std::size_t(i - 9)];
    case 12:
        return &a.Mail;
    default:
        return &a.Other[std::size_t(i - 13)];
    }
}

// Fills the box with one radio button per caption and returns their group. The layout is installed
// on the box itself, so a caller can add more below the options through box->layout(), as
// kankoPage does.
QButtonGroup* optionGroup(QGroupBox* box, const QStringList& captions) {
    auto* group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions[i], box);
        // The caption's position becomes the button's id, and that id is the number kept in the
        // form. Reordering captions would change the meaning of stored values. Without an explicit
        // id QButtonGroup would assign negative ones.
        group->addButton(option, i);
        layout->addWidget(option);
    }
    return group;
}

void selectOption(QButtonGroup* group, int id) {
    // No option stays selected when the stored value is none of them.
    group->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, which is why exclusivity is
    // off during this loop. With two options and a stored value of 5 both end up clear, and
    // checkedId() then reports -1.
    for (QAbstractButton* b : group->buttons())
        b->setChecked(group->id(b) == id);
    group->setExclusive(true);
}

// The validator limits what is typed or pasted, not what setText puts in, so a stored text with
// other characters is still shown as it is. The pattern also accepts an empty box, and it takes
// ASCII digits but not full-width ones.
QLineEdit* digitBox(QWidget* parent, int maxLength) {
    auto* box = new QLineEdit(parent);
    box->setMaxLength(maxLength);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), box));
    return box;
}

} // namespace

OptionsDialog::OptionsDialog(AppSettings& settings, ShinsaData& review, PrintItemSources sources,
                             QWidget* parent)
    : QDialog(parent), m_editor(settings, review), m_settings(settings), m_sources(std::move(sources)) {
    // CustomizeWindowHint switches off the default title bar buttons, so just the title and the
    // close button named here are asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(u"オプション"_s);
    // Both choosers are replaceable members, set here to the real dialogs. A caller that wants its
    // own assigns it after construction and before the button is used.
    chooseFolder = [this](const QString& title, const QString& start) {
        return ChooseFolder(this, title, start);
    };
    // QColorDialog reports a cancel as an invalid colour, which becomes nullopt here. The dialog
    // starts at white whatever colour the item has now.
    chooseColor = [](QWidget* owner) -> std::optional<QColor> {
        const QColor colour = QColorDialog::getColor(Qt::white, owner);
        return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
    };

    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    // Each page scrolls where the screen is too small for it, so that OK and キャンセル stay on it.
    m_tabs->addTab(ScrollingPage(generalPage()), u"全般"_s);
    // The order of the tabs matters beyond looks: the index of the current tab is added to the
    // first help context to find its help topic.
    m_tabs->addTab(ScrollingPage(checkPage()), u"チェック"_s);
    m_tabs->addTab(ScrollingPage(methodPage()), u"激変緩和"_s);
    m_tabs->addTab(ScrollingPage(colorPage()), u"配色設定"_s);
    m_tabs->addTab(ScrollingPage(authorPage()), u"書類作成者情報"_s);
    m_tabs->addTab(ScrollingPage(printPage()), u"印刷設定"_s);
    m_tabs->addTab(ScrollingPage(autoPage()), u"オートシミュレーション設定"_s);
    m_tabs->addTab(ScrollingPage(kankoPage()), u"完成工事高"_s);
    m_tabs->addTab(ScrollingPage(yPage()), u"Y評点"_s);
    // Every tab in view at once: the dialog is as wide as its nine tabs, which a 1366-pixel
    // screen holds, instead of hiding some behind scroll arrows.
    m_tabs->tabBar()->setUsesScrollButtons(false);
    layout->addWidget(m_tabs);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    buttons->addButton(u"キャンセル"_s, QDialogButtonBox::RejectRole);
    QPushButton* help = buttons->addButton(u"ヘルプ(&H)"_s, QDialogButtonBox::HelpRole);
    ok->setDefault(true);
    m_okButton = ok;
    // OK goes to confirm and not straight to accept, so a failed save can keep the dialog open.
    connect(ok, &QPushButton::clicked, this, &OptionsDialog::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &OptionsDialog::reject);
    // The third tab has index 2 and so asks for the first context plus 2, which is 1003. The lower
    // bound of 0 covers an index of -1, which a tab widget gives when no tab is current.
    connect(help, &QPushButton::clicked, this, [this] {
        emit helpRequested(HelpContext::OptionsFirstTab + std::max(m_tabs->currentIndex(), 0));
    });
    // F1 asks for the help of the tab shown, as the button does.
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, help, &QPushButton::click);
    layout->addWidget(buttons);

    // Loading comes after the pages are built and before fillControls, which copies m_form into
    // their controls.
    m_form = m_editor.load();
    fillControls();
    CenterForm(this);
}

QWidget* OptionsDialog::generalPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    m_openDlg = new QCheckBox(u"ファイルを開く時にファイル選択ダイアログを表示する(&O)"_s, page);
    m_saveDlg = new QCheckBox(u"「名前をつけて保存する」時にファイル選択ダイアログを表示する(&S)"_s, page);
    layout->addWidget(m_openDlg);
    layout->addWidget(m_saveDlg);
    auto* pathLabel = new QLabel(u"通常使うデータの保存場所(&D)："_s, page);
    m_dataPath = new QLineEdit(page);
    // The path cannot be typed; it changes through browseDataFolder, which lets the editor decide
    // the resulting text.
    m_dataPath->setReadOnly(true);
    m_dataPath->setStyleSheet(u"background: palette(window)"_s);
    pathLabel->setBuddy(m_dataPath);
    auto* browse = new QPushButton(u"参照..."_s, page);
    connect(browse, &QPushButton::clicked, this, &OptionsDialog::browseDataFolder);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_dataPath, 1);
    pathRow->addWidget(browse);
    layout->addWidget(pathLabel);
    layout->addLayout(pathRow);
    m_rankView = new QCheckBox(
        u"P点を表示させるシミュレーションで業種毎又は業種を選択したら格付表示させる(&R)"_s, page);
    layout->addWidget(m_rankView);
    m_startUpDlg = new QCheckBox(u"システム起動時に初期設定ダイアログを表示する(&E)"_s, page);
    // The box stays hidden even when its page is shown, but fillControls and readControls still
    // use it, so the stored choice passes through OK unchanged.
    m_startUpDlg->hide();
    layout->addWidget(m_startUpDlg);
    layout->addStretch();
    return page;
}

QWidget* OptionsDialog::checkPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(u"審査結果を表示するときにチェックする項目を選択してください。"_s, page));
    auto* amounts = new QGroupBox(u"金額チェック"_s, page);
    auto* previous = new QGroupBox(u"前期データ入力チェック"_s, page);
    auto* amountLayout = new QVBoxLayout(amounts);
    auto* previousLayout = new QVBoxLayout(previous);
    // One text for each of the first seven checks, in the order of OptionChecks. Inserting a check
    // among those seven needs a text at the same place here.
    static const char16_t* tips[] = {
        u"貸借対照表と損益計算書、および利益処分のデータについてチェックします",
        u"貸借対照表のデータについてチェックします",
        u"損益計算書と完成工事原価報告書のデータについてチェックします",
        u"損益計算書と兼業事業売上原価報告書のデータについてチェックします",
        u"損益計算書と工事種類別完成工事高のデータについてチェックします",
        u"貸借対照表から算出した値と経営事項審査申請書のデータについてチェックします",
        u"貸借対照表と損益計算書のデータについてチェックします",
    };
    // Checks 0 to 6 go to the amounts box and get a tool tip; from 7 on they go to the
    // previous-term box without one.
    for (std::size_t i = 0; i < OptionChecks.size(); ++i) {
        QWidget* owner = i < 7 ? amounts : previous;
        auto* box = new QCheckBox(QString::fromUtf16(OptionChecks[i].caption), owner);
        if (i < 7)
            box->setToolTip(QString::fromUtf16(tips[i]));
        (i < 7 ? amountLayout : previousLayout)->addWidget(box);
        m_checks[i] = box;
    }
    // 当期利益 is kept in the settings but no longer offered.
    m_checks[6]->hide();
    // Hiding and disabling do not stop setChecked, so fillControls can still set this box and
    // readControls still returns its state.
    m_checks[6]->setEnabled(false);
    auto* groups = new QHBoxLayout;
    groups->addWidget(amounts);
    groups->addWidget(previous);
    layout->addLayout(groups);
    auto* all = new QPushButton(u"全選択(&L)"_s, page);
    auto* none = new QPushButton(u"全解除(&R)"_s, page);
    connect(all, &QPushButton::clicked, this, [this] { selectAllChecks(true); });
    connect(none, &QPushButton::clicked, this, [this] { selectAllChecks(false); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(all);
    buttons->addWidget(none);
    layout->addLayout(buttons);
    auto* note = new WrappedLabel(
        u"(注)｢完成工事原価｣・｢兼業事業売上原価｣・｢完成工事高｣・｢自己資本額｣の4つの項目は、シミュレーション後に値が一致するので、1度シミュレーション行うとチェックを行いません。"_s,
        page);
    note->setStyleSheet(u"color: green; font-weight: bold"_s);
    layout->addWidget(note);
    layout->addStretch();
    return page;
}

QWidget* OptionsDialog::methodPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // The order of the groups is the index into m_form.methods, and the order of the captions is
    // the stored value. Choosing the three-year average in the first group gives methods[0] = 1.
    const std::array<std::pair<QString, QStringList>, MethodGroupCount> groups{{
        {u"平均完成工事高の算出（Ｘ１評点とＸ２評点に影響します）(&K)"_s,
         {u"直前２年の平均"_s, u"直前３年の平均"_s}},
        {u"技術職員数値と職員数の算出（Ｚ評点とＸ２評点に影響します）(&S)"_s,
         {u"審査基準日現在"_s, u"直前２年の営業年度末の平均"_s}},
        {u"自己資本額数値の算出（Ｘ２評点に影響します）(&O)"_s,
         {u"審査基準日現在"_s, u"直前２年の営業年度末の平均"_s}},
    }};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        auto* box = new QGroupBox(groups[i].first, page);
        m_methods[i] = optionGroup(box, groups[i].second);
        layout->addWidget(box);
    }
    layout->addWidget(
        new QLabel(u"Ｘ１、Ｘ２、Ｚの計算方法を上記の組み合わせから選択する事ができます。"_s, page));
    layout->addStretch();
    return page;
}

// Gives null for an option id the group does not have. The group number is not checked and must be
// below MethodGroupCount.
QRadioButton* OptionsDialog::methodOption(int group, int option) const {
    return qobject_cast<QRadioButton*>(m_methods[std::size_t(group)]->button(option));
}

QWidget* OptionsDialog::colorPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    m_colorGroups = new QListWidget(page);
    // Each group with the picture of its table or chart.
    const QString groupPictures[] = {u"pkekka"_s, u"hikaku"_s, u"graph0"_s,
                                     u"graph1"_s, u"graph2"_s, u"graph3"_s};
    // Counts the groups to pick their picture and stops at the last one: the sixth group and any
    // after it get index 5, so a longer ColorGroups does not read past the array.
    int picture = 0;
    for (const ColorGroup& g : ColorGroups)
        m_colorGroups->addItem(new QListWidgetItem(ToolPicture(groupPictures[std::min(picture++, 5)]),
                                                   LoadResString(g.captionId)));
    m_colorGroups->setIconSize(QSize(24, 24));
    m_colorItems = new QListWidget(page);
    FollowChosenItemRule(*m_colorGroups);
    FollowChosenItemRule(*m_colorItems);
    m_colorLabel = new QLabel(page);
    // A label does not paint its own background by default; without this the palette colour set in
    // showColorItem would not be seen.
    m_colorLabel->setAutoFillBackground(true);
    m_colorLabel->setMinimumSize(60, 20);
    auto* pick = new QPushButton(u"▼"_s, page);
    pick->setFixedWidth(24);
    connect(pick, &QPushButton::clicked, this, &OptionsDialog::pickColor);
    auto* groupsLabel = new QLabel(u"表・グラフ(&G)："_s, page);
    groupsLabel->setBuddy(m_colorGroups);
    auto* itemsLabel = new QLabel(u"設定項目(&I)："_s, page);
    itemsLabel->setBuddy(m_colorItems);
    layout->addWidget(groupsLabel, 0, 0);
    layout->addWidget(m_colorGroups, 1, 0, 3, 1);
    layout->addWidget(itemsLabel, 0, 1);
    layout->addWidget(m_colorItems, 1, 1);
    layout->addWidget(new QLabel(u"設定されている色："_s, page), 2, 1);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(m_colorLabel, 1);
    colourRow->addWidget(pick);
    layout->addLayout(colourRow, 3, 1);
    layout->addWidget(new QLabel(u"色を変更したい項目を選択し、[▼]をクリックしてください。"_s, page), 4, 0, 1,
                      2);
    m_chkText = new QCheckBox(u"表中の数字の色をグラフの色に合わせる(&N)"_s, page);
    layout->addWidget(m_chkText, 5, 0, 1, 2);
    // A change of group refills the item list. Selecting row 0 afterwards raises that list's own
    // signal, which brings showColorItem to repaint the sample for the new group.
    connect(m_colorGroups, &QListWidget::currentRowChanged, this, [this](int group) {
        m_colorItems->clear();
        m_colorItems->addItems(ColorItemCaptions(group));
        m_colorItems->setCurrentRow(0);
    });
    connect(m_colorItems, &QListWidget::currentRowChanged, this, [this] { showColorItem(); });
    return page;
}

// Shows the colour the editor holds for the selected group and item. Nothing is remembered here,
// so SetColor just stores the new colour and calls this again.
void OptionsDialog::showColorItem() {
    QPalette palette = m_colorLabel->palette();
    palette.setColor(QPalette::Window, ColorFromSetting(m_editor.color(m_colorGroups->currentRow(),
                                                                       m_colorItems->currentRow())));
    m_colorLabel->setPalette(palette);
}

QWidget* OptionsDialog::authorPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // The row opened last. A box with an empty label joins it behind a dash, so the first entry of
    // AuthorBoxes must have a label or there would be no row to join. Boxes 6, 7 and 8 share the
    // telephone row this way.
    QHBoxLayout* row = nullptr;
    for (std::size_t i = 0; i < AuthorBoxes.size(); ++i) {
        const AuthorBox& shape = AuthorBoxes[i];
        QLineEdit* box = shape.digits ? digitBox(page, shape.maxLength) : new QLineEdit(page);
        box->setMaxLength(shape.maxLength);
        // Sends the box's key presses through eventFilter, which moves between the boxes on Enter
        // and the up and down arrows.
        box->installEventFilter(this);
        m_author[i] = box;
        const QString label = QString::fromUtf16(shape.label);
        if (!label.isEmpty()) {
            row = new QHBoxLayout;
            auto* caption = new QLabel(label, page);
            caption->setBuddy(box);
            form->addRow(caption, row);
        } else {
            row->addWidget(new QLabel(u"－"_s, page));
        }
        // Digit boxes keep their fixed width, while a text box takes the rest of the row.
        row->addWidget(box, shape.digits ? 0 : 1);
        if (shape.digits) {
            // Room for two more digits than can be typed, to leave space for the frame: a box of 3
            // digits is 5 zeros wide.
            box->setFixedWidth(box->fontMetrics().horizontalAdvance(u'0') * (shape.maxLength + 2));
            connect(box, &QLineEdit::editingFinished, box,
                    [box] { box->setText(DigitBoxLeaveText(box->text())); });
        }
        // These are the last boxes of the postal code, telephone and fax rows. The stretch takes
        // up the free width, so that the fixed-width boxes stay together at the left.
        if (i == 1 || i == 8 || i == 11)
            row->addStretch();
    }
    return page;
}

QWidget* OptionsDialog::printPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel(u"印刷するデータをリストから選びチェックをつけてください。"_s, page), 0, 0,
                      1, 2);
    m_printItems = new QListWidget(page);
    FollowClicksOnCheckBoxes(*m_printItems);
    FollowChosenItemRule(*m_printItems);
    // The row of an item is its index in PrintItem and DataPrt, so the resource ids must follow
    // that order. fillControls and readControls expect a row for every index below PrintItemCount.
    for (int id = 42350; id <= 42355; ++id) {
        auto* item = new QListWidgetItem(LoadResString(id), m_printItems);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Setting a state is what makes the list draw a check box; the flag alone would show none.
        // fillControls puts in the stored state later.
        item->setCheckState(Qt::Unchecked);
    }
    m_printContent = new QLineEdit(page);
    m_corners = new QListWidget(page);
    FollowChosenItemRule(*m_corners);
    // Each corner with a picture of the page that shows where the item stands.
    for (int corner = 0; corner < 4; ++corner)
        m_corners->addItem(new QListWidgetItem(ToolPicture(u"pos"_s + QString::number(corner)),
                                               LoadResString(42300 + corner)));
    auto* itemsLabel = new QLabel(u"印刷データリスト(&L)："_s, page);
    itemsLabel->setBuddy(m_printItems);
    auto* contentLabel = new QLabel(u"データ内容(&D)："_s, page);
    contentLabel->setBuddy(m_printContent);
    auto* cornerLabel = new QLabel(u"印刷位置(&P)："_s, page);
    cornerLabel->setBuddy(m_corners);
    layout->addWidget(itemsLabel, 1, 0);
    layout->addWidget(m_printItems, 2, 0, 3, 1);
    layout->addWidget(contentLabel, 1, 1);
    layout->addWidget(m_printContent, 2, 1);
    layout->addWidget(cornerLabel, 3, 1);
    layout->addWidget(m_corners, 4, 1);

    auto* sim = new QGroupBox(u"シミュレーション結果の印刷設定"_s, page);
    auto* simForm = new QFormLayout(sim);
    m_reports = new QComboBox(sim);
    m_portrait = new QRadioButton(u"縦"_s, sim);
    m_landscape = new QRadioButton(u"横"_s, sim);
    auto* orientRow = new QHBoxLayout;
    orientRow->addWidget(m_portrait);
    orientRow->addWidget(m_landscape);
    orientRow->addStretch();
    m_rows = digitBox(sim, 3);
    m_rows->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_rows->setFixedWidth(m_rows->fontMetrics().horizontalAdvance(u"0000"_s) + 8);
    // Needed so that eventFilter can keep Enter in this box from reaching the default button.
    m_rows->installEventFilter(this);
    simForm->addRow(u"シミュレーション名(&S)："_s, m_reports);
    // The label of a row of options names its first option, so that Alt+O reaches the row.
    auto* orientLabel = new QLabel(u"用紙方向(&O)："_s, sim);
    orientLabel->setBuddy(m_portrait);
    simForm->addRow(orientLabel, orientRow);
    simForm->addRow(u"1ページの行数(&R)："_s, m_rows);
    layout->addWidget(sim, 5, 0, 1, 2);

    connect(m_printItems, &QListWidget::currentRowChanged, this, [this] { showPrintItem(); });
    // textEdited fires for the user's typing but not for setText, so the content that
    // showPrintItem displays is not stored as if it had been typed.
    connect(m_printContent, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_editor.setNaiyou(m_printItems->currentRow(), text); });
    // Ignores a change made while the dialog is being filled, and row -1, which means that no
    // corner is selected.
    connect(m_corners, &QListWidget::currentRowChanged, this, [this](int corner) {
        if (!m_filling && corner >= 0)
            m_editor.setPrtPosition(m_printItems->currentRow(), corner);
    });
    connect(m_reports, &QComboBox::currentIndexChanged, this, &OptionsDialog::switchReport);
    // Puts the text into its normal form when the box is left. setText does not raise
    // editingFinished, so this does not call itself again.
    connect(m_rows, &QLineEdit::editingFinished, this,
            [this] { m_rows->setText(NormalizeSimRowText(m_rows->text())); });
    return page;
}

void OptionsDialog::showPrintItem() {
    const int item = m_printItems->currentRow();
    // No item is current while fillControls has the list at row -1, and there is nothing to show
    // then.
    if (item < 0)
        return;
    // Items from 4 on have a text of the user's own; items 0 to 3 show a content made for them, so
    // their box is read-only and drawn in the window colour.
    const bool free = item >= 4;
    m_printContent->setReadOnly(!free);
    m_printContent->setStyleSheet(free ? QString() : u"background: palette(window)"_s);
    // The content of author box 3, the office name, is passed as it stands on its page, even when
    // it has not been saved yet.
    m_printContent->setText(m_editor.printItemContent(item, m_sources, m_author[3]->text()));
    // Selecting the stored corner is display and not an edit. Without the blocker the list's
    // signal would send the value back to the editor as if the user had chosen it.
    const QSignalBlocker block(m_corners);
    m_corners->setCurrentRow(m_settings.AppOptions.PrintItem[std::size_t(item)].PrtPosition);
}

void OptionsDialog::switchReport(int kind) {
    // The combo box reports -1 when it has no current entry, which cannot index simPrint.
    if (kind < 0)
        return;
    // The controls still show the report being left, so their values are handed over before the
    // lines below overwrite them with those of the new one. Orientation 0 is portrait and 1 is
    // landscape.
    m_form.switchReport(kind, m_portrait->isChecked() ? 0 : 1, m_rows->text());
    const SimPrintSetting& entry = m_form.simPrint[std::size_t(kind)];
    (entry.SimOrient == 0 ? m_portrait : m_landscape)->setChecked(true);
    m_rows->setText(QString::number(entry.SimRow));
}

QWidget* OptionsDialog::autoPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    m_tani = new QSlider(Qt::Horizontal, page);
    // The slider holds any value it is given to this range: a stored 25 would show as 20, and
    // readControls would then return 20.
    m_tani->setRange(1, 20);
    m_tani->setTickPosition(QSlider::TicksBelow);
    auto* taniLabel = new QLabel(u"単位金額(&M)："_s, page);
    taniLabel->setBuddy(m_tani);
    auto* taniRow = new QHBoxLayout;
    taniRow->addWidget(new QLabel(u"粗い"_s, page));
    taniRow->addWidget(m_tani, 1);
    taniRow->addWidget(new QLabel(u"細かい"_s, page));
    layout->addWidget(taniLabel, 0, 0);
    layout->addLayout(taniRow, 0, 1);

    m_taiList = new QListWidget(page);
    // Four rows, 0 to 3. openLimitDialog passes the row on as the mode of the limit dialog, so the
    // order of the ids has to match the modes.
    for (int id = 42360; id <= 42363; ++id)
        m_taiList->addItem(new QListWidgetItem(ToolPicture(u"taisyaku"_s), LoadResString(id)));
    m_sonList = new QListWidget(page);
    // Two rows, 0 and 1, used as the modes of the profit-and-loss limits in the same way.
    for (int id = 42370; id <= 42371; ++id)
        m_sonList->addItem(new QListWidgetItem(ToolPicture(u"soneki"_s), LoadResString(id)));
    m_taiList->setIconSize(QSize(24, 24));
    m_sonList->setIconSize(QSize(24, 24));
    FollowChosenItemRule(*m_taiList);
    FollowChosenItemRule(*m_sonList);
    auto* taiLabel = new QLabel(u"貸借対照表(&T)："_s, page);
    taiLabel->setBuddy(m_taiList);
    auto* sonLabel = new QLabel(u"損益計算書(&S)："_s, page);
    sonLabel->setBuddy(m_sonList);
    auto* taiButton = new QPushButton(u"設定..."_s, page);
    auto* sonButton = new QPushButton(u"設定..."_s, page);
    connect(taiButton, &QPushButton::clicked, this, [this] { openLimitDialog(true); });
    connect(sonButton, &QPushButton::clicked, this, [this] { openLimitDialog(false); });
    layout->addWidget(taiLabel, 1, 0);
    layout->addWidget(m_taiList, 1, 1);
    layout->addWidget(taiButton, 1, 2, Qt::AlignTop);
    layout->addWidget(sonLabel, 2, 0);
    layout->addWidget(m_sonList, 2, 1);
    layout->addWidget(sonButton, 2, 2, Qt::AlignTop);
    return page;
}

QWidget* OptionsDialog::kankoPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* before = new QGroupBox(u"平均完成工事高計算時（基準決算以前欄）の端数処理"_s, page);
    // The ids are 0 for rounding up, 1 for cutting off and 2 for rounding to the nearest. The
    // second group below uses the same order, and each group stores its choice in its own entry of
    // m_form.fraction.
    m_fraction[0] = optionGroup(before, {u"切り上げ(&U)"_s, u"切り捨て(&D)"_s, u"四捨五入(&R)"_s});
    auto* note =
        new QLabel(u"注：3年平均のみ使用（前期と前々期の平均完成工事高を計算するときの設定）"_s, before);
    note->setStyleSheet(u"color: blue"_s);
    // Uses the layout that optionGroup installed on the box, so this has to come after that call.
    before->layout()->addWidget(note);
    auto* average = new QGroupBox(u"平均完成工事高計算時の端数処理"_s, page);
    m_fraction[1] = optionGroup(average, {u"切り上げ(&P)"_s, u"切り捨て(&O)"_s, u"四捨五入(&F)"_s});
    auto* total = new QGroupBox(u"3年平均選択時の完成工事高合計（基準決算以前の決算）の計算方法"_s, page);
    m_kankoCalc = optionGroup(
        total, {u"各工事種類毎の平均を求めてから合計(&S)"_s, u"前々期と前期の合計を足して平均する(&A)"_s});
    layout->addWidget(before);
    layout->addWidget(average);
    layout->addWidget(total);
    layout->addStretch();
    return page;
}

QWidget* OptionsDialog::yPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* box = new QGroupBox(u"計算に用いる“売上高”の使用方法"_s, page);
    // 0 adds the two kinds of sales together, 1 takes the total as entered.
    m_saleFlg = optionGroup(box, {u"損益計算書の「完成工事高」、「兼業事業売上高」を足して使用(&K)"_s,
                                  u"損益計算書の「売上高合計」をそのまま使用(&G)"_s});
    layout->addWidget(box);
    layout->addStretch();
    return page;
}

void OptionsDialog::fillControls() {
    // Tells the handler of the corner list that changes made from here on do not come from the
    // user.
    m_filling = true;
    // Making a row current raises currentRowChanged, which fills the item list and paints the
    // colour sample, so neither is done separately here.
    m_colorGroups->setCurrentRow(0);
    // Leaves the list without a current item, so that selecting row 0 further down is a real
    // change and runs showPrintItem.
    m_printItems->setCurrentRow(-1);
    m_taiList->setCurrentRow(0);
    m_sonList->setCurrentRow(0);
    // The first name added to an empty combo box becomes current at once and already runs
    // switchReport(0). m_form must therefore be loaded by now.
    for (int kind = 0; kind < ReportKindCount; ++kind)
        m_reports->addItem(m_form.simPrint[std::size_t(kind)].SimName);

    m_openDlg->setChecked(m_form.OpenDlg);
    m_saveDlg->setChecked(m_form.SaveDlg);
    m_dataPath->setText(m_form.DataPath);
    m_rankView->setChecked(m_form.RankView);
    m_startUpDlg->setChecked(m_form.StartUpDlg);
    for (std::size_t i = 0; i < OptionCheckCount; ++i)
        m_checks[i]->setChecked(m_form.checks[i]);
    // Goes through selectOption so that a stored number without a matching button leaves the group
    // unselected.
    for (std::size_t i = 0; i < MethodGroupCount; ++i)
        selectOption(m_methods[i], m_form.methods[i]);
    m_chkText->setChecked(m_form.ChkText);
    for (int i = 0; i < PrintItemCount; ++i)
        m_printItems->item(i)->setCheckState(m_form.DataPrt[std::size_t(i)] ? Qt::Checked : Qt::Unchecked);
    m_printItems->setCurrentRow(0);
    m_reports->setCurrentIndex(0); // shows kind 0 and makes it the current entry
    m_tani->setValue(m_form.Tani);
    for (std::size_t i = 0; i < FractionCount; ++i)
        selectOption(m_fraction[i], m_form.fraction[i]);
    selectOption(m_kankoCalc, m_form.KankoCalc);
    selectOption(m_saleFlg, m_form.SaleFlg);
    for (int i = 0; i < 16; ++i)
        m_author[std::size_t(i)]->setText(*authorField(m_form.author, i));
    m_filling = false;
}

// Starts from a copy of m_form, so that values without a control of their own, such as the
// settings of the reports not shown, are carried along. m_form itself stays untouched, and OK can
// be pressed again after a failed save.
OptionsForm OptionsDialog::readControls() {
    OptionsForm form = m_form;
    form.OpenDlg = m_openDlg->isChecked();
    form.SaveDlg = m_saveDlg->isChecked();
    form.DataPath = m_dataPath->text();
    form.RankView = m_rankView->isChecked();
    form.StartUpDlg = m_startUpDlg->isChecked();
    for (std::size_t i = 0; i < OptionCheckCount; ++i)
        form.checks[i] = m_checks[i]->isChecked();
    for (std::size_t i = 0; i < MethodGroupCount; ++i)
        form.methods[i] = m_methods[i]->checkedId();
    form.ChkText = m_chkText->isChecked();
    for (int i = 0; i < PrintItemCount; ++i)
        form.DataPrt[std::size_t(i)] = m_printItems->item(i)->checkState() == Qt::Checked;
    // The orientation and row count on screen belong to the current report and are otherwise
    // handed over when another report is picked. Switching to the same report puts them into the
    // copy; without this the last edits would be lost.
    if (form.currentReport >= 0)
        form.switchReport(form.currentReport, m_portrait->isChecked() ? 0 : 1, m_rows->text());
    form.Tani = m_tani->value();
    for (std::size_t i = 0; i < FractionCount; ++i)
        form.fraction[i] = m_fraction[i]->checkedId();
    form.KankoCalc = m_kankoCalc->checkedId();
    form.SaleFlg = m_saleFlg->checkedId();
    for (int i = 0; i < 16; ++i)
        *authorField(form.author, i) = m_author[std::size_t(i)]->text();
    return form;
}

void OptionsDialog::confirm() {
    // The result is kept in a member because ShowOptionsDialog asks methodsChanged() after the
    // dialog has closed.
    m_commit = m_editor.commit(readControls());
    if (!m_commit.saved)
        return; // said so; the options stay as they were and the dialog stays open
    // Set before accept so that a later call of reject no longer cancels what has been saved.
    m_dlgOK = true;
    if (m_commit.methodsChanged)
        emit calculationMethodsChanged();
    accept();
}

// Cancel, Esc and the close button of the title bar all arrive here. The editor has been given
// some changes before OK, so it is told to cancel unless the options were already confirmed.
void OptionsDialog::reject() {
    if (!m_dlgOK)
        m_editor.cancel();
    QDialog::reject();
}

void OptionsDialog::browseDataFolder() {
    QString start = m_dataPath->text();
    // The chooser gets the folder without its final slash: "C:/Data/" becomes "C:/Data".
    if (start.endsWith(u'/'))
        start.chop(1);
    const QString chosen =
        chooseFolder ? chooseFolder(u"既定のフォルダを選択してください"_s, start) : QString();
    // An empty answer, from a cancel or a chooser that is not set, goes to the editor as well. The
    // box shows whatever text the editor returns, not the raw choice.
    m_dataPath->setText(m_editor.chooseDataPath(chosen));
}

void OptionsDialog::pickColor() {
    const std::optional<QColor> colour = chooseColor ? chooseColor(this) : std::nullopt;
    if (colour)
        SetColor(*colour);
}

// The part of pickColor without a dialog: it stores the colour for the selected group and item and
// then repaints the sample from the editor.
void OptionsDialog::SetColor(const QColor& colour) {
    m_editor.setColor(m_colorGroups->currentRow(), m_colorItems->currentRow(), SettingFromColor(colour));
    showColorItem();
}

void OptionsDialog::openLimitDialog(bool balanceSheet) {
    QListWidget* list = balanceSheet ? m_taiList : m_sonList;
    // The row is the mode of the dialog, so without a selection there is nothing to open.
    if (list->currentRow() < 0) {
        ShowMessage(u"リストからシミュレーションを選択してください。"_s, MessageIcon::Warning);
        return;
    }
    // Gets the application's options and not m_form, so the limits take no part in fillControls or
    // readControls.
    ShowLimitDialog(m_settings.AppOptions, balanceSheet ? LimitKind::Tai : LimitKind::Son, list->currentRow(),
                    this);
}

// Runs over the whole array, so the hidden check 6 is set along with the visible ones.
void OptionsDialog::selectAllChecks(bool on) {
    for (QCheckBox* box : m_checks)
        box->setChecked(on);
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    // The cast below is valid for key events only, so other events leave here first.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // A line edit passes Enter on to the dialog, where it would press the default OK button.
    // Swallowing it keeps the dialog open while the row count is being typed.
    if (watched == m_rows && (key == Qt::Key_Return || key == Qt::Key_Enter))
        return true;
    const auto found = std::find(m_author.begin(), m_author.end(), watched);
    if (found == m_author.end())
        return QDialog::eventFilter(watched, event);
    // Enter and the arrows move between the author boxes; an input method that is composing
    // text keeps its keys, as Qt delivers them to the input method and not here.
    const auto i = std::size_t(found - m_author.begin());
    // Box 3 leads to box 4, and the last one, box 15, to the OK button. Returning true also keeps
    // Enter from pressing OK from inside an author box.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
        if (i + 1 < m_author.size())
            m_author[i + 1]->setFocus();
        else if (m_okButton)
            m_okButton->setFocus();
        return true;
    }
    // At the first box the key is consumed without moving the focus.
    if (key == Qt::Key_Up) {
        if (i > 0)
            m_author[i - 1]->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The dialog lives on this function's stack, so its results are read after RunDialog returns and
// before it is destroyed. methodsChanged may be null when the caller has no use for it.
bool ShowOptionsDialog(AppSettings& settings, ShinsaData& review, const PrintItemSources& sources,
                       bool* methodsChanged, QWidget* parent) {
    OptionsDialog dialog(settings, review, sources, parent);
    // The dialog itself only announces the help context; showing the help window is connected
    // here, with the dialog as its parent argument.
    QObject::connect(&dialog, &OptionsDialog::helpRequested, &dialog,
                     [&dialog](int context) { ShowHelp(&dialog, context); });
    RunDialog(dialog);
    if (methodsChanged)
        *methodsChanged = dialog.methodsChanged();
    return dialog.DlgOK();
}

} // namespace nv
