// Running a dialog of the editors modally in a test.
#pragma once

#include <functional>

#include "uictl/Dialog.h"

// Shows the dialog; `act` works in it once it is up and must end it.
template <class Dialog>
INT_PTR RunModal(Dialog& dlg, const std::function<void(Dialog&)>& act)
{
    AfxGetDialogHooks().onModal = [&](CDialog& d) { act(static_cast<Dialog&>(d)); };
    const INT_PTR result = dlg.DoModal();
    AfxGetDialogHooks().onModal = nullptr;
    return result;
}
