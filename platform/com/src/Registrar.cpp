/*
 * Writes a table of registry entries into the classes hive and removes it again. Registering walks
 * the table forwards and unregistering backwards; both expand %name% tokens, so they need equal
 * replacements to reach the same keys. The first failing write or delete ends the run and undoes
 * nothing.
 */
#include "com/Registrar.h"

#include <set>

#include "com/Activation.h"

namespace {

std::string Expand(const char* text, const ComRegReplacements& replacements)
{
    std::string s = text ? text : "";
    for (const auto& r : replacements) {
        const std::string token = "%" + r.first + "%";
        // The search resumes after the inserted text, so a replacement that contains its own token
        // can't loop.
        for (size_t at = s.find(token); at != std::string::npos; at = s.find(token, at + r.second.size()))
            s.replace(at, token.size(), r.second);
    }
    return s;
}

} // namespace

HRESULT ComRegistrarRegister(const ComRegEntry* entries, size_t count, const ComRegReplacements& replacements)
{
    std::set<std::string> cleared;
    for (size_t i = 0; i < count; ++i) {
        const ComRegEntry& e = entries[i];
        const std::string key = Expand(e.key, replacements);
        // A ForceRemove key is wiped at its first entry; later entries for the same key must keep
        // the values just written.
        if (e.action == ComRegAction::ForceRemove && cleared.insert(key).second && !CClassesHive::DeleteTree(key.c_str()))
            return REGDB_E_WRITEREGDB;
        const bool ok = e.valueName
                          ? CClassesHive::SetValue(key.c_str(), e.valueName, Expand(e.data, replacements).c_str())
                          : CClassesHive::CreateKey(key.c_str());
        if (!ok)
            return REGDB_E_WRITEREGDB;
    }
    return S_OK;
}

HRESULT ComRegistrarUnregister(const ComRegEntry* entries, size_t count, const ComRegReplacements& replacements)
{
    for (size_t i = count; i-- > 0;) {
        const ComRegEntry& e = entries[i];
        // Keys marked Keep stay, and so does what lies under them unless another entry names it.
        if (e.action == ComRegAction::Keep)
            continue;
        const std::string key = Expand(e.key, replacements);
        if (!CClassesHive::DeleteTree(key.c_str()))
            return REGDB_E_WRITEREGDB;
    }
    return S_OK;
}
