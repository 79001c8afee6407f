// Fonts of the PostScript context: registration by unique name, lookup of
// the font file and PostScript name, the size written into the body, and the
// embedding of each font program.
#include "rendercore/PSFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "PSDash.h"
#include "PSReencode.h"
#include "Type1Font.h"
#include "framework/Codepage.h"
#include "gdi/FontMatcher.h"
#include "rendercore/PSDC.h"

namespace {

// The font-enumeration type of a font file: 2 a Type 1 file, 4 an outline
// font that is converted (TrueType, and OpenType with CFF outlines), 1 a
// bitmap font, 0 when FreeType cannot read it.
int FontTypeOfFile(const std::string& file, int index)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return 0;
    int type = 0;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &face) == 0) {
        const char* format = FT_Get_Font_Format(face);
        if (!FT_IS_SCALABLE(face))
            type = 1;
        else if (format && strcmp(format, "Type 1") == 0)
            type = PSFONT_TYPE1;
        else if (format && (strcmp(format, "TrueType") == 0 || strcmp(format, "CFF") == 0))
            type = PSFONT_TRUETYPE;
        else
            type = 1;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return type;
}

// The font enumeration of a face on this system: the face that fontconfig
// finds for lf's face, weight and italic flag, when it is that family or one
// bound to it; nothing for a face the system does not have.
void EnumFontFamilies(const LOGFONT& lf, CPSFont* font)
{
    gdi::FontMatch match;
    const CString face(lf.lfFaceName, int(strnlen(lf.lfFaceName, LF_FACESIZE)));
    if (face.IsEmpty() || !gdi::FontMatcher::Match(face.GetString(), lf.lfWeight, lf.lfItalic != 0, match) ||
        !match.requested)
        return;
    PSFontDescription description;
    description.lf = lf;
    description.lf.lfWeight = match.weight;
    description.lf.lfItalic = match.italic ? 1 : 0;
    description.fullName = cp1251::FromUtf8(match.family + (match.style.empty() ? "" : " " + match.style)).c_str();
    description.file = match.file;
    description.faceIndex = match.index;
    TEXTMETRIC metrics{};
    metrics.tmWeight = match.weight;
    metrics.tmItalic = match.italic ? 1 : 0;
    PSFontEnumCallback(&description, &metrics, DWORD(FontTypeOfFile(match.file, match.index)), font);
}

// The name after "/FontName" in the clear part of a Type 1 font file; empty
// when there is none. Only the first 64 KiB are read: the name stands in the
// header, before the encrypted part.
std::string ReadType1FontName(const std::string& file)
{
    FILE* f = fopen(file.c_str(), "rb");
    if (!f)
        return std::string();
    std::string head(65536, '\0');
    head.resize(fread(&head[0], 1, head.size(), f));
    fclose(f);
    size_t at = head.find("/FontName");
    while (at != std::string::npos) {
        size_t p = at + 9;
        while (p < head.size() && (head[p] == ' ' || head[p] == '\t' || head[p] == '\r' || head[p] == '\n'))
            ++p;
        if (p < head.size() && head[p] == '/') {
            size_t end = ++p;
            while (end < head.size() && static_cast<unsigned char>(head[end]) > 0x20 &&
                   static_cast<unsigned char>(head[end]) != 0x7F)
                ++end;
            return head.substr(p, end - p);
        }
        at = head.find("/FontName", at + 9);
    }
    return std::string();
}

// The PostScript name of a converted font: the face without blanks, cut before
// a comma after its first character, with the style suffix. Bytes that may
// not stand in a name literal are written as "#" and two hexadecimal digits.
std::string TrueTypePSName(const LOGFONT& lf)
{
    std::string face;
    for (size_t i = 0; i < LF_FACESIZE && lf.lfFaceName[i]; ++i)
        if (lf.lfFaceName[i] != ' ')
            face += lf.lfFaceName[i];
    const size_t comma = face.find(',');
    if (comma != std::string::npos && comma > 0)
        face.resize(comma);
    if (lf.lfItalic)
        face += lf.lfWeight <= 500 ? "-NormalItalic" : "-BoldItalic";
    else if (lf.lfWeight > 500)
        face += "-Bold";
    return RenderCore::EscapeBytes(
        face.data(), face.size(),
        [](unsigned char c) { return c <= 0x20 || c >= 0x7F || c == '#' || strchr("()<>[]{}/%", c) != nullptr; },
        "#%02X");
}

bool ReadExactly(FILE* f, unsigned char* to, size_t n) { return fread(to, 1, n, f) == n; }

void WriteHex(const unsigned char* data, size_t n, int& column, FILE* out)
{
    static const char kHex[] = "0123456789ABCDEF";
    for (size_t i = 0; i < n; ++i) {
        if (column == 32) {
            fputc('\n', out);
            column = 0;
        }
        fputc(kHex[data[i] >> 4], out);
        fputc(kHex[data[i] & 15], out);
        ++column;
    }
}

