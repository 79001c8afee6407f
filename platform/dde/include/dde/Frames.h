// The wire form of a conversation: every message is one frame of a kind byte,
// a 32-bit transaction number and a 32-bit payload length (little-endian),
// followed by the payload. Payloads are bounded; a frame that declares more
// is refused and the conversation is dropped.
#pragma once

#include <cstdint>
#include <string>

namespace dde {

enum class FrameKind : uint8_t {
    Connect = 'C',   // client: payload is the topic
    Request = 'R',   // client: 4-byte clipboard format, then the item
    Execute = 'E',   // client: payload is the command
    Ack = 'A',       // server: connect or execute accepted
    Data = 'D',      // server: the answer to a request
    Nack = 'N',      // server: refused or no data
};

constexpr size_t kFrameHeaderSize = 9;
// Largest payload either side accepts: far above any item name or answer the
// system exchanges, small enough that a peer cannot make us hold much.
constexpr uint32_t kMaxPayload = 64 * 1024;

struct FrameHeader {
    FrameKind kind = FrameKind::Nack;
    uint32_t transaction = 0;
    uint32_t length = 0;
};

// The header and payload as bytes to send.
std::string EncodeFrame(FrameKind kind, uint32_t transaction, const std::string& payload);
// Reads a header; false when the kind is unknown or the length exceeds kMaxPayload.
bool DecodeFrameHeader(const unsigned char (&bytes)[kFrameHeaderSize], FrameHeader& header);

}  // namespace dde
