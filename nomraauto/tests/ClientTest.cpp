// The command-line client against the server, through the classes hive.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TestHive.h"
#include "testsupport/Command.h"

namespace {

// The exit status and the printed text of one run; the tests below expect 0 for success, 1 for a
// failed call and 2 for wrong usage.
struct Outcome {
    int status;
    std::string out;
};

// The client with the blank-separated arguments; what it prints, errors included.
Outcome CallClient(const std::string& args)
{
    std::vector<std::string> argv = {NOMRAAUTO_CALL};
    std::istringstream words(args);
    // Splitting at blanks means that no single argument can contain one, and this includes the
    // module and folder paths passed in below.
    for (std::string w; words >> w;)
        argv.push_back(w);
    // Error text is merged into the output, so failure codes can be searched for in the same
    // string.
    const auto run = testsupport::RunCommand(argv, testsupport::Errors::Merge);
    return Outcome{run.status, run.output};
}

class Client : public TestHive {};

TEST_F(Client, CallsByProgIdEarlyAndLate)
{
    Outcome r = CallClient("--late Nomra.Nomralibrary DefaultCatalogName");
    EXPECT_EQ(1, r.status);
    EXPECT_NE(std::string::npos, r.out.find("0x800401F3")) << r.out; // not registered yet

    ASSERT_EQ(0, CallClient(std::string("register ") + NOMRAAUTO_MODULE).status);
    const struct {
        const char* args;
        int status;
        // An empty string is found in any output, so those rows check the status alone.
        const char* output; // a part of what the client prints
    } cases[] = {
        {"--late Nomra.Nomralibrary DefaultCatalogName", 0, "\n"},
        {"--early Nomra.Nomralibrary defaultcatalogname", 0, "\n"},
        {"--early Nomra.Nomralibrary Close", 0, ""},
        {"Nomra.Nomralibrary.1 Close", 0, ""},
        {"--late Nomra.Nomralibrary Open", 1, "0x8002000E"},
        {"--late Nomra.Nomralibrary SymbolInfo one", 1, "argument 1"},
        {"--late Nomra.Nomralibrary Nothing", 1, "0x80020006"},
        {"--early Nomra.Nomralibrary Nothing", 1, "0x80020006"},
        {"--late Nomra.Nothing Close", 1, "0x800401F3"},
        {"Nomra.Nomralibrary", 2, "usage"},
    };
    // The codes cover distinct failures: 0x8002000E is a wrong argument count, 0x80020006 an
    // unknown member name and 0x800401F3 an unknown ProgID.
    for (const auto& c : cases) {
        r = CallClient(c.args);
        EXPECT_EQ(c.status, r.status) << c.args << "\n" << r.out;
        EXPECT_NE(std::string::npos, r.out.find(c.output)) << c.args << "\n" << r.out;
    }
    ASSERT_EQ(0, CallClient(std::string("unregister ") + NOMRAAUTO_MODULE).status);
    // After unregistering, the call that succeeded in the table has to fail, which shows that the
    // ProgID was really removed.
    EXPECT_EQ(1, CallClient("Nomra.Nomralibrary Close").status);
    EXPECT_EQ(1, CallClient(std::string("register ") + m_dir + "/none.so").status);
}

} // namespace