// The text form of a Type 1 file (no segment headers): the clear part as it
// is; an encrypted part in binary is written as hexadecimal, so that the text
// output file cannot change its bytes; the trailing zeros and cleartomark as
// they are.
void CopyType1Text(FILE* in, FILE* out)
{
    constexpr size_t kMaxSize = 16u << 20;
    std::string all;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, in)) > 0 && all.size() < kMaxSize)
        all.append(buffer, n);
    size_t start = all.find("eexec");
    if (start == std::string::npos) {
        fwrite(all.data(), 1, all.size(), out);
        return;
    }
    start += 5;
    while (start < all.size() && (all[start] == '\r' || all[start] == '\n' || all[start] == ' ' || all[start] == '\t'))
        ++start;
    size_t end = all.rfind("cleartomark");
    if (end == std::string::npos || end < start)
        end = all.size();
    while (end > start && (all[end - 1] == '0' || all[end - 1] == '\r' || all[end - 1] == '\n'))
        --end;
    bool binary = false;
    for (size_t i = start; i < end && !binary; ++i)
        binary = !isxdigit(static_cast<unsigned char>(all[i])) && !isspace(static_cast<unsigned char>(all[i]));
    if (!binary) {
        fwrite(all.data(), 1, all.size(), out);
        return;
    }
    fwrite(all.data(), 1, start, out);
    int column = 0;
    WriteHex(reinterpret_cast<const unsigned char*>(all.data()) + start, end - start, column, out);
    fputc('\n', out);
    fwrite(all.data() + end, 1, all.size() - end, out);
}

// Copies a Type 1 font file: the segments of the binary form (text as it is,
// binary as hexadecimal lines of 64 digits, the count of a line running on
// across segments), the text form through CopyType1Text.
void CopyType1File(FILE* in, FILE* out)
{
    const int first = fgetc(in);
    if (first == EOF)
        return;
    ungetc(first, in);
    if (first != 0x80) {
        CopyType1Text(in, out);
        return;
    }
    int column = 0;
    for (;;) {
        unsigned char head[6];
        if (!ReadExactly(in, head, 2) || head[0] != 0x80)
            return;
        const int type = head[1];
        if (type != 1 && type != 2)
            return;
        if (!ReadExactly(in, head + 2, 4))
            return;
        uint32_t left = uint32_t(head[2]) | uint32_t(head[3]) << 8 | uint32_t(head[4]) << 16 | uint32_t(head[5]) << 24;
        unsigned char buffer[4096];
        while (left > 0) {
            const size_t want = left < sizeof buffer ? left : sizeof buffer;
            const size_t n = fread(buffer, 1, want, in);
            if (n == 0)
                break;
            left -= uint32_t(n);
            if (type == 1)
                fwrite(buffer, 1, n, out);
            else
                WriteHex(buffer, n, column, out);
        }
        if (type == 2)
            fputc('\n', out);
        if (left > 0)
            return;  // the file ends inside the segment
    }
}

void CopyFrom(CPSFont& to, const LOGFONT& lf)
{
    to.m_lf.lfHeight = lf.lfHeight;
    to.m_lf.lfWidth = lf.lfWidth;
    to.m_lf.lfEscapement = lf.lfEscapement;
    to.m_lf.lfOrientation = lf.lfOrientation;
    to.m_lf.lfWeight = lf.lfWeight;
    to.m_lf.lfItalic = lf.lfItalic;
    to.m_lf.lfUnderline = lf.lfUnderline;
    to.m_lf.lfStrikeOut = lf.lfStrikeOut;
}

} // namespace

// ---- CPSFont -------------------------------------------------------------------

CPSFont::CPSFont() { memset(&m_lf, 0, sizeof m_lf); }

CPSFont::~CPSFont() = default;

void CPSFont::FindFontFile(const PSFontDescription* description, int type)
{
    m_nKind = PSFONT_NONE;
    if (!description || (type != PSFONT_TYPE1 && type != PSFONT_TRUETYPE))
        return;
    m_lf = description->lf;
    m_lf.lfCharSet = DEFAULT_CHARSET;
    m_lf.lfWidth = 0;
    m_strFontFile = cp1251::FromUtf8(description->file).c_str();
    m_nFaceIndex = description->faceIndex;
    if (type == PSFONT_TYPE1) {
        // The name comes from the file: one that could break out of a name
        // literal or a comment line is refused.
        const std::string name = ReadType1FontName(description->file);
        if (!RenderCore::IsSafePSName(name))
            return;
        m_strPSName = name.c_str();
        m_nKind = PSFONT_TYPE1;
        return;
    }
    const std::string name = TrueTypePSName(m_lf);
    if (!RenderCore::IsSafePSName(name))
        return;
    m_strPSName = name.c_str();
    m_nKind = PSFONT_TRUETYPE;
}

