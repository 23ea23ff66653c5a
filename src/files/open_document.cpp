/*
 * Picks the kind of file from the last four characters of its path alone.
 */
#include "files/open_document.h"

namespace nv {

int OpenKindOfPath(const QString& path) {
    const QString extension = path.right(4).toLower();
    if (extension == u".tdf")
        return OpenKindCompany;
    if (extension == u".tsf")
        return OpenKindSimulation;
    return OpenKindNone;
}

} // namespace nv
