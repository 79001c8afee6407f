// The catalogview module: its resources, its start-up (the module joins the
// module state that loads it) and InitCatalogview.
#include <algorithm>

#include "DialogResources.h"
#include "ItemKindImages.h"
#include "PlaceholderImages.h"
#include "SearchResources.h"
#include "SymbolPropertiesResources.h"
#include "ReportResources.h"
#include "ToolBarBitmap.h"
#include "TreeIcons.h"
#include "catalogview/Catalogview.h"
#include "catalogview/NomraDoc.h"
#include "catalogview/NomraDocTemplate.h"
#include "catalogview/NomraFrame.h"
#include "catalogview/resource.h"
#include "ui/DynLinkLibrary.h"
#include "ui/ResourceModule.h"
#include "ui/WinApp.h"

namespace {

// In the command strings the text before the newline is the status-bar prompt and the text after
// it the tooltip. The document string is a list of fields split by newlines whose order is fixed,
// so an empty field must keep its newline.
const AFX_STRING_ENTRY kStrings[] = {
    {IDR_NOMRATYPE,
     "\nNomralib\nNomralib\nNomralib Files (*.nomra)\n.nomra\nNomralib.Document\nNomralib Document\n"},
    {ID_COLLAPSE, "Свернуть все дерево\nСвернуть дерево"},
    {ID_CTLGUPLEVEL, "Переход на один уровень вверх\n Вверх"},
    {ID_CTLGSEARCH, "Поиск по каталогу условных знаков\n Поиск "},
    {ID_MENU_ALLIDS, "Показывать все идентификаторы\nВсе идентификаторы"},
    {ID_TOGGLE_SPLITTER, "Скрыт окно условных знаков"},
    {ID_HTML_BACK, "На предыдущую страницу"},
    {ID_CTLG_BOOK, "Сопроводительная документация по базе\n Документация"},
    {IDS_DBLCLICK_PROMPT, "Дважды щелкните для описание знака"},
    {IDS_AXIS_PROMPT, "Выберите из списка значение параметра таблицы"},
};

// The symbol list's cursor over a picture; shown as the nearest stock shape.
const BYTE kSymbolCursor[] = {0};

const UINT kToolBarButtons[] = {ID_COLLAPSE,    ID_CTLGUPLEVEL,     ID_CTLGSEARCH, ID_SEPARATOR, ID_MENU_ALLIDS,
                                ID_TOGGLE_SPLITTER, ID_HTML_BACK, ID_SEPARATOR,  ID_CTLG_BOOK};

const AFX_TOOLBAR_RES kToolBar = {IDR_CTLGTOOLBAR, 16, 16, kToolBarButtons, int(std::size(kToolBarButtons)),
                                  IDR_CTLGTOOLBAR};

// Registers everything from its constructor, so creating the one global object is the module's
// start-up. The members' order matters: resources is declared before extension and so is destroyed
// after it.
struct CatalogviewModule {
    CResourceModule resources{"catalogview"};
    AFX_EXTENSION_MODULE extension;
    AFX_BINARY_RES bitmap{};
    AFX_BINARY_RES cursor{};
    CDynLinkLibrary* pLink = nullptr;

    CatalogviewModule()
    {
        const std::vector<BYTE>& bytes = CatalogToolBarBitmap();
        // The descriptor holds a pointer and a length, so the bytes must stay alive as long as the
        // resources are in use.
        bitmap = AFX_BINARY_RES{AFX_RES_BITMAP, IDR_CTLGTOOLBAR, bytes.data(), bytes.size()};
        cursor = AFX_BINARY_RES{AFX_RES_CURSOR, IDC_SYMBOL_CURSOR, kSymbolCursor, sizeof kSymbolCursor};
        resources.AddStrings(kStrings).AddToolBar(kToolBar).AddBinary(bitmap);
        AddDialogResources(resources);
        resources.AddBinary(CatalogView::TreeIconResource())
            .AddBinary(CatalogView::PlaceholderResource())
            .AddBinary(CatalogView::ItemKindResource())
            .AddBinary(cursor);
        AddSearchResources(resources);
        AddSymbolPropertiesResources(resources);
        AddReportResources(resources);
        // The module's resources and classes join the module state current at load.
        if (AfxInitExtensionModule(extension, &resources))
            pLink = new CDynLinkLibrary(extension);
    }
    ~CatalogviewModule()
    {
        // Teardown reverses start-up: the link refers to extension and goes before it is
        // terminated. When initialization failed, pLink is null and the delete does nothing.
        delete pLink;
        AfxTermExtensionModule(extension);
    }
};

// Built during static initialization, before any function of the module is called from main.
CatalogviewModule g_module;

int ClampTo(int nValue, int nMin, int nMax)
{
    // std::clamp needs nMin to be no greater than nMax.
    return std::clamp(nValue, nMin, nMax);
}

} // namespace

extern "C" CNomraDocTemplate* InitCatalogview(BOOL bAddToApp)
{
    // The template is created from runtime classes with no view class. It is registered only when
    // bAddToApp is set and an application object exists; otherwise the caller just receives the
    // pointer.
    CNomraDocTemplate* pTemplate =
        new CNomraDocTemplate(IDR_NOMRATYPE, RUNTIME_CLASS(CNomraDoc), RUNTIME_CLASS(CNomraFrame), nullptr);
    if (bAddToApp)
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddDocTemplate(pTemplate);
    return pTemplate;
}

// Values within the limits pass unchanged, and others become the nearer limit.
int ClampScale(int nPercent)
{
    return ClampTo(nPercent, kMinScalePercent, kMaxScalePercent);
}

int ClampMagnify(int nPercent)
{
    return ClampTo(nPercent, kMinMagnifyPercent, kMaxMagnifyPercent);
}

int GetProfileScale()
{
    CWinApp* pApp = AfxGetApp();
    // The stored value is clamped on reading, so a profile entry outside the limits never reaches
    // the caller. Without an application object the default of 100 is used, and it passes through
    // the same clamp.
    return ClampScale(pApp ? int(pApp->GetProfileInt("", "Scale", 100)) : 100);
}

int GetProfileMagnify()
{
    CWinApp* pApp = AfxGetApp();
    // Works like GetProfileScale, but with its own limits and a default of 280.
    return ClampMagnify(pApp ? int(pApp->GetProfileInt("", "Magnify", 280)) : 280);
}
