#include "frame/main/single_instance.h"
#include "support/gui_app.h"

#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

using namespace nv;

namespace {

QString freshName() {
    return QStringLiteral("nvtest-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

void expectHandOver(bool useBus) {
    const QString name = freshName();
    SingleInstance first(name, useBus);
    ASSERT_TRUE(first.claim());
    QSignalSpy requests(&first, &SingleInstance::fileRequested);

    SingleInstance second(name, useBus);
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(second.handOver(QStringLiteral("/data/会社 A.tdf")));
    ASSERT_TRUE(requests.wait(3000) || requests.count() > 0);
    EXPECT_EQ(requests.first().first().toString(), QStringLiteral("/data/会社 A.tdf"));
}

} // namespace

TEST(SingleInstance, ASecondStartHandsItsFileToTheFirstOverTheLocalSocket) {
    test::guiApp();
    expectHandOver(false);
}

TEST(SingleInstance, ASecondStartHandsItsFileToTheFirstOverTheSessionBus) {
    test::guiApp();
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    expectHandOver(true);
}

TEST(SingleInstance, TheNameIsFreeAgainOnceTheFirstHasEnded) {
    test::guiApp();
    const QString name = freshName();
    {
        SingleInstance gone(name, false);
        ASSERT_TRUE(gone.claim());
    }
    SingleInstance next(name, false);
    EXPECT_TRUE(next.claim());
    EXPECT_EQ(next.channel(), QStringLiteral("socket"));
    SingleInstance nobody(freshName(), false);
    EXPECT_FALSE(nobody.handOver(QStringLiteral("/data/a.tdf")));
}

// The socket lies in the user's runtime folder, closed to other users; not under a fixed name in
// the shared temporary folder, where another user could take the name first.
TEST(SingleInstance, TheSocketLiesInTheUsersRuntimeFolder) {
    test::guiApp();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    ASSERT_FALSE(runtime.isEmpty());
    EXPECT_EQ(SingleInstance::SocketFolder(), runtime);
    const QString name = freshName();
    SingleInstance first(name, false);
    ASSERT_TRUE(first.claim());
    EXPECT_EQ(first.channel(), QStringLiteral("socket"));
    EXPECT_TRUE(QFileInfo::exists(runtime + QLatin1Char('/') + name));
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + QLatin1Char('/') + name));
}
