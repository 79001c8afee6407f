// The first-generation index markup must parse any text without crashing,
// hanging or reading past its end; a parsed tree stores and loads back the same.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "framework/Archive.h"
#include "framework/Exception.h"
#include "framework/MemFile.h"
#include "rendercore/BasicText.h"

namespace {

bool SameTree(const CBasicText* a, const CBasicText* b)
{
    for (; a && b; a = a->m_pNext, b = b->m_pNext) {
        if (a->m_strText != b->m_strText || a->m_bBold != b->m_bBold || a->m_bItalic != b->m_bItalic ||
            a->m_strFace != b->m_strFace || !SameTree(a->m_pSuperscript, b->m_pSuperscript) ||
            !SameTree(a->m_pSubscript, b->m_pSubscript))
            return false;
    }
    return !a && !b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    // Index texts come from C strings: they end at the first NUL.
    const char* bytes = reinterpret_cast<const char*>(data);
    CString text(bytes, int(strnlen(bytes, size)));
    std::unique_ptr<CBasicText> tree;
    try {
        tree.reset(_ogdBuildIndex(nullptr, text, "Arial", "Symbol", "Orvane"));
    } catch (const CString&) {
        return 0;
    }
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(tree.get());
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CBasicText* loaded = nullptr;
    try {
        ar >> loaded;
    } catch (CException* e) {
        e->Delete();
        return 0;  // deeper than a stored tree may nest
    }
    std::unique_ptr<CBasicText> owner(loaded);
    if (!SameTree(tree.get(), loaded))
        __builtin_trap();
    return 0;
}
