// The C run-time library's pseudo-random generator, reproduced so that a seed
// gives the same numbers on every platform: values 0 to 32767.
#pragma once

#include <cstdint>

namespace Nomra {

class CrtRandom {
public:
    explicit CrtRandom(uint32_t seed) : m_state(seed) {}
    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return int((m_state >> 16) & 0x7FFF);
    }

private:
    uint32_t m_state;
};

} // namespace Nomra
