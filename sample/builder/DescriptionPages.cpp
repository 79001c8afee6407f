/*
 * Turns one page section into a MIME message on disk, in which the HTML and the PNG travel as
 * separate parts. Write drives the work: it joins the catalog name, lets Picture draw the symbol
 * when the page name is a code, and puts the results of Html and Base64 between boundary lines.
 * Html refers to the image by the bare name picture.png, so that name must stay the same in the
 * img tag and in the image part's Content-Location.
 */
#include "DescriptionPages.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "SymbolPicture.h"
#include "framework/Codepage.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/SymbolInfo.h"

namespace sample {

namespace {

// Opens every part after "--" and closes the message with "--" on both sides, so no line of a page
// text may begin with it.
const char* const kBoundary = "----=_NextPart_NomraGeo_0001";

// The page name: a code gives "<code>.mht", any other name "<name>.mht".
std::string PageFile(const std::string& name) { return name + ".mht"; }

bool IsCode(const std::string& name)
{
    // "1205" is a code and gets a picture; "intro", "12a" and the empty name are not.
    return !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

std::string Base64(const std::vector<unsigned char>& data)
{
    static const char* const table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t column = 0;
    for (size_t i = 0; i < data.size(); i += 3) {
        // Three bytes become 24 bits, read back as four 6-bit indexes. Bytes past the end count as
        // zero and their characters become '='. The single byte 0x4D gives n = 0x4D0000, indexes
        // 19 and 16, and so "TQ==".
        const unsigned n = unsigned(data[i]) << 16 | (i + 1 < data.size() ? unsigned(data[i + 1]) << 8 : 0) |
                           (i + 2 < data.size() ? unsigned(data[i + 2]) : 0);
        out += table[n >> 18 & 63];
        out += table[n >> 12 & 63];
        out += i + 1 < data.size() ? table[n >> 6 & 63] : '=';
        out += i + 2 < data.size() ? table[n & 63] : '=';
        column += 4;
        // Groups add 4 characters and 76 is a multiple of 4, so the column meets it exactly: 19
        // groups, or 57 bytes, a line.
        if (column == 76) {
            out += "\r\n";
            column = 0;
        }
    }
    // A full last line has already had its CRLF; only a shorter one still needs it. Empty data
    // gives an empty string.
    if (column)
        out += "\r\n";
    return out;
}

std::string HtmlText(const std::string& text)
{
    std::string out;
    // One pass over the input, so the '&' of an entity just written is not escaped again.
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// The library is held by reference and must outlive this object.
DescriptionPages::DescriptionPages(std::filesystem::path folder, Nomra::CNomra32Library& library)
    : m_folder(std::move(folder)), m_library(library)
{
}

std::vector<unsigned char> DescriptionPages::Picture(unsigned code) const
{
    // A code the library does not have gives an empty vector, which Write takes as "no picture".
    Nomra::CSymbolInfo* symbol = m_library.GetSymbol(code);
    if (!symbol)
        return {};
    // The pixel size matches the width and height written into the img tag by Html; change them
    // together.
    SymbolPicture picture(240, 150);
    picture.Paint(symbol, 2.8);
    return PngBytes(picture.Pixels(), picture.Width(), picture.Height());
}

// Links: "link = CODE text" selects an item, "file = NAME text" opens another page.
std::string DescriptionPages::Html(const Section& page, bool withPicture) const
{
    std::ostringstream h;
    const std::string title = HtmlText(page.Get("title"));
    h << "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\r\n"
      << "<title>" << title << "</title>\r\n"
      << "<style>body{font-family:Arial,sans-serif;font-size:10pt} h1{font-size:13pt;color:#603010}"
      << " img{border:1px solid #999}</style>\r\n</head>\r\n<body>\r\n<h1>" << title << "</h1>\r\n";
    if (withPicture)
        h << "<p><img src=\"picture.png\" width=\"240\" height=\"150\"></p>\r\n";
    for (const Entry* e : page.All("text"))
        h << "<p>" << e->value << "</p>\r\n"; // page texts are written in HTML
    const std::vector<const Entry*> links = page.All("link");
    const std::vector<const Entry*> files = page.All("file");
    if (!links.empty() || !files.empty())
        h << "<p>" << HtmlText("См. также:") << "</p>\r\n<ul>\r\n";
    for (const Entry* e : links) {
        // For "1205 Red sandstone" the stream takes "1205" and getline leaves " Red sandstone",
        // whose leading space is cut off. Without a text, substr starts at 0, because substr(1) on
        // an empty string throws.
        std::istringstream in(e->value);
        std::string code, text;
        in >> code;
        std::getline(in, text);
        h << "<li><a href=\"nomralib:moveto?b_code=" << code << "\">" << HtmlText(text.substr(text.empty() ? 0 : 1))
          << "</a></li>\r\n";
    }
    for (const Entry* e : files) {
        std::istringstream in(e->value);
        std::string name, text;
        in >> name;
        std::getline(in, text);
        h << "<li><a href=\"nomralib:file?name=" << name << "\">" << HtmlText(text.substr(text.empty() ? 0 : 1))
          << "</a></li>\r\n";
    }
    if (!links.empty() || !files.empty())
        h << "</ul>\r\n";
    h << "</body>\r\n</html>\r\n";
    return h.str();
}

std::filesystem::path DescriptionPages::Write(const Section& page)
{
    if (page.args.size() < 2)
        throw SourceError(page.line, "a page is [page CATALOG NAME]");
    // The catalog's name may hold spaces; the page name is the last word.
    const std::string& name = page.args.back();
    // All arguments but the last, joined by single spaces: [page Old Rocks 1205] gives the catalog
    // "Old Rocks" and the page "1205".
    std::string catalog;
    for (size_t i = 0; i + 1 < page.args.size(); ++i)
        catalog += (i ? " " : "") + page.args[i];
    const std::vector<unsigned char> picture = IsCode(name) ? Picture(unsigned(std::atoi(name.c_str())))
                                                            : std::vector<unsigned char>();
    const std::filesystem::path dir = m_folder / cp1251::ToUtf8(catalog);
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / PageFile(cp1251::ToUtf8(name));
    // Binary, because the CRLFs are written out; text mode on Windows would turn each "\r\n" into
    // "\r\r\n".
    std::ofstream out(path, std::ios::binary);
    const std::string title = page.Get("title");
    std::string subject = Base64(std::vector<unsigned char>(title.begin(), title.end()));
    // Base64 ends its last line with CRLF, which would break the header before the closing "?=".
    // For an empty title find_last_not_of gives npos, and npos + 1 is 0, so the string stays
    // empty.
    subject.erase(subject.find_last_not_of("\r\n") + 1);
    out << "From: <NomraGeo>\r\nSubject: =?windows-1251?B?" << subject << "?=\r\nMIME-Version: 1.0\r\n"
        << "Content-Type: multipart/related;\r\n\ttype=\"text/html\";\r\n\tboundary=\"" << kBoundary << "\"\r\n\r\n"
        << "This is a multi-part message in MIME format.\r\n\r\n"
        << "--" << kBoundary << "\r\nContent-Type: text/html;\r\n\tcharset=\"windows-1251\"\r\n"
        << "Content-Transfer-Encoding: 8bit\r\nContent-Location: file:///" << name << ".htm\r\n\r\n"
        << Html(page, !picture.empty()) << "\r\n";
    // The same condition as the flag given to Html, so an img tag and an image part appear
    // together or not at all.
    if (!picture.empty())
        out << "--" << kBoundary << "\r\nContent-Type: image/png\r\nContent-Transfer-Encoding: base64\r\n"
            << "Content-Location: file:///picture.png\r\n\r\n" << Base64(picture) << "\r\n";
    out << "--" << kBoundary << "--\r\n";
    // Writes to a stream that failed to open fail as well, so this one test also reports a file
    // that could not be created.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

} // namespace sample
