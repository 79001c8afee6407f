// Export macro of the catalog browser module: the module is built with hidden
// visibility, and every class or function it offers to other modules says so.
#pragma once

#define CATALOGVIEW_API __attribute__((visibility("default")))
