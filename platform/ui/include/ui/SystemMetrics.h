// Screen, work-area and icon sizes in the Windows functions' shapes. Headless the
// screen is 1280 x 1024 with the whole screen as work area; a windowing layer
// installs the sizes of its display.
#pragma once

#include <functional>

#include "ui/WinDefs.h"

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXICON 11
#define SM_CYICON 12

#define SPI_GETWORKAREA 0x0030

struct AFX_SCREEN_METRICS {
    int cxScreen = 1280;
    int cyScreen = 1024;
    RECT rcWork{0, 0, 1280, 1024};
    int cxIcon = 32;
    int cyIcon = 32;
};

// The provider of the sizes; an empty function brings the headless ones back.
void AfxSetScreenMetricsProvider(std::function<AFX_SCREEN_METRICS()> provider);
AFX_SCREEN_METRICS AfxGetScreenMetrics();

int GetSystemMetrics(int nIndex);
// SPI_GETWORKAREA fills the RECT at pvParam; other actions are not supported (FALSE).
BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);
