/*
 * Hands files to the desktop, runs a program to its end, and draws text placed in twips. ShellOpen
 * turns the desktop's yes or no into the numeric codes that ShellErrorText maps to messages, while
 * RunAndWait reports a failed start through ErrTrap. The drawing code is separate and gets its
 * positions and font height from TwipsToPixels.
 */
#include "frame/shell_utils.h"

#include "platform/error_reporter.h"
#include "platform/file_utils.h"
#include "platform/message_service.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QPaintDevice>
#include <QPainter>
#include <QProcess>
#include <QThread>
#include <QUrl>
#include <QWidget>

#include <cmath>

namespace nv {

std::optional<QString> ShellErrorText(int code) {
    switch (code) {
    case 2:
        return QStringLiteral("指定されたファイルが見つかりませんでした。");
    case 3:
        return QStringLiteral("指定されたパスが見つかりませんでした。");
    case 5:
        return QStringLiteral("オペレーティングシステムによりアクセスが拒否されました。");
    case 8:
        return QStringLiteral("操作を行うためのメモリまたはリソースが不足しています。");
    case 11:
        return QStringLiteral(
            "EXE ファイルが無効です。Win32 の EXE ではないか、EXE イメージ内にエラーがあります。");
    case 26:
        return QStringLiteral("共有違反が発生しました。");
    case 27:
        return QStringLiteral("ファイル名の関連付けが不完全または無効です。");
    case 28:
        return QStringLiteral("要求がタイムアウトしたので、DDE トランザクションを完了できませんでした。");
    case 29:
        return QStringLiteral("DDE トランザクションが失敗しました。");
    case 30:
        return QStringLiteral(
            "ほかの DDE トランザクションが現在処理中なので、DDE トランザクションを完了できませんでした。");
    case 31:
        return QStringLiteral("指定されたファイル拡張子に関連付けられたアプリケーションがありません。"
                              "または印刷可能ではないファイルを印刷しようとしました。");
    case 32:
        return QStringLiteral("指定されたダイナミックリンクライブラリ (DLL) が見つかりませんでした。");
    default:
        return std::nullopt;
    }
}

void ShellErrorMessage(int code) {
    if (const auto text = ShellErrorText(code))
        ShowMessage(*text, MessageIcon::Warning, MessageButtons::OK, {}, QStringLiteral("システム"));
}

int ShellOpen(const QString& file, const QString& parameters, const QString& folder, bool showErrors) {
    (void)parameters;
    (void)folder;
    if (!PathExists(file))
        return 0;
    const int code =
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file.trimmed()).absoluteFilePath()))
            ? ShellOpened
            : ShellNoAssociation;
    // Only 31 can get a message here: success is 33, and a missing file has already returned 0.
    if (showErrors && code <= 32)
        ShellErrorMessage(code);
    return code;
}

bool RunAndWait(const QString& path, QWidget* form) {
    if (!PathExists(path))
        return false;
    // Disabled before events are handled below, so the user cannot work in the form meanwhile;
    // each return after this enables it again.
    if (form != nullptr)
        form->setEnabled(false);
    QProcess process;
    process.setProgram(path);
    process.setWorkingDirectory(GetParentPath(path));
    process.start();
    if (!process.waitForStarted()) {
        ErrTrap(AppError(ErrorNumber::FileNotFound, process.errorString()));
        if (form != nullptr)
            form->setEnabled(true);
        return false;
    }
    // 500 rounds of 10 ms make about five seconds. Handling events also lets QProcess notice the
    // program's end, which stops the loop early.
    for (int i = 0; i < 500 && process.state() != QProcess::NotRunning; ++i) {
        QThread::msleep(10);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // Waits without a time limit and without handling events if the program still runs. The exit
    // code is not looked at: true means only that it started and ended.
    process.waitForFinished(-1);
    if (form != nullptr)
        form->setEnabled(true);
    return true;
}

// At 96 dpi a pixel is 15 twips: 37.5 twips are 2.5 pixels and round to 2.
int TwipsToPixels(double twips, int dotsPerInch) {
    return static_cast<int>(std::nearbyint(twips / (1440.0 / dotsPerInch)));
}

int FontPixelHeight(double pointSize, int dotsPerInch) {
    return TwipsToPixels(20.0 * pointSize, dotsPerInch);
}

void DrawRotatedText(QPainter& painter, const QString& text, int xTwips, int yTwips, int escapement) {
    QPaintDevice* device = painter.device();
    if (device == nullptr)
        return;
    const int x = TwipsToPixels(xTwips, device->logicalDpiX());
    const int y = TwipsToPixels(yTwips, device->logicalDpiY());
    painter.save();
    QFont font = painter.font();
    // pointSizeF() is -1 for a font sized in pixels, which is then drawn at 9 points.
    font.setPixelSize(
        std::max(1, FontPixelHeight(font.pointSizeF() > 0 ? font.pointSizeF() : 9.0, device->logicalDpiY())));
    painter.setFont(font);
    painter.translate(x, y);
    // QPainter turns clockwise for positive degrees, so -900 becomes +90. Moving the origin first
    // makes (x, y) the pivot.
    painter.rotate(-escapement / 10.0);
    // The text's top-left corner is the anchor, as with the old text output.
    painter.drawText(QPointF(0, QFontMetricsF(font).ascent()), text);
    painter.restore();
}

} // namespace nv
