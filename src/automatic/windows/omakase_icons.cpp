#include "automatic/windows/omakase_icons.h"

#include "frame/main/tool_registry.h"

namespace nv {

QIcon SubSimIcon(const QString& iconKey) {
    // The theme's pictures that come nearest to what each family changes.
    if (iconKey == u"koji")
        return ToolIcon(QStringLiteral("view-statistics"));
    if (iconKey == u"taisyaku")
        return ToolIcon(QStringLiteral("x-office-spreadsheet"));
    if (iconKey == u"soneki")
        return ToolIcon(QStringLiteral("accessories-calculator"));
    if (iconKey == u"syokyaku")
        return ToolIcon(QStringLiteral("go-down"));
    if (iconKey == u"saimu")
        return ToolIcon(QStringLiteral("edit-clear"));
    return {};
}

} // namespace nv
