// Loads the nomra32av plug-in by name, as a GIS host does, and resolves every
// script function of the prototype list by its name.
#pragma once

#include <string>
#include <vector>

#include "nomra32av/ogdExports.h"

namespace ogdhost {

// One pointer per export, named as the export.
struct OgdFunctions {
#define OGD_POINTER_MEMBER(name, result, params, form) name##_t name = nullptr;
    OGD_EXPORT_LIST(OGD_POINTER_MEMBER)
#undef OGD_POINTER_MEMBER
};

// One entry of the prototype list: its name, call form and resolved address.
struct OgdEntry {
    const char* name;
    OgdCallForm form;
    void* address;
};

class PluginHost {
public:
    PluginHost() = default;
    ~PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // Loads the plug-in and resolves the exports; false with Error() set
    // when it cannot be loaded or an export is missing.
    bool Load(const std::string& path);
    // Unloads it (the plug-in writes its closing lines).
    void Unload();
    bool IsLoaded() const { return m_handle != nullptr; }
    const std::string& Error() const { return m_error; }

    const OgdFunctions& Functions() const { return m_functions; }
    std::vector<OgdEntry> Entries() const;
    const OgdEntry* FindEntry(const std::string& name) const;

    // A string result taken over and freed, as the host owns it; NULL gives "(null)".
    static std::string TakeString(char* result);

private:
    void* m_handle = nullptr;
    OgdFunctions m_functions;
    std::vector<OgdEntry> m_entries;
    std::string m_error;
};

// The plug-in beside the running program, else the name for the loader's search.
std::string DefaultPluginPath();

} // namespace ogdhost
