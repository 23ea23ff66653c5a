#pragma once

// The program's session as the benchmarks that need one run it: settings, logs and work files in a
// folder of their own, every question answered OK, the scoring tables generated beside the
// benchmark, the settings loaded.

#include "frame/session/session.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"

#include <QFileInfo>

namespace nv::bench {

struct BenchSession {
    bool isolated = (test::installIsolatedEnvironment(), true);
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
    Session session{
        nullptr,
        SessionPaths{QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path()}};

    BenchSession() {
        messages.setDefaultAnswer(Answer::OK);
        session.loadSettings();
    }
};

} // namespace nv::bench
