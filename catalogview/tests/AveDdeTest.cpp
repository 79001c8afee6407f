// The module's conversation with the GIS host, against a test server in the
// host's part. Every test runs in a process of its own, so the answer buffer
// starts empty as it does at load.
#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "ArcMapDdeLink.h"
#include "testsupport/DdeTestSupport.h"
#include "SelectSymbolRequest.h"
#include "catalogview/AveDde.h"
#include "dde/Server.h"
#include "ui/UiHooks.h"

using CatalogView::ArcMapDdeLink;

namespace {

// The GIS host: topic "System"; items answered with what the test set, the
// item "slow" only after 500 ms.
class Host {
public:
    Host() : m_server("ArcMap", Handlers()) {}
    bool Start() { return m_server.Start(); }
    // Locked because requests are served on another thread while the test's own thread waits in
    // aveExecute.
    void Answer(std::string a)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answer = std::move(a);
    }
    std::vector<std::string> Items()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_items;
    }
    // Called without the lock, so a test sets it before Start().
    std::function<void()> onRequest;

private:
    dde::ServerHandlers Handlers()
    {
        dde::ServerHandlers h;
        h.connect = [](const std::string& topic) { return topic == "System"; };
        h.request = [this](const std::string&, const std::string& item, UINT format) -> std::optional<std::string> {
            if (onRequest)
                onRequest();
            std::lock_guard<std::mutex> lock(m_mutex);
            // Recorded before the format check, so Items() also shows requests that are then
            // refused.
            m_items.push_back(item);
            if (format != dde::CF_TEXT_FORMAT)
                return std::nullopt;
            // The lock stays held during the sleep. An Answer() call made meanwhile waits, so the
            // slow request still replies with the text set before it.
            if (item == "slow")
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            return m_answer;
        };
        return h;
    }
    std::mutex m_mutex;
    std::string m_answer = "ok";
    std::vector<std::string> m_items;
    // Declared last and so destroyed first, while the mutex, answer and list its handlers use
    // still exist.
    dde::Server m_server;
};

// The count includes the entries "." and ".." and the descriptor opened for the listing itself. It
// is therefore only good for comparing two calls.
int OpenFiles()
{
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d))
            ++n;
        ::closedir(d);
    }
    return n;
}

class AveDde : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the conversation ends while the host
        // is still there. Resetting the hooks drops lambdas that refer to locals of the finished
        // test.
        aveEnd();
        AfxResetUiHooks();
    }
    ddetest::RuntimeFolder folder;
    Host host;
};

}  // namespace

TEST_F(AveDde, RequestBeforeInitialiseSendsNothing)
{
    ASSERT_TRUE(host.Start());
    char* answer = aveExecute("NOMRALIB:1");
    ASSERT_NE(answer, nullptr);
    EXPECT_STREQ(answer, "");
    aveEnd();  // without a conversation: nothing happens
    // Compares addresses, not text: both calls must return the same buffer.
    EXPECT_EQ(aveExecute("NOMRALIB:1"), answer);
    EXPECT_TRUE(host.Items().empty());
}

TEST_F(AveDde, AnswerGoesIntoTheStaticBufferCutTo255Bytes)
{
    ASSERT_TRUE(host.Start());
    aveInitialize();
    host.Answer(std::string(300, 'x'));
    char* answer = aveExecute("long");
    // Of the 300 bytes 45 are dropped, and strlen stopping at 255 shows that a terminator follows
    // the cut text.
    EXPECT_EQ(std::strlen(answer), 255u);
    EXPECT_EQ(std::string(answer), std::string(255, 'x'));
    host.Answer("short");
    EXPECT_EQ(aveExecute("short"), answer);  // always the same buffer
    EXPECT_STREQ(answer, "short");
}

TEST_F(AveDde, SelectSymbolRequestsTheCode)
{
    ASSERT_TRUE(host.Start());
    aveInitialize();
    CatalogView::RequestSelectSymbol(12345);
    EXPECT_EQ(host.Items(), std::vector<std::string>{"NOMRALIB:12345"});
}

TEST_F(AveDde, FailedRequestsKeepTheLastAnswer)
{
    aveInitialize();  // no server yet: no conversation
    // Starting the server does not revive the failed attempt; a conversation exists only after the
    // next aveInitialize().
    ASSERT_TRUE(host.Start());
    EXPECT_STREQ(aveExecute("a"), "");
    aveInitialize();
    host.Answer("first");
    EXPECT_STREQ(aveExecute("a"), "first");
    aveEnd();  // later requests fail cleanly and send nothing
    host.Answer("second");
    EXPECT_STREQ(aveExecute("b"), "first");
    // "a" was executed twice but appears once, because the first call had no conversation to send
    // it on.
    EXPECT_EQ(host.Items(), std::vector<std::string>{"a"});
}

