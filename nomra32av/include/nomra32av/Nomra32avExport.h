// Export macro of the nomra32av plug-in: the module is built with hidden
// visibility and offers only its ogd functions to the host.
#pragma once

#define NOMRA32AV_API __attribute__((visibility("default")))
