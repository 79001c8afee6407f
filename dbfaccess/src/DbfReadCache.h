// CDbfReadCache: a read-ahead window over a table file for records read one
// after the other. Sequential reads (forward or backward) are served from one
// 64 KiB window; any other read goes straight to the file. The window's size
// is fixed, whatever the table's record count.
#pragma once

#include <cstdint>
#include <vector>

class CDbfReadCache {
public:
    // Reads len bytes at offset of fd into buf; false when they are not all there.
    bool Read(int fd, int64_t offset, void* buf, int len);
    // Forgets the window (after a write, or for another file).
    void Reset();

private:
    bool Fill(int fd, int64_t start, int64_t want);

    std::vector<unsigned char> m_window;
    int64_t m_start = 0;      // file offset of the window's first byte
    int64_t m_size = 0;       // bytes held
    int64_t m_lastStart = -1; // the previous read
    int64_t m_lastEnd = -1;
};
