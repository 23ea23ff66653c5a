#include "platform/error_reporter.h"

#include "platform/app_info.h"
#include "platform/message_service.h"

#include <new>
#include <stdexcept>

namespace nv {

using namespace Qt::StringLiterals;

namespace {

std::function<void()>& restoreCursorHook() {
    static std::function<void()> hook;
    return hook;
}

} // namespace

AppError::AppError() : source(ProjectName()) {}

AppError::AppError(int number_, QString description_, QString source_, QString helpFile_, int helpContext_)
    : number(number_), description(std::move(description_)),
      source(source_.isEmpty() ? ProjectName() : std::move(source_)), helpFile(std::move(helpFile_)),
      helpContext(helpContext_) {}

const char* AppError::what() const noexcept {
    try {
        m_what = (source + u" error "_s + QString::number(number) + u": "_s + description).toUtf8();
        return m_what.constData();
    } catch (...) {
        return "nv::AppError";
    }
}

AppError ToAppError(const std::exception& exception) {
    if (const auto* error = dynamic_cast<const AppError*>(&exception))
        return *error;
    if (dynamic_cast<const std::bad_alloc*>(&exception))
        return AppError(ErrorNumber::OutOfMemory);
    if (dynamic_cast<const std::overflow_error*>(&exception))
        return AppError(ErrorNumber::Overflow);
    return AppError(ErrorNumber::Unexpected,
                    u"予期しないエラーが発生しました。"_s + u'\r' + QString::fromUtf8(exception.what()));
}

std::optional<QString> ErrTrapMessage(int number, const QString& description) {
    switch (number) {
    case ErrorNumber::None:
    case ErrorNumber::DialogCancelled:
        return std::nullopt;
    case ErrorNumber::Overflow:
        return u"入力データが不正です。計算は正しく行われませんでした。"_s;
    case ErrorNumber::OutOfMemory:
        return u"メモリが不足しています。\r他のウインドウを閉じてもう一度実行してください。"_s;
    case ErrorNumber::BadFileNameOrNumber:
    case ErrorNumber::BadFileName:
        return u"ファイル名が正しくありません。"_s;
    case ErrorNumber::FileNotFound:
        return u"ファイルが見つかりません。"_s;
    case ErrorNumber::BadFileMode:
        return u"このアクセス モードではファイルを開けません。"_s;
    case ErrorNumber::FileAlreadyOpen:
        return u"ファイルは既に開いています。"_s;
    case ErrorNumber::DeviceIOError:
        return u"ディスクがいっぱいです。"_s;
    case ErrorNumber::DeviceUnavailable:
        return u"デバイスが準備されていません。"_s;
    case ErrorNumber::DiskNotReady:
        return u"ディスクが準備されていません。"_s;
    case ErrorNumber::PathNotFound:
        return u"指定されたパスが存在しません。"_s;
    case ErrorNumber::DialogInvalidFileName:
        return description + u'\r' + u"ファイル名、ディレクトリが正しいか確認して下さい。"_s;
    default:
        break;
    }
    if (!description.isEmpty())
        return description;
    // An error without any text of its own would show an empty box; say at least what it is.
    return u"エラーが発生しました。（エラー番号："_s + QString::number(number) + u"）"_s;
}

void ErrTrap(const AppError& error) noexcept {
    try {
        // Put back the normal cursor first: a busy cursor would otherwise hang over the message
        // box itself, and the cursor must be normal after the report in any case.
        RestoreNormalCursor();
        const std::optional<QString> text = ErrTrapMessage(error.number, error.description);
        if (!text)
            return;
        MessageRequest request;
        // The box carries the program's title like every other box (an empty title gets it); the
        // source is an internal name ("qk52") that tells the user nothing, kept for the logs.
        request.text = *text;
        request.icon = MessageIcon::Warning;
        request.buttons = MessageButtons::OK;
        request.helpFile = error.helpFile;
        request.helpContext = error.helpContext;
        ShowMessage(std::move(request));
    } catch (...) {
        // The reporter is the end of every error path; there is nobody left to tell.
    }
}

void ErrTrap(const std::exception& exception) noexcept {
    try {
        ErrTrap(ToAppError(exception));
    } catch (...) {
    }
}

void ErrTrapCurrentException() noexcept {
    try {
        const std::exception_ptr current = std::current_exception();
        if (!current)
            return;
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& exception) {
            ErrTrap(exception);
        } catch (...) {
            ErrTrap(AppError(ErrorNumber::Unexpected, u"予期しないエラーが発生しました。"_s));
        }
    } catch (...) {
    }
}

void SetRestoreCursorHook(std::function<void()> hook) {
    restoreCursorHook() = std::move(hook);
}

void RestoreNormalCursor() {
    if (restoreCursorHook())
        restoreCursorHook()();
}

} // namespace nv
