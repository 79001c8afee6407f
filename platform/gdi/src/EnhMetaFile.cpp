// Metafile handles, recording contexts and files.
#include "gdi/EnhMetaFile.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "DcImpl.h"
#include "EmfRecordDevice.h"
#include "framework/Codepage.h"
#include "gdi/EmfReader.h"

using namespace gdi;

namespace {

// Display stand-in for recordings without a reference device.
constexpr int kDisplayWidthInches100 = 2000;  // 20 x 11.25 inches: 1920 x 1080 pixels at 96 dpi
constexpr int kDisplayHeightInches100 = 1125;

// Owns the bytes of every open metafile handle. The lock covers both files and next; the byte
// vectors are const and need no lock once stored.
struct MetaFileTable {
    std::mutex lock;
    std::map<DWORD, std::shared_ptr<const std::vector<BYTE>>> files;
    DWORD next = 1;
};

MetaFileTable& Table()
{
    // Built on first use, so it is ready even if a static object elsewhere asks for it during
    // start-up.
    static MetaFileTable t;
    return t;
}

HENHMETAFILE Add(std::vector<BYTE>&& bytes)
{
    MetaFileTable& t = Table();
    std::lock_guard<std::mutex> g(t.lock);
    // A full table has to be refused here, or the search below for a free id would never end.
    if (t.files.size() >= 0x7FFFFFFF)
        return nullptr;
    while (t.next == 0 || t.next > 0x7FFFFFFF || t.files.count(t.next)) t.next = t.next >= 0x7FFFFFFF ? 1 : t.next + 1;
    // Ids run from 1 to 0x7FFFFFFF. After the last one next is 0x80000000, so the following call
    // wraps to 1 and steps past ids still in use.
    DWORD id = t.next++;
    t.files[id] = std::make_shared<const std::vector<BYTE>>(std::move(bytes));
    return EnhMetaFileFromId(id);
}

// Hands out shared ownership, so the bytes stay valid for the caller even if another thread
// deletes the handle meanwhile. Unknown handles give null.
std::shared_ptr<const std::vector<BYTE>> Find(HENHMETAFILE h)
{
    MetaFileTable& t = Table();
    std::lock_guard<std::mutex> g(t.lock);
    auto it = t.files.find(EnhMetaFileId(h));
    return it == t.files.end() ? nullptr : it->second;
}

bool WriteFile(const std::string& path, const std::vector<BYTE>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs first so that the file is closed even after a short write, and its result counts
    // because buffered data may fail to reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

// File names arrive in cp1251; the file system speaks UTF-8.
std::string FsPath(LPCSTR name) { return cp1251::ToUtf8(name); }

// Doubles as the test for a recording context: null for a null handle or one with another kind of
// device.
EmfRecordDevice* RecorderOf(HDC h)
{
    return h ? dynamic_cast<EmfRecordDevice*>(h->device.get()) : nullptr;
}

HDC NewRecordingContext(HDC ref)
{
    int dpiX = ref ? ref->Caps(LOGPIXELSX) : 96;
    int dpiY = ref ? ref->Caps(LOGPIXELSY) : 96;
    if (dpiX <= 0 || dpiY <= 0)
        dpiX = dpiY = 96;
    // At 96 dpi this gives 96 * 2000 / 100 = 1920 by 96 * 1125 / 100 = 1080 pixels. A printer has
    // a real page size, which replaces it below.
    SIZE size{MulDiv(dpiX, kDisplayWidthInches100, 100), MulDiv(dpiY, kDisplayHeightInches100, 100)};
    if (ref && ref->Caps(TECHNOLOGY) == DT_RASPRINTER)
        size = SIZE{ref->Caps(HORZRES), ref->Caps(VERTRES)};
    HDC__* h = new HDC__;
    h->kind = HDC__::Printer;  // no bitmap can be selected into it
    h->dpiX = dpiX;
    h->dpiY = dpiY;
    h->st.pen = ObjRef(GetStockObject(BLACK_PEN));
    h->st.brush = ObjRef(GetStockObject(WHITE_BRUSH));
    h->st.font = ObjRef(GetStockObject(SYSTEM_FONT));
    h->device = std::make_unique<EmfRecordDevice>(size, dpiX, dpiY);
    return h;
}

}  // namespace

HDC CreateEnhMetaFileEx(HDC ref, LPCSTR fileName, const RECT* frame, LPCSTR description, int descLength)
{
    std::string path;
    if (fileName && *fileName) {
        path = FsPath(fileName);
        // The file must be creatable now, as it would be opened at once.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            return nullptr;
        std::fclose(f);
    }
    HDC h = NewRecordingContext(ref);
    EmfRecordDevice* dev = RecorderOf(h);
    dev->path = std::move(path);
    if (frame) {
        dev->hasFrame = true;
        dev->frame = *frame;
    }
    if (description && descLength > 0) {
        // The explicit length keeps zeros inside the text, which separate the application name
        // from the picture name.
        dev->description = cp1251::ToUtf16(std::string(description, size_t(descLength)));
        if (dev->description.back() != u'\0')
            dev->description.push_back(u'\0');
        // Makes the closing double zero: "app\0pic" gains two, and "app\0pic\0" gains one.
        dev->description.push_back(u'\0');
    }
    return h;
}

HDC CreateEnhMetaFile(HDC ref, LPCSTR fileName, const RECT* frame, LPCSTR description)
{
    return CreateEnhMetaFileEx(ref, fileName, frame, description, description ? int(std::strlen(description)) : 0);
}

// Ends the recording and turns it into a handle. A context that isn't a recorder is left
// untouched. If the output file can't be written, the context is gone all the same and null is
// returned.
HENHMETAFILE CloseEnhMetaFile(HDC hdc)
{
    EmfRecordDevice* dev = RecorderOf(hdc);
    if (!dev)
        return nullptr;
    std::vector<BYTE> bytes = dev->Finish(dev->hasFrame ? &dev->frame : nullptr, dev->description);
    // Copied, as the device belongs to the context and goes away with it.
    const std::string path = dev->path;
    ::DeleteDC(hdc);
    if (!path.empty() && !WriteFile(path, bytes))
        return nullptr;
    return Add(std::move(bytes));
}

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data)
{
    if (!data)
        return nullptr;
    CEmfReader r(data, size);
    if (!r.IsValid())
        return nullptr;
    // Stores a private copy that stops at r.End(), so bytes after it in the caller's buffer are
    // dropped.
    return Add(std::vector<BYTE>(data, data + r.End()));
}

