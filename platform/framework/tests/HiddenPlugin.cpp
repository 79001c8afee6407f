// A library built with hidden visibility whose stored class registers itself
// when the library loads.
#include "framework/Archive.h"

namespace Hidden {

class CHiddenThing : public CObject {
    DECLARE_SERIAL(CHiddenThing)
public:
    WORD value = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << value;
        else
            ar >> value;
    }
};

} // namespace Hidden

IMPLEMENT_SERIAL_NAMED(Hidden::CHiddenThing, "CHiddenThing", CObject, 4)
