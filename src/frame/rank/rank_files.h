#pragma once

// The named rank files: the lists and rules of the two small dialogs that open, delete and
// save them.  They live in the rank folder beside the working rank file, which the program keeps
// for itself: it is never listed, deleted or written from here.

#include "model/rank_tables.h"

#include <QString>
#include <QStringList>

namespace nv {

inline constexpr int RankFileNameMaxLength = 50;

// Whether `name` is the working rank file (in any letter case, so that no spelling of it can
// replace the program's own file).
bool IsWorkingRankFileName(const QString& name);

// The "*.rkd" files of `folder` by name, without the working file.  Empty when the folder is
// missing.
QStringList ListRankFiles(const QString& folder);

// frmRankFileOpen without its window.
class RankFileOpenLogic {
public:
    explicit RankFileOpenLogic(QString folder);

    // The file in use (set by the caller) and, after Open, the chosen one.
    QString LoadFileTitle;
    // True unless the user confirmed.
    bool Canceled = true;

    const QStringList& names() const { return m_names; }
    void refresh();
    // Open and Delete are offered only while something is listed.
    bool canOpen() const { return !m_names.isEmpty(); }
    // Open: takes the selected listed name; false when it is not one.
    bool open(const QString& selected);
    // Delete: refuses the file in use, asks, deletes and lists again.  True when deleted.
    bool remove(const QString& selected);

private:
    QString m_folder;
    QStringList m_names;
};

// frmRankFileSave without its window.
class RankFileSaveLogic {
public:
    explicit RankFileSaveLogic(QString folder);

    QString LoadFileTitle;
    bool Canceled = true;

    const QStringList& names() const { return m_names; }
    void refresh();
    // What the name box shows when the dialog opens: the caller's name, else the first listed.
    QString initialName() const;
    // Save: checks the typed name (messages through the message service), asks before
    // replacing a file and writes `tables`.  True when the file was written: LoadFileTitle is
    // then the saved name and Canceled false.  False leaves the dialog open.
    bool save(const QString& typed, const RankTables& tables);

private:
    QString m_folder;
    QStringList m_names;
};

} // namespace nv
