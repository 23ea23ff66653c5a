#include "frame/main/tool_states.h"

#include "frame/main/tool_table.h"

namespace nv {

namespace {

// Menu titles whose entries are switched one by one by the windows that own the data (the edit
// commands, the page moves of a paged window): such a title must not hide entries that are on.
bool titleFollowsEntries(const QString& id) {
    return id == QStringLiteral("IDM_EDIT") || id == QStringLiteral("IDM_PAGEMOVE");
}

} // namespace

ToolStates::ToolStates() = default;

void ToolStates::SetToolState(int state) {
    m_state = state;
    m_switchedOn.clear();
    for (const ToolSpec& tool : ToolTable())
        if ((tool.mask & state) != 0)
            m_switchedOn.insert(tool.id);
}

void ToolStates::EnableTool(const QString& id, bool enabled) {
    if (FindTool(id) == nullptr)
        return;
    if (enabled)
        m_switchedOn.insert(id);
    else
        m_switchedOn.remove(id);
}

void ToolStates::setAvailable(const QString& id, bool available) {
    if (available)
        m_unavailable.remove(id);
    else
        m_unavailable.insert(id);
}

bool ToolStates::isEnabled(const QString& id) const {
    if (!isAvailable(id))
        return false;
    if (m_switchedOn.contains(id))
        return true;
    if (titleFollowsEntries(id)) {
        for (const QString& entry : MenuLayout(id))
            if (entry != ToolSeparator && isEnabled(entry))
                return true;
    }
    return false;
}

} // namespace nv
