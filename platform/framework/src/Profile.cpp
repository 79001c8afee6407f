// The profile store: INI-like files replaced atomically.
#include "framework/Profile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/Codepage.h"

namespace {

enum class Kind { Text, Number, Binary };

// kind decides which of text, number and bytes counts. Changing an entry's kind leaves the other
// fields as they were, and both the getters and Format ignore them.
struct Entry {
    CString name;
    Kind kind = Kind::Text;
    std::string text; // cp1251
    DWORD number = 0;
    std::vector<BYTE> bytes;
};

struct Section {
    CString name;
    std::vector<Entry> entries;
};

// Vectors keep sections and entries in file order across a rewrite. Adding or erasing elements
// invalidates pointers and references into them.
typedef std::vector<Section> Profile;

std::mutex& WriteLock()
{
    // Allocated once and never freed, so the mutex still exists if a profile is written while
    // static objects are being destroyed.
    static std::mutex* lock = new std::mutex;
    return *lock;
}

// File names made from names: path separators and control bytes become "_".
std::string SafeFileName(const CString& name)
{
    std::string utf8 = cp1251::ToUtf8(name.str());
    for (char& c : utf8) {
        if (c == '/' || c == '\\' || BYTE(c) < 0x20)
            c = '_';
    }
    // These names would otherwise stand for no file or for a directory; ".." becomes "_..".
    if (utf8.empty() || utf8 == "." || utf8 == "..")
        utf8 = "_" + utf8;
    return utf8;
}

std::string ConfigHome()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored. The fallbacks are HOME, then the password database,
    // then /tmp.
    if (xdg && *xdg == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        struct passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : "/tmp";
    }
    return std::string(home) + "/.config";
}

bool SameName(const CString& a, LPCTSTR b)
{
    return a.CompareNoCase(b ? b : "") == 0;
}

// A section header is one line of printable text: control bytes in a
// section's name read and write as "?", from the file and from callers
// alike, so a name always finds the section it was written to.
std::string SectionName(const std::string& name)
{
    std::string text = name;
    for (char& c : text) {
        if (BYTE(c) < 0x20)
            c = '?';
    }
    return text;
}

// The name is normalised the same way as when it was stored, then compared without regard to case.
// The returned pointer is good only until a section is added or removed.
Section* FindSection(Profile& p, LPCTSTR name)
{
    const std::string wanted = SectionName(name ? name : "");
    for (Section& s : p) {
        if (SameName(s.name, wanted.c_str()))
            return &s;
    }
    return nullptr;
}

// The const_cast only lets the lookup be shared with the writers; nothing is changed. The result
// points into p, so the caller must keep the profile alive while using it.
const Entry* FindEntry(const Profile& p, LPCTSTR section, LPCTSTR entry)
{
    Section* s = FindSection(const_cast<Profile&>(p), section);
    if (!s)
        return nullptr;
    for (const Entry& e : s->entries) {
        if (SameName(e.name, entry))
            return &e;
    }
    return nullptr;
}

// ---- the file layout ----

std::string Quote(const std::string& cp1251Text)
{
    // Converting first is fine for the escapes below, because the bytes of a multi-byte UTF-8
    // character are all 0x80 or higher and cannot be mistaken for a quote, backslash or control
    // byte.
    std::string utf8 = cp1251::ToUtf8(cp1251Text);
    std::string out = "\"";
    for (char c : utf8) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Remaining control bytes become two hex digits, so byte 1 is written as \x01 and the
            // value stays on one line.
            if (BYTE(c) < 0x20) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", BYTE(c));
                out += hex;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a quoted text at line[pos] (the opening quote); false when malformed.
bool Unquote(const std::string& line, size_t& pos, std::string& cp1251Text)
{
    // On success pos ends just past the closing quote, where ParseLine goes on to look for "=". On
    // failure pos may have moved, but cp1251Text is untouched.
    if (pos >= line.size() || line[pos] != '"')
        return false;
    std::string utf8;
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            cp1251Text = cp1251::FromUtf8(utf8);
            return true;
        }
        if (c != '\\') {
            utf8 += c;
            continue;
        }
        if (++pos >= line.size())
            return false;
        switch (line[pos]) {
        case 'n': utf8 += '\n'; break;
        case 'r': utf8 += '\r'; break;
        case 't': utf8 += '\t'; break;
        case 'x': {
            int hi = pos + 1 < line.size() ? HexDigit(line[pos + 1]) : -1;
            int lo = pos + 2 < line.size() ? HexDigit(line[pos + 2]) : -1;
            if (hi < 0 || lo < 0)
                return false;
            // Escaped bytes join the UTF-8 buffer before it is converted. For \x1f, hi is 1 and lo
            // is 15, giving 31.
            utf8 += char(hi * 16 + lo);
            // Leaves pos on the second digit; the loop's own increment then steps past it.
            pos += 2;
            break;
        }
        default: utf8 += line[pos]; break;
        }
    }
    return false;
}

