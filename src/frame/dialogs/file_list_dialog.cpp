#include "frame/dialogs/file_list_dialog.h"

#include "frame/chosen_item.h"
#include "frame/form_helpers.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/grid/heading_delegate.h"
#include "frame/tool_pictures.h"
#include "frame/wrapped_text.h"
#include "platform/error_reporter.h"
#include "platform/file_utils.h"
#include "settings/app_settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace nv {

namespace {

// Each kind of file its own picture: company data of 2004 and 2006, simulation files of 2003,
// 2004 and 2006.
QIcon kindIcon(const QString& key) {
    const QIcon picture = ToolPicture(key);
    return picture.isNull() ? QApplication::style()->standardIcon(QStyle::SP_FileIcon) : picture;
}

// The dialog's width as laid out; it widens where its columns need more.
constexpr int LayoutWidth = 760;

// The columns that may wrap where the screen is too narrow for every text on one line: the kind
// and the company's name, which break between their words.  A file's name stays on its one line,
// as the user finds it in other lists, and so do the dates and the reading (a run of katakana has
// no place to break that keeps its words whole).
bool Wraps(int column) {
    return column == ListColumn::Kind || column == ListColumn::Company;
}

} // namespace

QStringList FileListCaptions() {
    return {u"ファイル名"_s, u"ファイル種類"_s, u"ファイル更新日"_s,
            u"会社名"_s,     u"フリガナ"_s,     u"決算期日"_s};
}

std::vector<int> FileListDefaultWidths() {
    return {2000, 1500, 1900, 2500, 1100, 1500};
}

FileListDialog::FileListDialog(AppSettings& settings, ListingPurpose purpose, QString widthSetting,
                               QString folderTitle, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_settings(settings), m_list(purpose), m_widthSetting(std::move(widthSetting)),
      m_folderTitle(std::move(folderTitle)), m_folder(new QLineEdit(this)), m_change(new QPushButton(this)),
      m_model(new GridModel(this)), m_view(new GridView(this)), m_body(new QVBoxLayout) {
    const QString folderTip = u"既定のフォルダは右の「...」ボタンをクリックするかオプションで設定します"_s;
    auto* folderIcon = new QLabel(this);
    folderIcon->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(16, 16));
    folderIcon->setToolTip(folderTip);
    auto* folderLabel =
        new QLabel(purpose == ListingPurpose::Open ? u"データの場所："_s : u"保存場所："_s, this);
    folderLabel->setToolTip(folderTip);
    m_folder->setReadOnly(true);
    QPalette grey = m_folder->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    m_folder->setPalette(grey);
    m_change->setText(u"場所変更(&C)..."_s);
    m_change->setToolTip(u"データの場所を変更します"_s);
    m_change->setAutoDefault(false);
    connect(m_change, &QPushButton::clicked, this, &FileListDialog::changeFolder);

    const QStringList captions = FileListCaptions();
    std::vector<ColumnSpec> columns;
    for (int column = 0; column < ListColumn::Count; ++column) {
        columns.push_back(TextColumn(captions[column], [this, column](int row) {
            return ListColumnText(m_list.entries()[static_cast<std::size_t>(row)], column);
        }));
    }
    columns[ListColumn::FileName].icon = [this](int row) {
        return kindIcon(m_list.entries()[static_cast<std::size_t>(row)].iconKey);
    };
    // A damaged file that passed the probe is listed without its company; say why.
    for (ColumnSpec& column : columns) {
        column.toolTip = [this](int row) {
            return m_list.entries()[static_cast<std::size_t>(row)].readable ? QString()
                                                                            : FileDialogTexts::Unreadable();
        };
    }
    m_model->setColumns(std::move(columns));
    m_view->setGridModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    FollowChosenItemRule(*m_view);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setShowGrid(false);
    m_view->setWordWrap(false);
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->horizontalHeader()->setSortIndicatorShown(true);
    m_view->restoreColumnWidths(m_widthSetting, FileListDefaultWidths());
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this, &FileListDialog::sortByColumn);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_resorting)
                    rowSelected(current.isValid() ? current.row() : -1);
            });

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderIcon);
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_change);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addLayout(m_body);
    m_body->addWidget(m_view, 1);
    resize(LayoutWidth, 420);
    CenterForm(this);
}

FileListDialog::~FileListDialog() {
    // Whenever the dialog goes, its column widths are remembered.
    m_view->saveColumnWidths(m_widthSetting);
}

