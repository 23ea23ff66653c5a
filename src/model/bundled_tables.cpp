/*
 * Recognises a bundled scoring table by its digest and supplies the Japanese notices about
 * provisional scores.
 */
#include "model/bundled_tables.h"

#include <QCryptographicHash>

namespace nv {

bool IsBundledTableFile(QByteArrayView bytes, int useTables2006) {
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    // The whole digest is compared as text, so a single changed byte in the table makes it count
    // as not bundled.
    return digest == QByteArrayView(BundledTableDigest(useTables2006));
}

QString ProvisionalTablesNote() {
    return QStringLiteral("暫定の評点テーブルで計算しています");
}

QString ProvisionalTablesTip() {
    return QStringLiteral("付属の暫定の評点テーブルで計算した評点で、公式の評点ではありません。"
                          "公式の評点テーブルに入れ替えるまでは、申請には使わないでください。\n"
                          "入れ替え方は、マニュアルの「評点テーブル」の節をご覧ください。");
}

} // namespace nv
