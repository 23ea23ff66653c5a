// The grid layer reaching up to the main window: the check must refuse it.
#include "frame/main/child_capabilities.h"
