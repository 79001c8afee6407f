// The web page view without a window: which locations it opens, what it
// serves the widget from an MHT page, and the navigations it offers first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testsupport/Files.h"
#include "uiweb/WebBrowserCtrl.h"
#include "web/MhtArchive.h"

namespace {

// Three parts under boundary B: the HTML, an image named by its location and one named only by its
// Content-ID. The HTML refers to the first by a relative name and to the second by "cid:", so both
// ways of finding a part are used.
const char kPage[] =
    "MIME-Version: 1.0\r\n"
    "Content-Type: multipart/related; boundary=\"B\"; type=\"text/html\"\r\n\r\n"
    "--B\r\nContent-Type: text/html; charset=\"windows-1251\"\r\nContent-Transfer-Encoding: 8bit\r\n"
    "Content-Location: file:///dir/page.htm\r\n\r\n"
    "<html><body><img src=\"pic.png\"><img src=\"cid:logo@x\"><a href=\"nomralib:moveto?b=5\">x</a></body></html>\r\n"
    "--B\r\nContent-Type: image/png\r\nContent-Transfer-Encoding: base64\r\nContent-Location: file:///dir/pic.png\r\n\r\n"
    "iVBORw0K\r\n"
    "--B\r\nContent-Type: image/gif\r\nContent-ID: <logo@x>\r\n\r\nGIF89a\r\n"
    "--B--\r\n";

class WebBrowser : public ::testing::Test {
protected:
    WebBrowser()
    {
        // The folder has to exist before Write, because an ofstream does not create folders.
        std::filesystem::create_directories(m_dir / "with space");
        Write("with space/page.mht", kPage);
        // The first 300 bytes hold the whole headers of the HTML part and end inside its body, so
        // the closing tags, both images and the final boundary are gone.
        Write("damaged.mht", std::string(kPage).substr(0, 300));
        // Records each location offered and answers with m_bCancel; TRUE stops the navigation.
        m_ctrl.m_beforeNavigate = [this](const CString& url, DWORD) {
            m_asked.push_back(url.GetString());
            return m_bCancel;
        };
    }
    void Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
    }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    std::string Served(const std::string& rest) const
    {
        CWebResource r;
        const std::string base = m_ctrl.ShownURL().substr(0, m_ctrl.ShownURL().find('/', 12) + 1);
        return m_ctrl.Serve(base + rest, r) ? r.mimeType + "|" + r.body : "none";
    }

    testsupport::TempDir m_temp;  // removed last
    // Initialized from m_temp, so it must be declared after it.
    const std::filesystem::path m_dir = m_temp.Path();
    CWebBrowserCtrl m_ctrl;
    std::vector<std::string> m_asked;
    bool m_bCancel = false;
};

