// The catalog browser's dialog templates and their strings (the report settings
// sheet, the new-catalog dialog), added to the module's resources at load.
#pragma once

class CResourceModule;

void AddDialogResources(CResourceModule& resources);
