#pragma once

class CResourceModule;

// The search dialog's template, added to the module's resources.
void AddSearchResources(CResourceModule& resources);