int FileListDialog::selectedRow() const {
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void FileListDialog::selectRow(int row) {
    if (row < 0 || row >= m_list.count()) {
        // No file marked, then none chosen: a list keeps its current file chosen.
        m_view->selectionModel()->clearCurrentIndex();
        m_view->selectionModel()->clearSelection();
        rowSelected(-1);
        return;
    }
    m_view->selectRow(row);
    m_view->setCurrentIndex(m_model->index(row, 0));
    rowSelected(row);
}

void FileListDialog::refill() {
    const QString folder = m_list.fill(m_settings.AppOptions.DataPath);
    QString dataFolder = m_settings.AppOptions.DataPath;
    while (dataFolder.size() > 1 && dataFolder.endsWith(u'/'))
        dataFolder.chop(1);
    if (dataFolder != folder)
        m_settings.AppOptions.DataPath = folder; // the folder did not exist: the fallback is kept
    m_folder->setText(folder);
    m_folder->setCursorPosition(static_cast<int>(folder.size()));
    m_model->setDataRowCount(m_list.count());
    // Every file name, kind and reading shows whole: a column narrower than its longest text (as
    // stored from an earlier listing) widens to it, each text measured on one line.
    for (std::size_t column = 0; column < m_wholeWidths.size(); ++column)
        m_view->setColumnWidth(
            static_cast<int>(column),
            std::max(m_view->columnWidth(static_cast<int>(column)), m_wholeWidths[column]));
    m_view->widenColumnsToLongestText();
    m_wholeWidths.clear();
    for (int column = 0; column < m_model->columnCount(); ++column)
        m_wholeWidths.push_back(m_view->columnWidth(column));
    fitToColumns();
    m_view->horizontalHeader()->setSortIndicator(ListColumn::FileName, Qt::AscendingOrder);
    listChanged();
}

void FileListDialog::fitToColumns() {
    const int columns = static_cast<int>(m_wholeWidths.size());
    if (columns == 0)
        return;
    // Around the columns: the dialog's margins, the list's frame and its scroll bar, which a full
    // folder shows.
    const QMargins margins = layout()->contentsMargins();
    const int around = margins.left() + margins.right() + 2 * m_view->frameWidth() +
                       m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
    const int most = MostClientWidth(this);
    std::vector<int> widths = m_wholeWidths;
    int total = 0;
    for (const int width : widths)
        total += width;
    const int excess = total + around - most;
    const int textMargins = CellTextMargins(m_view->style(), m_view);
    const QFontMetrics metrics(m_view->font());
    if (excess > 0) {
        // Each column that wraps gives up room down to its widest word (a word never breaks), in
        // proportion to what it can give.
        std::vector<int> least(widths.size(), 0);
        int spare = 0;
        for (int column = 0; column < columns; ++column) {
            if (!Wraps(column))
                continue;
            int word = HeadingMinimumWidth(m_model->headerData(column, Qt::Horizontal).toString(), metrics);
            for (const DataFileEntry& entry : m_list.entries())
                word = std::max(word, UnbrokenWidth(ListColumnText(entry, column), metrics));
            const auto at = static_cast<std::size_t>(column);
            least[at] = std::min(widths[at], word + textMargins);
            spare += widths[at] - least[at];
        }
        const int given = std::min(excess, spare);
        int left = given;
        for (int column = 0; column < columns && spare > 0; ++column) {
            const auto at = static_cast<std::size_t>(column);
            if (!Wraps(column))
                continue;
            const int share =
                static_cast<int>(static_cast<long long>(widths[at] - least[at]) * given / spare);
            widths[at] -= share;
            left -= share;
        }
        for (int column = 0; column < columns && left > 0; ++column) {
            const auto at = static_cast<std::size_t>(column);
            const int more = Wraps(column) ? std::min(left, widths[at] - least[at]) : 0;
            widths[at] -= more;
            left -= more;
        }
        total -= given;
    }
    // The cells' painter breaks a text between its words where its row has room for more lines.
    const bool wraps = excess > 0;
    for (int column = 0; column < columns; ++column)
        m_view->setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
    // A wrapped row is as high as its most lines.
    const int oneLine = m_view->verticalHeader()->defaultSectionSize();
    for (int row = 0; row < m_list.count(); ++row) {
        int lines = 1;
        for (int column = 0; wraps && column < columns; ++column) {
            if (!Wraps(column))
                continue;
            const QString text = ListColumnText(m_list.entries()[static_cast<std::size_t>(row)], column);
            const QString shown =
                CellDisplayText(text, metrics, m_view->columnWidth(column) - textMargins, true);
            lines = std::max(lines, static_cast<int>(shown.count(QChar::LineSeparator)) + 1);
        }
        m_view->setRowHeight(row, lines == 1 ? oneLine : lines * metrics.lineSpacing() + 4);
    }
    const int width = std::min(most, std::max({LayoutWidth, minimumSizeHint().width(), total + around}));
    if (width != this->width())
        resize(width, height());
}

bool FileListDialog::deleteEntry(int row) {
    if (!m_list.deleteEntry(row))
        return false;
    m_model->setDataRowCount(m_list.count());
    listChanged();
    return true;
}

void FileListDialog::changeFolder() {
    try {
        QString start = m_folder->text();
        while (start.size() > 1 && start.endsWith(u'/'))
            start.chop(1);
        const QString chosen = BrowseForFolder(this, m_folderTitle, start);
        if (chosen.isEmpty())
            return;
        m_settings.AppOptions.DataPath = AddBackslash(chosen);
        refill();
    } catch (...) {
        ErrTrapCurrentException();
        m_folder->clear();
    }
}

void FileListDialog::sortByColumn(int column) {
    if (column < 0 || column >= ListColumn::Count)
        return;
    const QString selected =
        selectedRow() >= 0 ? m_list.entries()[static_cast<std::size_t>(selectedRow())].fileName : QString();
    m_list.sortByColumn(column);
    m_model->refresh();
    m_view->horizontalHeader()->setSortIndicator(column, m_list.ascending() ? Qt::AscendingOrder
                                                                            : Qt::DescendingOrder);
    // The selection stays on its file. Sorting picks no entry: what the dialog shows of the
    // selected file stays, and a name typed in the save dialog is not replaced.
    m_resorting = true;
    for (int row = 0; row < m_list.count(); ++row) {
        if (!selected.isEmpty() && m_list.entries()[static_cast<std::size_t>(row)].fileName == selected) {
            m_view->selectRow(row);
            m_view->setCurrentIndex(m_model->index(row, 0));
        }
    }
    m_resorting = false;
}

void FileListDialog::showEvent(QShowEvent* event) {
    fitToColumns();
    QDialog::showEvent(event);
}

void FileListDialog::closeEvent(QCloseEvent* event) {
    // The close box counts as Cancel.
    Canceled = true;
    SelectFile.clear();
    QDialog::closeEvent(event);
}

} // namespace nv
