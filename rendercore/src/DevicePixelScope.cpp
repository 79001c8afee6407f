/*
 * Saves the mapping state of a device context before switching it to pixels, and puts it back in
 * the order GDI needs.
 */
#include "DevicePixelScope.h"

namespace RenderCore {

DevicePixelScope::DevicePixelScope(CDC& dc)
    : m_dc(dc), m_mode(dc.GetMapMode()), m_windowOrg(dc.GetWindowOrg()), m_viewportOrg(dc.GetViewportOrg()),
      m_windowExt(dc.GetWindowExt()), m_viewportExt(dc.GetViewportExt())
{
    m_dc.SetMapMode(MM_TEXT);
    m_dc.SetWindowOrg(0, 0);
    m_dc.SetViewportOrg(0, 0);
}

DevicePixelScope::~DevicePixelScope()
{
    m_dc.SetMapMode(m_mode);
    // Other modes have fixed extents and ignore these calls; for MM_ISOTROPIC the window extent
    // must come before the viewport extent, which GDI adjusts to it.
    if (m_mode == MM_ISOTROPIC || m_mode == MM_ANISOTROPIC) {
        m_dc.SetWindowExt(m_windowExt.cx, m_windowExt.cy);
        m_dc.SetViewportExt(m_viewportExt.cx, m_viewportExt.cy);
    }
    m_dc.SetWindowOrg(m_windowOrg.x, m_windowOrg.y);
    m_dc.SetViewportOrg(m_viewportOrg.x, m_viewportOrg.y);
}

} // namespace RenderCore
