/*
 * Finds maps and themes by walking the catalog as a flat array and counting levels. A theme
 * belongs to the nearest level-0 item before it, so the result depends on the array being in tree
 * order.
 */
#include "MapSet.h"

#include "nomralib32/catalogs/CtlgTree.h"

namespace nomra32av {

namespace {

constexpr int kMapLevel = 0;
constexpr int kThemeLevel = 3;

int LevelAt(const Nomra::CCtlgTree& tree, int i)
{
    return tree[i]->m_nLevel;
}

} // namespace

int MapCount(const Nomra::CCtlgTree& tree)
{
    int count = 0;
    for (int i = 0; i < int(tree.GetSize()); ++i)
        if (LevelAt(tree, i) == kMapLevel)
            ++count;
    return count;
}

Nomra::CCtlgItem* FindMap(const Nomra::CCtlgTree& tree, int map)
{
    int seen = 0;
    // The level test comes first, so seen grows only on maps. It is at least 1 when compared, so a
    // map number of 0 or below finds nothing.
    for (int i = 0; i < int(tree.GetSize()); ++i)
        if (LevelAt(tree, i) == kMapLevel && ++seen == map)
            return tree[i];
    return nullptr;
}

namespace {

// Calls visit(position) for the themes of map, in order, until it returns false.
template <class Visit>
void WalkThemes(const Nomra::CCtlgTree& tree, int map, Visit visit)
{
    int seen = 0;
    for (int i = 0; i < int(tree.GetSize()); ++i) {
        if (LevelAt(tree, i) == kMapLevel)
            ++seen;
        // The item of the next map ends the walk: for map 1, the second level-0 item makes seen 2.
        if (seen > map)
            return;
        if (seen == map && LevelAt(tree, i) == kThemeLevel && !visit(i))
            return;
    }
}

} // namespace

int ThemeCount(const Nomra::CCtlgTree& tree, int map)
{
    int count = 0;
    // Without this test, map 0 would match the items that stand before the first map.
    if (map >= 1)
        WalkThemes(tree, map, [&](int) { return ++count, true; });
    return count;
}

int FindTheme(const Nomra::CCtlgTree& tree, int map, int theme)
{
    int found = -1, count = 0;
    if (map >= 1 && theme >= 1)
        WalkThemes(tree, map, [&](int i) {
            if (++count < theme)
                return true;
            found = i;
            return false;
        });
    return found;
}

CString ThemeFieldList(const Nomra::CCtlgTree& tree, int index)
{
    CString list;
    // Children A and B give "A,N,6;B,N,6;"; an item without children gives an empty string.
    int i = index;
    for (Nomra::CCtlgItem* child = tree.GetChild(i); child; child = tree.GetNextSibling(i))
        list += child->m_strName + ",N,6;";
    return list;
}

} // namespace nomra32av
