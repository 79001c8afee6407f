// Element names: validity, the upper-case fold of the format and its order.
#include "StorageNode.h"

namespace storage {

namespace {

// Pairs laid out as upper = even, lower = odd unit.
bool InEvenOddPairs(char16_t c)
{
    // Each range starts on an even unit and ends on an odd one, so clearing the low bit gives the
    // upper-case unit: 0x0101 becomes 0x0100. A range that broke this would fold a letter into its
    // neighbour. 0x0130 and 0x0131 fall in a gap and stay as they are.
    return (c >= 0x0100 && c <= 0x012F) || (c >= 0x0132 && c <= 0x0137) ||
           (c >= 0x014A && c <= 0x0177) || (c >= 0x0182 && c <= 0x0185) ||
           (c >= 0x01A0 && c <= 0x01A5) || (c >= 0x01DE && c <= 0x01EF) ||
           (c >= 0x01F8 && c <= 0x021F) || (c >= 0x0222 && c <= 0x0233) ||
           (c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) ||
           (c >= 0x04D0 && c <= 0x052F) || (c >= 0x1E00 && c <= 0x1E95) ||
           (c >= 0x1EA0 && c <= 0x1EFF);
}

// Pairs laid out as upper = odd, lower = even unit.
bool InOddEvenPairs(char16_t c)
{
    // These ranges start odd and end even, so an even unit folds to the one before it: 0x013A
    // becomes 0x0139.
    return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E) ||
           (c >= 0x01CD && c <= 0x01DC) || (c >= 0x04C1 && c <= 0x04CE);
}

char16_t UpcaseGreek(char16_t c)
{
    // Tested before the range below, which would otherwise turn 0x03C2 into 0x03A2 instead of the
    // capital sigma.
    if (c == 0x03C2)
        return 0x03A3; // final sigma
    if (c >= 0x03B1 && c <= 0x03CB)
        return char16_t(c - 0x20);
    // The accented vowels have no common distance to their capitals (0x26 for 0x03AC, 0x40 for
    // 0x03CC), so they are listed singly.
    switch (c) {
    case 0x03AC: return 0x0386;
    case 0x03AD: return 0x0388;
    case 0x03AE: return 0x0389;
    case 0x03AF: return 0x038A;
    case 0x03CC: return 0x038C;
    case 0x03CD: return 0x038E;
    case 0x03CE: return 0x038F;
    default: return c;
    }
}

} // namespace

namespace {

char16_t UpcaseWide(char16_t c)
{
    if (c < 0x100) {
        // The capitals of 0xB5 and 0xFF lie outside this block, so subtracting 0x20 can't reach
        // them.
        if (c == 0xB5)
            return 0x039C;
        if (c == 0xFF)
            return 0x0178;
        // 0xF7 is the division sign; shifted by 0x20 it would become 0xD7, the multiplication
        // sign.
        return (c >= 0xE0 && c <= 0xFE && c != 0xF7) ? char16_t(c - 0x20) : c;
    }
    if (c >= 0x0430 && c <= 0x044F)
        return char16_t(c - 0x20); // а..я
    if (c >= 0x0450 && c <= 0x045F)
        return char16_t(c - 0x50); // ѐ..џ, ё included
    // Just past the 0x04C1 to 0x04CE pairs, and its capital stands before them, so neither pair
    // rule fits.
    if (c == 0x04CF)
        return 0x04C0;
    if (c >= 0x0561 && c <= 0x0586)
        return char16_t(c - 0x30); // Armenian
    if (c >= 0xFF41 && c <= 0xFF5A)
        return char16_t(c - 0x20); // fullwidth Latin
    if (c >= 0x0370 && c <= 0x03FF)
        return UpcaseGreek(c);
    if (InEvenOddPairs(c))
        return char16_t(c & ~1u);
    if (InOddEvenPairs(c))
        return (c & 1u) ? c : char16_t(c - 1);
    // Whatever no rule covers stays unchanged, surrogates included, so a fold maps one unit to one
    // unit.
    return c;
}

inline char16_t Upcase(char16_t c)
{
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? char16_t(c - 0x20) : c;
    return UpcaseWide(c);
}

} // namespace

char16_t UpcaseUnit(char16_t c)
{
    return Upcase(c);
}

// The length is kept, which lets FoldedLess order the folded keys just as CompareNames orders the
// names themselves.
std::u16string FoldName(const std::u16string& name)
{
    std::u16string folded(name);
    for (char16_t& c : folded)
        c = Upcase(c);
    return folded;
}

bool IsValidName(const std::u16string& name)
{
    // The limit counts UTF-16 units, not characters: a surrogate pair uses two of the 31.
    if (name.empty() || name.size() > 31)
        return false;
    for (char16_t c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'!' || c == 0)
            return false;
    return true;
}

int CompareNames(const std::u16string& a, const std::u16string& b)
{
    // Length decides before any letter does, so "Z" sorts before "aa". Equal lengths go by the
    // first differing folded unit, and names that differ only in case compare as 0.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = Upcase(a[i]), y = Upcase(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// Returns a string literal for known and unknown codes alike, so the result isn't null and must
// not be freed.
const char* ErrorText(HRESULT hr)
{
    switch (hr) {
    case S_OK: return "success";
    case S_FALSE: return "success (nothing to do)";
    case E_FAIL: return "unspecified failure";
    case E_INVALIDARG: return "invalid argument";
    case STG_E_INVALIDFUNCTION: return "invalid function";
    case STG_E_FILENOTFOUND: return "file or element not found";
    case STG_E_PATHNOTFOUND: return "path not found";
    case STG_E_TOOMANYOPENFILES: return "too many open files";
    case STG_E_ACCESSDENIED: return "access denied";
    case STG_E_INSUFFICIENTMEMORY: return "not enough memory";
    case STG_E_INVALIDPOINTER: return "invalid pointer";
    case STG_E_WRITEFAULT: return "write error";
    case STG_E_READFAULT: return "read error";
    case STG_E_SHAREVIOLATION: return "sharing violation: the file is open elsewhere";
    case STG_E_LOCKVIOLATION: return "lock violation";
    case STG_E_FILEALREADYEXISTS: return "already exists";
    case STG_E_INVALIDPARAMETER: return "invalid parameter";
    case STG_E_MEDIUMFULL: return "disk full";
    case STG_E_INVALIDHEADER: return "not a compound file (bad header)";
    case STG_E_INVALIDNAME: return "invalid element name";
    case STG_E_UNIMPLEMENTEDFUNCTION: return "not implemented";
    case STG_E_INVALIDFLAG: return "invalid mode flags";
    case STG_E_REVERTED: return "the element was reverted, destroyed or released";
    case STG_E_CANTSAVE: return "cannot save";
    case STG_E_DOCFILECORRUPT: return "the compound file is corrupt";
    default: return "unknown error";
    }
}

} // namespace storage
