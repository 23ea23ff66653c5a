// An include up a floor: the check must refuse it.
#include "frame/main/main_window.h"
