#pragma once

#include <QIcon>
#include <QString>

namespace nv {

// The pictures of the tool bars (the main window's and those of the simulation, full-automatic and
// preview windows and the result notice), drawn by the program itself so that they look the same
// on every desktop, with or without an icon theme.  Keys: "door" (閉じる, 終了), "back" (戻る,
// 再設定), "next" (次へ), "move" (より詳しく), "simkekka" (結果), "auto" (おまかせ), "sel" (適用),
// "undo" (再選択), "print", "pdf", "pageset", "opt", "page0" to "page3" (first, previous, next,
// last page), "zoom0" (拡大), "zoom1" (縮小), "help", "sheet" (a definition in a list), and the
// main window's "open", "save", "saveas", "revert" (元のデータに戻す), "copy", "review" (データ
// 確認・訂正), "notice" (審査結果), "preview", "tax" (税額設定) and "rank" (格付設定), and the
// corners of the page a printed item stands in, "pos0" to "pos3" (左上, 左下, 右上, 右下); the
// options' lists: "pkekka" (審査結果表), "hikaku" (激変緩和表), "graph0" to "graph3" (P点換算,
// レーダーチャート, 完成工事高, 技術職員数値), "taisyaku", "soneki" and "rieki" (the balance-sheet,
// profit-and-loss and appropriation simulations); the kinds of the data files: "c2004", "c2006"
// (company data) and "tsf2003", "tsf2004", "tsf2006" (simulation files); the Y derivation
// viewer's indicators "yx1" to "yx12"; the data review's roster tools "insrow" (行挿入), "delrow"
// (行削除), "addpage" (ﾍﾟｰｼﾞ追加) and "delpage" (ﾍﾟｰｼﾞ削除).  An unknown key gives a null icon.
QIcon ToolPicture(const QString& key);

} // namespace nv
