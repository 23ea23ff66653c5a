#pragma once

#include <QString>

namespace nv::SessionMessages {

// "現在のシミュレーションを終了しますか？"
QString EndSimulation();
// "<name>は変更されています。..." with the three answers.
QString SaveChanges(const QString& fileName);
// "ここまでのシミュレーションの履歴をテキストファイルに保存しますか？"
QString SaveHistoryQuestion();
// The history text file could not be written; the log is kept.
QString HistoryNotSaved(const QString& path, int systemError = 0);
QString CloseSimulationResult();
QString RestoreQuestion();
QString RestoreFileMissing(const QString& path);
// A company file whose statements are in the format published in July 2006.
QString July2006Message();
QString July2006Title();
// The search and rank-judgement program is not installed here.
QString JudgeNotInstalled();

} // namespace nv::SessionMessages
