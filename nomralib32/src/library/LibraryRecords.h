// The small fixed records of a library file: the header of "info_" and the
// catalog list of "ctlginfo_".
#pragma once

#include "framework/File.h"
#include "framework/Array.h"
#include "framework/List.h"
#include "framework/CString.h"

namespace Nomra {

constexpr DWORD kLibraryVersion = 0xC705;
constexpr DWORD kLastVersionWithoutAttributes = 0xC704;

struct LibraryHeader {
    DWORD version = 0;
    CString dateLine;
};

// Reads the version and the first text line; throws the archive error when the
// stream ends before the version.
LibraryHeader ReadLibraryHeader(CFile& file);
// Writes the current version, today's date line, the title and maker lines.
void WriteLibraryHeader(CFile& file);

struct CatalogList {
    CString defaultName;
    CStringList names;
};

// Fills list (which starts empty) from the stream.
void ReadCatalogList(CFile& file, CatalogList& list);
void WriteCatalogList(CFile& file, const CString& defaultName, const CStringList& names);

} // namespace Nomra
