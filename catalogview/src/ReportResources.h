// The report window's resources: its toolbar with the image strip and the
// texts of its buttons, added to the module's resources at load.
#pragma once

class CResourceModule;

void AddReportResources(CResourceModule& resources);
