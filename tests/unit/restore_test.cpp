#include "app/restore.h"
#include "support/workdir.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(Restore, OnlyTheExactNumberIsARequest) {
    const struct {
        QByteArray message;
        bool restore;
    } cases[] = {{"836584", true},
                 {"836584\n", true},
                 {"836584\r\n", true},
                 {"836585", false},
                 {"0836584", false},
                 {" 836584", false},
                 {"", false},
                 {"836584836584", false},
                 {QByteArray(5000, '8'), false},
                 {QByteArray("836584\0", 7), false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsRestoreRequest(c.message), c.restore) << c.message.left(20).toStdString();
}

TEST(Restore, ChannelRestoresOnTheNumberAndIgnoresTheRest) {
    // A runtime folder of its own, so that parallel test runs do not share the socket.
    QTemporaryDir runtime;
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.path());
    EXPECT_TRUE(RestoreSocketName().startsWith(runtime.path()));
    RestoreChannel channel;
    ASSERT_TRUE(channel.listening());
    QSignalSpy spy(&channel, &RestoreChannel::restoreRequested);
    auto send = [](const QByteArray& message) {
        QLocalSocket socket;
        socket.connectToServer(RestoreSocketName());
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(message);
        socket.flush();
        socket.disconnectFromServer();
        QTest::qWait(100);
    };
    send("garbage\n");
    send(QByteArray(100000, '8'));
    EXPECT_EQ(spy.count(), 0);
    send("836584\n");
    EXPECT_EQ(spy.count(), 1);
    send("836584");
    EXPECT_EQ(spy.count(), 2);
}
