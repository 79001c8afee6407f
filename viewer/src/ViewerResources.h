// The viewer program's resources: menu, toolbar and accelerators 128, its
// strings, the settings and About dialogs and the toolbar's image strip.
#pragma once

class CResourceModule;

// The program's resource module (made on first use). With bRussian the command
// prompts that exist in a Russian version are given in Russian.
CResourceModule& ViewerResources(bool bRussian);
// Whether the user interface language is Russian (the locale's language).
bool IsRussianInterface();
