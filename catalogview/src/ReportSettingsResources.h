// The report settings sheet's caption and page templates, added to the module's
// resources at load.
#pragma once

class CResourceModule;

void AddReportSettingsResources(CResourceModule& resources);
