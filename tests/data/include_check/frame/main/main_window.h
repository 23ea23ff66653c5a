// A header of the floor above.  The main window builds on the grid layer: the check lets it.
#include "frame/grid/grid_view.h"
