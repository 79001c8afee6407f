// The resources of the markup editors (dialog templates, toolbars, the menu of
// special characters, tool tips and pictures) as one resource module, and the
// link that makes them findable from the module state of whoever shows a dialog.
#pragma once

#include <memory>

#include "ui/DynLinkLibrary.h"
#include "ui/ResourceModule.h"

namespace RenderCore {

// Built on first use; the button and menu pictures are drawn then.
CResourceModule& EditorResources();

// Chains the editors' resources into the current module state for as long as
// the object lives, unless that state already finds them.
class EditorResourceScope {
public:
    EditorResourceScope();
    ~EditorResourceScope();
    EditorResourceScope(const EditorResourceScope&) = delete;
    EditorResourceScope& operator=(const EditorResourceScope&) = delete;

private:
    std::unique_ptr<CDynLinkLibrary> m_link;
};

} // namespace RenderCore
