/*
 * Keeps a library of drawing objects, symbols and their attributes in memory as tables keyed by
 * id, and moves it to and from named streams in one storage. Opening reads the header and catalog
 * list, registers fonts, then loads each table under a guard that settles ownership before the
 * members change. Symbol infos are tied to layers and attributes afterwards, on lookup or in one
 * pass over the table. Table edits stay in memory until a save, while catalog trees are read from
 * and written to their own streams on request. The tables own their entries, and one flag protects
 * an attribute stream that could not be read from being overwritten.
 */
#include "nomralib32/library/Nomra32Library.h"

#include <algorithm>
#include <set>
#include <typeinfo>

#include "attributes/AttrTable.h"
#include "catalogs/CatalogIO.h"
#include "library/FontSearch.h"
#include "library/LibraryFile.h"
#include "library/LibraryRecords.h"
#include "library/LoadGuard.h"
#include "framework/Archive.h"
#include "framework/Codepage.h"
#include "framework/MessageBox.h"
#include "nomralib32/symbols/ColorRamp.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/attributes/Description.h"
#include "nomralib32/library/FontResources.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/attributes/SymbolAttr.h"

namespace Nomra {

namespace {

// The layer stored under an object, NULL when it is none (a ramp, say).
CVariantSymbol* AsLayer(CNomra32Object* object)
{
    return object && object->IsKindOf(RUNTIME_CLASS(CVariantSymbol)) ? static_cast<CVariantSymbol*>(object) : nullptr;
}

// Unlike AsLayer this calls through info at once, so info must not be null.
CCompositeSymbolInfo* AsComposite(CSymbolInfo* info)
{
    return info->IsKindOf(RUNTIME_CLASS(CCompositeSymbolInfo)) ? static_cast<CCompositeSymbolInfo*>(info) : nullptr;
}

using Access = LibraryFile::Access;

const char kInfoStream[] = "info_";
const char kCatalogListStream[] = "ctlginfo_";
const char kObjectsStream[] = "objects_";
const char kSymbolsStream[] = "symbols_";
const char kAttrStream[] = "attr_";

// Composite symbols may name each other; binding stops at this depth.
constexpr int kMaxBindDepth = 16;

// Creation is tried first and an existing stream is opened only when that gives nothing. Null
// comes back when both fail, so callers must test the result.
std::unique_ptr<CFile> CreateOrOpen(LibraryFile& file, const char* name, Access create, Access open)
{
    if (auto stream = file.CreateStream(name, create))
        return stream;
    return file.OpenStream(name, open);
}

// Copies the fields of the second layer into the head by the assignment of
// their kind; false when the two are of different kinds.
bool AssignLayer(CNomra32Object* head, const CNomra32Object* source)
{
    // The exact types must match, not just a common base: this is what makes the static_casts
    // below valid, and it keeps a derived object from being half filled from a base one.
    if (typeid(*head) != typeid(*source))
        return false;
    // The general layer class is tested last, so that a marker, line or shade is copied by its own
    // assignment operator. A colour ramp matches none of these and gives false.
    if (auto* marker = dynamic_cast<CMarkerSymbol*>(head))
        *marker = *static_cast<const CMarkerSymbol*>(source);
    else if (auto* line = dynamic_cast<CLineSymbol*>(head))
        *line = *static_cast<const CLineSymbol*>(source);
    else if (auto* shade = dynamic_cast<CShadeSymbol*>(head))
        *shade = *static_cast<const CShadeSymbol*>(source);
    else if (auto* layer = dynamic_cast<CVariantSymbol*>(head))
        *layer = *static_cast<const CVariantSymbol*>(source);
    else
        return false;
    return true;
}

// The result holds the table's own pointers and transfers nothing. Adopt refuses a list in which
// one object stands twice.
template <class Table>
std::vector<CNomra32Object*> Roots(const Table& table)
{
    std::vector<CNomra32Object*> roots;
    roots.reserve(table.size());
    for (const auto& entry : table)
        roots.push_back(entry.second);
    return roots;
}

// Reads a table stream: a count, then entries of key and object whose object id
// must equal the key. A second entry of a key is read but not stored.
template <class Object>
IdTable<Object> ReadTable(CArchive& ar, CRuntimeClass* expected)
{
    IdTable<Object> table;
    // The count comes from the file and may be far too large. With 600 bytes left and a count of
    // 1000000, only 600 / (4 + 2) = 100 entries are reserved; the loop itself still runs by the
    // count.
    const DWORD_PTR count = ar.ReadCount();
    // An entry takes at least a key and a null tag, so the bytes left bound it.
    table.reserve(size_t(std::min<ULONGLONG>(count, ar.GetBytesLeft() / (sizeof(DWORD) + sizeof(WORD)))));
    for (DWORD_PTR i = 0; i < count; ++i) {
        DWORD key = 0;
        ar >> key;
        // The static_cast relies on expected naming the class Object, as both callers pass it.
        auto* object = static_cast<Object*>(ReadNestedObject(ar, expected));
        // A null entry is dropped together with its key, whatever the key is, so the next save
        // writes a smaller count.
        if (!object)
            continue;
        // Id 0 marks a private object owned by its holder, so it cannot be a table key. The
        // objects read so far are not freed here: the caller's LoadGuard does that while the
        // exception passes.
        if (key == 0 || object->GetObjectId() != key)
            ThrowBadRecord();
        table.Append(key, object);
    }
    table.Settle();
    return table;
}

// Writes the layout that ReadTable expects: the count, then a DWORD key and an object for each
// entry. Writing starts at the stream's current position, so a stream used before must be rewound
// by the caller.
template <class Object>
void WriteTable(CFile& file, const IdTable<Object>& table)
{
    CArchive ar(&file, CArchive::store);
    ar.WriteCount(DWORD_PTR(table.size()));
    for (const auto& [key, object] : table) {
        ar << DWORD(key);
        ar.WriteObject(object);
    }
    ar.Close();
}

// Archive exceptions are caught by pointer, so whoever handles one must also Delete it.
void ReportArchiveError(CArchiveException* e)
{
    e->ReportError();
    e->Delete();
}

} // namespace

CNomra32Library::CNomra32Library() = default;

CNomra32Library::~CNomra32Library()
{
    // Close returns at once when no library is open, but entries can be inserted in that state
    // too. The extra FreeTables covers them and finds empty tables after a real Close.
    Close();
    FreeTables();
}

// ---------------------------------------------------------------- opening

int CNomra32Library::Open(const char* path, bool readWrite)
{
    // An open library answers 1 without looking at path; to switch to another file, call Close
    // first.
    if (m_bOpen)
        return 1;
    if (!path)
        return 0;
    m_strPath = path;
    m_pStorage = LibraryFile::Open(m_strPath, readWrite);
    if (!m_pStorage)
        return 0;
    m_bReadWrite = readWrite;
    const Access access = readWrite ? Access::ReadWrite : Access::Read;

    // Header and catalog list are read into locals, so a failure in this part leaves the version,
    // the catalog names and the tables as they were.
    LibraryHeader header;
    CatalogList catalogs;
    try {
        auto info = m_pStorage->OpenStream(kInfoStream, access);
        if (!info) {
            Release();
            return 0;
        }
        header = ReadLibraryHeader(*info);
        auto list = m_pStorage->OpenStream(kCatalogListStream, access);
        if (!list) {
            Release();
            return 0;
        }
        ReadCatalogList(*list, catalogs);
    } catch (CArchiveException* e) {
        e->Delete();
        Release();
        return 0;
    }
    m_dwVersion = header.version;
    m_strHeaderLine = header.dateLine;
    m_strDefaultCatalog = catalogs.defaultName;
    // AddTail appends, so names left from an earlier library must be cleared first.
    m_catalogNames.RemoveAll();
    m_catalogNames.AddTail(&catalogs.names);

    // Entries inserted while no library was open are dropped here; otherwise the loads below would
    // replace the tables without deleting what they own.
    FreeTables();
    RegisterFonts();
    try {
        // From here on each way out that fails must undo three things: the streams and storage,
        // the tables, and the fonts registered above.
        if (!LoadObjects() || !LoadSymbols()) {
            Release();
            FreeTables();
            UnregisterFonts();
            return 0;
        }
        // The result is ignored on purpose: a library whose attributes cannot be read still opens,
        // and m_bAttrUnread remembers a failed read for Save and SaveAs.
        LoadAttr();
    } catch (...) {
        // LoadObjects and LoadSymbols handle archive exceptions themselves, so what arrives here
        // is some other kind. It is passed on after the clean-up.
        Release();
        FreeTables();
        UnregisterFonts();
        throw;
    }
    m_bOpen = true;
    return 1;
}

int CNomra32Library::LoadObjects()
{
    m_fileObjects = m_pStorage->OpenStream(kObjectsStream, m_bReadWrite ? Access::ReadWrite : Access::Read);
    if (!m_fileObjects)
        return 0;
    try {
        // The guard is declared before the archive and the table, so on a throw those two are
        // destroyed first and the guard then frees the objects that were created.
        LoadGuard guard;
        CArchive ar(m_fileObjects.get(), CArchive::load);
        auto table = ReadTable<CNomra32Object>(ar, RUNTIME_CLASS(CNomra32Object));
        // Adopt must succeed before the table is moved into the member. Until then the guard owns
        // the objects, and a table stored earlier would point at objects the guard is about to
        // delete.
        std::vector<CNomra32Object*> strays = guard.Adopt(Roots(table));
        m_objects = std::move(table);
        // Strays are objects that table entries borrow but nobody owns. Both loads append to the
        // same list, and FreeTables deletes them.
        m_strays.insert(m_strays.end(), strays.begin(), strays.end());
    } catch (CArchiveException* e) {
        ReportArchiveError(e);
        return 0;
    }
    return 1;
}

int CNomra32Library::LoadSymbols()
{
    m_fileSymbols = m_pStorage->OpenStream(kSymbolsStream, m_bReadWrite ? Access::ReadWrite : Access::Read);
    if (!m_fileSymbols)
        return 0;
    try {
        // Each stream has its own guard, so the ownership checks cover only the objects created
        // from this stream.
        LoadGuard guard;
        CArchive ar(m_fileSymbols.get(), CArchive::load);
        auto table = ReadTable<CSymbolInfo>(ar, RUNTIME_CLASS(CSymbolInfo));
        std::vector<CNomra32Object*> strays = guard.Adopt(Roots(table));
        m_symbols = std::move(table);
        m_strays.insert(m_strays.end(), strays.begin(), strays.end());
    } catch (CArchiveException* e) {
        ReportArchiveError(e);
        return 0;
    }
    return 1;
}

int CNomra32Library::LoadAttr()
{
    m_bAttrUnread = false;
    // A library of version 0xC704 or lower counts as read, with m_fileAttributes left null; Save
    // later creates the stream. From 0xC705 on the stream is looked for.
    if (m_dwVersion <= kLastVersionWithoutAttributes)
        return 1;
    m_fileAttributes = m_pStorage->OpenStream(kAttrStream, m_bReadWrite ? Access::ReadWrite : Access::Read);
    if (!m_fileAttributes)
        return 0;
    AttrLoadGuard guard;
    try {
        CArchive ar(m_fileAttributes.get(), CArchive::load);
        AttrTable table = ReadAttrTable(ar);
        guard.Adopt(table);
        m_descriptions = std::move(table.descriptions);
        m_symbolAttrs = std::move(table.symbolAttrs);
    } catch (CArchiveException* e) {
        e->Delete();
        // Tells Save to leave the attribute stream alone and SaveAs to copy its bytes, since the
        // tables in memory are empty and writing them would wipe the stored data. m_fileAttributes
        // stays open for that copy.
        m_bAttrUnread = true;
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------- catalogs

CCtlgTree* CNomra32Library::GetCtlgTree(CString name)
{
    if (name.IsEmpty())
        name = m_strDefaultCatalog;
    if (name.IsEmpty())
        return nullptr;
    // The tree is not remembered here: each call builds a new one from the stream, and changes
    // made to it reach the file through PutCtlgTree.
    CCtlgTree* tree = NewCatalogTree(name);
    if (!LoadCatalog(tree)) {
        DeleteCatalogTree(tree);
        return nullptr;
    }
    return tree;
}

int CNomra32Library::LoadCatalog(CCtlgTree* tree)
{
    // The caption doubles as the name of the stream, so the tree must carry it before anything is
    // read.
    const CString& caption = CatalogCaption(tree);
    if (!m_pStorage || caption.IsEmpty())
        return 0;
    auto stream = m_pStorage->OpenStream(caption, Access::Read);
    if (!stream)
        return 0;
    try {
        CArchive ar(stream.get(), CArchive::load);
        SerializeCatalogTree(tree, ar);
    } catch (CArchiveException* e) {
        e->Delete();
        return 0;
    }
    ResolveCatalogReferences(tree);
    return 1;
}

bool CNomra32Library::PutCtlgTree(CCtlgTree* tree, bool makeDefault)
{
    const CString caption = CatalogCaption(tree);
    std::unique_ptr<CFile> stream;
    if (m_pStorage) {
        // An existing stream is reused and one is created only when none opens, the reverse of
        // CreateOrOpen. Without an open storage both steps are skipped and the message below
        // appears.
        stream = m_pStorage->OpenStream(caption, Access::Write);
        if (!stream)
            stream = m_pStorage->CreateStream(caption, Access::Write);
    }
    if (!stream) {
        AfxMessageBox("Не удалось открыть поток на запись");
        return false;
    }
    // The name is listed once, however often the catalog is stored, and only after a stream was
    // obtained. The list and the default name themselves are written by Save.
    if (!m_catalogNames.Find(caption))
        m_catalogNames.AddTail(caption);
    CArchive ar(stream.get(), CArchive::store);
    SerializeCatalogTree(tree, ar);
    ar.Close();
    if (makeDefault)
        m_strDefaultCatalog = caption;
    m_bModified = TRUE;
    return true;
}

void CNomra32Library::RemoveCatalog(CString name)
{
    // The default catalog cannot be removed; another one has to be made the default first, through
    // PutCtlgTree with makeDefault.
    if (name == m_strDefaultCatalog)
        return;
    POSITION pos = m_catalogNames.Find(name);
    if (!pos || !m_pStorage)
        return;
    // A stream that cannot go (a read-only file) keeps its name in the list.
    if (!m_pStorage->DestroyStream(name))
        return;
    m_pStorage->Commit();
    m_catalogNames.RemoveAt(pos);
    m_bModified = TRUE;
}

void CNomra32Library::AddCatalogName(CString& name)
{
    m_catalogNames.AddTail(name);
}

// ---------------------------------------------------------------- writing

int CNomra32Library::Create(const char* path)
{
    if (!path)
        return 0;
    // The current library is closed, without saving, before the new file is attempted, so a
    // failure below leaves no library open.
    Close();
    std::unique_ptr<LibraryFile> file = LibraryFile::Create(path);
    if (!file)
        return 0;
    m_pStorage = std::move(file);
    m_strPath = path;
    m_bReadWrite = true;
    auto info = m_pStorage->CreateStream(kInfoStream, Access::Write);
    if (!info) {
        Release();
        return 0;
    }
    WriteLibraryHeader(*info);
    m_dwVersion = kLibraryVersion;
    // A new library is complete at once: an empty catalog list and empty
    // tables, so that it opens again even when it is never saved.
    auto list = m_pStorage->CreateStream(kCatalogListStream, Access::ReadWrite);
    m_fileObjects = m_pStorage->CreateStream(kObjectsStream, Access::ReadWrite);
    m_fileSymbols = m_pStorage->CreateStream(kSymbolsStream, Access::ReadWrite);
    m_fileAttributes = m_pStorage->CreateStream(kAttrStream, Access::ReadWrite);
    if (!list || !m_fileObjects || !m_fileSymbols || !m_fileAttributes) {
        Release();
        return 0;
    }
    m_strDefaultCatalog.Empty();
    m_catalogNames.RemoveAll();
    WriteCatalogList(*list, m_strDefaultCatalog, m_catalogNames);
    // The streams are new and still at their start, so no rewind is needed before this first
    // write.
    WriteTables(*m_fileObjects, *m_fileSymbols, *m_fileAttributes);
    m_bAttrUnread = false;
    m_bModified = TRUE;
    m_bOpen = true;
    return 1;
}

void CNomra32Library::Save()
{
    if (!m_bOpen || !m_pStorage)
        return;
    // Saving lifts an older library to the current version: one opened as 0xC704 is written as
    // 0xC705 and gets its attribute stream below, where LoadAttr will then look for it.
    if (auto info = CreateOrOpen(*m_pStorage, kInfoStream, Access::Write, Access::ReadWrite)) {
        WriteLibraryHeader(*info);
        m_dwVersion = kLibraryVersion;
    }
    auto list = CreateOrOpen(*m_pStorage, kCatalogListStream, Access::ReadWrite, Access::ReadWrite);
    if (!list) {
        AfxMessageBox("OpenStream failed!");
        return;
    }
    WriteCatalogList(*list, m_strDefaultCatalog, m_catalogNames);
    // These streams stay open from Open or Create on, and the earlier read or write has moved
    // their position, so they are rewound before the tables are written again. Both are set
    // whenever m_bOpen is true.
    m_fileObjects->SeekToBegin();
    m_fileSymbols->SeekToBegin();
    WriteTable(*m_fileObjects, m_objects);
    WriteTable(*m_fileSymbols, m_symbols);
    if (!m_bAttrUnread) {
        // The stream is null when the library came from a version without attributes or had no
        // such stream.
        if (m_fileAttributes)
            m_fileAttributes->SeekToBegin();
        else
            m_fileAttributes = m_pStorage->CreateStream(kAttrStream, Access::ReadWrite);
        if (m_fileAttributes)
            WriteAttrTable(*m_fileAttributes, m_descriptions, m_symbolAttrs);
    }
    m_pStorage->Commit();
}

bool CNomra32Library::SaveAs(const char* path)
{
    if (!path)
        return false;
    // The copy goes to a new file beside path; an existing file there is
    // replaced only when every part of the copy was written.
    std::unique_ptr<LibraryFile> target = LibraryFile::CreateReplacement(path);
    if (!target)
        return false;
    // The library itself stays on its own file: m_pStorage, m_strPath and the open table streams
    // are not switched to the copy.
    auto info = target->CreateStream(kInfoStream, Access::Write);
    if (!info)
        return false;
    WriteLibraryHeader(*info);
    m_dwVersion = kLibraryVersion;
    auto list = target->CreateStream(kCatalogListStream, Access::ReadWrite);
    if (!list)
        return false;
    WriteCatalogList(*list, m_strDefaultCatalog, m_catalogNames);
    // A catalog that fails does not stop the copying, but it leaves complete false, which holds
    // back the Commit at the end.
    bool complete = CopyCatalogs(*target);
    auto objects = target->CreateStream(kObjectsStream, Access::ReadWrite);
    auto symbols = target->CreateStream(kSymbolsStream, Access::ReadWrite);
    auto attributes = target->CreateStream(kAttrStream, Access::ReadWrite);
    if (!objects || !symbols || !attributes)
        return false;
    WriteTable(*objects, m_objects);
    WriteTable(*symbols, m_symbols);
    // CopyStream stands left of the && so that it runs even when complete is already false.
    if (m_bAttrUnread && m_fileAttributes)
        complete = CopyStream(*m_fileAttributes, *attributes) && complete;
    else
        WriteAttrTable(*attributes, m_descriptions, m_symbolAttrs);
    // When complete is false the && skips Commit, so the file at path is not replaced.
    return complete && target->Commit();
}

bool CNomra32Library::CopyCatalogs(LibraryFile& target)
{
    bool complete = true;
    for (POSITION pos = m_catalogNames.GetHeadPosition(); pos;) {
        const CString& name = m_catalogNames.GetNext(pos);
        CCtlgTree* tree = NewCatalogTree(name);
        std::unique_ptr<CFile> stream;
        // The tree is loaded before the target stream is created, so a catalog that cannot be read
        // leaves no empty stream in the copy.
        if (LoadCatalog(tree))
            stream = target.CreateStream(name, Access::Write);
        if (stream) {
            CArchive ar(stream.get(), CArchive::store);
            SerializeCatalogTree(tree, ar);
            ar.Close();
        } else {
            complete = false;
        }
        DeleteCatalogTree(tree);
    }
    return complete;
}

// Serves Create, where all three tables are written. Save and SaveAs write them one by one,
// because they may have to spare or copy the attribute stream.
void CNomra32Library::WriteTables(CFile& objects, CFile& symbols, CFile& attributes)
{
    WriteTable(objects, m_objects);
    WriteTable(symbols, m_symbols);
    WriteAttrTable(attributes, m_descriptions, m_symbolAttrs);
}

// ---------------------------------------------------------------- closing

void CNomra32Library::Close()
{
    // Nothing is saved here: table changes made since the last Save are lost.
    if (!m_bOpen)
        return;
    Release();
    FreeTables();
    UnregisterFonts();
    m_bOpen = false;
}

// Drops the streams before the storage they came from. The tables, the fonts and m_bOpen are left
// to the caller, and calling it again does no harm.
void CNomra32Library::Release()
{
    m_fileObjects.reset();
    m_fileSymbols.reset();
    m_fileAttributes.reset();
    m_pStorage.reset();
}

void CNomra32Library::FreeTables()
{
    // Symbol infos borrow objects, so they go first.
    for (auto& entry : m_symbols)
        delete entry.second;
    m_symbols.clear();
    // Each entry is the head of a chain and deletes its next layers and private parts with itself,
    // so only heads are deleted here.
    for (auto& entry : m_objects)
        delete entry.second;
    m_objects.clear();
    for (CNomra32Object* stray : m_strays)
        delete stray;
    m_strays.clear();
    // Several codes may share one attribute object. If codes 5 and 9 both hold it, the set has it
    // once and it is deleted once.
    std::set<Attribute::CSymbolAttr*> distinct;
    for (auto& entry : m_symbolAttrs)
        distinct.insert(entry.second);
    for (Attribute::CSymbolAttr* attributes : distinct)
        delete attributes;
    m_symbolAttrs.clear();
    // Descriptions go last because symbol attributes refer to them.
    for (Attribute::Description* description : m_descriptions)
        delete description;
    m_descriptions.clear();
}

// ---------------------------------------------------------------- fonts

void CNomra32Library::RegisterFonts()
{
    const std::vector<std::string> files = FindLibraryFonts(m_strPath);
    if (files.empty())
        return;
    IFontResources* fonts = GetFontResources();
    for (const std::string& file : files) {
        // Only files that really added a font are noted, so UnregisterFonts removes just those.
        if (fonts->AddFontFile(file) > 0)
            m_fontPaths.Add(CString(cp1251::FromUtf8(file)));
    }
    fonts->BroadcastFontChange();
}

void CNomra32Library::UnregisterFonts()
{
    // The list is emptied at the end of this method, so a second call finds nothing to do and
    // sends no broadcast.
    if (m_fontPaths.IsEmpty())
        return;
    IFontResources* fonts = GetFontResources();
    for (INT_PTR i = 0; i < m_fontPaths.GetSize(); ++i)
        fonts->RemoveFontFile(cp1251::ToUtf8(m_fontPaths[i].str()));
    m_fontPaths.RemoveAll();
    fonts->BroadcastFontChange();
}

// ---------------------------------------------------------------- tables

CNomra32Object* CNomra32Library::GetObject(UINT id)
{
    auto it = m_objects.find(id);
    return it == m_objects.end() ? nullptr : it->second;
}

CSymbolInfo* CNomra32Library::GetSymbol(UINT code)
{
    auto it = m_symbols.find(code);
    if (it == m_symbols.end())
        return nullptr;
    // Binding happens on lookup and is repeated for an info still unbound, so an object inserted
    // later is picked up by the next call.
    BindSymbol(code, it->second, 0);
    return it->second;
}

void CNomra32Library::BindSymbol(UINT code, CSymbolInfo* info, int depth)
{
    // A private info (code 0) owns what it is bound to; the library binds none.
    if (code != 0) {
        if (CCompositeSymbolInfo* composite = AsComposite(info)) {
            if (!composite->GetFillSymbol() || !composite->GetOutlineSymbol()) {
                // Composites that name each other in a circle stop here unbound.
                if (depth >= kMaxBindDepth)
                    return;
                // The part is bound first, because its GetSymbol has nothing to give before that.
                // If composites 7 and 8 name each other, 7 is visited at depths 0, 2, 4 and so on,
                // as neither gets its symbols until the inner call returns; the visit at depth 16
                // ends it.
                auto part = [&](UINT partCode) -> CVariantSymbol* {
                    auto it = m_symbols.find(partCode);
                    if (it == m_symbols.end())
                        return nullptr;
                    BindSymbol(partCode, it->second, depth + 1);
                    return it->second->GetSymbol();
                };
                CVariantSymbol* fill = part(composite->GetFillSymbolId());
                CVariantSymbol* outline = part(composite->GetOutlineSymbolId());
                // A part that is absent or of the wrong kind is passed as null.
                composite->SetSymbols(dynamic_cast<CShadeSymbol*>(fill), dynamic_cast<CLineSymbol*>(outline));
            }
        } else if (!info->GetSymbol() && info->GetGraphicsId() != 0) {
            // Only a layer binds: an id that names a ramp or nothing leaves the
            // info unbound, with its graphics id kept for the next try and Save.
            if (CVariantSymbol* layer = AsLayer(GetObject(info->GetGraphicsId())))
                info->SetSymbol(layer);
        }
    }
    if (!info->GetAttributes())
        info->SetAttributes(GetSymbolAttr(code));
}

void CNomra32Library::InitSymbols()
{
    for (auto& [code, info] : m_symbols) {
        // Simple infos are bound anew here even when they already have a layer, which BindSymbol
        // would leave alone.
        if (code != 0 && !AsComposite(info)) {
            if (CVariantSymbol* layer = AsLayer(GetObject(info->GetSymbolId())))
                info->SetSymbol(layer);
            else
                info->SetSymbol(info->GetSymbolId());
        } else {
            BindSymbol(code, info, 0);
        }
        // Replaces the attributes even when the info has some, with null if the table holds none
        // for the code.
        info->SetAttributes(GetSymbolAttr(code));
    }
}

void CNomra32Library::AssignSymbol(CSymbolInfo* info)
{
    if (!info->GetSymbol())
        info->SetSymbol(AsLayer(GetObject(info->GetGraphicsId())));
}

void CNomra32Library::AssignSymbol(CCompositeSymbolInfo* info)
{
    if (!info->GetFillSymbol() && !info->GetOutlineSymbol()) {
        info->SetSymbols(dynamic_cast<CShadeSymbol*>(GetObject(info->GetFillSymbolId())),
                         dynamic_cast<CLineSymbol*>(GetObject(info->GetOutlineSymbolId())));
    }
}

// The library takes over the object. Its own id should equal id, since ReadTable refuses an entry
// where the two differ.
void CNomra32Library::InsertObject(UINT id, CNomra32Object* object)
{
    ++m_nInsertCount;
    if (!object)
        return;
    auto it = m_objects.find(id);
    if (it == m_objects.end()) {
        m_objects.emplace(id, object);
        return;
    }
    // An object already in the chain is not linked again (that would close a cycle).
    CNomra32Object* last = it->second;
    // Finds the end of the chain: with A and B under one id, inserting C gives A, B, C, while
    // inserting B again changes nothing.
    for (;;) {
        if (last == object)
            return;
        if (!last->GetNextLayer())
            break;
        last = last->GetNextLayer();
    }
    last->SetNextLayer(object);
}

void CNomra32Library::InsertSymbol(UINT code, CSymbolInfo* info)
{
    if (!info)
        return;
    auto it = m_symbols.find(code);
    if (it == m_symbols.end()) {
        m_symbols.emplace(code, info);
    } else if (it->second != info) {
        // The replaced info is deleted, so pointers to it obtained earlier from GetSymbol become
        // invalid. The test above keeps an info inserted twice from deleting itself.
        delete it->second;
        it->second = info;
    }
    // StoreSymbolAttr is called directly, so unlike InsertSymbolAttr this does not clear
    // m_bAttrUnread. An info without attributes leaves the table's entry for the code in place.
    if (Attribute::CSymbolAttr* attributes = info->GetAttributes())
        StoreSymbolAttr(code, attributes);
}

bool CNomra32Library::DeleteLayer(CNomra32Object* layer)
{
    if (!layer)
        return false;
    CNomra32Object* head = GetObject(layer->GetObjectId());
    if (!head)
        return false;
    if (layer != head) {
        DelLayerFromObj(head, layer);
        return true;
    }
    CNomra32Object* second = head->GetNextLayer();
    if (!second)
        return true;
    // The table and bound symbol infos hold the head's address, so the head stays and takes over
    // the second layer's fields instead. Deleting A from A, B, C copies B into A, frees B and
    // leaves A, C. When the two are of different kinds nothing changes.
    if (!AssignLayer(head, second))
        return false;
    // SetNextLayer hands back the former next layer. Cutting the second layer's link before the
    // delete keeps it from taking the rest of the chain along.
    head->SetNextLayer(second->SetNextLayer(nullptr));
    delete second;
    return true;
}

void CNomra32Library::DelLayerFromObj(CNomra32Object* head, CNomra32Object* layer)
{
    // Looks one layer ahead because the chain has no back links; the head itself is never matched,
    // which is why DeleteLayer handles it.
    for (CNomra32Object* o = head; o->GetNextLayer(); o = o->GetNextLayer()) {
        if (o->GetNextLayer() == layer) {
            o->SetNextLayer(layer->SetNextLayer(nullptr));
            delete layer;
            return;
        }
    }
}

// ---------------------------------------------------------------- attributes

Attribute::Description* CNomra32Library::GetAttrInfo(int index)
{
    if (index < 0 || size_t(index) >= m_descriptions.size())
        return nullptr;
    return m_descriptions[size_t(index)];
}

Attribute::Description* CNomra32Library::GetAttrInfo(const char* name)
{
    if (!name)
        return nullptr;
    for (Attribute::Description* description : m_descriptions) {
        if (description->GetName() == name)
            return description;
    }
    return nullptr;
}

void CNomra32Library::InsertAttrInfo(Attribute::Description* description)
{
    m_descriptions.push_back(description);
    // An edit makes the tables in memory the valid ones, so the next Save writes them over a
    // stream that could not be read.
    m_bAttrUnread = false;
    m_bModified = TRUE;
}

void CNomra32Library::RemoveAttrInfo(CString& name)
{
    if (name.IsEmpty())
        return;
    auto it = std::find_if(m_descriptions.begin(), m_descriptions.end(),
                           [&](Attribute::Description* d) { return d->GetName() == name; });
    if (it == m_descriptions.end())
        return;
    Attribute::Description* description = *it;
    // No symbol attributes may keep the definition once it is gone.
    for (auto& entry : m_symbolAttrs)
        entry.second->RemoveDescription(description);
    m_descriptions.erase(it);
    delete description;
    m_bAttrUnread = false;
    m_bModified = TRUE;
}

Attribute::CSymbolAttr* CNomra32Library::GetSymbolAttr(DWORD code)
{
    auto it = m_symbolAttrs.find(code);
    return it == m_symbolAttrs.end() ? nullptr : it->second;
}

void CNomra32Library::InsertSymbolAttr(UINT code, Attribute::CSymbolAttr* attributes)
{
    StoreSymbolAttr(code, attributes);
    m_bAttrUnread = false;
    m_bModified = TRUE;
}

void CNomra32Library::StoreSymbolAttr(UINT code, Attribute::CSymbolAttr* attributes)
{
    auto it = m_symbolAttrs.find(code);
    // Storing the same object again must stop here, or it would be treated as the old one further
    // down.
    if (it != m_symbolAttrs.end() && it->second == attributes)
        return;
    // The old object is noted before the table changes, as the iterator may no longer lead to it
    // afterwards. Null attributes remove the entry.
    Attribute::CSymbolAttr* old = it == m_symbolAttrs.end() ? nullptr : it->second;
    if (attributes)
        m_symbolAttrs[code] = attributes;
    else if (old)
        m_symbolAttrs.erase(it);
    // Symbol infos see the new rules; the old object goes when no code keeps it.
    for (auto& entry : m_symbols) {
        // Suppose codes 5 and 9 share X and 5 now gets Y: info 5 is given Y, and info 9 looks up
        // its own entry and keeps X. An info that held X without an entry of its own gets null, so
        // none is left pointing at X when it is deleted.
        if (entry.first == code || (old && entry.second->GetAttributes() == old))
            entry.second->SetAttributes(entry.first == code ? attributes : GetSymbolAttr(entry.first));
    }
    if (!old)
        return;
    // Another code that still holds the old object keeps it alive; the delete below is reached
    // only when the last one has let go.
    for (auto& entry : m_symbolAttrs) {
        if (entry.second == old)
            return;
    }
    delete old;
}

} // namespace Nomra

void InitNomralib32ExtDLL()
{
    // The stored classes register themselves when the module loads; naming
    // them here keeps them linked in and makes the order of start-up plain.
    static CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(Nomra::CNomra32Object),       RUNTIME_CLASS(Nomra::CVariantSymbol),
        RUNTIME_CLASS(Nomra::CColorRamp),           RUNTIME_CLASS(Nomra::CSymbolInfo),
        RUNTIME_CLASS(Nomra::CCompositeSymbolInfo), RUNTIME_CLASS(Attribute::Description),
        RUNTIME_CLASS(Attribute::CSymbolAttr),
    };
    (void)classes;
}
