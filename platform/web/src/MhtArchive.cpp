/*
 * Takes a MIME message apart into its leaf parts and finds them again by reference. Load reads a
 * file into memory and passes it to Parse, which runs a Reader over the bytes. Inside the Reader,
 * Entity and Multipart call each other for nested containers, and Entity appends the decoded
 * leaves to m_parts in document order. The start id that Entity returns then picks m_root. Root
 * and Find hand out pointers into m_parts, so those hold only until the next Parse. Bodies stay in
 * their own charset until BodyAsUtf8 is asked to convert one.
 */
#include "web/MhtArchive.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <iconv.h>
#include <iterator>
#include <map>
#include <cstdint>
#include <cstring>

namespace web {

namespace {

// Nested multiparts (alternative inside related) are followed this deep.
constexpr int kMaxDepth = 8;

std::string Lower(std::string s)
{
    // tolower is defined only for unsigned char values and EOF. Where char is signed, a byte above
    // 0x7F would arrive negative without the cast.
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// The end of the header block (the first empty line) and where the body starts.
void SplitHeaders(const std::string& text, size_t from, size_t to, size_t& headersEnd, size_t& bodyStart)
{
    // In "A: 1\r\n\r\nxy" the first line break is at 5, so pos moves to 6. The next one is at 7
    // with '\r' before it, which makes lineEnd 6, equal to pos: headersEnd is 6 and bodyStart is
    // 8. Bare "\n" endings work the same way.
    size_t pos = from;
    while (pos < to) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos || eol >= to) {
            // A block without an empty line is all headers, and the body is then the empty range
            // at to.
            headersEnd = bodyStart = to;
            return;
        }
        size_t lineEnd = eol > pos && text[eol - 1] == '\r' ? eol - 1 : eol;
        if (lineEnd == pos) {
            headersEnd = pos;
            bodyStart = eol + 1;
            return;
        }
        pos = eol + 1;
    }
    headersEnd = bodyStart = to;
}

// Header fields by lower-case name, continuation lines unfolded; the first of a name counts.
std::map<std::string, std::string> ParseHeaders(const std::string& text, size_t from, size_t to)
{
    std::map<std::string, std::string> fields;
    std::string name, value;
    // A field is complete only when a line arrives that does not continue it, so flush runs before
    // each new field and once more after the loop. emplace leaves an existing entry alone, which
    // is how the first of a name wins.
    auto flush = [&] {
        if (!name.empty())
            fields.emplace(Lower(Trim(name)), Trim(value));
        name.clear();
        value.clear();
    };
    size_t pos = from;
    while (pos < to) {
        // Without a further line break find gives npos, and min turns that into to, so an
        // unterminated last line is still read and nothing past the block is.
        size_t eol = std::min(text.find('\n', pos), to);
        std::string line = text.substr(pos, eol - pos);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            if (!name.empty())
                value += " " + Trim(line);
        } else {
            // A line without a colon ends the previous field and leaves name empty, so
            // continuation lines below it are dropped too.
            flush();
            size_t colon = line.find(':');
            if (colon != std::string::npos) {
                name = line.substr(0, colon);
                value = line.substr(colon + 1);
            }
        }
        pos = eol + 1;
    }
    flush();
    return fields;
}

// The defaults describe a part with no Content-Type, or one whose type is empty: plain text
// without parameters.
struct ContentType {
    std::string type = "text/plain";
    std::map<std::string, std::string> params;  // lower-case names
};

ContentType ParseContentType(const std::string& value)
{
    ContentType ct;
    size_t semi = value.find(';');
    // With no semicolon semi is npos, so substr takes the whole value and the parameter loop below
    // does not run.
    std::string type = Lower(Trim(value.substr(0, semi)));
    if (!type.empty())
        ct.type = type;
    size_t pos = semi;
    while (pos != std::string::npos && pos < value.size()) {
        ++pos;  // past ';'
        size_t eq = value.find('=', pos);
        if (eq == std::string::npos)
            break;
        std::string key = Lower(Trim(value.substr(pos, eq - pos)));
        size_t v = eq + 1;
        while (v < value.size() && std::isspace(static_cast<unsigned char>(value[v])))
            ++v;
        std::string val;
        // A quoted value may hold semicolons, and a backslash takes the next character literally:
        // "a;b\"c" in quotes gives a;b"c. The search for the next ';' therefore starts at the
        // closing quote, not at the opening one.
        if (v < value.size() && value[v] == '"') {
            size_t close = v + 1;
            for (; close < value.size() && value[close] != '"'; ++close) {
                if (value[close] == '\\' && close + 1 < value.size())
                    ++close;
                val += value[close];
            }
            pos = value.find(';', close);
        } else {
            size_t end = value.find(';', v);
            val = Trim(value.substr(v, end == std::string::npos ? std::string::npos : end - v));
            pos = end;
        }
        // Assignment lets the last of a repeated parameter win, unlike header fields, where the
        // first one stays.
        ct.params[key] = val;
    }
    return ct;
}

