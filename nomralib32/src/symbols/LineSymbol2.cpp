/*
 * Works out how far a layered line symbol reaches on either side of its axis. GetLineBBox widens
 * the caller's two bounds layer by layer, and GetLeftMargin returns the lower one as a distance.
 */
#include "nomralib32/symbols/LineSymbol2.h"

#include <algorithm>
#include <cstdlib>

#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"

namespace Nomra {

CLineSymbol2::CLineSymbol2(CLineSymbol* line) : CMapSymbol2(line)
{
}

CVariantSymbol* CLineSymbol2::GetSymbol()
{
    return m_pSymbol;
}

void CLineSymbol2::GetLineBBox(int& above, int& below)
{
    int a = 0, b = 0;
    for (CNomra32Object* o = m_pSymbol; o; o = o->GetNextLayer()) {
        auto* line = dynamic_cast<CLineSymbol*>(o);
        if (!line)
            continue;
        const CString& t = line->GetTemplate();
        if (line->GetStyle() == 0) {
            // A plain stroke spreads half its width each way: width 5 gives 2 and -2, and an
            // offset of 3 then makes that -1 and -5.
            a = int(line->GetWidth()) / 2;
            b = -a;
        } else {
            for (int i = 0; i + 1 < t.GetLength(); ++i) {
                if (t[i] == '3') {
                    a = line->GetDash();
                    b = 0;
                } else if (t[i] == '4' && line->GetTemplateMarker()) {
                    const CMarkerSymbol* m = line->GetTemplateMarker();
                    const int h = int(m->GetCellHeight()), y = m->GetOffsetY();
                    a = h - y - h / 2;
                    b = -(y + h / 2);
                }
            }
        }
        a -= line->GetOffset();
        b -= line->GetOffset();
        // The bounds can only widen, so the caller must set both first; GetLeftMargin starts them
        // at 0, which keeps below at 0 or less.
        above = std::max(above, a);
        below = std::min(below, b);
    }
}

int CLineSymbol2::GetLeftMargin()
{
    int above = 0, below = 0;
    GetLineBBox(above, below);
    return std::abs(below);
}

} // namespace Nomra
