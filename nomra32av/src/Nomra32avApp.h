// The application object of the nomra32av plug-in: start-up and exit, the
// extension log, the settings under "Ostrel"/"nomra32av" and the library that
// the scripts work with. One exists while the plug-in is loaded.
#pragma once

#include <memory>

#include "ExtensionLog.h"
#include "ScriptLibrary.h"
#include "ui/WinApp.h"

namespace Nomra {
class CCtlgTree;
}

namespace nomra32av {

class CNomra32avApp : public CWinApp {
public:
    // state: the module state of the plug-in; clock: the log's time stamps.
    explicit CNomra32avApp(AFX_MODULE_STATE* state, CExtensionLog::Clock clock = CExtensionLog::LocalTime);
    ~CNomra32avApp() override;

    // Writes the closing lines and stops the log.
    virtual void OnFinalRelease();
    BOOL InitInstance() override;
    int ExitInstance() override;

    CExtensionLog& Log() { return *m_log; }
    CScriptLibrary& Library() { return m_library; }
    // The catalog tree of the map set loaded by the last ogdGetMapName, or none.
    Nomra::CCtlgTree* GetMapTree() const { return m_pMapTree.get(); }
    // Replaces the cached tree (the previous one is deleted); takes tree over.
    void SetMapTree(Nomra::CCtlgTree* tree);
    // The in-memory copy of "ColorRange", read at start-up.
    int GetColorRange() const { return m_nColorRange; }
    void ReadColorRange();

    // "<folder of the running program>/nomra32av.LOG", cp1251.
    CString DefaultLogPath();
    // The full path of the loaded nomralib32 module, empty when it cannot be found.
    static CString ModelModulePath();

private:
    std::unique_ptr<CExtensionLog> m_log;
    CScriptLibrary m_library;
    std::unique_ptr<Nomra::CCtlgTree> m_pMapTree;
    int m_nStartups = 0;
    int m_nColorRange = 0;
};

// The settings: the profile's key word and where the values lie.
extern const char kRegistryKey[];
extern const char kSettingsSection[];

// The plug-in's application object while it is loaded (NULL otherwise).
CNomra32avApp* App();
// The module state every export switches to.
AFX_MODULE_STATE* ModuleState();

} // namespace nomra32av
