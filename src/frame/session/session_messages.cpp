/*
 * Builds the Japanese texts for the questions and notices around closing, saving and restoring a
 * simulation; the functions return strings and show nothing themselves. Paths pass through
 * ElidePath before they go into a text, whereas SaveChanges puts the name in as given.
 */
#include "frame/session/session_messages.h"

#include "platform/file_utils.h"

namespace nv::SessionMessages {

using namespace Qt::StringLiterals;

QString EndSimulation() {
    return u"現在のシミュレーションを終了しますか？"_s;
}

QString SaveChanges(const QString& fileName) {
    return fileName + u"は変更されています。\r\n変更を保存しますか？\r\n\r\n"_s +
           u"保存して閉じる［はい］/ 保存せずに閉じる［いいえ］/ 閉じない［キャンセル］"_s;
}

QString SaveHistoryQuestion() {
    return u"ここまでのシミュレーションの履歴をテキストファイルに保存しますか？"_s;
}

// The cause, when there is one, stands between the failure and the promise that the history is
// kept. SaveRireki keeps that promise by removing the log only after a successful write.
QString HistoryNotSaved(const QString& path, int systemError) {
    const QString cause = WriteFailureCause(systemError);
    return ElidePath(path) + u"にシミュレーションの履歴を保存できませんでした。"_s +
           (cause.isEmpty() ? QString() : cause) + u"履歴は次の保存まで残しておきます。"_s;
}

QString CloseSimulationResult() {
    return u"現在表示しているシミュレーション結果を閉じて下さい。"_s;
}

QString RestoreQuestion() {
    return u"シミュレーションで変更されたデータを元に戻します。よろしいですか？"_s;
}

QString RestoreFileMissing(const QString& path) {
    return u"以下のファイルが見つかりません。データは元に戻せませんでした。\r\n"_s + ElidePath(path);
}

QString July2006Title() {
    return u"ドルメキアファイルを開く"_s;
}

QString July2006Message() {
    return u"このファイルは平成18年7月公表の新財務諸表で作成されています。　\r\n\r\n"_s
           u"ノルヴェスタは平成18年7月公表の新財務諸表に対応していないためファイルを開けません。　\r\n\r\n"_s
           u"ご不便をお掛けして申し訳ございませんがシステム対応まで旧財務諸表でのシミュレーションをお願い致します。　"_s;
}

QString JudgeNotInstalled() {
    return u"検索・ランク判定プログラムがインストールされていないため、この機能は使用できません。"_s;
}

} // namespace nv::SessionMessages
