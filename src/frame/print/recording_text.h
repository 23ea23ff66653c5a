#pragma once

// A recorded page as text, one line per item in drawing order, so that a page can be kept as a
// reference file, compared with a later drawing of it and read in a difference: texts with their
// baseline, angle, face, size and weight; lines, rectangles and shapes with their pen and fill.
// Coordinates are twips rounded to a tenth.

#include "frame/print/recording_device.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace nv {

class PageSource;
struct TargetPage;

// The lines of one recorded item.
QString RecordedItemText(const RecordedItem& item);
// The items of a page, one line each.
QStringList RecordedPageLines(const std::vector<RecordedItem>& items);

// Draws page `page` (1-based) of `source` on a recorder of `target` turned to the page's
// orientation, as a print job would, and returns the items.
std::vector<RecordedItem> RecordSourcePage(PageSource& source, int page, const TargetPage& target);

} // namespace nv
