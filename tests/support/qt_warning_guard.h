#pragma once

// Fails the running test on any Qt warning while it lives.  A warning during an edit is a fault the
// user never sees but may pay for, such as an editor delegate wired to another view than the one
// whose editor it closes, which loses the edit.  Guards nest; the handler before is restored.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace nv::test {

class FailOnQtWarnings {
public:
    FailOnQtWarnings() : m_outer(current()) {
        current() = this;
        m_previous = qInstallMessageHandler(&FailOnQtWarnings::handle);
    }
    ~FailOnQtWarnings() {
        qInstallMessageHandler(m_previous);
        current() = m_outer;
    }
    FailOnQtWarnings(const FailOnQtWarnings&) = delete;
    FailOnQtWarnings& operator=(const FailOnQtWarnings&) = delete;

    const QStringList& warnings() const { return m_warnings; }

private:
    static FailOnQtWarnings*& current() {
        static FailOnQtWarnings* guard = nullptr;
        return guard;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        FailOnQtWarnings* guard = current();
        if (guard != nullptr && (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)) {
            guard->m_warnings << message;
            ADD_FAILURE() << "Qt warning: " << message.toStdString();
        }
        if (guard != nullptr && guard->m_previous != nullptr)
            guard->m_previous(type, context, message);
    }

    FailOnQtWarnings* m_outer;
    QtMessageHandler m_previous = nullptr;
    QStringList m_warnings;
};

} // namespace nv::test
