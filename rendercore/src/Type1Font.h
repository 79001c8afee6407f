// TrueType to Type 1 conversion for embedding fonts in PostScript files.
//
// The converter reads a font's outlines with FreeType (quadratic pieces raised
// to cubics), encodes them as Type 1 charstrings (hsbw, rmoveto, rlineto,
// rrcurveto, closepath, endchar; no hints) in a 1000-unit em, encrypts each
// charstring, and writes the clear part of the font program followed by its
// private part still unencrypted. The assembler eexec-encrypts that private
// part and writes the program in its hexadecimal text form (PFA).
//
// Glyphs are encoded for code page 1251, so the cp1251 bytes of the body's
// strings print the right letters; a font with only a symbol cmap gets byte
// c at the glyph of U+F000 + c, as the drawing layer maps it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace RenderCore {

// Writes the unassembled Type 1 program of the face at faceIndex of the font
// file path (UTF-8) into out, defining it as psName (a safe PostScript name).
// False when the file cannot be read as a scalable font.
bool ConvertTrueTypeToType1(const char* path, int faceIndex, FILE* out, const char* psName);

// Reads what the converter wrote (from in's current position) and writes the
// assembled font program to out: the clear part as it is, the private part
// eexec-encrypted as hexadecimal digits (pfa != 0), then the 512 zeros and
// cleartomark. False when in holds no "eexec" part or writing failed.
bool AssembleType1(FILE* in, FILE* out, int pfa);

// The Type 1 encryption (eexec key 55665, charstring key 4330) of plain,
// after `prefix` leading zero bytes.
std::vector<uint8_t> Type1Encrypt(const std::vector<uint8_t>& plain, uint16_t key, int prefix);
// A charstring number (-107..107 in one byte, up to 1131 in two, else five).
void AppendType1Number(std::vector<uint8_t>& out, int32_t v);

} // namespace RenderCore
