// Export macro of libnomralib32: the library is built with hidden visibility.
#pragma once

#define NOMRALIB32_API __attribute__((visibility("default")))
