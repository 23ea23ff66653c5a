/*
 * Stands between the walk and the scoring: reports an empty or capped walk, asks whether to go on,
 * and builds the progress texts, keeping no state of its own.
 */
#include "simulation/engine/family_module.h"

#include "platform/message_service.h"

namespace nv {

bool ConfirmCases(const EnumerationResult& walk, std::int64_t cap, std::int64_t comboCount,
                  bool automaticMode) {
    if (walk.kept == 0) {
        ShowMessage(QStringLiteral("ｼﾐｭﾚｰｼｮﾝできる組み合わせがありません。"), MessageIcon::Warning);
        return false;
    }
    if (automaticMode)
        return true;
    // The cap message only informs: control goes on to the question, so with a cap of 2000 and
    // 2000 kept, the user can still have those cases shown.
    if (walk.kept >= cap) {
        ShowMessage(QStringLiteral("件数が%1件になったので処理は中断されました。").arg(cap),
                    MessageIcon::Warning);
    }
    const QString question =
        QStringLiteral("シミュレーション件数は%1/%2件です\n表示しますか？").arg(walk.kept).arg(comboCount);
    return ShowMessage(question, MessageIcon::Warning, MessageButtons::OKCancel) == Answer::OK;
}

QString EnumerationStatusText(std::int64_t kept) {
    return QStringLiteral("データ作成中%1件").arg(kept);
}

QString SearchCountText(std::int64_t searched, std::int64_t total) {
    return QStringLiteral("%1/%2").arg(searched).arg(total);
}

QString SortingStatusText() {
    return QStringLiteral("ソートしています...");
}

} // namespace nv
