/*
 * Supplies the colours, the missing-score text and the trade order that the notice's pages share.
 */
#include "notice/pages/notice_data.h"

namespace nv {

ColourValue NoticeData::graph(int index) const {
    return options.GColor.at(static_cast<std::size_t>(index));
}

ColourValue NoticeData::number(int index) const {
    return options.ChkText ? graph(index) : SystemColour::WindowText;
}

QString MissingScoreText() {
    return QStringLiteral("該当なし");
}

// A slot outside the list gives -1, which must not be used as a row.
int DisplayIndex(int slot) {
    for (std::size_t i = 0; i < DisplaySlots.size(); ++i) {
        if (DisplaySlots[i] == slot)
            return static_cast<int>(i);
    }
    return -1;
}

int SubTradeOf(int slot) {
    return slot == 0 ? 28 : slot == 4 ? 29 : slot == 10 ? 30 : -1;
}

} // namespace nv