// The form of the value picks its kind, and quotes are tested first, so a text that reads
// "dword:1" stays a text when Quote has written it. Returning false makes the caller drop the
// line.
bool ParseValue(const std::string& v, Entry& e)
{
    if (!v.empty() && v[0] == '"') {
        size_t pos = 0;
        e.kind = Kind::Text;
        return Unquote(v, pos, e.text);
    }
    if (v.compare(0, 6, "dword:") == 0) {
        char* end = nullptr;
        unsigned long n = std::strtoul(v.c_str() + 6, &end, 16);
        // Rejects a value with no hex digits and one that does not fit in 32 bits.
        // "dword:0000002a" gives 42.
        if (end == v.c_str() + 6 || n > 0xFFFFFFFFul)
            return false;
        e.kind = Kind::Number;
        e.number = DWORD(n);
        return true;
    }
    if (v.compare(0, 4, "hex:") == 0) {
        e.kind = Kind::Binary;
        // Commas and blanks between bytes are optional, so "hex:01,ff" and "hex:01ff" both give 1
        // and 255. A lone digit rejects the value, and "hex:" alone is an empty array.
        for (size_t i = 4; i < v.size();) {
            if (v[i] == ',' || v[i] == ' ') {
                ++i;
                continue;
            }
            int hi = HexDigit(v[i]);
            int lo = i + 1 < v.size() ? HexDigit(v[i + 1]) : -1;
            if (hi < 0 || lo < 0)
                return false;
            e.bytes.push_back(BYTE(hi * 16 + lo));
            i += 2;
        }
        return true;
    }
    // A hand-written plain value is a text.
    e.kind = Kind::Text;
    e.text = cp1251::FromUtf8(v);
    return true;
}

std::string Trim(const std::string& s)
{
    // Including \r lets files with CRLF line ends parse like the others.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return std::string();
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Blank lines, comments and malformed lines add nothing to the profile. As Update writes the file
// anew from the parsed profile, such lines do not survive the next write.
void ParseLine(const std::string& raw, Profile& p)
{
    std::string line = Trim(raw);
    if (line.empty() || line[0] == ';' || line[0] == '#')
        return;
    if (line[0] == '[') {
        // Searching from the right allows "]" inside a name: "[a]b]" yields "a]b".
        size_t close = line.rfind(']');
        if (close == std::string::npos || close == 0)
            return;
        CString name(SectionName(cp1251::FromUtf8(line.substr(1, close - 1))));
        if (!FindSection(p, name))
            p.push_back(Section{name, {}});
        return;
    }
    Entry e;
    size_t pos = 0;
    std::string name;
    // A quoted name may contain "="; a plain one ends at the first "=" and loses its surrounding
    // blanks.
    if (line[0] == '"') {
        if (!Unquote(line, pos, name))
            return;
    } else {
        pos = line.find('=');
        if (pos == std::string::npos)
            return;
        name = cp1251::FromUtf8(Trim(line.substr(0, pos)));
    }
    // After a quoted name, blanks may precede the "="; for a plain name pos is already on it.
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
    if (pos >= line.size() || line[pos] != '=')
        return;
    if (!ParseValue(Trim(line.substr(pos + 1)), e))
        return;
    e.name = CString(name);
    if (p.empty())
        p.push_back(Section{CString(), {}}); // values before any header: the key itself
    Section& s = p.back();
    // A repeated name overwrites the earlier entry in place, so the last value wins and the order
    // is kept.
    for (Entry& old : s.entries) {
        if (SameName(old.name, e.name)) {
            old = e;
            return;
        }
    }
    s.entries.push_back(e);
}

Profile Parse(const std::string& text)
{
    Profile p;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line need not end in a newline.
        if (end == std::string::npos)
            end = text.size();
        ParseLine(text.substr(start, end - start), p);
        start = end + 1;
    }
    return p;
}

