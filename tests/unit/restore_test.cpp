#include "app/restore.h"
#include "core/edition.h"
#include "support/workdir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {
sockaddr_un addressOf(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    return address;
}

// A client of the channel in the same thread: connecting never waits for the channel to
// accept, so the channel's event loop keeps running. -1 when the connection is refused.
int connectTo(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(path);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends a message as a separate program would: connect, write, hang up.
void send(const QString& path, const QByteArray& message) {
    const int fd = connectTo(path);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    // Whatever does not fit the socket's buffer is left unsent: the channel reads no more
    // than a message's length anyway.
    [[maybe_unused]] const ssize_t sent =
        ::send(fd, message.constData(), static_cast<size_t>(message.size()), MSG_NOSIGNAL);
    ::close(fd);
    QTest::qWait(50);
}

// True once the channel has hung up on the client.
bool closedByChannel(int fd) {
    char byte;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

bool isSocketFile(const QString& path) {
    struct stat file {};
    return ::lstat(QFile::encodeName(path).constData(), &file) == 0 && S_ISSOCK(file.st_mode);
}

class RestoreTest : public ::testing::Test {
  protected:
    // A runtime folder of its own, so that parallel test runs do not share sockets.
    QTemporaryDir runtime_;
    ScopedEnv env_{"XDG_RUNTIME_DIR", runtime_.path()};
};
} // namespace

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
        EXPECT_EQ(isRestoreRequest(c.message), c.restore) << c.message.left(20).toStdString();
}

TEST_F(RestoreTest, TheSocketIsTheInstancesOwnAndTheUsersAlone) {
    RestoreChannel channel(4242);
    ASSERT_TRUE(channel.listening());
    EXPECT_EQ(channel.socketPath(),
              QString("%1/vorlen-k%2-restore.4242").arg(runtime_.path()).arg(CourseEdition));
    struct stat file {};
    ASSERT_EQ(::lstat(QFile::encodeName(channel.socketPath()).constData(), &file), 0);
    EXPECT_TRUE(S_ISSOCK(file.st_mode));
    EXPECT_EQ(file.st_mode & 0777, 0600u);
}

TEST_F(RestoreTest, ChannelRestoresOnTheNumberAndIgnoresTheRest) {
    RestoreChannel channel(1);
    ASSERT_TRUE(channel.listening());
    QSignalSpy spy(&channel, &RestoreChannel::restoreRequested);
    const struct {
        QByteArray message;
        bool restore;
    } cases[] = {{"garbage\n", false},
                 {QByteArray(100000, '8'), false},
                 {"836584" + QByteArray(40, ' '), false},
                 {"", false},
                 {"836584\n836584", false},
                 {"836584\n", true},
                 {"836584", true},
                 {"836584\r\n", true}};
    for (const auto& c : cases) {
        spy.clear();
        send(channel.socketPath(), c.message);
        EXPECT_EQ(spy.count(), c.restore ? 1 : 0) << c.message.left(20).toStdString();
    }
    EXPECT_EQ(channel.connectionCount(), 0);
}

TEST_F(RestoreTest, AnIdleClientIsClosedAfterASecond) {
    RestoreChannel channel(1);
    QSignalSpy spy(&channel, &RestoreChannel::restoreRequested);
    const int idle = connectTo(channel.socketPath());
    ASSERT_GE(idle, 0);
    // The number without a line end, and the client never hangs up: it is not judged.
    ASSERT_EQ(::send(idle, "836584", 6, MSG_NOSIGNAL), 6);
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(700);
    EXPECT_FALSE(closedByChannel(idle));
    EXPECT_EQ(channel.connectionCount(), 1);
    EXPECT_TRUE(QTest::qWaitFor([idle] { return closedByChannel(idle); }, 2000));
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_EQ(channel.connectionCount(), 0);
    EXPECT_EQ(spy.count(), 0);
    ::close(idle);
}

