// Load and unload of the plug-in. The host loads the shared object by name;
// its constructor makes the module state and the application object and runs
// the start-up, its destructor (at unload or at the end of the process) writes
// the closing lines, runs the exit and frees what the scripts left open.

#include "Nomra32avApp.h"
#include "Resources.h"

namespace nomra32av {

namespace {

class CModule {
public:
    CModule() : m_resources("nomra32av"), m_state("nomra32av", &m_resources, TRUE)
    {
        AddModuleResources(m_resources);
        AFX_MANAGE_STATE(&m_state);
        m_app = new CNomra32avApp(&m_state);
        m_app->InitInstance();
    }
    ~CModule()
    {
        {
            AFX_MANAGE_STATE(&m_state);
            m_app->OnFinalRelease();
            m_app->ExitInstance();
            m_app->Library().Close();
            delete m_app;
        }
        m_app = nullptr;
    }
    CModule(const CModule&) = delete;
    CModule& operator=(const CModule&) = delete;

    CNomra32avApp* App() const { return m_app; }
    AFX_MODULE_STATE* State() { return &m_state; }

private:
    CResourceModule m_resources;
    AFX_MODULE_STATE m_state;
    CNomra32avApp* m_app = nullptr;
};

CModule g_module;

} // namespace

CNomra32avApp* App()
{
    return g_module.App();
}

AFX_MODULE_STATE* ModuleState()
{
    return g_module.State();
}

} // namespace nomra32av
