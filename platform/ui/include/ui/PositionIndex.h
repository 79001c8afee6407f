// POSITION values over a vector: index + 1, NULL past the end.
#pragma once

#include <vector>

#include "framework/Types.h"

template <class T>
POSITION AfxFirstPosition(const std::vector<T>& list)
{
    return list.empty() ? nullptr : reinterpret_cast<POSITION>(uintptr_t(1));
}

// The element at rPos (NULL when rPos is out of range); rPos moves to the next one.
template <class T>
T AfxNextAtPosition(const std::vector<T>& list, POSITION& rPos)
{
    size_t i = size_t(reinterpret_cast<uintptr_t>(rPos));
    if (i == 0 || i > list.size()) {
        rPos = nullptr;
        return nullptr;
    }
    rPos = i < list.size() ? reinterpret_cast<POSITION>(uintptr_t(i + 1)) : nullptr;
    return list[i - 1];
}
