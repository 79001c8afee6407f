// A drawable label: a formatted text made from a position's formula, chained
// to the following label of its symbol.
#pragma once

#include "framework/Object.h"
#include "framework/Types.h"
#include "nomralib32/Nomralib32Export.h"

class CBasicText3;
class CMapDC;

namespace Attribute {

class Position;

class NOMRALIB32_API Cluster : public CObject {
    DECLARE_SERIAL(Cluster)
public:
    enum { flagReference = 2 };

    Cluster();
    // Takes the text over; the position is borrowed.
    Cluster(CBasicText3* text, const Position* position);
    Cluster(const Cluster&) = delete;
    Cluster& operator=(const Cluster&) = delete;
    // Deletes the text and the clusters chained after this one, never the
    // positions or symbols.
    ~Cluster() override;

    // The size in 0.01 mm (in MM_HIMETRIC, set for the call when needed).
    virtual CSize Size(CMapDC* dc);
    // The size in logical units at trunc(position size x scale), unwrapped.
    virtual CSize SizeDP(CMapDC* dc, double scale, int tight);
    // Paints with the first line starting at point, turned by degrees.
    virtual void Paint(CMapDC* dc, const POINT& point, int degrees, int tight);
    // A cluster for the same position with a new text made from this
    // text's markup, without the following clusters; owned by the caller.
    virtual Cluster* Clone() const;

    // Record: the text, the position and the next cluster as references.
    void Serialize(CArchive& ar) override;

    // Appends a chain at the end of the chain that starts here.
    void Append(Cluster* chain);

    DWORD m_dwFlags;            // flagReference for a reference cluster; not stored
    CBasicText3* m_pText;       // owned; null for a reference cluster
    const Position* m_pPosition;  // borrowed (owned only when read from an archive)
    Cluster* m_pNext;           // owned

protected:
    bool m_bOwnsPosition;
};

} // namespace Attribute
