// What the two number items of the symbol properties grids share: a value of
// one integer type, optionally written through to a bound variable, shown as
// "%i", and read back from typed text with atoi.
#pragma once

#include <cstdlib>

#include "uictl/PropertyGrid.h"

template <class T>
class CNumberGridItemT : public CPropertyGridItem {
public:
    CNumberGridItemT(LPCSTR lpszCaption, T nValue, T* pBindNumber = nullptr)
        : CPropertyGridItem(lpszCaption), m_pBindNumber(pBindNumber)
    {
        SetNumber(nValue);
    }
    CNumberGridItemT(UINT nID, T nValue, T* pBindNumber = nullptr)
        : CPropertyGridItem(nID), m_pBindNumber(pBindNumber)
    {
        SetNumber(nValue);
    }

    void SetNumber(T nValue)
    {
        m_nValue = nValue;
        if (m_pBindNumber)
            *m_pBindNumber = nValue;
        CString text;
        text.Format("%i", int(nValue));
        CPropertyGridItem::SetValue(text);
    }
    T GetNumber() const { return m_nValue; }
    void SetValue(CString strValue) override { SetNumber(T(std::atoi(strValue))); }

protected:
    T m_nValue = 0;
    T* m_pBindNumber;
};
