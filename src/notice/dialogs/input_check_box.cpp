#include "notice/dialogs/input_check_box.h"

#include "frame/wrapped_label.h"
#include "notice/dialogs/dialog_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace nv {

InputCheckBox::InputCheckBox(const QString& message, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_message(message) {
    setWindowTitle(QStringLiteral("入力データのチェック"));
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Picture1"));
    const int iconSize = Px(*this, 540);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize, iconSize));
    icon->setFixedSize(iconSize, iconSize);

    // The findings come from the program's own string table, but the label still shows them as
    // plain text; the carriage returns between the lines become line breaks.
    m_label = new WrappedLabel(PlainLines(message), this);
    m_label->setObjectName(QStringLiteral("lblCaption"));
    m_label->setFixedWidth(Px(*this, 7845));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const QString captions[3] = {QStringLiteral("OK"), QStringLiteral("キャンセル"),
                                 QStringLiteral("確認(&C)...")};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(captions[i], this);
        button->setObjectName(QStringLiteral("cmdBtn%1").arg(i));
        button->setFixedSize(Px(*this, 1335), Px(*this, 330));
        button->setAutoDefault(false);
        const auto choice = static_cast<InputCheckDialogs::Choice>(i);
        connect(button, &QPushButton::clicked, this, [this, choice] { choose(choice); });
        buttons->addWidget(button);
        m_buttons[i] = button;
    }
    m_buttons[0]->setDefault(true);
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->setSpacing(Px(*this, 195));
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(m_label, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Px(*this, 210), Px(*this, 210), Px(*this, 210), Px(*this, 180));
    layout->setSpacing(Px(*this, 180));
    layout->addLayout(top);
    layout->addStretch();
    layout->addLayout(buttons);
    // The box is as wide as it was designed and grows downward with the message; the buttons
    // stay in one row below it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton* InputCheckBox::button(InputCheckDialogs::Choice choice) const {
    return m_buttons[static_cast<int>(choice)];
}

void InputCheckBox::choose(InputCheckDialogs::Choice choice) {
    m_choice = choice;
    done(choice == InputCheckDialogs::Cancel ? QDialog::Rejected : QDialog::Accepted);
}

void InputCheckBox::reject() {
    // Esc and the close box both end here: they count as キャンセル.
    m_choice = InputCheckDialogs::Cancel;
    QDialog::reject();
}

} // namespace nv