// Content-ID headers write <id>, while cid: references usually carry the bare id. Both pass
// through here so that they compare equal.
std::string StripAngles(std::string id)
{
    id = Trim(id);
    if (id.size() >= 2 && id.front() == '<' && id.back() == '>')
        id = id.substr(1, id.size() - 2);
    return id;
}

// Walks the message as offset ranges [from, to) of one string, so nested levels copy no text until
// a leaf is stored. It holds only references: the text and the vector must outlive it.
class Reader {
public:
    Reader(const std::string& text, std::vector<MhtPart>& parts) : m_text(text), m_parts(parts) {}

    // Reads the entity text[from, to); returns the Content-ID of the start part
    // of the outermost multipart ("" when none).
    std::string Entity(size_t from, size_t to, int depth)
    {
        size_t headersEnd, bodyStart;
        SplitHeaders(m_text, from, to, headersEnd, bodyStart);
        auto fields = ParseHeaders(m_text, from, headersEnd);
        ContentType ct = ParseContentType(fields.count("content-type") ? fields["content-type"] : "");
        // Depth 0 is the outermost entity, so containers at depths 0 to 7 are opened. One at depth
        // 8, or one without a boundary, falls through and is stored as a single leaf with its
        // inner text undivided.
        if (ct.type.compare(0, 10, "multipart/") == 0 && depth < kMaxDepth && !ct.params["boundary"].empty()) {
            Multipart(ct.params["boundary"], bodyStart, to, depth + 1);
            return StripAngles(ct.params["start"]);
        }
        // Leaves beyond the limit are dropped without an error; those already stored remain.
        if (m_parts.size() >= MhtArchive::kMaxParts)
            return "";
        MhtPart part;
        part.contentType = ct.type;
        part.charset = Lower(ct.params["charset"]);
        part.location = fields.count("content-location") ? fields["content-location"] : "";
        part.contentId = fields.count("content-id") ? StripAngles(fields["content-id"]) : "";
        std::string raw = m_text.substr(bodyStart, to - bodyStart);
        const std::string encoding = Lower(fields.count("content-transfer-encoding") ? fields["content-transfer-encoding"] : "");
        if (encoding == "base64")
            part.body = DecodeBase64(raw);
        else if (encoding == "quoted-printable")
            part.body = DecodeQuotedPrintable(raw);
        else
            part.body = std::move(raw);  // 7bit, 8bit, binary
        m_parts.push_back(std::move(part));
        return "";
    }

private:
    // The parts between the delimiter lines "--boundary"; "--boundary--" closes.
    void Multipart(const std::string& boundary, size_t from, size_t to, int depth)
    {
        // Text ahead of the first delimiter is passed over because start is still npos then, and
        // text after the close delimiter is not looked at. The ids returned by the nested Entity
        // calls are ignored, so only the outermost start parameter reaches Parse.
        const std::string delimiter = "--" + boundary;
        size_t start = std::string::npos;  // where the current part begins
        size_t pos = from;
        while (pos < to) {
            size_t hit = FindDelimiter(delimiter, pos, to);
            if (hit == std::string::npos)
                break;
            if (start != std::string::npos)
                Entity(start, PartEnd(start, hit), depth);
            size_t after = hit + delimiter.size();
            if (m_text.compare(after, 2, "--") == 0)
                return;  // the close delimiter
            size_t eol = m_text.find('\n', after);
            // A delimiter line that runs to the end of the range has nothing after it, so it opens
            // no part.
            if (eol == std::string::npos || eol >= to)
                return;
            start = eol + 1;
            pos = start;
        }
        // No close delimiter: the last part runs to the end.
        if (start != std::string::npos && start < to)
            Entity(start, to, depth);
    }

