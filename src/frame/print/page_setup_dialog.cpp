#include "frame/print/page_setup_dialog.h"

#include "frame/form_helpers.h"
#include "frame/grid/column_widths.h"
#include "platform/message_service.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace nv {

namespace {

const QString Caption = QStringLiteral("ページ設定");

// The dialog's width.
constexpr int DialogWidthTwips = 7200;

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

MarginPicture::MarginPicture(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize MarginPicture::sizeHint() const {
    return {150, 190};
}

QSize MarginPicture::minimumSizeHint() const {
    return {90, 110};
}

void MarginPicture::setPaper(QSizeF paperMm) {
    m_paper = paperMm;
    update();
}

void MarginPicture::setMargin(MarginSide side, double mm) {
    m_margins[static_cast<std::size_t>(side)] = mm;
    update();
}

void MarginPicture::setGuide(int side) {
    m_guide = side;
    update();
}

PagePicture MarginPicture::layout() const {
    // Room for the sheet's shadow at the right and the bottom.
    return LayOutPagePicture(m_paper, m_margins, QRectF(rect()).adjusted(4, 4, -8, -8));
}

void MarginPicture::paintEvent(QPaintEvent*) {
    const PagePicture picture = layout();
    if (picture.sheet.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x80, 0x80, 0x80));
    painter.drawRect(picture.sheet.translated(3, 3));
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(picture.sheet);
    // The part inside the margins, filled with lines as a page of text would be.
    const QRectF text = picture.printable.adjusted(1, 1, -1, -1);
    if (text.width() > 2 && text.height() > 2) {
        painter.setPen(QPen(QColor(0xa8, 0xb4, 0xc4), 1));
        for (double y = text.top() + 2; y < text.bottom(); y += 4)
            painter.drawLine(QPointF(text.left(), y), QPointF(text.right(), y));
    }
    if (m_guide >= 0 && m_guide < 4) {
        painter.setPen(QPen(QColor(0xff, 0x00, 0x00), 1));
        painter.drawLine(picture.guides[static_cast<std::size_t>(m_guide)]);
    }
}

namespace {

// A small sheet as it lies: upright, or turned on its side; its text lines run across it.
QPixmap OrientationPicture(bool landscape, int height) {
    const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    const QSize size(height * 5 / 4, height);
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double h = height - 2;
    const double w = h * 0.72;
    const QRectF sheet = landscape ? QRectF((size.width() - h) / 2.0, (height - w) / 2.0, h, w)
                                   : QRectF((size.width() - w) / 2.0, 1, w, h);
    const double fold = std::min(sheet.width(), sheet.height()) * 0.28;
    const QPolygonF outline{sheet.topLeft(), QPointF(sheet.right() - fold, sheet.top()),
                            QPointF(sheet.right(), sheet.top() + fold), sheet.bottomRight(),
                            sheet.bottomLeft()};
    painter.setPen(QPen(QColor(0x50, 0x5a, 0x66), 1));
    painter.setBrush(Qt::white);
    painter.drawPolygon(outline);
    painter.drawPolyline(QPolygonF{QPointF(sheet.right() - fold, sheet.top()),
                                   QPointF(sheet.right() - fold, sheet.top() + fold),
                                   QPointF(sheet.right(), sheet.top() + fold)});
    painter.setPen(QPen(QColor(0x2f, 0x6f, 0xb5), 1.2));
    const double left = sheet.left() + sheet.width() * 0.18;
    const double right = sheet.right() - sheet.width() * 0.18;
    for (double y = sheet.top() + fold + 2.5; y < sheet.bottom() - 2.5; y += 3.5)
        painter.drawLine(QPointF(left, y), QPointF(right, y));
    return pixmap;
}

// A label and its box side by side, kept together.
QWidget* labelled(QLabel* label, QLineEdit* box, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addWidget(box);
    label->setBuddy(box);
    return holder;
}

} // namespace

PageSetupDialog::PageSetupDialog(PrintDialogState& pdlg, PrintMarginsData& margins, QWidget* parent)
    : QDialog(parent), m_pdlg(pdlg), m_margins(margins) {
    Hourglass busy;
    setWindowTitle(Caption);
    auto* tabs = new QTabWidget(this);
    m_tabs = tabs;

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
    const int sheetHeight = fontMetrics().height() * 2 + 4;
    for (QRadioButton* option : {m_portrait, m_landscape}) {
        auto* picture = new QLabel(orientationGroup);
        picture->setPixmap(OrientationPicture(option == m_landscape, sheetHeight));
        picture->setObjectName(option == m_landscape ? QStringLiteral("LandscapePicture")
                                                     : QStringLiteral("PortraitPicture"));
        orientationLayout->addWidget(picture);
        orientationLayout->addWidget(option);
        orientationLayout->addSpacing(fontMetrics().horizontalAdvance(QStringLiteral("　　")));
    }
    orientationLayout->addStretch();
    paperLayout->addWidget(paperGroup);
    paperLayout->addWidget(orientationGroup);
    paperLayout->addStretch();
    tabs->addTab(paperPage, QStringLiteral("ページ"));

    auto* marginPage = new QWidget(tabs);
    auto* marginLayout = new QGridLayout(marginPage);
    marginLayout->addWidget(new QLabel(QStringLiteral("余白 (mm) "), marginPage), 0, 0, 1, 5);
    m_picture = new MarginPicture(marginPage);
    const char16_t* labels[] = {u"上(&T):", u"下(&B):", u"左(&L):", u"右(&R):"};
    const std::int32_t values[] = {margins.MarginTOP, margins.MarginBottom, margins.MarginLeft,
                                   margins.MarginRight};
    // Top above the page, bottom below it, left and right beside it.
    const std::pair<int, int> cells[] = {{1, 2}, {3, 2}, {2, 1}, {2, 3}};
    const Qt::Alignment alignments[] = {Qt::AlignHCenter | Qt::AlignBottom, Qt::AlignHCenter | Qt::AlignTop,
                                        Qt::AlignRight | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* box = new QLineEdit(marginPage);
        box->setMaxLength(5);
        box->setText(MarginText(values[i]));
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000.00")) + 12);
        box->installEventFilter(this);
        m_picture->setMargin(static_cast<MarginSide>(i), values[i] / 100.0);
        connect(box, &QLineEdit::textChanged, this, [this, i](const QString& text) {
            // The picture follows what is typed; a text that is no number leaves it as it was.
            if (const auto value = MarginFromText(text))
                m_picture->setMargin(static_cast<MarginSide>(i), *value / 100.0);
        });
        auto* label = new QLabel(QString::fromUtf16(labels[i]), marginPage);
        marginLayout->addWidget(labelled(label, box, marginPage), cells[i].first, cells[i].second,
                                alignments[i]);
        m_boxes[i] = box;
    }
    marginLayout->addWidget(m_picture, 2, 2);
    marginLayout->setRowStretch(2, 1);
    // The boxes keep close to the page; the room left over goes to the outer columns.
    marginLayout->setColumnStretch(0, 1);
    marginLayout->setColumnStretch(4, 1);
    m_reset = new QPushButton(QStringLiteral("リセット(&E)..."), marginPage);
    marginLayout->addWidget(m_reset, 4, 0, 1, 5, Qt::AlignRight);
    connect(m_reset, &QPushButton::clicked, this, &PageSetupDialog::resetMargins);
    tabs->addTab(marginPage, QStringLiteral("余白"));

    auto* buttons = new QDialogButtonBox(this);
    m_okButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_okButton->setDefault(true);
    m_cancelButton = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &PageSetupDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PageSetupDialog::reject);

