// The symbol properties dialog's template, added to the module's resources at load.
#pragma once

class CResourceModule;

void AddSymbolPropertiesResources(CResourceModule& resources);
