// The MHT reader against pages written by Python's email package, the transfer
// decodings, finding parts by location and Content-ID, and damaged messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/Command.h"
#include "testsupport/Files.h"
#include "web/MhtArchive.h"

namespace {

// Binary mode keeps line endings as they are, which matters for comparing bodies byte by byte. A
// file that cannot be opened reads as empty.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// googletest builds a new fixture object for each test, so each one gets its own folder and a
// freshly written message.
class MhtFromPython : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to read
        // files the script did not write.
        ASSERT_EQ(testsupport::RunCommand({"/usr/bin/python3", NOMRA_TEST_DIR "/tests/write_mht.py", dir, "3", "5000"})
                      .status,
                  0);
    }
    // Must be declared before dir, which is initialised from it; members are built in order of
    // declaration.
    testsupport::TempDir folder;
    const std::string dir = folder.Path();
};

TEST_F(MhtFromPython, EveryPartReadsBackAsWritten)
{
    web::MhtArchive mht;
    std::string error;
    ASSERT_TRUE(mht.Load(dir + "/page.mht", &error)) << error;
    std::ifstream manifest(dir + "/manifest.tsv");
    std::string line;
    size_t count = 0;
    while (std::getline(manifest, line)) {
        // A row holds the part's index, type, charset, location and Content-ID, separated by tabs;
        // the expected body is in <index>.bin.
        std::vector<std::string> f;
        std::stringstream row(line);
        std::string cell;
        while (std::getline(row, cell, '\t'))
            f.push_back(cell);
        // getline yields no cell after a trailing tab, so a row with an empty Content-ID comes out
        // one cell short. Padding to five keeps f[4] valid and empty.
        f.resize(5);
        const size_t i = std::stoul(f[0]);
        // Fatal, because the next line indexes with i.
        ASSERT_LT(i, mht.Parts().size());
        const web::MhtPart& p = mht.Parts()[i];
        EXPECT_EQ(p.contentType, f[1]) << i;
        EXPECT_EQ(p.charset, f[2]) << i;
        EXPECT_EQ(p.location, f[3]) << i;
        EXPECT_EQ(p.contentId, f[4]) << i;
        EXPECT_EQ(p.body, ReadFile(dir + "/" + f[0] + ".bin")) << "part " << i;
        ++count;
    }
    // The loop checks only parts the manifest lists; the count catches extra ones.
    EXPECT_EQ(count, mht.Parts().size());
    ASSERT_NE(mht.Root(), nullptr);
    EXPECT_EQ(mht.Root()->contentId, "page@nomra");
}

TEST_F(MhtFromPython, TextPartsBecomeUtf8AndPartsAreFoundByReference)
{
    web::MhtArchive mht;
    ASSERT_TRUE(mht.Load(dir + "/page.mht"));
    const std::string page = web::MhtArchive::BodyAsUtf8(mht.Parts()[0]);
    EXPECT_NE(page.find(u8"Граниты и гнейсы"), std::string::npos) << "cp1251 page as UTF-8";
    EXPECT_NE(page.find(u8"ёлка"), std::string::npos);
    EXPECT_EQ(web::MhtArchive::BodyAsUtf8(mht.Parts()[1]), mht.Parts()[1].body) << "already UTF-8";

    // Relative references below are resolved against the folder of the root page.
    const std::string base = mht.Root()->location;
    struct Case { std::string reference; int part; };
    // part is the index into Parts(), or -1 where Find must return null. The cases cover letter
    // case, backslashes, both cid: spellings, and a "../" path, which Find does not resolve.
    const Case cases[] = {
        {"img1.png", 3},
        {"./img2.png", 4},
        {"IMG1.PNG", 3},
        {"file:///C:/lib/geology.files/Main/img0.png", 2},
        {"file:///c:\\lib\\geology.files\\Main\\img0.png", 2},
        {"cid:img0@nomra", 2},
        {"cid:<img0@nomra>", 2},
        {"cid:nothing", -1},
        {"img9.png", -1},
        {"../Main/img1.png", -1},
    };
    for (const Case& c : cases) {
        const web::MhtPart* p = mht.Find(c.reference, base);
        if (c.part < 0)
            EXPECT_EQ(p, nullptr) << c.reference;
        else
            EXPECT_EQ(p, &mht.Parts()[size_t(c.part)]) << c.reference;
    }
}

