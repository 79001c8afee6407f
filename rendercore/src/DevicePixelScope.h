// Puts a device context into device pixels (MM_TEXT, window and viewport
// origins at 0) for the lifetime of the object and restores its mapping mode,
// extents and origins afterwards.
#pragma once

#include "gdi/DC.h"

namespace RenderCore {

class DevicePixelScope {
public:
    explicit DevicePixelScope(CDC& dc);
    ~DevicePixelScope();
    DevicePixelScope(const DevicePixelScope&) = delete;
    DevicePixelScope& operator=(const DevicePixelScope&) = delete;

private:
    CDC& m_dc;
    int m_mode;
    CPoint m_windowOrg;
    CPoint m_viewportOrg;
    CSize m_windowExt;
    CSize m_viewportExt;
};

} // namespace RenderCore
