// Load and unload of the plug-in: its module state with its own resources and
// its application object, started when the host loads the shared object.

#include "NomraavelibApp.h"
#include "Resources.h"
#include "WindowHandles.h"
#include "ui/ModuleState.h"
#include "ui/ResourceModule.h"

namespace nomraavelib {

namespace {

class CModule {
public:
    CModule() : m_resources("nomraavelib"), m_state("nomraavelib", &m_resources, TRUE)
    {
        AddModuleResources(m_resources);
        AFX_MANAGE_STATE(&m_state);
        m_app = new CnomraavelibApp(&m_state);
        m_app->InitInstance();
    }
    ~CModule()
    {
        AFX_MANAGE_STATE(&m_state);
        CloseAllWindows();
        m_app->ExitInstance();
        delete m_app;
    }
    CModule(const CModule&) = delete;
    CModule& operator=(const CModule&) = delete;

    AFX_MODULE_STATE* State() { return &m_state; }

private:
    CResourceModule m_resources;
    AFX_MODULE_STATE m_state;
    CnomraavelibApp* m_app = nullptr;
};

CModule g_module;

} // namespace

AFX_MODULE_STATE* ModuleState()
{
    return g_module.State();
}

} // namespace nomraavelib
