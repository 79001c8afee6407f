// Reads bytes as an archive of the fuzzer's stored classes.
// Layout: count n, n object references; a string; a string list; a string map.
#pragma once

#include <cstddef>

#include "framework/Types.h"

// True when the whole input was read without an error; frees what it read.
bool ReadFuzzArchive(const BYTE* data, size_t size);
