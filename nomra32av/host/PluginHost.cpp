/*
 * Opens a shared library and fills a table of function pointers and a list of entries from one
 * export list. Load runs Unload first, and Unload clears handle, pointers and entries together, so
 * the three are filled or empty as one. Addresses taken from the table or the list are void after
 * the next Load or Unload.
 */
#include "PluginHost.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

namespace ogdhost {

namespace {

const char kPluginName[] = "libnomra32av.so";

} // namespace

PluginHost::~PluginHost()
{
    Unload();
}

bool PluginHost::Load(const std::string& path)
{
    Unload();
    m_error.clear();
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* why = dlerror();
        m_error = why ? why : "cannot load " + path;
        return false;
    }
    std::string missing;
// Each missing export is added to one message, so a failed load names them all at once.
#define OGD_RESOLVE(name, result, params, form)                                                                  \
    m_functions.name = reinterpret_cast<name##_t>(dlsym(m_handle, #name));                                      \
    if (!m_functions.name)                                                                                       \
        missing += std::string(missing.empty() ? "" : ", ") + #name;                                            \
    m_entries.push_back(OgdEntry{#name, form, reinterpret_cast<void*>(m_functions.name)});
    OGD_EXPORT_LIST(OGD_RESOLVE)
#undef OGD_RESOLVE
    if (!missing.empty()) {
        m_error = "the plug-in lacks " + missing;
        // Unload leaves m_error alone, so the message outlives it.
        Unload();
        return false;
    }
    return true;
}

void PluginHost::Unload()
{
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
    m_functions = OgdFunctions{};
    m_entries.clear();
}

std::vector<OgdEntry> PluginHost::Entries() const
{
    return m_entries;
}

const OgdEntry* PluginHost::FindEntry(const std::string& name) const
{
    for (const OgdEntry& e : m_entries)
        if (name == e.name)
            return &e;
    return nullptr;
}

std::string PluginHost::TakeString(char* result)
{
    if (!result)
        return "(null)";
    // Copied before the free, since the text lives in the freed block.
    std::string text(result);
    std::free(result);
    return text;
}

std::string DefaultPluginPath()
{
    char buf[4096];
    // readlink writes no closing zero, so the length n bounds the path.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n > 0) {
        std::string path(buf, size_t(n));
        std::string beside = path.substr(0, path.rfind('/') + 1) + kPluginName;
        if (access(beside.c_str(), R_OK) == 0)
            return beside;
    }
    return kPluginName;
}

} // namespace ogdhost
