// Typing into a rich-edit control in tests: characters and keys go to the
// control's widget as the keyboard would give them (to the control itself when
// it has none).
#pragma once

#include "framework/Types.h"

class CWnd;

namespace wxharness {

bool TypeInto(CWnd* pRichEdit, const char* lpszText);
bool KeyInto(CWnd* pRichEdit, UINT nVirtKey, bool bCtrl);

} // namespace wxharness
