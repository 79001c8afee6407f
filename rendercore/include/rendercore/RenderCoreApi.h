// Export macro of the rendercore library (built with hidden visibility).
#pragma once

#define RENDERCORE_API __attribute__((visibility("default")))
