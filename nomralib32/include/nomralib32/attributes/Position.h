// One label position of a symbol: a formula (formatted-text markup with
// %name% fields), a place around the symbol and a text size.
#pragma once

#include "framework/CString.h"
#include "framework/Object.h"
#include "nomralib32/attributes/AttrTypes.h"
#include "nomralib32/Nomralib32Export.h"

namespace Attribute {

class Cluster;
class Value;

class NOMRALIB32_API Position : public CObject {
    DECLARE_SERIAL(Position)
public:
    Position();
    Position(const CString& formula, AttrPosition position, int size);

    // Equal formulas (exact), positions and sizes.
    bool operator==(const Position& other) const;
    bool operator!=(const Position& other) const { return !(*this == other); }

    // The label for a value list (chained through their next values), owned
    // by the caller; null without a list, and null when a field names a
    // reference value that has no symbol bound.
    //
    // Each field %name% is filled with the plain text of the first value
    // whose definition has that name (ignoring case); every occurrence is
    // replaced and the search goes on after the inserted text, so values
    // that hold '%' or their own field are taken as they are. A field with no
    // value of its name, or a value without a text form, becomes empty. A
    // field that names a reference attribute makes the whole position a
    // reference cluster of the value's symbol. A lone '%' stays in the text.
    Cluster* MakeCluster(const Value* values) const;

    // Record: formula; position, written three times (the last read is
    // kept); size.
    void Serialize(CArchive& ar) override;

    CString m_strFormula;
    AttrPosition m_nPosition;
    int m_nSize;  // the text size handed to CBasicText3::SetSize
};

} // namespace Attribute
