#pragma once

// The pictures of the sub-simulation families in the full-automatic lists, by the catalogue's
// icon key ("koji", "taisyaku", "soneki", "syokyaku", "saimu").

#include <QIcon>
#include <QString>

namespace nv {

QIcon SubSimIcon(const QString& iconKey);

} // namespace nv
