// Export macro of the dBASE table library: the library is built with hidden
// visibility and exports its classes whole.
#pragma once

#define DBFACCESS_API __attribute__((visibility("default")))
