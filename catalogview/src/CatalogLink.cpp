/*
 * Takes apart the links that catalog pages use and turns them into paths and URLs of stored pages.
 * A link is cut into tokens by Tokens, and the other parsers pick theirs by position: scheme,
 * verb, then arguments. Page files lie in a folder named after the library file, with a subfolder
 * per caption. Strings are in code page 1251 and become UTF-8 only when the file system is asked.
 */
#include "catalogview/CatalogLink.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "framework/Codepage.h"
#include "uiweb/WebBrowserCtrl.h"

namespace CatalogLink {

namespace {

bool IsSeparator(char c) { return c == ':' || c == '?' || c == '&'; }

// Valid UTF-8 holding some byte past ASCII.
bool IsUtf8Text(const std::string& s)
{
    // Plain ASCII gives false, as it needs no conversion.
    bool wide = false;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (!n || i + n > s.size())
            return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        wide |= n > 1;
        i += n;
    }
    return wide;
}

bool EndsWithMht(const CString& name)
{
    // At least one character must stand before the extension, so a bare ".mht" does not count.
    return name.GetLength() >= 5 && name.Right(4).CompareNoCase(".mht") == 0;
}

} // namespace

// Runs of separators count as one and empty tokens are dropped: "nomralib:a?x=12&y=3" gives
// "nomralib", "a", "x=12", "y=3".
std::vector<CString> Tokens(const CString& url)
{
    std::vector<CString> tokens;
    const std::string s(url.GetString(), size_t(url.GetLength()));
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSeparator(s[i]))
            ++i;
        size_t end = i;
        while (end < s.size() && !IsSeparator(s[end]))
            ++end;
        if (end > i)
            tokens.push_back(CString(s.substr(i, end - i).c_str()));
        i = end;
    }
    return tokens;
}

// A token without '=' is its own value.
CString ValueOf(const CString& token)
{
    const int eq = token.Find('=');
    return eq < 0 ? token : token.Mid(eq + 1);
}

bool IsCatalogLink(const CString& url)
{
    const int colon = url.Find(':');
    return colon >= 0 && url.Left(colon).CompareNoCase("nomralib") == 0;
}

CString VerbOf(const CString& url)
{
    const std::vector<CString> tokens = Tokens(url);
    CString verb = tokens.size() > 1 ? tokens[1] : CString();
    verb.MakeLower();
    return verb;
}

MoveTo ParseMoveTo(const CString& url)
{
    // Arguments count by position and their names are ignored. A missing one keeps the default of
    // MoveTo; text that is not a number gives 0.
    const std::vector<CString> tokens = Tokens(url);
    MoveTo m;
    if (tokens.size() > 2)
        m.nCode = std::atoi(ValueOf(tokens[2]).GetString());
    if (tokens.size() > 3)
        m.nStart = std::atoi(ValueOf(tokens[3]).GetString());
    return m;
}

BOOL FileLinkName(const CString& url, CString& name)
{
    const std::vector<CString> tokens = Tokens(url);
    if (tokens.size() < 3)
        return FALSE;
    // The last L - P - 1 characters of the token: the URL's text after its first '='.
    const CString& token = tokens[2];
    // For "nomralib:a?f=x=y" the token "f=x=y" has 5 characters and 3 follow the first '=', so the
    // name is "x=y".
    const int eq = url.Find('=');
    const int count = eq < 0 ? token.GetLength() : url.GetLength() - eq - 1;
    CString raw = count >= token.GetLength() ? token : token.Right(count);
    std::string decoded = webloc::PercentDecode(std::string(raw.GetString(), size_t(raw.GetLength())));
    // Text that is not valid UTF-8 is taken to be in code page 1251 already.
    if (IsUtf8Text(decoded))
        decoded = cp1251::FromUtf8(decoded);
    // These checks must follow the decoding, or a separator written as %2F would pass. They keep
    // the name a single file inside the caption's folder.
    if (decoded.empty() || decoded == "." || decoded == ".." || decoded.find_first_of("/\\") != std::string::npos)
        return FALSE;
    for (unsigned char c : decoded)
        if (c < 0x20)
            return FALSE;
    name = CString(decoded.c_str());
    if (name.GetLength() < 5 || !EndsWithMht(name))
        name += ".mht";
    return TRUE;
}

// Replaces ".nomra" in any letter case wherever it occurs, folder names included: "/d/a.NOMRA"
// becomes "/d/a.files". A path without it comes back unchanged.
CString PageFolder(const CString& libraryPath)
{
    const std::string s(libraryPath.GetString(), size_t(libraryPath.GetLength()));
    std::string out;
    for (size_t i = 0; i < s.size();) {
        if (s.size() - i >= 6 && CString(s.substr(i, 6).c_str()).CompareNoCase(".nomra") == 0) {
            out += ".files";
            i += 6;
        } else
            out += s[i++];
    }
    return CString(out.c_str());
}

CString PagePath(const CString& libraryPath, const CString& caption, int nCode)
{
    CString path;
    path.Format("%s/%s/%d.mht", PageFolder(libraryPath).GetString(), caption.GetString(), nCode);
    return path;
}

CString NamedPagePath(const CString& libraryPath, const CString& caption, const CString& name)
{
    CString path = PageFolder(libraryPath);
    path.AppendFormat("/%s/%s", caption.GetString(), name.GetString());
    return path;
}

bool PageExists(const CString& path)
{
    struct stat st {};
    // stat follows links, so a link to a regular file counts as a page; IsSymbolicLink uses lstat
    // to see the link itself.
    return ::stat(cp1251::ToUtf8(path.GetString()).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsSymbolicLink(const CString& path)
{
    struct stat st {};
    return ::lstat(cp1251::ToUtf8(path.GetString()).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

CString MhtmlURL(const CString& path)
{
    CString escaped = path;
    // The percent sign must go first, or the "%" of each "%20" would be escaped again: "a b%"
    // becomes "a%20b%25".
    escaped.Replace("%", "%25");
    escaped.Replace(" ", "%20");
    return "mhtml:file://" + escaped;
}

} // namespace CatalogLink
