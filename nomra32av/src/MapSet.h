// The map set of the scripts: one catalog whose level-0 items are the maps and
// whose level-3 items below a map are its themes, numbered from 1 in tree order.
#pragma once

#include "framework/CString.h"

namespace Nomra {
class CCtlgTree;
class CCtlgItem;
}

namespace nomra32av {

int MapCount(const Nomra::CCtlgTree& tree);
// The item of map n, NULL when there is none.
Nomra::CCtlgItem* FindMap(const Nomra::CCtlgTree& tree, int map);
int ThemeCount(const Nomra::CCtlgTree& tree, int map);
// The array position of theme t of map m, -1 when there is none.
int FindTheme(const Nomra::CCtlgTree& tree, int map, int theme);
// "NAME,N,6;" for each child of the item at index, in tree order.
CString ThemeFieldList(const Nomra::CCtlgTree& tree, int index);

} // namespace nomra32av
