#pragma once

// The common file dialogs of the program: a file to open, a file to save and a folder.  Every one
// is Qt's own dialog in its detail view, whose size, kind and date columns widen to what they show
// (Qt sizes them for English texts; the Japanese ones, "175.8 KiB", "2026/12/16 18:53" and the
// kinds, were cut).  A name typed into a save dialog is written as it stands, a double quote
// included.

#include <QString>

class QFileDialog;
class QWidget;

namespace nv {

// Makes `dialog` one of the program's common dialogs: Qt's widgets, the detail view, and columns
// that widen to their texts whenever the listed folder fills or changes.  The user may still
// widen a column; a column is never made narrower than the user left it.
void PrepareCommonFileDialog(QFileDialog& dialog);

// The file chosen to open in `folder` with the filters `filters` (";;"-separated); "" when the
// user cancels.
QString ChooseFileToOpen(QWidget* owner, const QString& title, const QString& folder, const QString& filters);

// The file to write, proposing `proposal` (a full path); `suffix` (without the dot) is appended
// to a name typed without one.  "" when the user cancels.
QString ChooseFileToSave(QWidget* owner, const QString& title, const QString& proposal,
                         const QString& filters, const QString& suffix);

// A folder, starting in `start`; "" when the user cancels.
QString ChooseFolder(QWidget* owner, const QString& title, const QString& start);

} // namespace nv