    // A delimiter at the start of a line, from pos.
    size_t FindDelimiter(const std::string& delimiter, size_t pos, size_t to) const
    {
        while (pos < to) {
            size_t hit = m_text.find(delimiter, pos);
            if (hit == std::string::npos || hit + delimiter.size() > to)
                return std::string::npos;
            if ((hit == 0 || m_text[hit - 1] == '\n') && EndsDelimiterLine(hit + delimiter.size(), to))
                return hit;
            // A rejected hit moves the search on by one character only, so a delimiter that
            // overlaps it is still found.
            pos = hit + 1;
        }
        return std::string::npos;
    }

    // After the boundary only "--" (closing) or white space may stand on its
    // line, so a boundary that begins another one is not taken for it.
    bool EndsDelimiterLine(size_t pos, size_t to) const
    {
        // For the boundary "b", the line "--bb" is refused because a 'b' follows "--b", while "--b
        // " and "--b--" are accepted.
        if (m_text.compare(pos, 2, "--") == 0)
            return true;
        for (; pos < to && m_text[pos] != '\n'; ++pos)
            if (m_text[pos] != ' ' && m_text[pos] != '\t' && m_text[pos] != '\r')
                return false;
        return true;
    }

    // The line break before a delimiter belongs to the delimiter.
    size_t PartEnd(size_t start, size_t delimiter) const
    {
        // At most one line break goes, so empty lines that end the body stay. With "one\r\n--b"
        // and start 0 the delimiter is at 5, and end drops to 4 and then 3, leaving "one". The
        // checks against start keep an empty part from ending before it begins.
        size_t end = delimiter;
        if (end > start && m_text[end - 1] == '\n')
            --end;
        if (end > start && m_text[end - 1] == '\r')
            --end;
        return end;
    }

    const std::string& m_text;
    std::vector<MhtPart>& m_parts;
};

// Takes both letter cases and gives -1 for any other character, so callers can test for a sign
// instead of checking first.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Locations compare without regard to case or the kind of slash.
std::string LocationKey(const std::string& s)
{
    std::string key = Lower(Trim(s));
    std::replace(key.begin(), key.end(), '\\', '/');
    return key;
}

bool HasScheme(const std::string& s)
{
    size_t colon = s.find(':');
    size_t slash = s.find('/');
    return colon != std::string::npos && colon > 1 && (slash == std::string::npos || colon < slash);
}

} // namespace

std::string DecodeQuotedPrintable(const std::string& text)
{
    std::string out;
    // Decoding never lengthens the text, so one reservation is enough.
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        char c = text[i];
        if (c == '=') {
            if (i + 1 < n && text[i + 1] == '\n') {  // soft line break
                i += 2;
                continue;
            }
            if (i + 2 < n && text[i + 1] == '\r' && text[i + 2] == '\n') {
                i += 3;
                continue;
            }
            // Digits missing at the end of the text count as invalid. For "=G1" hi is -1, so only
            // the '=' is copied here and "G1" follows as ordinary characters.
            int hi = i + 1 < n ? HexValue(text[i + 1]) : -1;
            int lo = i + 2 < n ? HexValue(text[i + 2]) : -1;
            if (hi >= 0 && lo >= 0) {
                out += char(hi * 16 + lo);
                i += 3;
                continue;
            }
            out += c;  // not an escape: kept as it stands
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t') {
            // Whitespace at the end of a line is transport padding.
            size_t j = i;
            while (j < n && (text[j] == ' ' || text[j] == '\t'))
                ++j;
            // The run of blanks is dropped but the line break is left for the next turn to copy. A
            // blank written as =20 goes through the escape branch and so survives at the end of a
            // line.
            if (j == n || text[j] == '\n' || (text[j] == '\r' && j + 1 < n && text[j + 1] == '\n')) {
                i = j;
                continue;
            }
            out.append(text, i, j - i);
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

std::string DecodeBase64(const std::string& text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3);
    // Collects six bits per character and emits a byte once eight are there. For "SG", 18 * 64 + 6
    // = 1158 holds 12 bits; shifted right by 4 it gives 72, 'H', and 4 bits wait. Old bits run out
    // at the top of the unsigned value harmlessly, as only the low ones are read. Fewer than eight
    // bits left at the end are dropped.
    unsigned value = 0;
    int bits = 0;
    for (char ch : text) {
        int d;
        if (ch >= 'A' && ch <= 'Z')
            d = ch - 'A';
        else if (ch >= 'a' && ch <= 'z')
            d = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9')
            d = ch - '0' + 52;
        else if (ch == '+')
            d = 62;
        else if (ch == '/')
            d = 63;
        else if (ch == '=')
            break;
        else
            continue;  // line breaks and anything else between the characters
        value = (value << 6) | unsigned(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((value >> bits) & 0xFF);
        }
    }
    return out;
}

bool MhtArchive::Parse(const std::string& bytes, std::string* error)
{
    // Cleared before any check, so an archive object can be reused and a failed Parse leaves no
    // parts from the message before.
    m_parts.clear();
    m_root = 0;
    if (bytes.size() > kMaxArchiveBytes) {
        if (error)
            *error = "the archive is larger than the reader takes";
        return false;
    }
    if (bytes.empty()) {
        if (error)
            *error = "the file is empty";
        return false;
    }
    Reader reader(bytes, m_parts);
    const std::string start = reader.Entity(0, bytes.size(), 0);
    if (m_parts.empty()) {
        if (error)
            *error = "no parts in the message";
        return false;
    }
    // Without a match the root stays the first leaf. That includes a start id naming a nested
    // multipart, since containers are not stored as parts and their ids are not kept.
    if (!start.empty())
        for (size_t i = 0; i < m_parts.size(); ++i)
            if (m_parts[i].contentId == start) {
                m_root = i;
                break;
            }
    return true;
}

bool MhtArchive::Load(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "cannot open " + path;
        return false;
    }
    in.seekg(0, std::ios::end);
    // tellg gives -1 when the position cannot be had, which the sign test catches before the cast
    // to unsigned. The limit is checked before the buffer is allocated. A return from here leaves
    // the parts of an earlier load in place, since only Parse clears them.
    const std::streamoff size = in.tellg();
    if (size < 0 || uint64_t(size) > kMaxArchiveBytes) {
        if (error)
            *error = "the archive is larger than the reader takes";
        return false;
    }
    in.seekg(0);
    std::string bytes(size_t(size), '\0');
    in.read(&bytes[0], size);
    return Parse(bytes, error);
}

