#pragma once

// Small pieces shared by the notice's dialogs: display-only tables filled from a page grid or from
// rows of texts, and the sizes of the original layouts in twips turned into pixels.

#include "notice/pages/page_grid.h"

#include <QString>

class QDialog;
class QFont;
class QLabel;
class QTableWidget;
class QWidget;

namespace nv {

// Twips at the widget's screen resolution.
int Px(const QWidget& widget, int twips);

// A table that only displays: no editing, no current cell, no selection, no headers of its own.
QTableWidget* NewDisplayTable(QWidget* parent, int rows, int columns);

// Fills `table` with the cells of `grid` (texts as plain text, colours, alignment, widths and
// heights); the fixed rows and columns take the grid's fixed background.
void FillTable(QTableWidget& table, const PageGrid& grid);

// Sets one display cell: its text (plain; CR LF breaks the line), alignment and colours.
void SetDisplayCell(QTableWidget& table, int row, int column, const QString& text, CellAlign align,
                    ColourValue back = NoColour, ColourValue fore = NoColour);

// A label of the light-yellow heading style of the check windows (bordered, bold).
QLabel* NewHeading(const QString& text, QWidget* parent, bool bordered = true);

// `base` in the fixed-width Gothic that stands for ＭＳ ゴシック, at `points`: the face of the texts
// whose characters line up from one line to the next.
QFont FixedGothicFont(const QFont& base, qreal points);

// A text from data shown as it is, never as rich text; CR LF and lone CRs break the line.
QString PlainLines(QString text);
QLabel* NewPlainLabel(const QString& text, QWidget* parent);

// Widens each column of `table` that is too narrow for a text of its cells as the cells show it:
// in its own lines in a row with room for no more, else on as many lines as the row shows, no word
// broken.
void WidenColumnsToTheirTexts(QTableWidget& table);

// Widens the columns to their texts (WidenColumnsToTheirTexts) and makes the table as high and
// wide as its cells, so that it never scrolls and cuts no text.
void FitTableToContents(QTableWidget& table);

// The check windows' frame: fixed size, a title and a close box, nothing else.
inline constexpr Qt::WindowFlags CheckWindowFlags =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
// Gives a check window its caption, makes it modal and paints it on white, as the statements are.
void SetUpCheckWindow(QDialog& window, const QString& caption);
// A check window's fixed single border, set once its contents are laid out: as wide as its pages
// ask and as high as they need at that width (notes that wrap), a size the user cannot drag.
void FixCheckWindowSize(QDialog& window);

} // namespace nv