HENHMETAFILE GetEnhMetaFile(LPCSTR fileName)
{
    if (!fileName)
        return nullptr;
    std::FILE* f = std::fopen(FsPath(fileName).c_str(), "rb");
    if (!f)
        return nullptr;
    std::vector<BYTE> bytes;
    BYTE buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    // The size parameter is a UINT, so longer files are capped rather than wrapped to a small
    // number.
    return SetEnhMetaFileBits(UINT(std::min<size_t>(bytes.size(), 0xFFFFFFFFu)), bytes.data());
}

// A null buffer asks for the size needed. A buffer that is too small gets nothing and returns 0,
// never a partial copy.
UINT GetEnhMetaFileBits(HENHMETAFILE h, UINT size, LPBYTE buf)
{
    auto bytes = Find(h);
    if (!bytes)
        return 0;
    if (!buf)
        return UINT(bytes->size());
    if (size < bytes->size())
        return 0;
    std::memcpy(buf, bytes->data(), bytes->size());
    return UINT(bytes->size());
}

UINT GetEnhMetaFileHeader(HENHMETAFILE h, UINT size, ENHMETAHEADER* header)
{
    auto bytes = Find(h);
    if (!bytes)
        return 0;
    CEmfReader r(bytes->data(), bytes->size());
    if (!r.IsValid())
        return 0;
    // The header record's nSize also counts the description behind it, so it is capped at the
    // structure size; a shorter header limits the copy in turn.
    const UINT full = std::min<UINT>(r.Header().nSize, UINT(sizeof(ENHMETAHEADER)));
    if (!header)
        return full;
    const UINT n = std::min(size, full);
    std::memcpy(header, &r.Header(), n);
    return n;
}

HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE h, LPCSTR fileName)
{
    auto bytes = Find(h);
    if (!bytes)
        return nullptr;
    // The file is written first, so a failure leaves no new handle behind.
    if (fileName && *fileName && !WriteFile(FsPath(fileName), *bytes))
        return nullptr;
    return Add(std::vector<BYTE>(*bytes));
}

BOOL DeleteEnhMetaFile(HENHMETAFILE h)
{
    MetaFileTable& t = Table();
    std::lock_guard<std::mutex> g(t.lock);
    // Drops only the table's share; a playback that already holds the bytes can finish.
    return t.files.erase(EnhMetaFileId(h)) ? TRUE : FALSE;
}

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE h, const RECT* rect)
{
    auto bytes = Find(h);
    if (!bytes)
        return FALSE;
    return PlayEnhMetaFileBits(hdc, bytes->data(), bytes->size(), rect);
}

// A recording still open here is finished and its handle dropped at once. If it was given a file
// name, the file is still written.
CMetaFileDC::~CMetaFileDC()
{
    if (RecorderOf(m_hDC))
        DeleteEnhMetaFile(CloseEnhanced());
}

BOOL CMetaFileDC::CreateEnhanced(CDC* refDC, LPCTSTR fileName, LPCRECT bounds, LPCTSTR description)
{
    if (m_hDC)
        return FALSE;
    HDC h = CreateEnhMetaFile(refDC ? refDC->m_hDC : nullptr, fileName, bounds, description);
    if (!h)
        return FALSE;
    Attach(h);
    return TRUE;
}

HENHMETAFILE CMetaFileDC::CloseEnhanced()
{
    HDC h = m_hDC;
    if (!h)
        return nullptr;
    // Detached first, so this object no longer holds the handle when the context is destroyed.
    Detach();
    return CloseEnhMetaFile(h);
}
