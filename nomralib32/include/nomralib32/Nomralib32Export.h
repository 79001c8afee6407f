// Export macro of the nomralib32 module: the module is built with hidden
// visibility, and every class or function it offers to other modules says so.
#pragma once

#define NOMRALIB32_API __attribute__((visibility("default")))
