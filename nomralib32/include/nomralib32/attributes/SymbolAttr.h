// The attribute rules of one symbol code: which definitions apply, with a
// flags word each, and the label positions.
#pragma once

#include <utility>
#include <vector>

#include "framework/Object.h"
#include "nomralib32/Nomralib32Export.h"

namespace Nomra {
class CNomra32Library;
}

namespace Attribute {

class Cluster;
class Description;
class Position;
class Value;

class NOMRALIB32_API CSymbolAttr : public CObject {
    DECLARE_SERIAL(CSymbolAttr)
public:
    // The definition flags, in the order they were set or read (so a record
    // read and written again keeps its bytes).
    typedef std::vector<std::pair<Description*, DWORD>> FlagMap;

    CSymbolAttr();
    explicit CSymbolAttr(Nomra::CNomra32Library* library);
    CSymbolAttr(const CSymbolAttr&) = delete;
    CSymbolAttr& operator=(const CSymbolAttr&) = delete;
    // Deletes the positions, not the definitions.
    ~CSymbolAttr() override;

    // A new object for the same library with copies of all positions (empty
    // entries skipped) and the same definition flags.
    CSymbolAttr* Clone() const;

    // One cluster per position that gives one, in position order, chained
    // and owned by the caller; null for no list.
    Cluster* MakeCluster(const Value* values) const;

    // Sets (or replaces) the flags of a definition.
    void SetFlags(Description* description, DWORD flags);
    bool GetFlags(const Description* description, DWORD& flags) const;
    // Forgets a definition that is going away.
    void RemoveDescription(const Description* description);
    // Takes the position over.
    void AddPosition(Position* position) { m_arPositions.push_back(position); }
    const std::vector<Position*>& GetPositions() const { return m_arPositions; }
    void DeletePositions();

    // Record: the flags (count, then a definition reference and a flags word
    // each), then the positions (count, references). The definitions must be
    // back references (the attribute table writes them first); a definition
    // met here for the first time would belong to nobody and is refused.
    void Serialize(CArchive& ar) override;

    std::vector<Position*> m_arPositions;  // owned; entries may be null
    Nomra::CNomra32Library* m_pLibrary;     // not owned, not stored
    FlagMap m_definitions;                  // definitions not owned
};

} // namespace Attribute
