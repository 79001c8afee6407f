// Blocking socket reads and writes bounded by a deadline.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "dde/Frames.h"

namespace dde {

using Clock = std::chrono::steady_clock;

enum class IoResult { Ok, Timeout, Closed, Error };

IoResult WriteAll(int fd, const std::string& bytes, Clock::time_point deadline);
// `got` counts the bytes read, also when the call fails.
IoResult ReadExact(int fd, void* buffer, size_t count, Clock::time_point deadline, size_t* got = nullptr);
// One frame; Error also for a malformed header, and for a time-out after part
// of the frame came (the stream is then out of step). Timeout means no byte of
// the frame was read.
IoResult ReadFrame(int fd, FrameHeader& header, std::string& payload, Clock::time_point deadline);

// True when the process at the other end of a connected socket runs under our user.
bool PeerIsSameUser(int fd);

Clock::time_point DeadlineAfter(unsigned long ms);

}  // namespace dde