// Control bytes are replaced here as well because CreateSection stores the caller's name without
// passing it through SectionName.
std::string SectionHeader(const CString& name)
{
    std::string utf8 = cp1251::ToUtf8(name.str());
    for (char& c : utf8) {
        if (BYTE(c) < 0x20)
            c = '?'; // a header is one line
    }
    return "[" + utf8 + "]\n";
}

// Writes what Parse reads back. A section without entries still gets its header, which is how one
// made by CreateSection lasts.
std::string Format(const Profile& p)
{
    std::string out = "; profile store\n";
    for (const Section& s : p) {
        out += "\n" + SectionHeader(s.name);
        for (const Entry& e : s.entries) {
            out += Quote(e.name.str()) + "=";
            if (e.kind == Kind::Text) {
                out += Quote(e.text);
            } else if (e.kind == Kind::Number) {
                char hex[16];
                // Eight digits with leading zeros; a stored -1 comes out as dword:ffffffff.
                std::snprintf(hex, sizeof hex, "dword:%08x", unsigned(e.number));
                out += hex;
            } else {
                out += "hex:";
                for (size_t i = 0; i < e.bytes.size(); ++i) {
                    // Four bytes hold a comma, two digits and the terminator.
                    char hex[4];
                    std::snprintf(hex, sizeof hex, i ? ",%02x" : "%02x", e.bytes[i]);
                    out += hex;
                }
            }
            out += "\n";
        }
    }
    return out;
}

// ---- files ----

bool ReadAll(const std::string& path, std::string& text)
{
    // A file that does not exist counts as an empty profile. Any other failure to open returns
    // false, so Update gives up instead of replacing a file it could not open.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return errno == ENOENT;
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    std::fclose(f);
    return true;
}

// The last parse of each file, kept while the file on disk is the same one: a
// write replaces the file (new inode, times and size), so any change is seen.
struct CachedProfile {
    struct stat st;
    // Shared and const: readers may go on using an old parse after the cache has moved to a newer
    // one.
    std::shared_ptr<const Profile> profile;
};

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Readers take no file lock. Since writers rename a finished file into place, an open finds either
// the old or the new contents in full.
std::shared_ptr<const Profile> Load(const std::string& path)
{
    static std::mutex cacheLock;
    static std::map<std::string, CachedProfile> cache;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return std::make_shared<const Profile>();
    {
        // The mutex covers only the map, not the reading and parsing. Two threads may parse the
        // same file at once, and the later one to finish stores its result.
        std::lock_guard<std::mutex> guard(cacheLock);
        auto it = cache.find(path);
        if (it != cache.end() && SameFile(it->second.st, st))
            return it->second.profile;
    }
    std::string text;
    ReadAll(path, text);
    auto p = std::make_shared<const Profile>(Parse(text));
    struct stat after;
    // Kept only when the file did not change while it was read.
    if (::stat(path.c_str(), &after) == 0 && SameFile(st, after)) {
        std::lock_guard<std::mutex> guard(cacheLock);
        cache[path] = CachedProfile{after, p};
    }
    return p;
}

