// The registration-script interpreter: a server's registry entries as a
// table, written into the classes hive or removed from it. %NAME% in keys
// and data is replaced from the given pairs.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "com/HResult.h"

enum class ComRegAction {
    Remove,      // written on registration, removed (with its subkeys) on unregistration
    Keep,        // opened on registration, left on unregistration
    ForceRemove, // as Remove, and deleted with all subkeys before it is written
};

struct ComRegEntry {
    const char* key;
    const char* valueName; // "" the default value; null: the key only
    const char* data;
    ComRegAction action;
};

typedef std::vector<std::pair<std::string, std::string>> ComRegReplacements;

HRESULT ComRegistrarRegister(const ComRegEntry* entries, size_t count, const ComRegReplacements& replacements);
HRESULT ComRegistrarUnregister(const ComRegEntry* entries, size_t count, const ComRegReplacements& replacements);
