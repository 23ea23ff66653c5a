#include "frame/message_box_service.h"

#include "frame/form_helpers.h"
#include "model/string_table.h"
#include "platform/app_info.h"
#include "platform/file_utils.h"
#include "platform/line_breaks.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>

namespace nv {

namespace {

QMessageBox::Icon toIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OK:
        return QMessageBox::Ok;
    case MessageButtons::OKCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton toButton(Answer answer) {
    switch (answer) {
    case Answer::OK:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

} // namespace

void FitMessageBox(QMessageBox& box) {
    const auto* label = box.findChild<const QWidget*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics metrics(label != nullptr ? label->font() : box.font());
    // About thirty full-width characters a line, and within the width beyond which the box would
    // wrap its text itself (half the screen, less its icon and margins).
    int width = 30 * metrics.horizontalAdvance(QChar(0x3042));
    if (const QScreen* screen = box.screen())
        width = std::min(width, screen->availableGeometry().width() / 2 - 6 * metrics.height());
    const auto advance = [&](QStringView part) { return qreal(metrics.horizontalAdvance(part.toString())); };
    QStringList lines;
    for (const QString& paragraph : box.text().split(QRegularExpression(QStringLiteral("\\r?\\n"))))
        lines += paragraph.isEmpty() ? QStringList{QString()}
                                     : BreakLines(paragraph, width, advance, AccountWordsKeptWhole());
    box.setText(lines.join(u'\n'));
    // The title bar's font is the window manager's; the box's own in bold, with room for the
    // title bar's icon and buttons, measures it generously.
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics title(bold);
    const int titleWidth = title.horizontalAdvance(box.windowTitle()) + 8 * title.height();
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

Answer MessageBoxService::show(const MessageRequest& request) {
    // The box belongs to the window in front (a modal dialog when one is open), so that it opens
    // over it and not behind it.
    QWidget* parent = CurrentOwnerWindow();
    // A text far beyond anything a person reads (a path a caller made up) would keep the box's
    // layout busy for seconds at every repaint; its middle goes.
    constexpr qsizetype MaxShownCharacters = 2000;
    QMessageBox box(toIcon(request.icon), request.title.isEmpty() ? ProgramTitle() : request.title,
                    ElidePath(request.text, MaxShownCharacters), toButtons(request.buttons), parent);
    // Texts may come from data files: never let them be read as markup.
    box.setTextFormat(Qt::PlainText);
    FitMessageBox(box);
    box.setDefaultButton(toButton(EffectiveDefaultButton(request)));
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::OK;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        break;
    }
    // A box closed without a choice counts as Cancel where there is one, else as its only button.
    if (request.buttons == MessageButtons::OK)
        return Answer::OK;
    if (request.buttons == MessageButtons::YesNo)
        return Answer::No;
    return Answer::Cancel;
}

} // namespace nv
