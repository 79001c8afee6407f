// The plug-in's own copies of the resources that the catalog window's classes
// load from the current module: the toolbar, the image strips, the cursor, the
// search dialog, the frame's menu and the document string.
#pragma once

class CResourceModule;

namespace nomraavelib {

constexpr unsigned kDocResourceId = 105;   // menu and document string
constexpr unsigned kToolBarId = 103;
constexpr unsigned kExitCommand = 32774;   // the menu's only item, handled by nothing

void AddModuleResources(CResourceModule& resources);

} // namespace nomraavelib
