// The in-process automation server NomraAuto: its exported entry points and
// the identifiers clients use. The interfaces, enumerations and GUIDs of the
// type library are in the generated "nomraauto/Nomralib.h".
#pragma once

#include "nomraauto/NomraAutoExport.h"
#include "nomraauto/Nomralib.h"

// {D74F591B-0D81-45DF-A439-7AA01617E517}
constexpr GUID APPID_NomraAuto = {0xD74F591B, 0x0D81, 0x45DF, {0xA4, 0x39, 0x7A, 0xA0, 0x16, 0x17, 0xE5, 0x17}};

extern "C" {
NOMRAAUTO_API HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv);
NOMRAAUTO_API HRESULT DllCanUnloadNow();
NOMRAAUTO_API HRESULT DllRegisterServer();
NOMRAAUTO_API HRESULT DllUnregisterServer();
}