    // 7,200 twips wide, the tabs 45 twips from the left and 30 from the top.
    const auto pixels = [this](int twips) { return TwipsToPixels(twips, logicalDpiX()); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(pixels(45), pixels(30), pixels(45), layout->contentsMargins().bottom());
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    setMinimumWidth(pixels(DialogWidthTwips));
    fillPrinterLists();

    // The picture shows the paper chosen, as it lies.
    const auto showPaper = [this] { m_picture->setPaper(chosenPaperMm()); };
    connect(m_paper, &QComboBox::currentIndexChanged, this, showPaper);
    connect(m_portrait, &QRadioButton::toggled, this, showPaper);
    showPaper();
    PlaceInUpperThird(this);
}

QSizeF PageSetupDialog::chosenPaperMm() const {
    std::int16_t paper = m_pdlg.settings ? m_pdlg.settings->PaperSize : PaperCode::A4;
    if (m_paper->currentIndex() >= 0) {
        paper = static_cast<std::int16_t>(m_paper->currentData().toInt());
    }
    QSizeF size = PageSizeOfCode(paper).size(QPageSize::Millimeter);
    if (m_landscape->isChecked()) {
        size.transpose();
    }
    return size;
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
    // The keyboard goes back to the box with its text selected, so that what the user types next
    // replaces it.  The box may have it at once (the window manager gave this window the keyboard
    // back while the message went) or only when the window is activated again, whose focus event
    // selects the text anew; a leave of the box that was under way is undone by the caller.
    box->setFocus();
    box->selectAll();
    if (const auto found = std::find(m_boxes.begin(), m_boxes.end(), box);
        found != m_boxes.end() && !m_picture.isNull())
        m_picture->setGuide(static_cast<int>(found - m_boxes.begin()));
    m_validating = false;
    return false;
}

bool PageSetupDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box != nullptr && !m_validating && !m_closing) {
        if (m_picture.isNull()) {
            // Going: nothing more to show.
        } else if (event->type() == QEvent::FocusIn) {
            // The box's guide line shows on the page while the box has the focus.
            const auto found = std::find(m_boxes.begin(), m_boxes.end(), box);
            if (found != m_boxes.end())
                m_picture->setGuide(static_cast<int>(found - m_boxes.begin()));
        } else if (event->type() == QEvent::FocusOut) {
            m_picture->setGuide(-1);
            // Leaving for OK is checked by OK itself, so that one bad box brings one message; leaving
            // for キャンセル is no entry to check (the click goes on to give the dialog up).
            QWidget* next = QApplication::focusWidget();
            if (isVisible() && next != m_okButton && next != m_cancelButton && !validateBox(box) &&
                box->window()->focusWidget() == box) {
                // The refused box has the keyboard back with its text selected: the leave is over
                // before the box handles it, whose handling would clear the selection.
                return true;
            }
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
        const QSizeF size = chosenPaperMm();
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
    m_closing = true;
    QDialog::accept();
}

void PageSetupDialog::reject() {
    // Given up: what the boxes hold is dropped unchecked.  Hiding the dialog takes the focus out
    // of its box while the dialog still counts as shown.
    m_edit = false;
    m_closing = true;
    QDialog::reject();
}

} // namespace nv