bool MakeDirectories(const std::string& dir)
{
    // Starting at 1 skips the root slash, and running to dir.size() includes the last component:
    // "/a/b" creates "/a", then "/a/b". Directories that exist already are accepted.
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i < dir.size() && dir[i] != '/')
            continue;
        std::string part = dir.substr(0, i);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool WriteAtomically(const std::string& path, const std::string& text)
{
    // The temporary file sits beside the target because rename() replaces a file atomically only
    // within one file system. mkstemp fills in the X characters in place.
    std::string temp = path + ".XXXXXX";
    int fd = ::mkstemp(&temp[0]);
    if (fd < 0)
        return false;
    bool ok = true;
    for (size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes or an error other than EINTR ends the loop as a failure.
        ok = n > 0;
        done += ok ? size_t(n) : 0;
    }
    // The data is synced before the rename, so that after a crash the profile's name does not lead
    // to contents that were never stored.
    ok = ok && ::fchmod(fd, 0600) == 0 && ::fsync(fd) == 0;
    // close() comes first in the expression so that it runs even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temp.c_str());
    return false;
}

// Reads, changes and replaces the file while holding its lock.
template <class F> BOOL Update(const std::string& path, F change)
{
    // The mutex orders threads of this process, and the lock file below orders processes. It is
    // not recursive, so change must not call Update or a method that writes.
    std::lock_guard<std::mutex> guard(WriteLock());
    std::string dir = path.substr(0, path.rfind('/'));
    if (!MakeDirectories(dir))
        return FALSE;
    // A separate lock file is needed because each write puts a new inode under the profile's name;
    // a lock held on the profile itself would stay with the replaced one.
    int lockFd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0)
        return FALSE;
    ::flock(lockFd, LOCK_EX);
    std::string text;
    BOOL ok = FALSE;
    // Reads the disk again instead of using Load's cache, so changes made by other processes
    // before the lock was obtained are kept.
    if (ReadAll(path, text)) {
        Profile p = Parse(text);
        change(p);
        ok = WriteAtomically(path, Format(p)) ? TRUE : FALSE;
    }
    ::flock(lockFd, LOCK_UN);
    ::close(lockFd);
    return ok;
}

// Finds the entry or creates it, along with its section. The reference holds only until p or the
// section's entries change, and the caller must set both kind and the matching field.
Entry& EntryFor(Profile& p, LPCTSTR section, LPCTSTR entry)
{
    Section* s = FindSection(p, section);
    if (!s) {
        p.push_back(Section{CString(SectionName(section ? section : "")), {}});
        s = &p.back();
    }
    for (Entry& e : s->entries) {
        if (SameName(e.name, entry))
            return e;
    }
    s->entries.push_back(Entry{});
    s->entries.back().name = entry;
    return s->entries.back();
}

} // namespace

CProfileStore::CProfileStore(LPCTSTR keyWord, LPCTSTR profileName) : m_keyWord(keyWord), m_profileName(profileName) {}

// Worked out on every call, so a changed environment takes effect at the next access. Names "App"
// and "Main" give App/Main.ini under the configuration directory.
std::string CProfileStore::GetFilePath() const
{
    return ConfigHome() + "/" + SafeFileName(m_keyWord) + "/" + SafeFileName(m_profileName) + ".ini";
}

CString CProfileStore::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) const
{
    // p must outlive e, which points into the profile; another thread may drop the cache's own
    // reference at any time.
    std::shared_ptr<const Profile> p = Load(GetFilePath());
    const Entry* e = FindEntry(*p, section, entry);
    if (!e || e->kind == Kind::Binary)
        return CString(defaultValue);
    if (e->kind == Kind::Number) {
        CString s;
        // Printed as signed, so a number written as -1 reads back as "-1" and not as 4294967295.
        s.Format("%d", int(e->number));
        return s;
    }
    return CString(e->text);
}

UINT CProfileStore::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) const
{
    std::shared_ptr<const Profile> p = Load(GetFilePath());
    const Entry* e = FindEntry(*p, section, entry);
    if (!e || e->kind == Kind::Binary)
        return UINT(defaultValue);
    if (e->kind == Kind::Number)
        return e->number;
    const char* s = e->text.c_str();
    char* end = nullptr;
    // Takes the leading decimal number of a text: "42px" gives 42, while "abc" gives the default.
    long long n = std::strtoll(s, &end, 10);
    if (end == s)
        return UINT(defaultValue);
    return UINT(n);
}