bool CPSFont::WriteResource(FILE* out) const
{
    if (m_nKind == PSFONT_NONE || !out)
        return true;
    const std::string file = cp1251::ToUtf8(m_strFontFile.GetString());
    if (m_nKind == PSFONT_TRUETYPE) {
        FILE* temp = tmpfile();
        if (!temp)
            return false;
        if (!RenderCore::ConvertTrueTypeToType1(file.c_str(), m_nFaceIndex, temp, m_strPSName.GetString())) {
            fclose(temp);
            return true;  // left out: the printer substitutes a font of its own
        }
        rewind(temp);
        fprintf(out, "%%%%BeginResource: font %s\n", m_strPSName.GetString());
        const bool ok = RenderCore::AssembleType1(temp, out, 1);
        fprintf(out, "\n%%%%EndResource\n");
        fclose(temp);
        return ok && !ferror(out);
    }
    FILE* in = fopen(file.c_str(), "rb");
    if (!in)
        return true;
    fprintf(out, "%%%%BeginResource: font %s\n", m_strPSName.GetString());
    CopyType1File(in, out);
    fclose(in);
    // The body's strings are cp1251: Cyrillic letters must reach their glyphs.
    const std::string reencoding = RenderCore::Cp1251Reencoding(m_strPSName.GetString());
    fprintf(out, "\n%s", reencoding.c_str());
    fprintf(out, "%%%%EndResource\n");
    return !ferror(out);
}

int PSFontEnumCallback(const PSFontDescription* description, const TEXTMETRIC* metrics, DWORD type, CPSFont* font)
{
    if (type != PSFONT_TYPE1 && type != PSFONT_TRUETYPE)
        return 1;
    if (!description || !metrics || !font)
        return 0;
    if ((metrics->tmWeight > 500) != (font->m_lf.lfWeight > 500) || (metrics->tmItalic != 0) != (font->m_lf.lfItalic != 0))
        return 1;
    font->FindFontFile(description, int(type));
    return 0;
}

// ---- Font selection of the context ------------------------------------------

CString CPSDC::GetUniqueName(const LOGFONT& lf)
{
    CString name(lf.lfFaceName, int(strnlen(lf.lfFaceName, LF_FACESIZE)));
    if (lf.lfItalic)
        name += " italic";
    if (lf.lfWeight > 500)
        name += " bold";
    return name;
}

CFont* CPSDC::SelectObject(CFont* font)
{
    if (!font)
        return nullptr;
    SetState(0);
    LOGFONT lf{};
    if (!font->m_hObject || !font->GetLogFont(&lf))
        return nullptr;
    const CString key = GetUniqueName(lf);
    CObject* found = nullptr;
    CPSFont* entry = nullptr;
    if (m_fonts.Lookup(key, found)) {
        entry = static_cast<CPSFont*>(found);
    } else {
        entry = new CPSFont;
        CopyFrom(*entry, lf);
        EnumFontFamilies(lf, entry);
        if (entry->m_nKind == PSFONT_NONE) {
            delete entry;
            return nullptr;
        }
        m_fonts.SetAt(key, entry);
    }
    CopyFrom(*entry, lf);
    m_pCurrentFont = entry;
    CFont* old = m_hDC ? CDC::SelectObject(font) : nullptr;
    if (!old)
        return nullptr;
    TEXTMETRIC tm{};
    GetTextMetrics(&tm);
    // A positive height is the character cell: the em is the cell less its
    // internal leading, as the screen sizes it.
    const int h = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight - tm.tmInternalLeading;
    const int hx = LengthToHIMETRIC(h);
    entry->m_dSize = hx * 0.001;
    if (m_nFontSizeTrimming) {
        const double v = hx * 2.0 * 72.0 / 2540.0;
        int n = int(v);
        if (v - n > 0.5)
            ++n;
        entry->m_dSize = n * 2540 * 0.5 / 72 * 0.001;
    }
    return old;
}

void CPSDC::WriteUFonts(FILE* out)
{
    if (!m_nEmbedFonts)
        return;
    // Two unique names can stand for one font program (the same face asked
    // for as 600 and as 700): each program is embedded once.
    std::set<std::string> written;
    POSITION pos = m_fonts.GetStartPosition();
    while (pos) {
        CString key;
        CObject* object = nullptr;
        m_fonts.GetNextAssoc(pos, key, object);
        const auto* font = static_cast<const CPSFont*>(object);
        if (!font || font->m_nKind == PSFONT_NONE || !written.insert(font->m_strPSName.GetString()).second)
            continue;
        if (!font->WriteResource(out))
            m_nWriteError = 1;
    }
}
