// Seams through which a library adds the fonts it comes with to the process and
// asks the user for a fonts folder. The drawing layer plugs in the font side;
// the GUI plugs in the question. Headless, no fonts are added and the question
// is cancelled.
#pragma once

#include <functional>

#include "framework/CString.h"
#include "nomralib32/Nomralib32Export.h"

namespace Nomra {

class NOMRALIB32_API IFontResources {
public:
    virtual ~IFontResources() = default;
    // Adds the font file at path (UTF-8) to the process; returns the number of
    // fonts it added.
    virtual int AddFontFile(const std::string& path) = 0;
    // Removes a font file added before.
    virtual void RemoveFontFile(const std::string& path) = 0;
    // Tells every window that the set of fonts changed.
    virtual void BroadcastFontChange() = 0;
};

// Asked when neither the library's "fonts" folder nor its own folder holds a
// font: shows an open-file dialog with the given title, filter and default
// extension and returns true with the chosen file's path (UTF-8), or false when
// the user cancels.
using FontFilePicker = std::function<bool(const CString& title, const CString& filter,
                                          const CString& defaultExt, std::string& chosen)>;

// Installs the font side (NULL restores the default, which adds nothing).
NOMRALIB32_API void SetFontResources(IFontResources* fonts);
NOMRALIB32_API IFontResources* GetFontResources();
// Installs the question (an empty function restores the default, which cancels).
NOMRALIB32_API void SetFontFilePicker(FontFilePicker picker);
NOMRALIB32_API const FontFilePicker& GetFontFilePicker();

} // namespace Nomra