// data is left untouched unless a binary entry is found.
bool CProfileStore::GetProfileBinary(LPCTSTR section, LPCTSTR entry, std::vector<BYTE>& data) const
{
    std::shared_ptr<const Profile> p = Load(GetFilePath());
    const Entry* e = FindEntry(*p, section, entry);
    if (!e || e->kind != Kind::Binary)
        return false;
    data = e->bytes;
    return true;
}

// On success the caller owns the array and must release it with delete[]. Empty data still yields
// a non-null, one-byte buffer with a count of 0.
BOOL CProfileStore::GetProfileBinary(LPCTSTR section, LPCTSTR entry, BYTE** ppData, UINT* pBytes) const
{
    if (!ppData || !pBytes)
        return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    std::vector<BYTE> data;
    if (!GetProfileBinary(section, entry, data))
        return FALSE;
    *ppData = new BYTE[data.size() ? data.size() : 1];
    if (!data.empty())
        std::memcpy(*ppData, data.data(), data.size());
    *pBytes = UINT(data.size());
    return TRUE;
}

// A null entry deletes the section, a null value deletes the entry, and otherwise the text is
// stored. Deleting something absent still rewrites the file and succeeds if the write does.
BOOL CProfileStore::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    return Update(GetFilePath(), [&](Profile& p) {
        if (!entry) {
            // Removes just this section; sections nested under its name are left for
            // DeleteSectionTree.
            if (Section* s = FindSection(p, section))
                p.erase(p.begin() + (s - p.data()));
            return;
        }
        if (!value) {
            Section* s = FindSection(p, section);
            if (!s)
                return;
            for (size_t i = 0; i < s->entries.size(); ++i) {
                if (SameName(s->entries[i].name, entry)) {
                    s->entries.erase(s->entries.begin() + i);
                    break;
                }
            }
            return;
        }
        Entry& e = EntryFor(p, section, entry);
        e.kind = Kind::Text;
        e.text = value;
    });
}

BOOL CProfileStore::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value)
{
    if (!entry)
        return FALSE;
    return Update(GetFilePath(), [&](Profile& p) {
        Entry& e = EntryFor(p, section, entry);
        e.kind = Kind::Number;
        // Negative values keep their 32-bit pattern: -5 is stored as fffffffb.
        e.number = DWORD(value);
    });
}

BOOL CProfileStore::WriteProfileBinary(LPCTSTR section, LPCTSTR entry, const BYTE* pData, UINT nBytes)
{
    // A null pointer is accepted with a count of 0 and stores an empty array.
    if (!entry || (!pData && nBytes))
        return FALSE;
    return Update(GetFilePath(), [&](Profile& p) {
        Entry& e = EntryFor(p, section, entry);
        e.kind = Kind::Binary;
        e.bytes.assign(pData, pData + nBytes);
    });
}

std::vector<CString> CProfileStore::GetSectionNames() const
{
    std::vector<CString> names;
    // Held in a local so that the profile outlives the loop over it.
    const auto sections = Load(GetFilePath());
    for (const Section& s : *sections)
        names.push_back(s.name);
    return names;
}

BOOL CProfileStore::CreateSection(LPCTSTR section)
{
    return Update(GetFilePath(), [&](Profile& p) {
        if (!FindSection(p, section))
            p.push_back(Section{CString(section), {}});
    });
}

// Matches the section itself and names that start with it plus a backslash: for "A" that is "A"
// and "A\B", but not "AB".
BOOL CProfileStore::DeleteSectionTree(LPCTSTR section)
{
    const CString root(section);
    const CString prefix = root + "\\";
    return Update(GetFilePath(), [&](Profile& p) {
        // Walking backwards means an erase shifts only sections already examined.
        for (size_t i = p.size(); i-- > 0;) {
            const CString& name = p[i].name;
            if (SameName(name, root) ||
                (name.GetLength() > prefix.GetLength() && name.Left(prefix.GetLength()).CompareNoCase(prefix) == 0))
                p.erase(p.begin() + i);
        }
    });
}
