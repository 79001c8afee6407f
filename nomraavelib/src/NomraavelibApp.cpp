/*
 * Starts the plug-in's application: the nomralib32 library is initialized before the base class,
 * then the profile key is set.
 */
#include "NomraavelibApp.h"

#include "nomralib32/library/Nomra32Library.h"

namespace nomraavelib {

const char kRegistryKey[] = "NomraAveLib";

BOOL CnomraavelibApp::InitInstance()
{
    InitNomralib32ExtDLL();
    CWinApp::InitInstance();
    SetRegistryKey(kRegistryKey);
    return TRUE;
}

} // namespace nomraavelib
