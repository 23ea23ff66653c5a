#include "frame/main/startup.h"

#include "frame/automation/automation_start.h"
#include "frame/fixed_dialog_frame.h"
#include "frame/focus_marks.h"
#include "frame/form_helpers.h"
#include "frame/lost_native_windows.h"
#include "frame/main/automation_lifetime.h"
#include "frame/main/hand_over_queue.h"
#include "frame/main/japanese_qt_texts.h"
#include "frame/main/main_window.h"
#include "frame/main/program_hand_over.h"
#include "frame/main/program_host.h"
#include "frame/main/single_instance.h"
#include "frame/message_box_service.h"
#include "frame/password/password_windows.h"
#include "frame/print/print_system.h"
#include "frame/session/session.h"
#include "frame/splash/splash_window.h"
#include "frame/update/update_commands.h"
#include "platform/app_info.h"
#include "platform/error_reporter.h"
#include "platform/file_utils.h"
#include "platform/message_service.h"
#include "settings/settings_store.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <utility>

#include <unistd.h>

namespace nv {

StartRequest ParseCommandLine(const QStringList& arguments) {
    StartRequest request;
    request.automation = IsAutomationStart(arguments);
    const QStringList rest = WithoutAutomationSwitch(arguments).mid(1);
    // The whole rest of the command line is one path, so that a path with blanks that was not
    // quoted still opens.
    request.startPath = rest.join(QLatin1Char(' '));
    return request;
}

void ApplyFirstRunDefaults() {
    SettingsKey key(AppTitle());
    const QStringView options = SettingsSection::Options;
    bool ok = false;
    const double done = key.read(options, u"InitRowNum", QStringLiteral("-1")).toDouble(&ok);
    if (ok && done >= 0)
        return;
    const auto number = [&](QStringView name, const char* fallback) {
        bool valid = false;
        const double value =
            key.read(options, name, QString::fromLatin1(fallback)).trimmed().toDouble(&valid);
        return valid ? value : QString::fromLatin1(fallback).toDouble();
    };
    if (number(u"SimRow0", "50") > 20)
        key.write(options, u"SimRow0", QStringLiteral("20"));
    if (number(u"SimOrient0", "0") == 0)
        key.write(options, u"SimOrient0", QStringLiteral("1"));
    if (number(u"SimRow7", "80") > 60)
        key.write(options, u"SimRow7", QStringLiteral("60"));
    if (number(u"SimRow9", "80") > 40)
        key.write(options, u"SimRow9", QStringLiteral("40"));
    key.write(options, u"InitRowNum", QStringLiteral("1"));
    key.commit();
}

bool InstallJapaneseTranslations(QApplication& app) {
    // Qt 6 keeps the texts of every module the program uses (core, widgets, print support, D-Bus)
    // in the one catalogue "qtbase".
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // Installed after the catalogue, so asked first: the texts the catalogue lacks.
    return QApplication::installTranslator(translator) &&
           QApplication::installTranslator(new JapaneseQtSupplement(&app));
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal s = size;
        // A dark blue tile with three rising bars and a white score line: a rising P.
        QLinearGradient tile(0, 0, 0, s);
        tile.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
        tile.setColorAt(1, QColor(0x12, 0x2e, 0x55));
        QPainterPath outline;
        outline.addRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s * 0.18, s * 0.18);
        painter.fillPath(outline, tile);
        const QColor bars[3] = {QColor(0x8e, 0xc5, 0xff), QColor(0x5f, 0xd3, 0x9a), QColor(0xff, 0xc8, 0x4a)};
        for (int i = 0; i < 3; ++i) {
            const qreal height = s * (0.25 + 0.18 * i);
            painter.fillRect(QRectF(s * (0.18 + 0.23 * i), s * 0.84 - height, s * 0.17, height), bars[i]);
        }
        QPen line(Qt::white, std::max(1.0, s / 16));
        line.setCapStyle(Qt::RoundCap);
        painter.setPen(line);
        painter.drawPolyline(
            QPolygonF{QPointF(s * 0.16, s * 0.50), QPointF(s * 0.45, s * 0.36), QPointF(s * 0.84, s * 0.14)});
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

namespace {

// How long a start waits for a running program that is ending to let go of the name.
constexpr int EndingProgramPatienceMilliseconds = 30000;

// How long this process has run, from the moment the system started it (its libraries, the
// application object and the look for a running program all count).
qint64 MillisecondsSinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    timespec now{};
    if (!stat.open(QIODevice::ReadOnly) || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return 0;
    // The start time is the 22nd field, the 20th after the name's closing parenthesis.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    bool ok = false;
    const qint64 ticks = fields.value(19).toLongLong(&ok);
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    if (!ok || perSecond <= 0)
        return 0;
    const qint64 started = ticks * 1000 / perSecond;
    const qint64 nowMs = qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    return std::max<qint64>(0, nowMs - started);
}

} // namespace

namespace {

// A path as one line of a readable length, whatever it holds.
QString OneLinePath(const QString& path) {
    QString shown = ElidePath(path, 400);
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return shown;
}

} // namespace

void SayOnStandardError(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

QString HandOverNotice(const QString& path) {
    return QStringLiteral("経審ノルヴェスタは既に起動しています。%1 を起動中の経審ノルヴェスタで開きます。")
        .arg(OneLinePath(path));
}

QString HandOverWaitingNotice(const QString& path) {
    return QStringLiteral("経審ノルヴェスタは既に起動しています。起動中の経審ノルヴェスタで表示中の"
                          "ダイアログなどが閉じられると %1 を開きます。")
        .arg(OneLinePath(path));
}

QString HandOverStageNotice(const QString& path, SingleInstance::Stage stage) {
    const QString shown = OneLinePath(path);
    switch (stage) {
    case SingleInstance::Stage::NoAnswerYet:
    case SingleInstance::Stage::Taken:
        return QStringLiteral("経審ノルヴェスタは既に起動しています。起動中の経審ノルヴェスタに %1 を渡し、"
                              "応答を待っています。")
            .arg(shown);
    case SingleInstance::Stage::Waiting:
        break;
    case SingleInstance::Stage::Opening:
        return QStringLiteral(
                   "経審ノルヴェスタは既に起動しています。起動中の経審ノルヴェスタで %1 を開いています。")
            .arg(shown);
    case SingleInstance::Stage::Asking:
        return QStringLiteral(
                   "経審ノルヴェスタは既に起動しています。起動中の経審ノルヴェスタが %1 を開くかどうかを"
                   "ユーザーに確認しています。")
            .arg(shown);
    case SingleInstance::Stage::Telling:
        return QStringLiteral("経審ノルヴェスタは既に起動しています。起動中の経審ノルヴェスタが %1 についての"
                              "メッセージを表示しています。")
            .arg(shown);
    }
    return HandOverWaitingNotice(path);
}

QString HandOverOutcomeNotice(const QString& path, SingleInstance::HandOver outcome) {
    const QString shown = OneLinePath(path);
    switch (outcome) {
    case SingleInstance::HandOver::Opened:
        return HandOverNotice(path);
    case SingleInstance::HandOver::Declined:
        return QStringLiteral("%1 は開きませんでした。起動中の経審ノルヴェスタで開いているデータを"
                              "閉じないことが選ばれました。")
            .arg(shown);
    case SingleInstance::HandOver::Refused:
        return QStringLiteral("%1 を開けませんでした。理由は起動中の経審ノルヴェスタに表示されています。")
            .arg(shown);
    case SingleInstance::HandOver::Ending:
        return QStringLiteral("%1 を開けませんでした。起動中の経審ノルヴェスタが終了しません。").arg(shown);
    case SingleInstance::HandOver::NotTaken:
    case SingleInstance::HandOver::NoAnswer:
        break;
    }
    return QStringLiteral("%1 を開けませんでした。起動中の経審ノルヴェスタが応答しません。").arg(shown);
}

StartupHooks ProgramStartupHooks() {
    StartupHooks hooks;
    hooks.passwordLock = [](const AppSettings& settings) {
        return RunStartupPasswordCheck(settings.PasswordInfo) == StartupLogin::Pass;
    };
    hooks.updateCheck = [] { return RunStartupUpdateCheck(); };
    // The splash of this start, once it has been shown.
    struct ShownSplash {
        bool shown = false;
        QPointer<SplashWindow> window;
    };
    auto splash = std::make_shared<ShownSplash>();
    hooks.showSplash = [splash] {
        splash->window = ShowSplash();
        splash->shown = true;
    };
    hooks.wait = [splash](int milliseconds) {
        // The wait is there for the splash: once the user has clicked it away there is nothing
        // left to look at, and the main window shows at once.
        SplashWindow* const window = splash->window.data();
        const bool up = window != nullptr && window->isVisible();
        if (splash->shown && !up)
            return;
        // The splash keeps repainting meanwhile and takes the user's click; it is the only window
        // up (the main window is built but not shown yet).  The loop sleeps until an event or the
        // timer that ends it, so the wait costs no processor.
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        if (up) {
            QObject::connect(window, &QDialog::finished, &loop, &QEventLoop::quit);
            QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        }
        loop.exec();
    };
    return hooks;
}

int RunProgram(QApplication& app, const StartupHooks& hooks) {
    return RunProgram(app, hooks, SessionPaths{});
}

int RunProgram(QApplication& app, const StartupHooks& hooks, const SessionPaths& paths) {
    return RunProgram(app, hooks, paths, QApplication::arguments());
}

int RunProgram(QApplication& app, const StartupHooks& hooks, const SessionPaths& paths,
               const QStringList& arguments) {
    QApplication::setApplicationName(AppTitle());
    QApplication::setWindowIcon(ProgramIcon());
    InstallJapaneseTranslations(app);
    InstallDialogPlacement(app);
    InstallWholeTextOnEntry(app);
    InstallLostNativeWindowClose(app);
    InstallFixedDialogFrames(app);
    InstallClearFocusMarks(app);
    MessageBoxService boxes;
    ScopedMessageService useMessageBoxes(hooks.messages != nullptr ? hooks.messages : &boxes);
    SetRestoreCursorHook([] {
        while (QApplication::overrideCursor() != nullptr)
            QApplication::restoreOverrideCursor();
    });
    // The program ends when its main window goes, not when a login or splash window closes
    // before it (an automation client still reads the flags then).
    QApplication::setQuitOnLastWindowClosed(false);

    // What prints killed before they reached the queue left in the temporary folder goes now.
    RemovePrintLeftovers();

    const StartRequest request = ParseCommandLine(arguments);
    ProgramHost host(hooks, paths);
    host.setStartRequest(request);
    const auto exitCode = [&host](int code) {
        return host.earlyEnd() == ProgramHost::EarlyEnd::TablesFailed ? TablesFailedExitCode : code;
    };

    if (request.automation) {
        const std::unique_ptr<AutomationService> service = ServeAutomation(host);
        if (service == nullptr)
            return 1; // no session bus, or a program already serves the clients
        // A program started for a client is the user's one program too, so that a start by hand
        // beside it hands its file over instead of running as a second program.  When the user's
        // program runs already, the client still gets the program it asked for.
        SingleInstance instance;
        if (instance.claim())
            new ProgramHandOver(instance, host, true);
        // The name goes before the end; a file handed over and not yet opened then goes back to
        // its start, which becomes the program.
        const AutomationLifetime lifetime(
            host, service->connection(),
            [&instance] {
                instance.release();
                QCoreApplication::quit();
            },
            hooks.automationLinger);
        return exitCode(QApplication::exec());
    }

    SingleInstance instance;
    std::optional<SingleInstance::HandOver> handed;
    std::optional<QDeadlineTimer> patience;
    bool retried = false;
    // Within a moment of the start (a busy machine's slow start included) this start says what it
    // waits for, and again when that changes: the running program's answer, a dialog there to
    // close, its user's choice about this file.  A line that only fills the moment before the
    // next (not answered yet, being opened) comes only first.
    QDeadlineTimer lineDue(
        std::max<qint64>(0, HandOverFirstLineMilliseconds - MillisecondsSinceProcessStart()));
    std::optional<SingleInstance::Stage> said;
    const auto waiting = [&](SingleInstance::Stage stage) {
        if (request.startPath.isEmpty() || !lineDue.hasExpired() || said == stage)
            return;
        if (said.has_value() &&
            (stage == SingleInstance::Stage::NoAnswerYet || stage == SingleInstance::Stage::Taken ||
             stage == SingleInstance::Stage::Opening))
            return;
        said = stage;
        SayOnStandardError(HandOverStageNotice(request.startPath, stage));
    };
    while (!instance.claim()) {
        // A program that is ending lets go of the name in a moment, and one that has just let go
        // of it no longer answers: this start becomes the program then, and opens its own file.
        const SingleInstance::HandOver result = instance.offer(request.startPath, waiting);
        if (result == SingleInstance::HandOver::Ending) {
            if (!patience.has_value())
                patience.emplace(EndingProgramPatienceMilliseconds);
            if (!patience->hasExpired()) {
                QThread::msleep(50);
                continue;
            }
        } else if (result == SingleInstance::HandOver::NotTaken && !std::exchange(retried, true)) {
            continue;
        }
        handed = result;
        break;
    }
    if (handed.has_value()) {
        if (request.startPath.isEmpty()) {
            // Without a file the running program only comes forward, and this start says why no
            // second window appears.
            ShowMessage(
                QStringLiteral("Taliso2006経審ノルヴェスタが既に起動しています。\r\n"
                               "起動中の経審ノルヴェスタをいったん終了してから再度起動し直してください。"),
                MessageIcon::Information);
            return 0;
        }
        // One line on what became of the file: whoever started this from a terminal or a script
        // learns it, and only a file that opened ends with success.
        SayOnStandardError(HandOverOutcomeNotice(request.startPath, *handed));
        return *handed == SingleInstance::HandOver::Opened ? 0 : HandOverFailedExitCode;
    }
    // Files handed over while the start-up still runs (the password window, the splash) wait for
    // the main window; one the program can no longer open goes back to its start.
    new ProgramHandOver(instance, host, false);
    // The program ends when its main window goes, once it has let go of its name and given back
    // the files it could not open.  The host is the calls' context: a call still queued when
    // this function returns (a start that ended early) goes with the host it refers to.
    const auto endWhenFree = [&instance, &host] {
        if (!host.running()) {
            instance.release();
            QCoreApplication::quit();
        }
    };
    QObject::connect(&host, &ProgramHost::mainWindowClosed, &host, endWhenFree, Qt::QueuedConnection);
    QObject::connect(&host, &ProgramHost::endedEarly, &host, endWhenFree, Qt::QueuedConnection);
    if (!host.start())
        return exitCode(0);
    return QApplication::exec();
}

} // namespace nv
