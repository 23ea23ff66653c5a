/*
 * Shows the outcome of a reverse calculation and records whether the user wants to keep it. The
 * caller fills the dialog through its setters; the change rows land in m_rows, which the grid's
 * cell functions read each time a cell is asked for. The dialog changes no data itself: its
 * buttons and the close box only set m_dataSet and end it, and the caller reads DataSet()
 * afterwards to keep or discard the run.
 */
#include "automatic/windows/gyakusan_result_dialog.h"

#include "automatic/core/gyakusan_run.h"
#include "automatic/windows/gyakusan_picture.h"
#include "frame/dialogs/history_viewer.h"
#include "frame/form_helpers.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/help/help_key.h"
#include "frame/help/help_topics.h"
#include "frame/session/session.h"
#include "frame/shell_utils.h"
#include "frame/wrapped_label.h"
#include "platform/message_service.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace nv {

namespace {

QLabel* label(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    // Plain text keeps Qt from reading a trade name that contains markup characters as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

GyakusanResultDialog::GyakusanResultDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("逆算シミュレーション結果"));
    setProperty(HelpContextProperty, HelpContext::Gyakusan);
    setObjectName(QStringLiteral("frmGyakusanResult"));

    auto* picture = new QLabel(this);
    picture->setPixmap(GyakusanPicture(96, 96));
    picture->setFixedSize(96, 96);

    m_top = label(QStringLiteral("目標点数に到達するシミュレーション結果が得られました"), this);
    m_top->setObjectName(QStringLiteral("lblTop"));
    QFont headlineFont = m_top->font();
    headlineFont.setBold(true);
    // The label's own font is copied and changed, so family and other traits stay as the desktop
    // sets them.
    headlineFont.setPointSizeF(11.25);
    m_top->setFont(headlineFont);

    m_trade = label(QString(), this);
    m_trade->setObjectName(QStringLiteral("lblGyosyuName"));
    m_target = label(QString(), this);
    m_target->setObjectName(QStringLiteral("lblTargetP"));
    m_target->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_target->setMinimumWidth(40);
    m_findP = label(QString(), this);
    m_findP->setObjectName(QStringLiteral("lblFindP"));
    m_findP->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_findP->setMinimumWidth(40);

    auto* facts = new QGridLayout;
    facts->addWidget(label(QStringLiteral("選択業種　："), this), 0, 0);
    facts->addWidget(m_trade, 0, 1, 1, 5);
    facts->addWidget(label(QStringLiteral("目標点数　："), this), 1, 0);
    facts->addWidget(m_target, 1, 1);
    facts->addWidget(label(QStringLiteral("点"), this), 1, 2);
    facts->addWidget(label(QStringLiteral("シミュレーション結果 ："), this), 1, 3);
    facts->addWidget(m_findP, 1, 4);
    facts->addWidget(label(QStringLiteral("点"), this), 1, 5);
    facts->setColumnMinimumWidth(2, 30);
    facts->setColumnStretch(6, 1);

    auto* head = new QVBoxLayout;
    head->addWidget(m_top);
    head->addLayout(facts);
    head->addWidget(label(QStringLiteral("※入力された目標点数ちょうどとなる計算結果が得られなかった場合は\n"
                                         "最も近い点数でのシミュレーション結果を表示します。"),
                          this));
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(head, 1);

    // The model is a child of the dialog, as the view is, so both go with it; the cell functions
    // it holds capture the dialog and need it alive.
    m_model = new GridModel(this);
    m_grid = new GridView(this);
    m_grid->setObjectName(QStringLiteral("vsChangeData"));
    m_grid->setGridModel(m_model);
    // 7,050 by 2,760 twips, whatever the number of changed figures: the rows scroll inside it.
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The width is fixed, so fitGridHeight, which runs on a column resize and sets only the
    // height, does not change the room it measures.
    m_grid->setFixedWidth(TwipsToPixels(7050, logicalDpiX()));
    // The grid widens a column whose amounts do not fit it once they are drawn.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            &GyakusanResultDialog::fitGridHeight);

