// CGdiObject: the framework's wrapper of a graphic-object handle. A wrapper
// made by Create... or Attach owns its object and deletes it when destroyed;
// the wrappers FromHandle returns are temporary and own nothing.
#pragma once

#include "gdi/Gdi.h"

class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject();

    HGDIOBJ m_hObject = nullptr;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    static CGdiObject* FromHandle(HGDIOBJ h);
    // Frees the temporary wrappers made by FromHandle (all of them; none may be in use).
    static void DeleteTempMap();

    BOOL Attach(HGDIOBJ h);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int size, LPVOID out) const;
    UINT GetObjectType() const;
};
