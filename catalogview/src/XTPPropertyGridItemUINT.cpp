/*
 * Defines the run-time class data by which IsKindOf recognises CXTPPropertyGridItemUINT.
 */
#include "catalogview/XTPPropertyGridItemUINT.h"

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemUINT, CPropertyGridItem)
