// The catalog search itself, apart from any window: the items of a tree (or a
// list of earlier hits) whose texts match a pattern, or whose symbols' graphics
// match a graphics key. The dialog, the tests and the benchmark call it alike.
#pragma once

#include <functional>
#include <vector>

#include "catalogview/CatalogviewExport.h"
#include "framework/CString.h"

namespace Nomra {
class CCtlgItem;
class CCtlgTree;
class CNomra32Library;
} // namespace Nomra

namespace CtlgSearch {

struct Options {
    CString pattern;
    bool inComments = false;  // also the items' comments
    bool matchCase = false;
    bool extended = false;    // the symbols' graphics instead of the texts
};

// Told every kProgressStride steps and after the last one, with the number of
// steps done; answering false stops the search at once (nothing of the tree is
// touched after that answer).
using Progress = std::function<bool(int nDone)>;
constexpr int kProgressStride = 256;

struct Result {
    std::vector<Nomra::CCtlgItem*> hits;
    bool bCancelled = false;
};

// Every item of the tree in array order: one step per item; a match inside a
// table's cell lists the cell item, not the table.
CATALOGVIEW_API Result SearchCatalog(Nomra::CCtlgTree& tree, Nomra::CNomra32Library* pLibrary, const Options& options,
                                     const Progress& progress = {});
// Within earlier hits, in their order: one step per hit.
CATALOGVIEW_API Result SearchWithinHits(const std::vector<Nomra::CCtlgItem*>& items, Nomra::CNomra32Library* pLibrary,
                                        const Options& options, const Progress& progress = {});
// Every symbol of the library in code order whose graphics match the key: the
// first item of the tree that finds the symbol's code stands for it.
CATALOGVIEW_API Result SearchGraphics(Nomra::CCtlgTree& tree, Nomra::CNomra32Library* pLibrary, const CString& key,
                                      const Progress& progress = {});

// Whether the graphics of the symbol with this code match the key.
CATALOGVIEW_API bool GraphicsMatch(Nomra::CNomra32Library* pLibrary, unsigned nCode, const CString& key);

} // namespace CtlgSearch
