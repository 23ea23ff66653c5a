/*
 * Edits the paper orientation and rows per page of each simulation kind on a working copy of the
 * settings. Choosing another kind first writes the widgets back to the kind shown before, then
 * loads the new one, so edits to several kinds build up until OK. OK copies them all into the
 * settings and saves; a cancel simply drops the working copy. Text in the rows box is turned into
 * a valid count both when focus leaves it and on OK.
 */
#include "frame/print/print_options_dialog.h"

#include "frame/form_helpers.h"
#include "frame/wrapped_label.h"
#include "platform/message_service.h"
#include "settings/settings_store.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace nv {

std::optional<std::int32_t> SimRowsFromText(const QString& text, std::int32_t minimum) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    // With the default rounding mode "12.5" gives 12 and "13.5" gives 14. The second clamp then
    // applies the real limits: "0" becomes `minimum` and "250" becomes 200.
    const double rounded = std::nearbyint(std::clamp(value, -1e9, 1e9)); // halves to even
    return static_cast<std::int32_t>(std::clamp(rounded, static_cast<double>(minimum), 200.0));
}

QString NormalisedSimRowsText(const QString& text) {
    return QString::number(SimRowsFromText(text).value_or(1));
}

// The working copy is taken here, so later changes to the settings made elsewhere do not show in
// the dialog and are overwritten by OK.
PrintOptionsDialog::PrintOptionsDialog(AppSettings& settings, int simKind, bool printAllSims, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_work(settings.AppOptions.SimPrint) {
    setWindowTitle(QStringLiteral("印刷オプション"));
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    auto* grid = new QGridLayout(page);
    auto* intro = new WrappedLabel(
        QStringLiteral("各シミュレーションを印刷するときの用紙方向と１ページあたりの行数を設定します"), page);
    QFont bold = intro->font();
    bold.setBold(true);
    intro->setFont(bold);
    intro->setStyleSheet(QStringLiteral("color: green;"));
    grid->addWidget(intro, 0, 0, 1, 3);

    m_kinds = new QComboBox(page);
    // Items are added in array order, so a list index is also the index into `m_work`; selectKind
    // and storeCurrent rely on this.
    for (const SimPrintSetting& entry : m_work) {
        m_kinds->addItem(entry.SimName);
    }
    auto* kindLabel = new QLabel(QStringLiteral("シミュレーション名(&S)："), page);
    kindLabel->setBuddy(m_kinds);
    grid->addWidget(kindLabel, 1, 0);
    grid->addWidget(m_kinds, 1, 1, 1, 2);

    m_orientationLabel = new QLabel(QStringLiteral("用紙方向(&O)："), page);
    m_portrait = new QRadioButton(QStringLiteral("縦"), page);
    m_landscape = new QRadioButton(QStringLiteral("横"), page);
    m_orientationLabel->setBuddy(m_portrait);
    grid->addWidget(m_orientationLabel, 2, 0);
    grid->addWidget(m_portrait, 2, 1);
    grid->addWidget(m_landscape, 2, 2);

    m_rows = new QLineEdit(page);
    m_rows->setMaxLength(3);
    m_rows->setAlignment(Qt::AlignRight);
    // Digits and "." only; Enter does not close the dialog from here.
    m_rows->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_rows));
    m_rows->installEventFilter(this);
    auto* rowsLabel = new QLabel(QStringLiteral("1ページの行数(&R)："), page);
    rowsLabel->setBuddy(m_rows);
    grid->addWidget(rowsLabel, 3, 0);
    grid->addWidget(m_rows, 3, 1);
    tabs->addTab(page, QStringLiteral("印刷オプション"));

    // The disabled buttons still show each kind's stored orientation, because selectKind checks
    // them from code, and storeCurrent reads it back from them.
    if (printAllSims) {
        m_orientationLabel->setEnabled(false);
        m_portrait->setEnabled(false);
        m_landscape->setEnabled(false);
    }

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &PrintOptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PrintOptionsDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);

    connect(m_kinds, &QComboBox::currentIndexChanged, this, &PrintOptionsDialog::selectKind);
    // An out-of-range kind falls back to the nearest valid one, for example -1 to 0.
    const int first = std::clamp(simKind, 0, SimPrintCount - 1);
    // Filling the list has already selected its first item, before the signal was connected.
    // Setting the same index again emits nothing, so the widgets would stay unfilled without this
    // direct call.
    if (m_kinds->currentIndex() == first) {
        selectKind(first);
    } else {
        m_kinds->setCurrentIndex(first);
    }
    CenterForm(this);
}

void PrintOptionsDialog::storeCurrent() {
    // No kind has been loaded yet, so the widgets hold nothing worth storing and -1 is no valid
    // index.
    if (m_current < 0) {
        return;
    }
    SimPrintSetting& entry = m_work[static_cast<std::size_t>(m_current)];
    entry.SimOrient = m_portrait->isChecked() ? 0 : 1;
    // A blank box keeps the kind's earlier count, whereas text that passes the validator but is no
    // number, such as "1.2.3", is stored as 1.
    if (!m_rows->text().trimmed().isEmpty()) {
        entry.SimRow = SimRowsFromText(m_rows->text()).value_or(1);
    }
    // Also brings a count that came out of range from the settings back within the limits.
    entry.SimRow = std::clamp(entry.SimRow, 1, 200);
}

void PrintOptionsDialog::selectKind(int kind) {
    if (kind < 0 || kind >= SimPrintCount) {
        return;
    }
    // Must run while `m_current` and the widgets still belong to the previous kind; after the
    // lines below, its edits would be lost.
    storeCurrent();
    const SimPrintSetting& entry = m_work[static_cast<std::size_t>(kind)];
    (entry.SimOrient != 0 ? m_landscape : m_portrait)->setChecked(true);
    m_rows->setText(QString::number(entry.SimRow));
    m_current = kind;
}

bool PrintOptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_rows) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                return true; // Enter in the rows box neither confirms nor closes
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The event itself is still passed on below, so that the box handles its loss of focus
            // as usual.
            m_rows->setText(NormalisedSimRowsText(m_rows->text()));
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PrintOptionsDialog::accept() {
    // Done before storing, so on OK a blank box counts as 1 row instead of keeping the earlier
    // count.
    m_rows->setText(NormalisedSimRowsText(m_rows->text()));
    storeCurrent();
    // Kept because the new values have to be in the settings for SaveOptions to see them; a failed
    // save puts these back, while `m_work` retains the user's edits.
    const auto before = m_settings.AppOptions.SimPrint;
    m_settings.AppOptions.SimPrint = m_work;
    if (!SaveOptions(m_settings)) {
        // Nothing changes and the dialog stays, so that the user can try again or cancel.
        m_settings.AppOptions.SimPrint = before;
        ShowMessage(SettingsNotSavedMessage(u"印刷の設定は変更されていません。"), MessageIcon::Critical);
        return;
    }
    // Set only after a successful save, so DlgOK() stays false after a cancel or a failed attempt.
    m_ok = true;
    QDialog::accept();
}

} // namespace nv
