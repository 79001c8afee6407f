// The host layouts' index markup must parse any text without crashing, hanging
// or reading past its end; Greek and special pieces are never bold or italic.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "AvBasicText.h"
#include "AvIndexParser.h"
#include "framework/MessageBox.h"

namespace {

void Check(const nomra32av::CAvBasicText* p, const nomra32av::IndexFaces& faces, int depth)
{
    for (; p; p = p->m_pNext) {
        const bool scriptFace = !p->m_strFace.IsEmpty() &&
                                (p->m_strFace == faces.greek || p->m_strFace == faces.special);
        if (scriptFace && (p->m_bBold || p->m_bItalic))
            __builtin_trap();
        if (depth > 40)
            __builtin_trap();  // groups nest no deeper than the parser allows
        Check(p->m_pSuperscript, faces, depth + 1);
        Check(p->m_pSubscript, faces, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const MessageBoxSink quiet = AfxSetMessageBoxSink([](const MessageBoxRequest&) { return IDOK; });
    (void)quiet;
    if (size > 4096)
        return 0;
    const char* bytes = reinterpret_cast<const char*>(data);
    const CString text(bytes, int(strnlen(bytes, size)));
    // Faces that are not installed: the parse asks the system once per face.
    const nomra32av::IndexFaces faces{"FuzzNormal", (size & 1) ? "FuzzGreek" : "", (size & 2) ? "FuzzSpecial" : ""};
    std::unique_ptr<nomra32av::CAvBasicText> root(nomra32av::ParseAvIndex(text, faces));
    Check(root.get(), faces, 0);
    return 0;
}
