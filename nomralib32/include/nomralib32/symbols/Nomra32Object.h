// Base of every graphic object of a library: an object id and the next layer.
#pragma once

#include "framework/Archive.h"
#include "framework/Object.h"
#include "framework/CString.h"
#include "nomralib32/Nomralib32Export.h"

namespace Nomra {

class CNomra32Library;
class LoadGuard;

class NOMRALIB32_API CNomra32Object : public CObject {
    DECLARE_SERIAL(CNomra32Object)
public:
    CNomra32Object();
    explicit CNomra32Object(UINT id);
    CNomra32Object(const CNomra32Object& other);
    CNomra32Object& operator=(const CNomra32Object&) = delete;
    ~CNomra32Object() override;

    void Serialize(CArchive& ar) override;

    virtual CString Description(CString& text);
    virtual CNomra32Object* Clone() const;
    virtual CNomra32Object* Clone(CNomra32Library* library, bool forceCopy);
    virtual void FirstInitialization();

    CNomra32Object* GetNextLayer() const { return m_pNextLayer; }
    CNomra32Object* GetLastLayer();
    // Links layer behind this one; the chain takes it over. The old next layer is
    // returned to the caller, who then owns it.
    CNomra32Object* SetNextLayer(CNomra32Object* layer);
    UINT GetObjectId() const { return m_nObjectId; }
    void SetObjectId(UINT id) { m_nObjectId = id; }

protected:
    CNomra32Object* m_pNextLayer = nullptr;
    UINT m_nObjectId = 0;

private:
    // Book-keeping of the table reader while the object is being loaded.
    UINT m_nLoadIndex = UINT(-1);
    BYTE m_loadMarks = 0;

    friend class LoadGuard;
};

} // namespace Nomra
