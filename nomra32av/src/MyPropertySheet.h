// The settings sheet "Параметры модуля Nomra32av" with its three pages.
#pragma once

#include "MyPropertyPage1.h"
#include "MyPropertyPage2.h"
#include "MyPropertyPage3.h"

namespace nomra32av {

class CMyPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(CMyPropertySheet)
public:
    explicit CMyPropertySheet(CWnd* pParentWnd = nullptr);

    CMyPropertyPage1 m_page1;
    CMyPropertyPage2 m_page2;
    CMyPropertyPage3 m_page3;
};

} // namespace nomra32av
