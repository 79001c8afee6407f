// The dialog "Параметры рамки": the upper left corner and the size of a map
// sheet in degrees, for the script that draws the sheet's frame.
#pragma once

#include <cstdint>

#include "uictl/Dialog.h"

namespace nomra32av {

class CFrameDialog : public CDialog {
public:
    explicit CFrameDialog(CWnd* pParent = nullptr);

    int32_t m_nLatitude;
    int32_t m_nLongitude;
    int32_t m_nSizeLatitude;
    int32_t m_nSizeLongitude;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

} // namespace nomra32av
