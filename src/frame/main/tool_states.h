#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace nv {

// Which tools are enabled, decided without widgets.  SetToolState switches every tool by its
// mask (tools with mask 0 go off), EnableTool switches one; on top of that, a command whose window
// does not exist yet stays off whatever its mask says, and a menu title whose own mask leaves it
// off is still on while one of its entries is on (the Edit menu in the data review, where the
// review switches the clipboard entries on one by one).
class ToolStates {
public:
    ToolStates();

    // Enables every tool whose mask shares a bit with `state`, disables every other tool.
    void SetToolState(int state);
    // Switches one tool; an unknown id is skipped.
    void EnableTool(const QString& id, bool enabled);
    // Whether the command `id` has something that carries it out; unavailable commands are off.
    void setAvailable(const QString& id, bool available);
    bool isAvailable(const QString& id) const { return !m_unavailable.contains(id); }

    int state() const { return m_state; }
    // What SetToolState and EnableTool said, before availability and the title rule.
    bool isSwitchedOn(const QString& id) const { return m_switchedOn.contains(id); }
    // Whether the tool is usable now.
    bool isEnabled(const QString& id) const;

private:
    int m_state = 0;
    QSet<QString> m_switchedOn;
    QSet<QString> m_unavailable;
};

} // namespace nv
