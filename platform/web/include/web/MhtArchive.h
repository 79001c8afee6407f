// MHT (MIME HTML) archives: a web page and its parts in one multipart/related
// message, as description pages are stored beside a library. The reader parses
// the message in memory, decodes each part's transfer encoding and finds parts
// by their Content-Location or Content-ID, so a web view can be served the page
// and its images without unpacking anything to disk.
//
// Damaged input never crashes or hangs: what can be read is kept, and the sizes
// are bounded (kMaxArchiveBytes, kMaxParts).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace web {

struct MhtPart {
    std::string contentType;  // lower case, e.g. "text/html"; "text/plain" when absent
    std::string charset;      // lower case, as declared; empty when none
    std::string location;     // Content-Location as given
    std::string contentId;    // Content-ID without its angle brackets
    std::string body;         // the decoded bytes
};

class MhtArchive {
public:
    static constexpr size_t kMaxArchiveBytes = size_t(256) << 20;
    static constexpr size_t kMaxParts = 10000;

    // Parses a whole message. False (with a reason) when the bytes are no MIME
    // message at all or too large; a damaged multipart keeps the parts it has.
    bool Parse(const std::string& bytes, std::string* error = nullptr);
    bool Load(const std::string& path, std::string* error = nullptr);

    const std::vector<MhtPart>& Parts() const { return m_parts; }
    // The page: the part named by the multipart's start parameter, else the first.
    const MhtPart* Root() const;
    // A part by reference: "cid:..." by Content-ID, else by Content-Location,
    // the reference taken as it is or resolved against base (a relative name
    // against base's folder). NULL when no part answers.
    const MhtPart* Find(const std::string& reference, const std::string& base = std::string()) const;

    // The part's body as UTF-8 when it is text in a known charset (cp1251,
    // koi8-r, iso-8859-x, utf-8, ...); other parts unchanged.
    static std::string BodyAsUtf8(const MhtPart& part);

private:
    std::vector<MhtPart> m_parts;
    size_t m_root = 0;
};

// Transfer decodings, exposed for their own tests.
std::string DecodeQuotedPrintable(const std::string& text);
std::string DecodeBase64(const std::string& text);

} // namespace web
