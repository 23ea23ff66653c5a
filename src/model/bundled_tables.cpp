#include "model/bundled_tables.h"

#include <QCryptographicHash>

namespace nv {

bool IsBundledTableFile(QByteArrayView bytes, int useTables2006) {
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    return digest == QByteArrayView(BundledTableDigest(useTables2006));
}

QString ProvisionalTablesNote() {
    return QStringLiteral("暫定の評点テーブルで計算しています");
}

} // namespace nv
