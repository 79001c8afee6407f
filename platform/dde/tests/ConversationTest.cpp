/*
 * Runs the client against a real Server on its own thread, and against a scripted peer that sends
 * raw bytes where broken frames are needed. Elapsed-time checks tell a prompt failure from one
 * that waited for its time-out. Each test declares its RuntimeFolder before the servers, so the
 * folder object is destroyed after them.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "testsupport/DdeTestSupport.h"
#include "dde/Conversation.h"
#include "dde/Server.h"
#include "dde/ServiceName.h"

using namespace dde;
using ddetest::RuntimeFolder;
using ddetest::ScriptedServer;

namespace {

using Ms = std::chrono::milliseconds;

// A host that knows the topic "System", answers items with "answer:<item>"
// (the item "slow" after 400 ms), and takes commands that begin with "[".
ServerHandlers Host(std::atomic<int>* requests = nullptr)
{
    ServerHandlers h;
    h.connect = [](const std::string& topic) { return topic == "System"; };
    h.request = [requests](const std::string&, const std::string& item, UINT format) -> std::optional<std::string> {
        if (requests)
            ++*requests;
        // A format other than text is refused the same way as an item without data, and the client
        // sees nothing in both cases.
        if (format != CF_TEXT_FORMAT || item == "none")
            return std::nullopt;
        // The sleep holds the server's only thread, so a request sent meanwhile waits behind this
        // answer.
        if (item == "slow")
            std::this_thread::sleep_for(Ms(400));
        return "answer:" + item;
    };
    h.execute = [](const std::string&, const std::string& command) { return !command.empty() && command[0] == '['; };
    return h;
}

long long MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST(DdeConversation, RequestsAndCommandsReachTheHost)
{
    RuntimeFolder folder;
    Server server("ArcMap", Host());
    ASSERT_TRUE(server.Start());
    auto c = Conversation::Connect("ArcMap", "System", 1000);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Request("NOMRALIB:7", CF_TEXT_FORMAT, 1000), std::optional<std::string>("answer:NOMRALIB:7"));
    EXPECT_EQ(c->Request("none", CF_TEXT_FORMAT, 1000), std::nullopt);
    // Format 2 reaches the host and is refused there, not by the client.
    EXPECT_EQ(c->Request("x", 2, 1000), std::nullopt);
    EXPECT_TRUE(c->Execute("[Open]", 1000));
    // The host refuses this for its missing bracket. A Nack is a proper answer, so the
    // conversation stays up, as the next line checks.
    EXPECT_FALSE(c->Execute("Open", 1000));
    EXPECT_TRUE(c->IsConnected());
}

TEST(DdeConversation, ServiceNamesIgnoreCase)
{
    RuntimeFolder folder;
    Server server("ArcMap", Host());
    ASSERT_TRUE(server.Start());
    // Both names fold to dde-arcmap, so the client finds the socket the server bound.
    EXPECT_TRUE(Conversation::Connect("ARCMAP", "System", 1000));
}

TEST(DdeConversation, NoServerOrUnknownTopicGivesNoConversation)
{
    RuntimeFolder folder;
    // Nothing listens yet, so this fails at the socket, before any frame is sent.
    EXPECT_FALSE(Conversation::Connect("ArcMap", "System", 500));
    Server server("ArcMap", Host());
    ASSERT_TRUE(server.Start());
    // Here the socket connects, and the host's Nack to the topic ends the attempt.
    EXPECT_FALSE(Conversation::Connect("ArcMap", "Other", 500));
    // A slash is not allowed in a service name, so ServicePath returns an empty path and no socket
    // is opened.
    EXPECT_FALSE(Conversation::Connect("../ArcMap", "System", 500));
}

TEST(DdeConversation, TimeOutReturnsInTimeAndTheLateAnswerIsPassedOver)
{
    RuntimeFolder folder;
    Server server("ArcMap", Host());
    ASSERT_TRUE(server.Start());
    auto c = Conversation::Connect("ArcMap", "System", 1000);
    ASSERT_TRUE(c);
    auto start = std::chrono::steady_clock::now();
    // The client gives up at 100 ms while the host sleeps for 400. The limit of 350 lies between
    // them, so a client that waited for the host would fail the check.
    EXPECT_EQ(c->Request("slow", CF_TEXT_FORMAT, 100), std::nullopt);
    EXPECT_LT(MsSince(start), 350);
    // No byte of the answer had come at the time-out, so the stream is still in step and the
    // socket stays open.
    EXPECT_TRUE(c->IsConnected());
    // The answer to "slow" arrives first; the next request takes only its own.
    EXPECT_EQ(c->Request("next", CF_TEXT_FORMAT, 2000), std::optional<std::string>("answer:next"));
}

// Peers that break the protocol: the request fails, the conversation is
// dropped and later transactions fail at once without sending anything.
TEST(DdeConversation, BrokenAnswersDropTheConversation)
{
    // The function gets the transaction number of the client's request, so that a case can break
    // one rule while the number still matches.
    struct Case {
        const char* name;
        std::function<std::string(uint32_t transaction)> answer;
    };
    // The first case cuts a frame of 309 bytes to 109: the 9-byte header and 100 of the 300
    // payload bytes. The second leaves 4 of the 9 header bytes.
    const Case cases[] = {
        {"closes mid-answer",
         [](uint32_t t) { return EncodeFrame(FrameKind::Data, t, std::string(300, 'a')).substr(0, 109); }},
        {"closes mid-header", [](uint32_t t) { return EncodeFrame(FrameKind::Data, t, "abc").substr(0, 4); }},
        {"length over the bound",
         [](uint32_t t) {
             std::string f = EncodeFrame(FrameKind::Data, t, std::string());
             // Bytes 5 to 8 hold the length, low byte first. With three of them 0xFF and the last
             // 0 it reads 0x00FFFFFF, or 16,777,215, against a bound of 65,536.
             f[5] = f[6] = f[7] = char(0xFF);  // 16 MB declared
             return f;
         }},
        {"unknown kind", [](uint32_t t) { return EncodeFrame(FrameKind(0x7F), t, "abc"); }},
        {"a later transaction", [](uint32_t t) { return EncodeFrame(FrameKind::Data, t + 5, "abc"); }},
        {"a client's frame", [](uint32_t t) { return EncodeFrame(FrameKind::Request, t, "abcd"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RuntimeFolder folder;
        // Declared before the server so that it outlives the script that counts into it.
        std::atomic<int> afterwards{0};
        ScriptedServer server("ArcMap", [&](int fd) {
            if (!ddetest::AcceptConnect(fd))
                return;
            FrameHeader h;
            std::string payload;
            if (!ddetest::ReadClientFrame(fd, h, payload))
                return;
            ddetest::SendRaw(fd, k.answer(h.transaction));
            // The cut-off frames fail only when the stream ends; the other cases fail on the bytes
            // sent. The shutdown closes just the writing side, so the script can go on reading and
            // count any frame the client still sends.
            std::this_thread::sleep_for(Ms(50));
            ::shutdown(fd, SHUT_WR);
            while (ddetest::ReadClientFrame(fd, h, payload))
                ++afterwards;
        });
        ASSERT_TRUE(server.Listening());
        auto c = Conversation::Connect("ArcMap", "System", 1000);
        ASSERT_TRUE(c);
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(c->Request("item", CF_TEXT_FORMAT, 3000), std::nullopt);
        EXPECT_LT(MsSince(start), 2000);  // not held until the time-out
        EXPECT_FALSE(c->IsConnected());
        // m_fd is -1 by now, so Transact returns before it numbers or writes a frame.
        EXPECT_EQ(c->Request("item", CF_TEXT_FORMAT, 3000), std::nullopt);
        EXPECT_FALSE(c->Execute("[x]", 3000));
        c.reset();
        EXPECT_EQ(afterwards.load(), 0);
    }
}

TEST(DdeConversation, AnswersUpToTheBoundPass)
{
    RuntimeFolder folder;
    ServerHandlers h = Host();
    h.request = [](const std::string&, const std::string& item, UINT) -> std::optional<std::string> {
        // The two sizes are 65,536, exactly the bound, and 65,537, one byte over it.
        return std::string(item == "max" ? kMaxPayload : kMaxPayload + 1, 'z');
    };
    Server server("ArcMap", h);
    ASSERT_TRUE(server.Start());
    auto c = Conversation::Connect("ArcMap", "System", 1000);
    ASSERT_TRUE(c);
    auto max = c->Request("max", CF_TEXT_FORMAT, 2000);
    ASSERT_TRUE(max);
    // With its header this frame is 65,545 bytes, which may take several sends and reads; WriteAll
    // and ReadExact loop until it is complete.
    EXPECT_EQ(max->size(), kMaxPayload);
    EXPECT_EQ(c->Request("more", CF_TEXT_FORMAT, 2000), std::nullopt);  // the server refuses to send it
    // The refusal came as a Nack with the right number, so the conversation goes on.
    EXPECT_TRUE(c->IsConnected());
}

TEST(DdeServer, OneServerPerNameAndStaleSocketsReplaced)
{
    RuntimeFolder folder;
    {
        // The inner block ends the first server, whose destructor removes the socket before the
        // path is bound again below.
        Server first("ArcMap", Host());
        ASSERT_TRUE(first.Start());
        // This name maps to the same path. The bind fails, Answers finds the first server alive,
        // and Start gives up without touching its socket.
        Server second("arcmap", Host());
        EXPECT_FALSE(second.Start());
    }
    // A socket whose server is gone stays behind as a file nobody answers on.
    {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strcpy(addr.sun_path, ServicePath("ArcMap").c_str());
        // bind creates the socket's file and close leaves it there. Nothing listens on it, so the
        // connect in Answers fails and Start may replace it.
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);
    }
    Server again("ArcMap", Host());
    EXPECT_TRUE(again.Start());
    // Stopping by hand lets the removal be checked while the object still exists; the destructor's
    // Stop then finds m_listen at -1 and returns.
    again.Stop();
    struct stat st {};
    EXPECT_NE(::lstat(ServicePath("ArcMap").c_str(), &st), 0) << "the socket is removed when the server stops";

    // A file that is not a socket is never removed.
    std::ofstream(ServicePath("ArcMap")) << "x";
    // The bind fails on the existing file and S_ISSOCK is false for it, so Start returns before it
    // gets to unlink.
    Server blocked("ArcMap", Host());
    EXPECT_FALSE(blocked.Start());
    EXPECT_EQ(::lstat(ServicePath("ArcMap").c_str(), &st), 0);
}
