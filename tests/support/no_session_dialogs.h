#pragma once

#include "frame/session/session.h"

namespace nv::test {

// File choosers that the user always cancels: a test that saves names its file itself.
class NoSessionDialogs final : public SessionDialogs {
public:
    QString chooseSaveFile(const QString&) override { return {}; }
    QString chooseHistoryFile(const QString&) override { return {}; }
};

} // namespace nv::test