TEST_F(RestoreTest, AFloodOfIdleClientsNeitherFillsTheProgramNorTakesItsSocket) {
    constexpr int Flood = 1100;
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    if (files.rlim_cur < Flood + 100) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, Flood + 100);
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    if (files.rlim_cur < Flood + 100) GTEST_SKIP() << "too few file descriptors allowed";

    RestoreChannel channel(1);
    QSignalSpy spy(&channel, &RestoreChannel::restoreRequested);
    std::vector<int> clients;
    int mostHeld = 0;
    QElapsedTimer clock;
    clock.start();
    while (clients.size() < Flood) {
        ASSERT_LT(clock.elapsed(), 20000) << "the channel stopped taking clients";
        const int fd = connectTo(channel.socketPath());
        if (fd >= 0) clients.push_back(fd);
        // The channel's loop runs between the connections, as it would in the program.
        if (fd < 0 || clients.size() % 50 == 0) QTest::qWait(1);
        mostHeld = std::max(mostHeld, channel.connectionCount());
    }
    QTest::qWait(100);
    const int held = channel.connectionCount();
    EXPECT_LE(std::max(mostHeld, held), RestoreChannel::MaxConnections);
    EXPECT_GT(held, 0);
    // Every client beyond the few held was closed at once.
    const auto hungUp = std::count_if(clients.begin(), clients.end(), closedByChannel);
    EXPECT_EQ(hungUp, Flood - held);

    // A second later the held ones are gone too, and the next client is heard.
    EXPECT_TRUE(QTest::qWaitFor([&] { return channel.connectionCount() == 0; }, 3000));
    EXPECT_TRUE(isSocketFile(channel.socketPath()));
    send(channel.socketPath(), "836584\n");
    EXPECT_EQ(spy.count(), 1);
    for (const int fd : clients)
        ::close(fd);
}

TEST_F(RestoreTest, AcceptingResumesAfterTheProgramRanOutOfFileDescriptors) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers' own checks open pipes, which fail while this test has "
                    "the descriptors used up";
#endif
    RestoreChannel channel(1);
    QSignalSpy spy(&channel, &RestoreChannel::restoreRequested);
    const int client = connectTo(channel.socketPath());
    ASSERT_GE(client, 0);
    ASSERT_EQ(::send(client, "836584\n", 7, MSG_NOSIGNAL), 7);

    // No descriptor above the ones open now: the channel's accept fails with EMFILE.
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    const rlimit usual = files;
    const int lowestFree = ::fcntl(0, F_DUPFD_CLOEXEC, 0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    files.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &files), 0);
    QTest::qWait(3 * RestoreChannel::AcceptRetryMs);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &usual), 0);
    EXPECT_EQ(spy.count(), 0) << "the client cannot have been accepted yet";

    EXPECT_TRUE(spy.wait(2000));
    EXPECT_TRUE(channel.listening());
    EXPECT_TRUE(isSocketFile(channel.socketPath()));
    ::close(client);
    send(channel.socketPath(), "836584");
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(RestoreTest, TwoInstancesEachKeepTheirOwnSocket) {
    RestoreChannel first(101);
    QSignalSpy firstSpy(&first, &RestoreChannel::restoreRequested);
    {
        RestoreChannel second(102);
        QSignalSpy secondSpy(&second, &RestoreChannel::restoreRequested);
        ASSERT_TRUE(first.listening());
        ASSERT_TRUE(second.listening());
        EXPECT_NE(first.socketPath(), second.socketPath());
        send(second.socketPath(), "836584\n");
        EXPECT_EQ(secondSpy.count(), 1);
        EXPECT_EQ(firstSpy.count(), 0);
    }
    // The second one's end removed its own socket, not the first one's.
    EXPECT_FALSE(QFile::exists(restoreSocketPath(102)));
    EXPECT_TRUE(isSocketFile(first.socketPath()));
    send(first.socketPath(), "836584\n");
    EXPECT_EQ(firstSpy.count(), 1);
}

TEST_F(RestoreTest, OnlyASocketLeftByAnEndedProgramIsTakenOver) {
    const QString path = restoreSocketPath(7);
    {
        // An instance that was killed: its socket file stays, nobody listens.
        const int dead = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = addressOf(path);
        ASSERT_EQ(::bind(dead, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(dead);
    }
    auto live = std::make_unique<RestoreChannel>(7);
    ASSERT_TRUE(live->listening()) << "the dead socket is replaced";

    // A program that finds the name held by a live one leaves it, also at its end.
    { EXPECT_FALSE(RestoreChannel(7).listening()); }
    QSignalSpy liveSpy(live.get(), &RestoreChannel::restoreRequested);
    send(path, "836584\n");
    EXPECT_EQ(liveSpy.count(), 1);

    // Should the name be taken over all the same (the file was removed under the first
    // program), the first one's end leaves the new socket alone.
    ASSERT_TRUE(QFile::remove(path));
    RestoreChannel successor(7);
    ASSERT_TRUE(successor.listening());
    live.reset();
    EXPECT_TRUE(isSocketFile(path));
    QSignalSpy successorSpy(&successor, &RestoreChannel::restoreRequested);
    send(path, "836584\n");
    EXPECT_EQ(successorSpy.count(), 1);
}
