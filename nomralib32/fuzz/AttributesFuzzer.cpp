// Reads an attribute table ("attr_": the definitions, then the symbol
// attributes of each code) from bytes, uses what was read (checks, texts,
// values, labels) and writes it again: a second read and write of that
// output must give the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "com/ComUtil.h"
#include "framework/Archive.h"
#include "framework/Exception.h"
#include "framework/MemFile.h"
#include "nomralib32/attributes/Cluster.h"
#include "nomralib32/attributes/Description.h"
#include "nomralib32/attributes/SymbolAttr.h"
#include "nomralib32/attributes/Value.h"
#include "testsupport/AttrTableRecords.h"

namespace {

using Attribute::CSymbolAttr;
using Attribute::Description;
using Attribute::Value;

using Table = testsupport::AttrTableRecords;

template <class F>
void Quietly(F f)
{
    try {
        f();
    } catch (const _com_error&) {
    }
}

void Use(const Table& table)
{
    // A value list with one value of each definition, its default's variant.
    std::vector<Value*> owned;
    Value* head = nullptr;
    Value* last = nullptr;
    for (Description* d : table.descriptions) {
        if (!d)
            continue;
        Value* v = d->MakeValue();
        if (d->m_pDefault)
            v->m_value = d->m_pDefault->m_value;
        Quietly([&] { d->CheckValue(v); });
        Quietly([&] { (void)v->toString(false); });
        for (const Value* a : d->m_arValues)
            if (a)
                Quietly([&] { (void)a->toString(true); });
        if (d->m_pDefault)
            Quietly([&] { v->InitValue(_variant_t(d->m_pDefault->toString(true)), nullptr); });
        if (last)
            last->m_pNext = v;
        else
            head = v;
        last = v;
    }
    for (const auto& s : table.symbols)
        if (s.second)
            delete s.second->MakeCluster(head);
    delete head;
}

std::vector<BYTE> Store(const Table& table)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    table.Write(ar);
    ar.Close();
    std::vector<BYTE> out(size_t(file.GetLength()));
    file.SeekToBegin();
    if (!out.empty())
        file.Read(out.data(), UINT(out.size()));
    return out;
}

// Reads bytes into table; false on an archive or file error.
bool Load(const BYTE* data, size_t size, Table& table)
{
    try {
        CMemFile file(const_cast<BYTE*>(data), UINT(size));
        CArchive ar(&file, CArchive::load);
        table.Read(ar);
        ar.Close();
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    Table table;
    if (!Load(data, size, table))
        return 0;
    Use(table);
    std::vector<BYTE> once;
    try {
        once = Store(table);
    } catch (CException* e) {
        e->Delete();  // a value type without an archive form
        return 0;
    }
    Table again;
    if (!Load(once.data(), once.size(), again))
        __builtin_trap();  // what was written must read back
    if (Store(again) != once)
        __builtin_trap();
    return 0;
}