TEST_F(AveDde, InitialisingAgainReplacesTheConversation)
{
    ASSERT_TRUE(host.Start());
    aveInitialize();
    // Counted with one conversation already open, so a descriptor left behind by any of the five
    // repeats would raise the second count.
    const int files = OpenFiles();
    for (int i = 0; i < 5; ++i)
        aveInitialize();
    EXPECT_EQ(OpenFiles(), files);
    EXPECT_STREQ(aveExecute("a"), "ok");
}

TEST_F(AveDde, BusyCursorWhileWaitingForTheHost)
{
    std::atomic<int> busy{0};
    // Starts at -1 so that a handler that never ran cannot pass for a count of 0 or 1. Both
    // counters are atomic as the handler reads and writes them on the server's thread.
    std::atomic<int> busyDuringRequest{-1};
    AfxGetUiHooks().waitCursor = [&](int change) { busy += change; };
    host.onRequest = [&] { busyDuringRequest = busy.load(); };
    ASSERT_TRUE(host.Start());
    aveInitialize();
    EXPECT_STREQ(aveExecute("a"), "ok");
    EXPECT_EQ(busyDuringRequest.load(), 1);
    EXPECT_EQ(busy.load(), 0);
}

TEST_F(AveDde, ExportedUnderDecoratedNames)
{
    // RTLD_NOLOAD yields a handle only if the library is already in the process, so the lookups
    // examine the copy under test.
    void* self = ::dlopen("libcatalogview.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(self, nullptr);
    EXPECT_NE(::dlsym(self, "_Z13aveInitializev"), nullptr);
    EXPECT_NE(::dlsym(self, "_Z10aveExecutePKc"), nullptr);
    EXPECT_NE(::dlsym(self, "_Z6aveEndv"), nullptr);
    // The plain name must be absent, which it would not be if the function were declared extern
    // "C".
    EXPECT_EQ(::dlsym(self, "aveExecute"), nullptr);
    ::dlclose(self);
}

// The link itself, with a short time-out so the test does not wait 10 s.
TEST_F(AveDde, TimeOutLeavesTheBufferAndTheConversation)
{
    ASSERT_TRUE(host.Start());
    ArcMapDdeLink::Options o;
    // Well below the 500 ms that the host takes for "slow", so that request must time out.
    o.timeoutMs = 100;
    int busy = 0;
    o.busy = [&](int change) { busy += change; };
    ArcMapDdeLink link(o);
    link.Initialize();
    ASSERT_TRUE(link.IsConnected());
    host.Answer("fast");
    char* answer = link.Execute("a");
    EXPECT_STREQ(answer, "fast");
    host.Answer("late");
    auto start = std::chrono::steady_clock::now();
    EXPECT_STREQ(link.Execute("slow"), "fast");
    // Under 400 ms means that Execute gave up by itself and did not wait for the reply.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
    EXPECT_EQ(busy, 0);
    EXPECT_TRUE(link.IsConnected());
    // Lets the slow handler finish, so its late reply is already out when "b" is sent and must be
    // told apart from the answer to "b".
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    host.Answer("again");
    EXPECT_STREQ(link.Execute("b"), "again");  // not the late answer to "slow"
}

TEST_F(AveDde, ServerClosingMidAnswerLeavesTheBuffer)
{
    // Not the Host: a server that sends half of its answer and hangs up.
    ddetest::ScriptedServer broken("Other", [](int fd) {
        if (!ddetest::AcceptConnect(fd))
            return;
        dde::FrameHeader h;
        std::string payload;
        if (!ddetest::ReadClientFrame(fd, h, payload))
            return;
        // The reply repeats the transaction number of the request it answers.
        ddetest::SendRaw(fd, dde::EncodeFrame(dde::FrameKind::Data, h.transaction, "ok"));
        if (!ddetest::ReadClientFrame(fd, h, payload))
            return;
        // Sixty bytes cannot hold a 300-byte payload, so the frame is incomplete whatever the size
        // of its header.
        ddetest::SendRaw(fd, dde::EncodeFrame(dde::FrameKind::Data, h.transaction, std::string(300, 'y')).substr(0, 60));
    });
    ASSERT_TRUE(broken.Listening());
    ArcMapDdeLink::Options o;
    o.service = "Other";
    o.timeoutMs = 2000;
    ArcMapDdeLink link(o);
    link.Initialize();
    EXPECT_STREQ(link.Execute("a"), "ok");
    // None of the received y's may reach the buffer; the previous answer stays whole.
    EXPECT_STREQ(link.Execute("b"), "ok");
    // Unlike a time-out, a connection lost in mid-answer ends the conversation.
    EXPECT_FALSE(link.IsConnected());
    EXPECT_STREQ(link.Execute("c"), "ok");
}
