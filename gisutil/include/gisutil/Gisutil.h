// gisutil: small utilities for the GIS host's scripts, exported as plain C
// functions with undecorated names.
#pragma once

#include <cstdint>

#ifdef GISUTIL_BUILD
#define GISUTIL_API __attribute__((visibility("default")))
#else
#define GISUTIL_API
#endif

extern "C" {

// CRC-32 (IEEE 802.3, reflected) continued over the 4 bytes at x and then the 4
// bytes at y; a NULL pointer skips its block. Each block ends with an inversion,
// so oguPointCRC32(x, NULL, 0xFFFFFFFF) is the standard CRC-32 of the bytes at x.
GISUTIL_API uint32_t oguPointCRC32(const void* x, const void* y, uint32_t crc);

// Creates one folder (its parent must exist). 0 when the folder was made or a
// folder of that name is there already, -1 otherwise. The path is cp1251 text.
GISUTIL_API int oguMkdir(const char* path);

}
