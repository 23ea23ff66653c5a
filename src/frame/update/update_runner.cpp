#include "frame/update/update_runner.h"

#include "platform/file_utils.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace nv {

namespace {

// Installers larger than this are not read for the check (and so never started).
constexpr qint64 MaxInstallerBytes = qint64(1) << 31;
constexpr qint64 MaxSignatureBytes = 1024;
const QLatin1String SignatureSuffix(".sig");

// Everything an earlier run left: installers, signatures and old private copies.
void ClearFolder(const QString& folder) {
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

// Runs the updater and waits for it to end, keeping the event loop alive so windows repaint.
bool RunAndWait(const QString& program, const QString& folder) {
    QProcess process;
    process.setProgram(program);
    process.setArguments({folder});
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted())
        return false;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    return true;
}

QString FirstInstaller(const QString& folder) {
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& file : files) {
        if (!file.fileName().endsWith(SignatureSuffix))
            return file.absoluteFilePath();
    }
    return {};
}

bool StartDetached(const QString& program, const QString& folder) {
    return QProcess::startDetached(program, {}, folder);
}

} // namespace

UpdateOutcome RunUpdate(const UpdateRun& run) {
    if (run.updater.trimmed().isEmpty())
        return UpdateOutcome::NoUpdater;
    if (run.folder.isEmpty() || !QDir().mkpath(run.folder))
        return UpdateOutcome::FolderFailed;
    const QString folder = QDir(run.folder).absolutePath();
    ClearFolder(folder);

    if (!RunAndWait(run.updater, folder))
        return UpdateOutcome::UpdaterFailed;

    const QString installer = FirstInstaller(folder);
    if (installer.isEmpty())
        return UpdateOutcome::NoInstaller;

    // The private copy: a folder only this user can enter, inside the download folder so that
    // the next run clears it.
    QTemporaryDir privateDir(folder + QStringLiteral("/verified-XXXXXX"));
    if (!privateDir.isValid())
        return UpdateOutcome::NotVerified;
    const QString copy = privateDir.filePath(QFileInfo(installer).fileName());
    // Read, not copied by name: a pipe or device left in the folder in place of an installer is
    // refused rather than waited on.  The bytes checked are the bytes written into the private
    // folder, which nobody else can change.
    const SmallFileRead bytes = ReadSmallFile(installer, MaxInstallerBytes);
    if (!bytes.bytes)
        return UpdateOutcome::NotVerified;
    const SmallFileRead signature = ReadSmallFile(installer + SignatureSuffix, MaxSignatureBytes);
    if (!signature.bytes || !VerifyUpdateSignature(*bytes.bytes, *signature.bytes, run.publicKey))
        return UpdateOutcome::NotVerified;
    if (!WriteFileAtomically(copy, *bytes.bytes))
        return UpdateOutcome::NotVerified;

    if (run.closeMainWindow && !run.closeMainWindow())
        return UpdateOutcome::MainWindowKept;

    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto start = run.startInstaller ? run.startInstaller : StartDetached;
    if (!start(copy, privateDir.path()))
        return UpdateOutcome::StartFailed;
    // The installer may still read its own file; the next run clears the copy.
    privateDir.setAutoRemove(false);
    return UpdateOutcome::Started;
}

} // namespace nv
