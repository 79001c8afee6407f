/*
 * Supplies the report toolbar's button texts, layout and images to the resource module. The images
 * are drawn as text, one character per pixel, and turned into a bitmap when AddReportResources
 * runs. Toolbar and bitmap share one id, which ties them together.
 */
#include "ReportResources.h"

#include <iterator>

#include "catalogview/resource.h"
#include "ui/AfxRes.h"
#include "uictl/PictureBitmap.h"
#include "ui/ResourceModule.h"
#include "ui/ResourceTables.h"

namespace {

// In MFC the part before the line break is the status bar text and the part after it is the
// tooltip.
const AFX_STRING_ENTRY kStrings[] = {
    {ID_RPT_PREVPAGE, "Предыдущая страница\nПредыдущая страница"},
    {ID_RPT_NEXTPAGE, "Следующая страница\nСледующая страница"},
    {ID_RPT_SETTINGS, "Параметры печати\nПараметры печати"},
};

// The images are matched to the buttons in this order with separators left out, so the four
// pictures must follow the four commands. A new button needs a picture at the same position.
const UINT kButtons[] = {ID_RPT_PREVPAGE, ID_RPT_NEXTPAGE, ID_SEPARATOR, ID_RPT_SETTINGS, ID_SEPARATOR, ID_FILE_PRINT};

// The count includes separators: six entries for four buttons.
const AFX_TOOLBAR_RES kToolBar = {IDR_RPTTOOLBAR, 16, 15, kButtons, int(std::size(kButtons)), IDR_RPTTOOLBAR};

// Previous page, next page, print settings, print; 16 x 15 each.
const char* const kImages[4][15] = {
    {"................", "........B.......", ".......BB.......", "......BBB.......", ".....BBBBBBBBB..",
     "....BBBBBBBBBB..", "...BBBBBBBBBBB..", "....BBBBBBBBBB..", ".....BBBBBBBBB..", "......BBB.......",
     ".......BB.......", "........B.......", "................", "................", "................"},
    {"................", ".......B........", ".......BB.......", ".......BBB......", "..BBBBBBBBB.....",
     "..BBBBBBBBBB....", "..BBBBBBBBBBB...", "..BBBBBBBBBB....", "..BBBBBBBBB.....", ".......BBB......",
     ".......BB.......", ".......B........", "................", "................", "................"},
    {"................", "..KKKKKKKKKK....", "..KWWWWWWWWK....", "..KWKKKKKKWK....", "..KWWWWWWWWK....",
     "..KWKKKKKWWK....", "..KWWWWWWWWK....", "..KWKKKKKKWK..R.", "..KWWWWWWWWK.RR.", "..KWKKKKWWWKRR..",
     "..KWWWWWWWWRR...", "..KKKKKKKKRRK...", "........R.......", "................", "................"},
    {"................", "....KKKKKKK.....", "....KWWWWWK.....", "....KWWWWWK.....", "..KKKKKKKKKKK...",
     ".KWWWWWWWWWWWK..", ".KWWWWWWWWWGWK..", ".KWWWWWWWWWWWK..", ".KKKKKKKKKKKKK..", ".KWKWWWWWWWKWK..",
     "...KWWWWWWWK....", "...KWKKKKKWK....", "...KWWWWWWWK....", "...KKKKKKKKK....", "................"},
};

} // namespace

void AddReportResources(CResourceModule& resources)
{
    // Passes 4 images of 15 rows as one run of 60 strings, which relies on the array being
    // contiguous. The bytes are static because the bitmap entry only points to them.
    static const std::vector<BYTE> bytes = AfxPictureStripBmp(&kImages[0][0], 4, 16, 15);
    static const AFX_BINARY_RES bitmap{AFX_RES_BITMAP, IDR_RPTTOOLBAR, bytes.data(), bytes.size()};
    resources.AddStrings(kStrings).AddToolBar(kToolBar).AddBinary(bitmap);
}
