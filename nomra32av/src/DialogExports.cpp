// Dialog exports: the settings sheet, the frame and layer dialogs with their
// result strings, and the folder chooser.

#include "ExportSupport.h"
#include "FrameDialog.h"
#include "LayerPropertiesDialog.h"
#include "MyPropertySheet.h"
#include "PropertyStrings.h"
#include "uictl/WndExtras.h"

using namespace nomra32av;

void ogdPropDialog(void)
{
    OGD_MODULE_ENTRY();
    CMyPropertySheet sheet;
    sheet.DoModal();
    App()->ReadColorRange();
}

char* ogdFrameProperties(void)
{
    OGD_MODULE_ENTRY();
    CFrameDialog dlg;
    if (dlg.DoModal() != IDOK)
        return HeapCopy(kCancelledResult);
    return HeapCopy(
        FormatFrameProperties(dlg.m_nLatitude, dlg.m_nLongitude, dlg.m_nSizeLatitude, dlg.m_nSizeLongitude));
}

char* ogdLayerProperties(const char* properties)
{
    OGD_MODULE_ENTRY();
    CLayerPropertiesDialog dlg;
    // Read from a copy: the script's own text stays as it was.
    dlg.SetValues(ParseLayerProperties(properties));
    if (dlg.DoModal() != IDOK)
        return HeapCopy(kCancelledResult);
    return HeapCopy(FormatLayerProperties(dlg.GetValues()));
}

char* ogdBrowseForFolder(const char* title)
{
    OGD_MODULE_ENTRY();
    CString path;
    if (!AfxBrowseForFolder(nullptr, title, path) || path.IsEmpty())
        return nullptr;
    return HeapCopy(path);
}