const MhtPart* MhtArchive::Root() const { return m_parts.empty() ? nullptr : &m_parts[m_root]; }

const MhtPart* MhtArchive::Find(const std::string& reference, const std::string& base) const
{
    const std::string ref = Trim(reference);
    // The prefix is matched without regard to case, the id itself exactly. A cid: reference that
    // finds nothing is not tried as a location.
    if (Lower(ref.substr(0, 4)) == "cid:") {
        const std::string id = StripAngles(ref.substr(4));
        for (const MhtPart& p : m_parts)
            if (p.contentId == id)
                return &p;
        return nullptr;
    }
    // The reference as written is tried against all parts before the one resolved against base, so
    // an exact location wins.
    std::vector<std::string> keys{LocationKey(ref)};
    if (!base.empty() && !HasScheme(ref) && (ref.empty() || ref[0] != '/')) {
        std::string folder = LocationKey(base);
        folder = folder.substr(0, folder.rfind('/') + 1);
        std::string relative = LocationKey(ref);
        while (relative.compare(0, 2, "./") == 0)
            relative = relative.substr(2);
        keys.push_back(folder + relative);
    }
    for (const std::string& key : keys)
        for (const MhtPart& p : m_parts)
            if (!p.location.empty() && LocationKey(p.location) == key)
                return &p;
    return nullptr;
}

std::string MhtArchive::BodyAsUtf8(const MhtPart& part)
{
    if (part.contentType.compare(0, 5, "text/") != 0 || part.charset.empty() || part.charset == "utf-8" ||
        part.charset == "us-ascii")
        return part.body;
    iconv_t cd = iconv_open("UTF-8", part.charset.c_str());
    // A charset iconv does not know gives the body back unconverted.
    if (cd == iconv_t(-1))
        return part.body;
    std::string out;
    out.resize(part.body.size() * 4 + 16);
    char* in = const_cast<char*>(part.body.data());
    size_t inLeft = part.body.size();
    char* dst = &out[0];
    size_t outLeft = out.size();
    while (inLeft > 0) {
        // On an error iconv has already moved in and dst past what it converted, so the loop
        // resumes right at the offending byte. EINVAL means a sequence cut off at the end of the
        // input; its bytes are replaced one by one.
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != size_t(-1))
            break;
        if (errno == EILSEQ || errno == EINVAL) {
            // A byte the charset does not know: the replacement character.
            ++in;
            --inLeft;
            if (outLeft >= 3) {
                std::memcpy(dst, "\xEF\xBF\xBD", 3);
                dst += 3;
                outLeft -= 3;
            }
            continue;
        }
        break;  // E2BIG cannot happen with four bytes out per byte in
    }
    iconv_close(cd);
    // out was sized for the worst case, so the unused tail is cut off here.
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace web
