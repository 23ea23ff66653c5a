#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace nv {

// The error numbers that the error reporter knows by name.
namespace ErrorNumber {
inline constexpr int None = 0;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int BadFileNameOrNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIOError = 57;
inline constexpr int BadFileName = 64;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int DiskNotReady = 71;
inline constexpr int PathNotFound = 76;
// A file dialog was given a file name it cannot use.
inline constexpr int DialogInvalidFileName = 20477;
// The user cancelled a file dialog: not an error to report.
inline constexpr int DialogCancelled = 32755;
// A failure that is not one of ours (a standard exception): reported by its description.
inline constexpr int Unexpected = 5;
} // namespace ErrorNumber

// An error on its way to the error reporter: the program throws it where it gives up a step and
// the handler at the end of the error path hands it to ErrTrap.  The source is the program's own
// project name unless the error came from elsewhere; the help file and context, when set, go
// with the message.
class AppError : public std::exception {
public:
    AppError();
    explicit AppError(int number, QString description = {}, QString source = {}, QString helpFile = {},
                      int helpContext = 0);

    // The number, description and source as one line, for logs.
    const char* what() const noexcept override;

    int number = ErrorNumber::None;
    QString description;
    QString source;
    QString helpFile;
    int helpContext = 0;

private:
    mutable QByteArray m_what;
};

// The error a caught standard exception stands for: an AppError as it is, running out of memory
// as error 7, an arithmetic overflow as error 6, anything else as an unexpected error described
// in Japanese with the exception's own text on a second line.
AppError ToAppError(const std::exception& exception);

// The message that ErrTrap shows for an error number, or nothing for "no error" (0) and for a
// cancelled file dialog (32755).  Known numbers have fixed texts; any other number shows the
// error's own description.  Lines are separated by a single CR.
std::optional<QString> ErrTrapMessage(int number, const QString& description);

// The end of every error path: restores the normal cursor and shows the error's message with the
// warning icon, titled with the program's title.  Never throws.
void ErrTrap(const AppError& error) noexcept;
void ErrTrap(const std::exception& exception) noexcept;
// For a `catch (...)` block: reports the exception being handled.
void ErrTrapCurrentException() noexcept;

// The cursor lives in the frame; the frame registers how to put the normal cursor back (drop
// every busy cursor) and code without windows calls RestoreNormalCursor.  Call on the
// user-interface thread.
void SetRestoreCursorHook(std::function<void()> hook);
void RestoreNormalCursor();

} // namespace nv
