// Conversions at the toolkit's edge: texts (cp1251 <-> UTF-8, in
// uiwx/WxSession.h), images, mouse and key codes, command ids and menu bars.
#pragma once

#define WXWIDGETS_CONVERSIONS
#include <wx/wx.h>

#include <cstdint>
#include <vector>

#include "ui/ResourceTables.h"
#include "uiwx/WxSession.h"

// A 0x00RRGGBB image as a toolkit bitmap, and back.
wxBitmap AfxPixelsToBitmap(const std::vector<uint32_t>& px, int w, int h);
// A framework command id as a menu or accelerator id the toolkit takes, and back.
int AfxWxCommandId(UINT nID);
UINT AfxCommandOfWxId(int nWxId);
// A menu built from a menu table (with prompts from the string table as help).
wxMenuBar* AfxBuildMenuBar(const AFX_MENU_RES* pMenu);
// The window's mouse key flags (MK_*) from an event.
UINT AfxMouseFlags(const wxMouseState& e);
// Virtual key code of a toolkit key code; 0 when none.
UINT AfxVirtualKey(int nWxKey);
