/*
 * Wraps one process-wide link, built on first use with the wait cursor as its busy hook;
 * aveExecute before aveInitialize finds no conversation and returns the buffer unchanged.
 */
#include "catalogview/AveDde.h"

#include "ArcMapDdeLink.h"
#include "ui/UiHooks.h"

namespace {

CatalogView::ArcMapDdeLink& TheLink()
{
    static CatalogView::ArcMapDdeLink link([] {
        CatalogView::ArcMapDdeLink::Options o;
        o.busy = [](int change) { AfxGetUiHooks().WaitCursor(change); };
        return o;
    }());
    return link;
}

}  // namespace

void aveInitialize() { TheLink().Initialize(); }

char* aveExecute(const char* item) { return TheLink().Execute(item); }

void aveEnd() { TheLink().End(); }
