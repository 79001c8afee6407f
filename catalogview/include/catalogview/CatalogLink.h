// CatalogLink: the private "nomralib:" links of description pages and the
// paths of the pages. A link selects a catalog item ("nomralib:moveto?b_code=
// CODE[&start=CODE]") or opens another page of the same catalog folder
// ("nomralib:file?name=PAGE"). The scheme and the verb are read without
// regard to case; the page name keeps its case.
#pragma once

#include <vector>

#include "catalogview/CatalogviewExport.h"
#include "framework/CString.h"

namespace CatalogLink {

// The tokens of a URL split at ':', '?' and '&' (runs give no empty tokens).
CATALOGVIEW_API std::vector<CString> Tokens(const CString& url);
// The value of a parameter token: the text after its first '=', else the token.
CATALOGVIEW_API CString ValueOf(const CString& token);
// Whether the URL's scheme is "nomralib" (any case).
CATALOGVIEW_API bool IsCatalogLink(const CString& url);
// The verb (token 2) in lower case; "" when there is none.
CATALOGVIEW_API CString VerbOf(const CString& url);

struct MoveTo {
    int nCode = 0;   // the item to select; not > 0: nothing to select
    int nStart = 0;  // the code of the item the search starts from; 0 when absent
};
CATALOGVIEW_API MoveTo ParseMoveTo(const CString& url);

// The page name of a "file" link, ".mht" appended unless it ends so. FALSE
// for a name that could leave the page folder (empty, "." or "..", with a
// '/' or '\\', a NUL or a control character); escapes (%XX) are decoded
// first, and UTF-8 from the browser becomes cp1251.
CATALOGVIEW_API BOOL FileLinkName(const CString& url, CString& name);

// The page folder of a library: its path with every ".nomra" (any case)
// replaced by ".files"; the path keeps its case.
CATALOGVIEW_API CString PageFolder(const CString& libraryPath);
// "FOLDER/CAPTION/CODE.mht".
CATALOGVIEW_API CString PagePath(const CString& libraryPath, const CString& caption, int nCode);
// "FOLDER/CAPTION/NAME".
CATALOGVIEW_API CString NamedPagePath(const CString& libraryPath, const CString& caption, const CString& name);
// Whether a page path names an existing file (a file-status query).
CATALOGVIEW_API bool PageExists(const CString& path);
// Whether a page path is a symbolic link (which a "file" link may not open).
CATALOGVIEW_API bool IsSymbolicLink(const CString& path);
// The "mhtml:file://" URL of a page path: spaces as "%20", '%' as "%25".
CATALOGVIEW_API CString MhtmlURL(const CString& path);

} // namespace CatalogLink