TEST(MhtDecoding, QuotedPrintable)
{
    struct Case { const char* in; const char* out; };
    // The last three are broken escapes: a non-hex digit, no digits, and one digit. Each must come
    // through unchanged.
    const Case cases[] = {
        {"a=3Db", "a=b"},
        {"=C3=f0", "\xC3\xF0"},
        {"soft=\r\nbreak", "softbreak"},
        {"soft=\nbreak", "softbreak"},
        {"pad  \r\nnext", "pad\r\nnext"},
        {"keep  inner", "keep  inner"},
        {"bad=G1", "bad=G1"},
        {"end=", "end="},
        {"end=4", "end=4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(web::DecodeQuotedPrintable(c.in), c.out) << c.in;
}

TEST(MhtDecoding, Base64)
{
    struct Case { const char* in; const char* out; };
    // "SGVsbG8" without padding is 7 * 6 = 42 bits, five bytes with 2 bits dropped, so the '=' is
    // not needed. A lone "S" has 6 bits, too few for a byte.
    const Case cases[] = {
        {"SGVsbG8=", "Hello"},
        {"SGVs\r\nbG8h", "Hello!"},
        {"SGV sbG8*", "Hello"},  // characters outside the alphabet are passed over
        {"", ""},
        {"S", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(web::DecodeBase64(c.in), c.out) << c.in;
}

TEST(MhtDamaged, WhatCanBeReadIsKept)
{
    const std::string head = "Content-Type: multipart/related; boundary=\"b\"\r\n\r\n";
    // parts counts leaves only, and a null lastBody means the body is not compared. ok is false
    // exactly where no part results, as with a multipart that has no delimiter. A part with
    // unfinished headers or undecodable base64 still counts, with an empty body.
    struct Case { const char* what; std::string bytes; bool ok; size_t parts; const char* lastBody; };
    const Case cases[] = {
        {"empty", "", false, 0, ""},
        {"a plain text message", "Subject: x\r\n\r\nhello", true, 1, "hello"},
        {"multipart without boundary", "Content-Type: multipart/related\r\n\r\n--b\r\n\r\nx", true, 1, nullptr},
        {"no close delimiter", head + "--b\r\n\r\none\r\n--b\r\n\r\ntwo", true, 2, "two"},
        {"closed", head + "pre\r\n--b\r\n\r\none\r\n--b--\r\nafter", true, 1, "one"},
        {"no delimiter at all", head + "just text", false, 0, ""},
        {"delimiter inside a line is text", head + "--b\r\n\r\na --b c\r\n--b--", true, 1, "a --b c"},
        {"a longer boundary is not this one", head + "--b\r\n\r\none\r\n--bb\r\ntwo\r\n--b--", true, 1,
         "one\r\n--bb\r\ntwo"},
        {"headers never end", head + "--b\r\nContent-Type: text/html", true, 1, ""},
        {"bad base64 part", head + "--b\r\nContent-Transfer-Encoding: base64\r\n\r\n@@@@\r\n--b--", true, 1, ""},
        {"nested alternative",
         head + "--b\r\nContent-Type: multipart/alternative; boundary=c\r\n\r\n--c\r\n\r\nin\r\n--c--\r\n--b\r\n\r\nout\r\n--b--",
         true, 2, "out"},
    };
    for (const Case& c : cases) {
        web::MhtArchive mht;
        std::string error;
        EXPECT_EQ(mht.Parse(c.bytes, &error), c.ok) << c.what;
        EXPECT_EQ(mht.Parts().size(), c.parts) << c.what;
        if (c.ok && c.lastBody && !mht.Parts().empty()) {
            EXPECT_EQ(mht.Parts().back().body, c.lastBody) << c.what;
        }
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.what;
        }
    }
}

TEST(MhtDamaged, PartCountAndNestingAreBounded)
{
    std::string many = "Content-Type: multipart/related; boundary=b\r\n\r\n";
    // Goes 50 parts over the limit. Parse must still succeed and keep the first kMaxParts.
    for (size_t i = 0; i < web::MhtArchive::kMaxParts + 50; ++i)
        many += "--b\r\n\r\nx\r\n";
    web::MhtArchive mht;
    ASSERT_TRUE(mht.Parse(many));
    EXPECT_EQ(mht.Parts().size(), web::MhtArchive::kMaxParts);

    std::string deep;
    // 200 containers, each the first part of the one before, far beyond the depth the reader
    // opens.
    for (int i = 0; i < 200; ++i)
        deep += "Content-Type: multipart/mixed; boundary=b" + std::to_string(i) + "\r\n\r\n--b" +
                std::to_string(i) + "\r\n";
    deep += "\r\ninnermost";
    // Uses the archive that is full from the first half, so this also checks that Parse drops old
    // parts.
    EXPECT_TRUE(mht.Parse(deep));
    // The container at the depth limit is stored whole as one part, with the remaining levels as
    // its text.
    EXPECT_EQ(mht.Parts().size(), 1u);
}

} // namespace
