#pragma once

// Words that no wrapped text of the program breaks, whatever the room: the line-breaking rule's
// tests hold the rule to them, and the windows' tests hold every wrapped text they draw to them.

#include <QStringList>

namespace nv::test {

// Words, each on one line wherever a text holding it is broken into lines in a room at least as
// wide as the text's widest word.
inline const QStringList& UnbrokenWords() {
    static const QStringList words = {
        QStringLiteral("シミュレーション"), QStringLiteral("行います"),       QStringLiteral("選択します"),
        QStringLiteral("貼り付け"),         QStringLiteral("起動し直して"),   QStringLiteral("未収入金"),
        QStringLiteral("受入金"),           QStringLiteral("読み込めません"), QStringLiteral("クリック"),
        QStringLiteral("ファイル"),         QStringLiteral("してください"),   QStringLiteral("設定"),
    };
    return words;
}

// Texts of table cells that stand whole on one line: the brackets of the technical-staff value.
inline const QStringList& OneLineCellTexts() {
    static const QStringList texts = {
        QStringLiteral("9180以上　11930未満"),
        QStringLiteral("11930以上　15500未満"),
    };
    return texts;
}

} // namespace nv::test
