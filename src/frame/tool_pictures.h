#pragma once

#include <QIcon>
#include <QString>

namespace nv {

// The pictures of the child windows' tool bars (the simulation, full-automatic and preview
// windows, the result notice), drawn by the program itself so that they look the same on every
// desktop, with or without an icon theme.  Keys: "door" (閉じる), "back" (戻る, 再設定), "next"
// (次へ), "move" (より詳しく), "simkekka" (結果), "auto" (おまかせ), "sel" (適用), "undo" (再選択),
// "print", "pdf", "pageset", "opt", "page0" to "page3" (first, previous, next, last page),
// "zoom0" (拡大), "zoom1" (縮小), "help", and "sheet" (a definition in a list).  An unknown key
// gives a null icon.
QIcon ToolPicture(const QString& key);

} // namespace nv
