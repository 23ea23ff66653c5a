#include "frame/options/limit_dialog.h"

#include "frame/form_helpers.h"
#include "frame/options/dialog_runner.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace nv {

using namespace Qt::StringLiterals;

LimitBox::LimitBox(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(2);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only digits reach the box; Backspace and the editing keys work as usual.
    setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,2}"_s), this));
    setFixedWidth(fontMetrics().horizontalAdvance(u"000"_s) + 12);
}

int LimitBox::normalize(int step) {
    const int value = NormalizeLimit(text(), step);
    // A text already right stays as it is, and so does its selection: the release of the Tab that
    // entered the box comes here too, and a figure typed next must replace the whole text.
    if (const QString right = QString::number(value); text() != right)
        setText(right);
    return value;
}

void LimitBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) {
        normalize(+1);
        return;
    }
    if (event->key() == Qt::Key_Down) {
        normalize(-1);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void LimitBox::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    const int key = event->key();
    if (key != Qt::Key_Backspace && key != Qt::Key_Delete && key != Qt::Key_Up && key != Qt::Key_Down &&
        !event->isAutoRepeat())
        normalize(0);
}

void LimitBox::focusOutEvent(QFocusEvent* event) {
    normalize(0);
    QLineEdit::focusOutEvent(event);
}

namespace {

// The box with its up-down control right against it, as high as the box; the pair keeps its own
// size, whatever width the dialog's other lines give the column.
QWidget* boxWithArrows(LimitBox* box, QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    const int height = box->sizeHint().height();
    auto* up = new QToolButton(holder);
    auto* down = new QToolButton(holder);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    up->setFixedSize(16, height / 2);
    down->setFixedSize(16, height - height / 2);
    for (QToolButton* arrow : {up, down}) {
        arrow->setFocusPolicy(Qt::NoFocus);
        arrows->addWidget(arrow);
    }
    QObject::connect(up, &QToolButton::clicked, box, [box] { box->normalize(+1); });
    QObject::connect(down, &QToolButton::clicked, box, [box] { box->normalize(-1); });
    box->setFixedHeight(height);
    layout->addWidget(box);
    layout->addLayout(arrows);
    return holder;
}

} // namespace

LimitDialog::LimitDialog(AppOptionsData& options, LimitKind kind, int showMode, QWidget* parent)
    : QDialog(parent), m_options(options), m_kind(kind), m_mode(showMode) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const LimitDialogTexts texts = LimitTexts(kind, showMode);
    setWindowTitle(texts.caption);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const std::vector<int> values = ReadLimits(options, kind, showMode);
    if (kind == LimitKind::Tai) {
        m_instruction = new QLabel(texts.instruction, this);
        layout->addWidget(m_instruction);
    } else {
        grid->addWidget(new QLabel(u"下限"_s, this), 0, 2);
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int row = int(i) + 1;
        auto* box = new LimitBox(this);
        box->setText(QString::number(values[i]));
        m_boxes.push_back(box);
        if (i < std::size_t(texts.rowCaptions.size()))
            grid->addWidget(new QLabel(texts.rowCaptions[qsizetype(i)], this), row, 0);
        grid->addWidget(new QLabel(texts.before, this), row, 1);
        grid->addWidget(boxWithArrows(box, this), row, 2);
        grid->addWidget(new QLabel(texts.unit, this), row, 3);
    }
    // The text, the box and its unit stay together on the left; the room the instruction line
    // makes goes to the right of them.
    grid->setColumnStretch(4, 1);
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    buttons->addButton(u"キャンセル"_s, QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &LimitDialog::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    CenterForm(this);
}

void LimitDialog::confirm() {
    std::vector<int> values;
    for (LimitBox* box : m_boxes)
        values.push_back(box->normalize(0));
    StoreLimits(m_options, m_kind, m_mode, values);
    accept();
}

void ShowLimitDialog(AppOptionsData& options, LimitKind kind, int showMode, QWidget* parent) {
    LimitDialog dialog(options, kind, showMode, parent);
    RunDialog(dialog);
}

} // namespace nv
