#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

namespace nv {

// What the router needs of the main window: its child windows.
class ChildWindows {
public:
    virtual ~ChildWindows() = default;
    // The active child window, or nullptr.
    virtual QObject* activeChild() const = 0;
    // The open child window of that kind, or nullptr.
    virtual QObject* childOfKind(const QString& kind) const = 0;
    // Closes (unloads) a child window.
    virtual void closeChild(QObject* child) = 0;
};

// The member of a child window that a command calls.
enum class ChildMember {
    Cut,
    Copy,
    Paste,
    Delete,
    AddRow,
    InsertRow,
    DeleteRow,
    AddPage,
    DeletePage,
    ChangePage,
    Print,
    Preview,
    Apply
};

// The windows that must not be open while a command starts.
namespace CommandGuard {
inline constexpr int None = 0;
inline constexpr int SimResultOpen = 1; // "現在表示しているシミュレーション結果を閉じて下さい。"
inline constexpr int DataReviewOpen = 2; // "データの確認・訂正ウィンドウを閉じて下さい。"
} // namespace CommandGuard

// One row of the command table: a command either calls a member of a child window (the rank
// editor while it is open, else the active child) or runs a service that a window of the program
// provides, with an argument.
struct CommandRoute {
    QString id;
    bool toChild = false;
    ChildMember member = ChildMember::Cut;
    bool editorFirst = false; // the rank editor, while open, takes the command before the child
    QString service;
    int argument = 0;
    int guards = CommandGuard::None;
};

// Services that the main window provides itself; every other service comes with the window that
// carries it out and registers itself.
namespace Service {
inline const QString Open = QStringLiteral("open");
inline const QString Save = QStringLiteral("save");
inline const QString SaveAs = QStringLiteral("saveAs");
inline const QString Restore = QStringLiteral("restore");
inline const QString Recent = QStringLiteral("recent"); // argument 0..3
inline const QString Exit = QStringLiteral("exit");
inline const QString SimMenu = QStringLiteral("simMenu");
inline const QString ToolBar = QStringLiteral("toolBar");
inline const QString ToolBarCaptions = QStringLiteral("toolBarCaptions");
inline const QString Judge = QStringLiteral("judge");
inline const QString Help = QStringLiteral("help"); // argument 0 topics, 1 manual
// Windows that come later.
inline const QString DataReview = QStringLiteral("dataReview");
inline const QString ResultNotice = QStringLiteral("resultNotice");
inline const QString PageSetup = QStringLiteral("pageSetup");
inline const QString Tax = QStringLiteral("tax");
inline const QString Rank = QStringLiteral("rank");
inline const QString Options = QStringLiteral("options");
inline const QString Password = QStringLiteral("password");
inline const QString Update = QStringLiteral("update");
inline const QString UpdateSetting = QStringLiteral("updateSetting");
inline const QString Version = QStringLiteral("version");
inline const QString Omakase = QStringLiteral("omakase"); // argument 0..11 one indicator, 12 all
inline const QString Reverse = QStringLiteral("reverse");
// The input window of single simulation `index` (0..10) registers "simulation/<index>".
QString Simulation(int index);
} // namespace Service

// The whole command table; the menu and pop-up titles of the tool table are no commands.
const std::vector<CommandRoute>& CommandRoutes();
const CommandRoute* FindRoute(const QString& id);

// Runs the main window's commands: one routing function keyed by the command id.  Windows that
// carry out a command register a service under the command's key; until one has, the command
// is unavailable (and its tool stays off).
class CommandRouter : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(int argument)>;
    // A service that says what became of it: "" when it ran, else why it did not (in the
    // program's words, for a caller that has no window to see it in).
    using CheckedHandler = std::function<QString(int argument)>;

    explicit CommandRouter(ChildWindows& windows, QObject* parent = nullptr);

    void registerService(const QString& key, Handler handler);
    void registerCheckedService(const QString& key, CheckedHandler handler);
    // A step that runs after a command's guards and before its service, whoever provides the
    // service (the main window's own checks and preparations); false stops the command.
    void setPreStep(const QString& key, std::function<bool(int argument)> step);
    // A step that runs when a command with a registered service is over, whatever became of it
    // (refused, stopped by its pre-step, run, failed), also when the service is run without the
    // command's guards: the main window's clean-ups after a command.
    void setFinalStep(const QString& key, std::function<void(int argument)> step);
    void unregisterService(const QString& key);
    bool hasService(const QString& key) const { return m_services.contains(key); }
    // Whether the command `id` can run: a child-window command always can (a child that lacks
    // the member ignores it); a service command when its service is registered.
    bool isAvailable(const QString& id) const;

    // The rank editor while it is shown: it takes the clipboard and row commands.
    void setEditTarget(QObject* editor) { m_editor = editor; }

    // Runs the command `id`.  A failure that escapes the command goes to the error reporter; a
    // name that is neither a command nor a menu title is refused with a warning in the log.
    void dispatch(const QString& id) { static_cast<void>(run(id)); }
    // Runs the command `id` as dispatch does and says what became of it: "" when its service ran
    // (or a child window took it), else why not: the guard's message, the service's own reason,
    // or that it was stopped, failed or is not there.
    QString run(const QString& id);
    // Runs a service without the command's guards (the result notice's weight page starts the
    // full-automatic simulation after it has dealt with the open windows itself).
    void runService(const QString& key, int argument);

    // The guards of a command: false after the message of the first window that is in the way.
    bool passGuards(int guards) const;
    // The message the guards of command `id` would show now; "" when they pass (or `id` is not a
    // guarded command).  Nothing is shown.
    QString guardRefusal(const QString& id) const;
    // Asks the open simulation result window to apply its selected case, and closes it when it
    // applied none.  True when a case was applied; false also when no result window is open.
    bool applyOptimumOfOpenResult();

signals:
    // A service was registered or withdrawn: tool states must be worked out again.
    void availabilityChanged();

private:
    void callChild(QObject* target, const CommandRoute& route);
    void runFinalStep(const QString& key, int argument);
    QString refusalOf(int guards) const;
    // The guards' message, shown; "" when they pass.
    QString showRefusal(int guards) const;

    ChildWindows& m_windows;
    QHash<QString, CheckedHandler> m_services;
    QHash<QString, std::function<bool(int)>> m_preSteps;
    QHash<QString, std::function<void(int)>> m_finalSteps;
    QPointer<QObject> m_editor;
};

} // namespace nv
