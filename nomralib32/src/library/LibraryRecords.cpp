/*
 * Reads and writes two records of a library: the header with its version and text lines, and the
 * list of catalog names with the default one. Each reader must take the fields in the order its
 * writer stores them.
 */
#include "library/LibraryRecords.h"

#include <ctime>

#include "framework/Archive.h"

namespace Nomra {

namespace {

const char kTitleLine[] = "Nomralib32 data storage\n";
const char kMakerLine[] = "2025-2026 Nomralib developers, nomralib project\n";

CString DateLine()
{
    char buffer[128] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The line feed ending the format is what stops ReadLibraryHeader. If the text did not fit,
    // strftime would return 0 and the line would be empty.
    const size_t n = std::strftime(buffer, sizeof buffer, "%A, %B %d, %Y\n", &local);
    return CString(buffer, int(n));
}

void WriteText(CArchive& ar, const char* text, size_t length)
{
    // Written as bare bytes without a length, which is why the reader has to look for the line
    // end.
    ar.Write(text, UINT(length));
}

} // namespace

LibraryHeader ReadLibraryHeader(CFile& file)
{
    CArchive ar(&file, CArchive::load);
    LibraryHeader header;
    ar >> header.version;
    // The first line ends at a line feed or a carriage return (which takes one
    // more byte with it) or at the end of the stream.
    char c = 0;
    while (ar.Read(&c, 1) == 1) {
        if (c == '\n')
            break;
        if (c == '\r') {
            ar.Read(&c, 1);
            break;
        }
        header.dateLine += c;
    }
    return header;
}

void WriteLibraryHeader(CFile& file)
{
    CArchive ar(&file, CArchive::store);
    ar << kLibraryVersion;
    const CString date = DateLine();
    WriteText(ar, date.GetString(), size_t(date.GetLength()));
    // The - 1 leaves out the terminating zero. This line and the next are not read back by
    // ReadLibraryHeader.
    WriteText(ar, kTitleLine, sizeof kTitleLine - 1);
    WriteText(ar, kMakerLine, sizeof kMakerLine - 1);
    ar.Close();
}

void ReadCatalogList(CFile& file, CatalogList& list)
{
    CArchive ar(&file, CArchive::load);
    ar >> list.defaultName;
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR i = 0; i < count; ++i) {
        CString name;
        ar >> name;
        // Names are appended in stored order to whatever the list already holds, so pass an empty
        // one.
        list.names.AddTail(name);
    }
}

void WriteCatalogList(CFile& file, const CString& defaultName, const CStringList& names)
{
    CArchive ar(&file, CArchive::store);
    ar << defaultName;
    ar.WriteCount(DWORD_PTR(names.GetCount()));
    for (POSITION pos = names.GetHeadPosition(); pos;)
        ar << names.GetNext(pos);
    // Closing writes out what the archive still buffers before the caller uses the file again.
    ar.Close();
}

} // namespace Nomra
