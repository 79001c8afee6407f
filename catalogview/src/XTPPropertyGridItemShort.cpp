/*
 * Defines the run-time class data by which IsKindOf recognises CXTPPropertyGridItemShort.
 */
#include "catalogview/XTPPropertyGridItemShort.h"

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemShort, CPropertyGridItem)
