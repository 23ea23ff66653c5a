#include "frame/print/page_setup_dialog.h"

#include "frame/form_helpers.h"
#include "platform/message_service.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace nv {

namespace {

const QString Caption = QStringLiteral("ページ設定");

std::optional<double> MarginNumber(const QString& text) {
    bool ok = false;
    const double value = text.normalized(QString::NormalizationForm_KC).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

QString MarginText(std::int32_t hundredthsMm) {
    return QString::number(hundredthsMm / 100.0, 'g', 12);
}

MarginTextCheck CheckMarginText(const QString& text) {
    const auto value = MarginNumber(text);
    if (!value) {
        return MarginTextCheck::NotANumber;
    }
    return (*value < 0 || *value > 100) ? MarginTextCheck::OutOfRange : MarginTextCheck::Valid;
}

std::optional<std::int32_t> MarginFromText(const QString& text) {
    const auto value = MarginNumber(text);
    if (!value) {
        return std::nullopt;
    }
    const double limited = std::clamp(*value, 0.0, 100.0);
    return static_cast<std::int32_t>(std::nearbyint(limited * 100.0));
}

PageSetupDialog::PageSetupDialog(PrintDialogState& pdlg, PrintMarginsData& margins, QWidget* parent)
    : QDialog(parent), m_pdlg(pdlg), m_margins(margins) {
    Hourglass busy;
    setWindowTitle(Caption);
    auto* tabs = new QTabWidget(this);

    auto* paperPage = new QWidget(tabs);
    auto* paperLayout = new QVBoxLayout(paperPage);
    auto* paperGroup = new QGroupBox(QStringLiteral("用紙 "), paperPage);
    auto* paperForm = new QFormLayout(paperGroup);
    m_paper = new QComboBox(paperGroup);
    m_source = new QComboBox(paperGroup);
    paperForm->addRow(QStringLiteral("サイズ(&Z):"), m_paper);
    paperForm->addRow(QStringLiteral("給紙方法(&S):"), m_source);
    auto* orientationGroup = new QGroupBox(QStringLiteral("用紙の向き "), paperPage);
    auto* orientationLayout = new QHBoxLayout(orientationGroup);
    m_portrait = new QRadioButton(QStringLiteral("縦(&O)"), orientationGroup);
    m_landscape = new QRadioButton(QStringLiteral("横(&A)"), orientationGroup);
    orientationLayout->addWidget(m_portrait);
    orientationLayout->addWidget(m_landscape);
    paperLayout->addWidget(paperGroup);
    paperLayout->addWidget(orientationGroup);
    tabs->addTab(paperPage, QStringLiteral("ページ"));

    auto* marginPage = new QWidget(tabs);
    auto* marginLayout = new QVBoxLayout(marginPage);
    marginLayout->addWidget(new QLabel(QStringLiteral("余白 (mm) "), marginPage));
    auto* marginForm = new QFormLayout();
    const char16_t* labels[] = {u"上(&T):", u"下(&B):", u"左(&L):", u"右(&R):"};
    const std::int32_t values[] = {margins.MarginTOP, margins.MarginBottom, margins.MarginLeft,
                                   margins.MarginRight};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* box = new QLineEdit(marginPage);
        box->setMaxLength(5);
        box->setText(MarginText(values[i]));
        box->installEventFilter(this);
        marginForm->addRow(QString::fromUtf16(labels[i]), box);
        m_boxes[i] = box;
    }
    marginLayout->addLayout(marginForm);
    m_reset = new QPushButton(QStringLiteral("リセット(&E)..."), marginPage);
    marginLayout->addWidget(m_reset, 0, Qt::AlignRight);
    connect(m_reset, &QPushButton::clicked, this, &PageSetupDialog::resetMargins);
    tabs->addTab(marginPage, QStringLiteral("余白"));

    auto* buttons = new QDialogButtonBox(this);
    m_okButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_okButton->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &PageSetupDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PageSetupDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    fillPrinterLists();
}

void PageSetupDialog::fillPrinterLists() {
    if (!m_pdlg.settings) {
        m_pdlg.settings = LoadPrinterSettings();
    }
    const PrinterSettingsData& settings = *m_pdlg.settings;
    auto fill = [](QComboBox* list, const QList<PaperChoice>& entries, int current) {
        list->clear();
        for (const PaperChoice& entry : entries) {
            list->addItem(entry.name, static_cast<int>(entry.code));
        }
        list->setEnabled(!entries.isEmpty());
        list->setCurrentIndex(list->findData(current)); // none when the current code is not offered
    };
    fill(m_paper, settings.Papers, settings.PaperSize);
    fill(m_source, settings.Bins, settings.PaperBin);
    (settings.Orientation == 2 ? m_landscape : m_portrait)->setChecked(true);
}

void PageSetupDialog::resetMargins() {
    MessageRequest request;
    request.title = Caption;
    request.text = QStringLiteral("余白の設定を初期値に戻します。\nよろしいですか？");
    request.icon = MessageIcon::Information;
    request.buttons = MessageButtons::YesNo;
    if (ShowMessage(request) == Answer::Yes) {
        for (QLineEdit* box : m_boxes) {
            box->setText(QStringLiteral("12.7"));
        }
    }
}

bool PageSetupDialog::validateBox(QLineEdit* box) {
    const MarginTextCheck check = CheckMarginText(box->text());
    if (check == MarginTextCheck::Valid) {
        return true;
    }
    m_validating = true;
    // A text that is not a number is refused like one out of range, instead of being silently
    // turned into the default margin.
    ShowMessage(check == MarginTextCheck::NotANumber
                    ? QStringLiteral("余白には数値を入力してください。")
                    : QStringLiteral("余白の位置は 0 ～ 100 mm の範囲にしてください。"),
                MessageIcon::Warning, MessageButtons::OK, {}, Caption);
    box->setFocus();
    box->selectAll();
    m_validating = false;
    return false;
}

bool PageSetupDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box != nullptr && !m_validating) {
        if (event->type() == QEvent::FocusIn) {
            box->selectAll();
        } else if (event->type() == QEvent::FocusOut && isVisible() &&
                   QApplication::focusWidget() != m_okButton) {
            // Leaving for OK is checked by OK itself, so that one bad box brings one message.
            validateBox(box);
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool MarginsFitPaper(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                     QSizeF paperMm) {
    return (left + right) / 100.0 < paperMm.width() && (top + bottom) / 100.0 < paperMm.height();
}

void PageSetupDialog::accept() {
    for (QLineEdit* box : m_boxes) {
        if (!validateBox(box)) {
            return;
        }
    }
    // Margins that leave no room on the paper would give a page with nothing on it: refused.
    {
        std::int16_t paper = m_pdlg.settings ? m_pdlg.settings->PaperSize : PaperCode::A4;
        if (m_paper->currentIndex() >= 0) {
            paper = static_cast<std::int16_t>(m_paper->currentData().toInt());
        }
        QSizeF size = PageSizeOfCode(paper).size(QPageSize::Millimeter);
        if (m_landscape->isChecked()) {
            size.transpose();
        }
        const auto mm = [this](int box) {
            return MarginFromText(m_boxes[static_cast<std::size_t>(box)]->text()).value_or(0);
        };
        if (!MarginsFitPaper(mm(2), mm(0), mm(3), mm(1), size)) {
            ShowMessage(QStringLiteral("余白が用紙の大きさを超えています。余白を小さくしてください。"),
                        MessageIcon::Warning, MessageButtons::OK, {}, Caption);
            m_boxes[2]->setFocus();
            return;
        }
    }
    if (!m_pdlg.settings) {
        ShowMessage(QStringLiteral("プリンターの設定を読み込めませんでした。用紙と向きは変更されません。"),
                    MessageIcon::Warning, MessageButtons::OK, {}, Caption);
    } else {
        PrinterSettingsData& settings = *m_pdlg.settings;
        if (m_paper->currentIndex() >= 0) {
            settings.PaperSize = static_cast<std::int16_t>(m_paper->currentData().toInt());
        }
        if (m_source->currentIndex() >= 0) {
            settings.PaperBin = static_cast<std::int16_t>(m_source->currentData().toInt());
        }
        settings.Orientation = m_portrait->isChecked() ? 1 : 2;
    }
    std::int32_t* fields[] = {&m_margins.MarginTOP, &m_margins.MarginBottom, &m_margins.MarginLeft,
                              &m_margins.MarginRight};
    for (std::size_t i = 0; i < 4; ++i) {
        if (const auto value = MarginFromText(m_boxes[i]->text())) {
            *fields[i] = *value;
        }
    }
    m_edit = true;
    QDialog::accept();
}

void PageSetupDialog::reject() {
    m_edit = false;
    QDialog::reject();
}

} // namespace nv
