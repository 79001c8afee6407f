// Export macro of the NomraAuto module: built with hidden visibility, it
// offers the in-process server's entry points and its type library.
#pragma once

#define NOMRAAUTO_API __attribute__((visibility("default")))