TEST_F(WebBrowser, OpensBlankAndLocalPagesAndRefusesEveryOtherScheme)
{
    const std::string page = Path("with space/page.mht");
    std::string escaped = page;
    escaped.replace(escaped.find(' '), 1, "%20");
    struct {
        std::string url;
        bool opened;
    } cases[] = {
        {"about:blank", true},
        {page, true},
        {"file://" + escaped, true},
        {"mhtml:file://" + escaped, true},
        {"MHTML:FILE://" + escaped, true},
        {"http://example.com/page.mht", false},
        {"https://example.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://host/x.mht", false},
        {Path("with space/page.htm"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Starting each case from the blank page makes a refusal visible: the location must still
        // be "about:blank" and no archive may be open.
        m_ctrl.Navigate("about:blank");
        EXPECT_EQ(m_ctrl.Navigate(c.url.c_str()) != FALSE, c.opened);
        // An accepted location is reported exactly as given, with its capitals and its %20.
        EXPECT_EQ(std::string(m_ctrl.GetLocationURL().GetString()), c.opened ? c.url : "about:blank");
        EXPECT_EQ(m_ctrl.Archive() != nullptr, c.opened && c.url != "about:blank");
    }
}

TEST_F(WebBrowser, ServesThePageWithItsPolicyAndItsPartsOnly)
{
    ASSERT_TRUE(m_ctrl.Navigate(Path("with space/page.mht").c_str()));
    EXPECT_EQ(m_ctrl.ShownURL().substr(0, 12), "nomrapage://");
    EXPECT_EQ(m_ctrl.ShownURL().substr(m_ctrl.ShownURL().size() - 13), "/dir/page.htm");
    const std::string html = Served("dir/page.htm");
    EXPECT_EQ(html.substr(0, 10), "text/html|");
    // Charset and policy stand first; "cid:" references become served URLs.
    EXPECT_EQ(html.find("<meta charset=\"windows-1251\">"), 10u);
    EXPECT_NE(html.find("Content-Security-Policy"), std::string::npos);
    EXPECT_NE(html.find("default-src 'none'"), std::string::npos);
    EXPECT_NE(html.find("src=\"" + m_ctrl.ShownURL().substr(0, m_ctrl.ShownURL().find('/', 12) + 1) + "cid:logo@x\""),
              std::string::npos);
    // The eight base64 characters of the part must arrive decoded, as six bytes.
    EXPECT_EQ(Served("dir/pic.png"), "image/png|\x89PNG\r\n");
    EXPECT_EQ(Served("cid:logo@x"), "image/gif|GIF89a");
    EXPECT_EQ(Served("dir/missing.png"), "none");
    EXPECT_EQ(Served("../../etc/passwd"), "none");
    CWebResource r;
    EXPECT_FALSE(m_ctrl.Serve("file:///etc/passwd", r));
    // The path matches a part of the open page, but the scheme and host are not the control's, so
    // it is refused.
    EXPECT_FALSE(m_ctrl.Serve("http://example.com/dir/pic.png", r));
    // A new page: the old page's parts are not served any more.
    const std::string old = m_ctrl.ShownURL();
    ASSERT_TRUE(m_ctrl.Navigate(Path("with space/page.mht").c_str()));
    // Even the same file gets a different URL when opened again, so a request left over from the
    // first load cannot be answered from the second.
    EXPECT_NE(m_ctrl.ShownURL(), old);
    EXPECT_FALSE(m_ctrl.Serve(old, r));
}

TEST_F(WebBrowser, MissingAndDamagedPagesShowAnErrorOrWhatCanBeRead)
{
    // A missing page is not a refused one: Navigate succeeds without an archive and an error page
    // naming the file is served instead.
    ASSERT_TRUE(m_ctrl.Navigate(Path("nothing.mht").c_str()));
    EXPECT_EQ(m_ctrl.Archive(), nullptr);
    const std::string error = Served("error.htm");
    EXPECT_NE(error.find("nothing.mht"), std::string::npos);
    EXPECT_NE(error.find("Content-Security-Policy"), std::string::npos);
    ASSERT_TRUE(m_ctrl.Navigate(Path("damaged.mht").c_str()));
    EXPECT_NE(Served("dir/page.htm").find("<html>"), std::string::npos);
}

TEST_F(WebBrowser, EveryNavigationIsOfferedFirstAndMayBeCancelled)
{
    m_bCancel = true;
    EXPECT_FALSE(m_ctrl.Navigate("about:blank"));
    // Nothing was opened before, so a cancelled first navigation leaves the location empty.
    EXPECT_EQ(m_ctrl.GetLocationURL(), "");
    m_bCancel = false;
    ASSERT_TRUE(m_ctrl.Navigate(Path("with space/page.mht").c_str()));
    m_asked.clear();
    // The widget's own loads of the page and its parts are not offered.
    EXPECT_TRUE(m_ctrl.IsOwnURL(m_ctrl.ShownURL()));
    // The scheme alone is not enough; the host must also be that of the page now shown.
    EXPECT_FALSE(m_ctrl.IsOwnURL("nomrapage://p999/dir/page.htm"));
    EXPECT_FALSE(m_ctrl.IsOwnURL("http://example.com/"));
    m_ctrl.NavigateFromUser(m_ctrl.ShownURL());
    EXPECT_TRUE(m_asked.empty());
    m_ctrl.NavigateFromUser("nomralib:moveto?b=5");
    m_ctrl.NavigateFromUser("http://example.com/");
    EXPECT_EQ(m_asked, (std::vector<std::string>{"nomralib:moveto?b=5", "http://example.com/"}));
    // The two links were offered and not cancelled, yet the open page stays in place.
    EXPECT_NE(m_ctrl.Archive(), nullptr);
}

TEST(WebLocation, SchemesAndPagePaths)
{
    // Schemes come back in lower case, and the path is empty unless the location names a local
    // .mht page. "C:\\lib\\p.mht" shows that a drive letter is not taken for a scheme, "/a/b.mht%"
    // fails because it no longer ends in .mht, and the invalid escape %zz is kept as it stands.
    struct {
        const char* url;
        const char* scheme;
        const char* path;
    } cases[] = {
        {"about:blank", "about", ""},
        {"/a/b.mht", "", "/a/b.mht"},
        {"/a/b.MHT", "", "/a/b.MHT"},
        {"file:///a/b%20c.mht", "file", "/a/b c.mht"},
        {"mhtml:file:///a/b.mht", "mhtml", "/a/b.mht"},
        {"mhtml:http://h/b.mht", "mhtml", ""},
        {"NomraLib:moveto?x=1", "nomralib", ""},
        {"C:\\lib\\p.mht", "", "C:/lib/p.mht"},
        {"/a/b.mht%", "", ""},
        {"file:///a/b%zz.mht", "file", "/a/b%zz.mht"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(webloc::SchemeOf(c.url), c.scheme);
        EXPECT_EQ(webloc::MhtPathOf(c.url), c.path);
    }
}

} // namespace
