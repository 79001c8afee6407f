// Builds the bytes of archive records by hand, straight from the format tables,
// to check the reader and the writer against.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ByteBuilder {
public:
    ByteBuilder& u8(uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
    ByteBuilder& u16(uint16_t v) { return u8(uint8_t(v)).u8(uint8_t(v >> 8)); }
    ByteBuilder& u32(uint32_t v) { return u16(uint16_t(v)).u16(uint16_t(v >> 16)); }
    ByteBuilder& raw(const std::string& s)
    {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // Count: WORD below 0xFFFF, else 0xFFFF and a DWORD.
    ByteBuilder& count(uint32_t n) { return n < 0xFFFF ? u16(uint16_t(n)) : u16(0xFFFF).u32(n); }
    // 8-bit string with its three-step length prefix.
    ByteBuilder& str(const std::string& s)
    {
        const size_t n = s.size();
        if (n < 0xFF)
            u8(uint8_t(n));
        else if (n < 0xFFFE)
            u8(0xFF).u16(uint16_t(n));
        else
            u8(0xFF).u16(0xFFFF).u32(uint32_t(n));
        return raw(s);
    }
    // Object of a class new in this stream: tag 0xFFFF and the class descriptor.
    ByteBuilder& newClass(uint16_t schema, const std::string& name)
    {
        return u16(0xFFFF).u16(schema).u16(uint16_t(name.size())).raw(name);
    }
    // Object of a class seen before under index.
    ByteBuilder& oldClass(uint32_t index)
    {
        return index < 0x7FFF ? u16(uint16_t(0x8000 + index)) : u16(0x7FFF).u32(0x80000000u + index);
    }
    // Back reference to the object that received index.
    ByteBuilder& ref(uint32_t index) { return index < 0x7FFF ? u16(uint16_t(index)) : u16(0x7FFF).u32(index); }
    ByteBuilder& null() { return u16(0); }
    ByteBuilder& append(const ByteBuilder& other) { return append(other.bytes); }
    ByteBuilder& append(const std::vector<uint8_t>& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    // The record of a catalog item: code, level, kind, name, comment, word.
    ByteBuilder& item(uint32_t code, uint8_t level, uint8_t kind, const std::string& name,
                      const std::string& comment = "", uint32_t data = 0)
    {
        return u32(code).u8(level).u8(kind).str(name).str(comment).u32(data);
    }

    std::vector<uint8_t> bytes;
};
