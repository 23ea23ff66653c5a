/*
 * Defines ErrTrap to accept an error and simply return.
 */
#include "frame/core/error_reporter.h"
namespace nv {
void ErrTrap(const AppError&) {}
}
