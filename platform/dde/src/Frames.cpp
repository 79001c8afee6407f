/*
 * Turns frames into bytes and header bytes back into fields, using shifts so that the layout does
 * not depend on the host's byte order.
 */
#include "dde/Frames.h"

namespace dde {

namespace {

void PutU32(std::string& out, uint32_t v)
{
    // Low byte first: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}

uint32_t GetU32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool KnownKind(uint8_t k)
{
    switch (FrameKind(k)) {
    case FrameKind::Connect:
    case FrameKind::Request:
    case FrameKind::Execute:
    case FrameKind::Ack:
    case FrameKind::Data:
    case FrameKind::Nack:
        return true;
    }
    return false;
}

}  // namespace

std::string EncodeFrame(FrameKind kind, uint32_t transaction, const std::string& payload)
{
    std::string out;
    out.reserve(kFrameHeaderSize + payload.size());
    out.push_back(char(kind));
    PutU32(out, transaction);
    // The bound is not checked here: Transact and ServeFrame test the size before they encode.
    PutU32(out, uint32_t(payload.size()));
    out += payload;
    return out;
}

bool DecodeFrameHeader(const unsigned char (&bytes)[kFrameHeaderSize], FrameHeader& header)
{
    if (!KnownKind(bytes[0]))
        return false;
    header.kind = FrameKind(bytes[0]);
    header.transaction = GetU32(bytes + 1);
    header.length = GetU32(bytes + 5);
    // The fields are already set when the length is refused, so they count only after true.
    return header.length <= kMaxPayload;
}

}  // namespace dde
