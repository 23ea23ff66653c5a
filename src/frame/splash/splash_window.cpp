/*
 * Shows one window in two roles: the start-up splash, and the version dialog with an OK button
 * and, when asked for, the note on provisional tables. The constructor builds all the parts and
 * leaves the window in splash mode; setVersionInfoMode and setProvisionalTables then decide what
 * is visible. A click on a label ends the window in both roles. ShowSplash leaves a self-deleting
 * window behind and registers how to close it, while ShowVersionWindow runs a local one through
 * RunDialog.
 */
#include "frame/splash/splash_window.h"

#include "frame/form_helpers.h"
#include "frame/options/dialog_runner.h"
#include "frame/wrapped_label.h"
#include "model/bundled_tables.h"
#include "platform/app_info.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

namespace nv {

using namespace Qt::StringLiterals;

namespace {
// 7,335 by 4,650 twips at 15 twips a pixel.
constexpr int WindowWidth = 489;
constexpr int WindowHeight = 310;
} // namespace

QString SplashVersionText(const QString& version) {
    const QStringList parts = version.split(u'.');
    QStringList numbers;
    for (int i = 0; i < 3; ++i)
        numbers << QString::number(i < parts.size() ? parts[i].toInt() : 0);
    return u"Version "_s + numbers.join(u'.');
}

SplashWindow::SplashWindow(QWidget* parent, const QString& version) : QDialog(parent) {
    // True only when no override cursor is set yet, so that the restore at the end takes back this
    // constructor's own cursor and not a caller's.
    const bool busy = QGuiApplication::overrideCursor() == nullptr;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(WindowWidth, WindowHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    // No title picture ships with the program: the title is drawn as text over the window.
    m_title = new QLabel(ProgramTitle(), this);
    m_title->setAlignment(Qt::AlignCenter);
    QFont titleFont = font();
    titleFont.setPointSize(28);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setGeometry(0, 0, WindowWidth, WindowHeight);

    const QString shown = version.isEmpty() ? QCoreApplication::applicationVersion() : version;
    m_version = new QLabel(SplashVersionText(shown), this);
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_version->setGeometry(WindowWidth / 2, 190, WindowWidth / 2 - 16, 20);

    // Left of the version, on its line: the title stands above it and the notices below.
    m_provisional = new QLabel(ProvisionalTablesNote(), this);
    m_provisional->setToolTip(ProvisionalTablesTip());
    m_provisional->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_provisional->setStyleSheet(u"color: red"_s);
    m_provisional->setGeometry(16, 190, WindowWidth / 2 - 16, 20);

    m_notice = new QLabel(u"Corvane Corporation"_s, this);
    QFont small = font();
    small.setPointSize(7);
    m_notice->setFont(small);
    m_notice->setGeometry(16, 214, WindowWidth - 32, 16);

    m_disclaimer = new WrappedLabel(
        u"このソフトウェアは著作権法により保護されています。本製品の全部または一部を無断で複製、"
        "配布、改変することは法律で禁じられています。"_s,
        this);
    m_disclaimer->setFont(small);

    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setGeometry(WindowWidth - 96, WindowHeight - 44, 80, 28);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // The OK button is left out: the filter swallows the mouse release, and without it the button
    // would never send clicked.
    for (QWidget* part : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_version),
                          static_cast<QWidget*>(m_provisional), static_cast<QWidget*>(m_notice),
                          static_cast<QWidget*>(m_disclaimer)})
        part->installEventFilter(this);
    // The title label covers the whole window, so it must lie beneath the other parts. Clicks on
    // the empty area land on it and so reach the filter.
    m_title->lower();
    // Must follow the creation of the parts, because it uses the button, the provisional note and
    // the disclaimer.
    setVersionInfoMode(false);
    CenterForm(this);
    if (busy)
        QGuiApplication::restoreOverrideCursor();
}

void SplashWindow::setVersionInfoMode(bool on) {
    m_versionMode = on;
    m_ok->setVisible(on);
    m_provisional->setVisible(on && m_provisionalTables);
    layoutDisclaimer();
}

// Repeats the condition of setVersionInfoMode, so the two can be called in either order with the
// same result.
void SplashWindow::setProvisionalTables(bool provisional) {
    m_provisionalTables = provisional;
    m_provisional->setVisible(m_versionMode && provisional);
}

void SplashWindow::layoutDisclaimer() {
    // Narrower in version mode to leave room for the OK button.
    const int inner = contentsRect().width();
    // With 489 inner pixels the text starts at 9 and is 356 wide in version mode, ending at 365,
    // short of the button at 393. In splash mode it is 469 wide and runs across the hidden
    // button's place.
    const int width = inner * (m_versionMode ? 73 : 96) / 100;
    m_disclaimer->setGeometry(inner * 2 / 100, WindowHeight - 76, width, 60);
}

void SplashWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutDisclaimer();
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The splash has no parent and deletes itself on closing, so a caller may use the returned pointer
// only while the window is still open.
SplashWindow* ShowSplash() {
    auto* splash = new SplashWindow;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->setVersionInfoMode(false);
    QObject::connect(splash, &QDialog::finished, splash, &QWidget::close);
    splash->show();
    splash->raise();
    // Paints at once instead of waiting for an event loop to deliver the paint event.
    splash->repaint();
    // A splash closed early by a click is simply not there any more when the start-up closes it.
    SetSplashUnloader([guard = QPointer<SplashWindow>(splash)] {
        if (guard)
            guard->close();
    });
    return splash;
}

void ShowVersionWindow(QWidget* parent, bool provisionalTables) {
    // Lives on the stack, so it must not get the WA_DeleteOnClose that ShowSplash sets.
    SplashWindow window(parent);
    window.setVersionInfoMode(true);
    window.setProvisionalTables(provisionalTables);
    RunDialog(window);
}

} // namespace nv