    // Two lines, as a button beside the grid has room for.
    auto* history = new QPushButton(QStringLiteral("履歴ファイル\nを確認する(&R)"), this);
    history->setObjectName(QStringLiteral("cmdRireki"));
    auto* note = new WrappedLabel(
        QStringLiteral("各シミュレーション毎の数値の変動の様子については履歴ファイルを参照してください。"),
        this);
    auto* side = new QVBoxLayout;
    side->addWidget(note);
    side->addWidget(history);
    side->addStretch(1);
    auto* table = new QGridLayout;
    table->addWidget(label(QStringLiteral("・シミュレーションの内訳"), this), 0, 0);
    table->addWidget(m_grid, 1, 0, Qt::AlignTop);
    table->addLayout(side, 1, 1);
    table->setColumnStretch(1, 1);
    table->setHorizontalSpacing(4);

    m_apply = new QPushButton(QStringLiteral("現在のデータを更新する(&A)"), this);
    m_close = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    // Enter keeps the result (after its question), not the history button the keys pass first.
    m_apply->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_apply);
    buttons->addWidget(m_close);

    // Narrow margins: the grid takes most of the width, its note and button the rest.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addLayout(table, 1);
    layout->addLayout(buttons);

    connect(m_apply, &QPushButton::clicked, this, &GyakusanResultDialog::applyClicked);
    connect(m_close, &QPushButton::clicked, this, &GyakusanResultDialog::closeClicked);
    connect(history, &QPushButton::clicked, this, &GyakusanResultDialog::showHistory);
    // Run with no rows yet: it sets up the columns and heading and gives the grid its height,
    // which the minimum size hint below takes into account.
    fillGrid();
    // A fixed 9,000 by 6,000 twips, or what the fonts in use need when that is more.
    setFixedSize(QSize(TwipsToPixels(9000, logicalDpiX()), TwipsToPixels(6000, logicalDpiY()))
                     .expandedTo(minimumSizeHint()));
    CenterForm(this);
}

GyakusanResultDialog::~GyakusanResultDialog() = default;

// Uses m_slot, so setGyosyuNum has to come before it; otherwise the rows are worked out for the
// slot held so far. The session is read as it is at this moment, so the run's new figures must
// still be in place.
void GyakusanResultDialog::setChanges(const GyakusanRun& run, const Session& session) {
    setChangeRows(GyakusanChangeRows(run.TmpSK(), run.TmpKD(), session.work(), m_slot));
}

void GyakusanResultDialog::setChangeRows(std::vector<GyakusanChangeRow> rows) {
    // The cell functions look into m_rows through the dialog, so the new rows count at once;
    // fillGrid then brings the row count and the height into line.
    m_rows = std::move(rows);
    fillGrid();
}

void GyakusanResultDialog::fillGrid() {
    const auto cell = [this](int column) {
        // The column is captured by value and the row arrives with each call, so one function body
        // serves the four columns.
        return [this, column](int row) {
            // A row outside the list gives an empty text, which covers a question asked while
            // m_rows and the model's row count differ.
            if (row < 0 || row >= static_cast<int>(m_rows.size()))
                return QString();
            const GyakusanChangeRow& r = m_rows[static_cast<std::size_t>(row)];
            switch (column) {
            case 0:
                return r.label;
            case 1:
                return r.before;
            case 2:
                return r.after;
            default:
                return r.difference;
            }
        };
    };
    std::vector<ColumnSpec> columns{TextColumn(QStringLiteral("項目"), cell(0), 2900),
                                    NumberColumn(QStringLiteral("変更前"), cell(1), 1370),
                                    NumberColumn(QStringLiteral("変更後"), cell(2), 1370),
                                    NumberColumn(QStringLiteral("差額"), cell(3), 1100)};
    m_model->setColumns(std::move(columns));
    m_model->setHeadingRows({{QStringLiteral("項目"), QStringLiteral("変更前"), QStringLiteral("変更後"),
                              QStringLiteral("差額")}});
    m_model->setFixedColumns(1);
    m_model->setDataRowCount(static_cast<int>(m_rows.size()));
    m_model->refresh();
    // Comes last because it measures the header's length, which depends on the columns just set.
    fitGridHeight();
}

// At 96 dpi 2,760 twips are 184 pixels. With a frame of 2 and rows of 20, 182 / 20 gives 9 rows
// and a height of 182. A sideways bar of 17 leaves 165 / 20, so 8 rows and a height of 179.
void GyakusanResultDialog::fitGridHeight() {
    // As many whole rows as 2,760 twips hold, above the sideways scroll bar that amounts too wide
    // for their columns bring: no row is shown cut at the foot.
    const int rowHeight = std::max(1, m_grid->verticalHeader()->defaultSectionSize());
    const int frame = 2 * m_grid->frameWidth();
    // The upright scroll bar is always on, so its width is never available to the columns.
    const int room = m_grid->width() - frame - m_grid->verticalScrollBar()->sizeHint().width();
    const int sideways =
        m_grid->horizontalHeader()->length() > room ? m_grid->horizontalScrollBar()->sizeHint().height() : 0;
    // Never fewer than two rows, even where a large font or a thick scroll bar leaves less room.
    const int rows = std::max(2, (TwipsToPixels(2760, logicalDpiY()) - frame - sideways) / rowHeight);
    m_grid->setFixedHeight(frame + rows * rowHeight + sideways);
}

void GyakusanResultDialog::setTargetP(int p) {
    m_target->setText(QString::number(p));
}

void GyakusanResultDialog::setFindP(int p) {
    m_findP->setText(QString::number(p));
}

void GyakusanResultDialog::setGyosyuName(const QString& name) {
    m_trade->setText(name);
}

// Passing false only records the flag: the headline and colours set by an earlier true stay as
// they are.
void GyakusanResultDialog::setNoFind(bool noFind) {
    m_noFind = noFind;
    if (!noFind)
        return;
    m_top->setText(QStringLiteral("目標点数に到達するシミュレーション結果が得られませんでした！"));
    m_top->setStyleSheet(QStringLiteral("color: red;"));
    m_findP->setStyleSheet(QStringLiteral("color: red;"));
}

// Any answer other than OK leaves the dialog open with m_dataSet unchanged. The flag is set before
// accept() so that it is ready when exec() returns to the caller.
void GyakusanResultDialog::applyClicked() {
    if (ShowMessage(
            QStringLiteral("変更後の値で現在のデータを更新してしてウィンドウを閉じます。よろしいですか？ "),
            MessageIcon::Warning, MessageButtons::OKCancel, {}, QStringLiteral("適用")) != Answer::OK)
        return;
    m_dataSet = true;
    accept();
}

void GyakusanResultDialog::closeClicked() {
    m_dataSet = false;
    // The base class is named on purpose: the dialog's own reject() calls closeClicked, so a plain
    // reject() here would call itself without end.
    QDialog::reject();
}

// Esc and the close box arrive here, so they end the dialog just as the close button does, with
// m_dataSet false.
void GyakusanResultDialog::reject() {
    closeClicked();
}

void GyakusanResultDialog::showHistory() {
    HistoryViewer viewer(this);
    viewer.exec();
}

void GyakusanResultDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shownOnce)
        return;
    // Showing the dialog again after it was hidden must not bring the message a second time.
    m_shownOnce = true;
    // The zero timer lets this event finish first, so the message opens over a dialog already on
    // show. With the dialog as its context, the call is dropped if the dialog is gone by then.
    if (m_noFind)
        QTimer::singleShot(0, this, [] {
            ShowMessage(
                QStringLiteral(
                    "目標点に達するシミュレーション結果が得られませんでした。\r\n\r\n"
                    "自動シミュレーションで目標点に達しない場合は個別設定シミュレーションを行って下さい。"),
                MessageIcon::Warning, MessageButtons::OK, {}, QStringLiteral("該当なし"));
        });
}

} // namespace nv
