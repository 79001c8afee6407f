// One open symbol library file held in memory: object, symbol and attribute
// tables, catalog names and the library's fonts.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "framework/Array.h"
#include "framework/List.h"
#include "framework/Object.h"
#include "framework/CString.h"
#include "nomralib32/library/IdTable.h"
#include "nomralib32/Nomralib32Export.h"

class CFile;

namespace Attribute {
class Description;
class CSymbolAttr;
}

namespace Nomra {

class CNomra32Object;
class CSymbolInfo;
class CCompositeSymbolInfo;
class CCtlgTree;
class LibraryFile;

class NOMRALIB32_API CNomra32Library : public CObject {
public:
    CNomra32Library();
    CNomra32Library(const CNomra32Library&) = delete;
    CNomra32Library& operator=(const CNomra32Library&) = delete;
    ~CNomra32Library() override;

    int Open(const char* path, bool readWrite);
    int Create(const char* path);
    void Close();
    void Save();
    bool SaveAs(const char* path);

    CCtlgTree* GetCtlgTree(CString name);
    bool PutCtlgTree(CCtlgTree* tree, bool makeDefault);
    void RemoveCatalog(CString name);
    const CString& GetDefaultCatalogName() const { return m_strDefaultCatalog; }
    const CStringList& GetCatalogNames() const { return m_catalogNames; }
    void AddCatalogName(CString& name);

    CSymbolInfo* GetSymbol(UINT code);
    CNomra32Object* GetObject(UINT id);
    void InsertObject(UINT id, CNomra32Object* object);
    void InsertSymbol(UINT code, CSymbolInfo* info);
    bool DeleteLayer(CNomra32Object* layer);
    void InitSymbols();

    Attribute::Description* GetAttrInfo(int index);
    Attribute::Description* GetAttrInfo(const char* name);
    void InsertAttrInfo(Attribute::Description* description);
    void RemoveAttrInfo(CString& name);
    Attribute::CSymbolAttr* GetSymbolAttr(DWORD code);
    void InsertSymbolAttr(UINT code, Attribute::CSymbolAttr* attributes);

    UINT GetCount() { return m_nInsertCount; }
    BOOL IsModified() const { return m_bModified; }
    CString GetPathLibrary() { return m_strPath; }
    DWORD GetVersion() const { return m_dwVersion; }
    const CString& GetHeaderLine() const { return m_strHeaderLine; }

    DWORD m_dwVersion = 0;
    CString m_strHeaderLine;
    BOOL m_bModified = FALSE;
    bool m_bOpen = false;
    // Ascending by id, the order in which the tables are written.
    IdTable<CNomra32Object> m_objects;
    IdTable<CSymbolInfo> m_symbols;
    std::map<UINT, Attribute::CSymbolAttr*> m_symbolAttrs;
    std::vector<Attribute::Description*> m_descriptions;

private:
    int LoadObjects();
    int LoadSymbols();
    int LoadAttr();
    int LoadCatalog(CCtlgTree* tree);
    void RegisterFonts();
    void UnregisterFonts();
    void DelLayerFromObj(CNomra32Object* head, CNomra32Object* layer);
    void AssignSymbol(CSymbolInfo* info);
    void AssignSymbol(CCompositeSymbolInfo* info);

    void WriteTables(CFile& objects, CFile& symbols, CFile& attributes);
    bool CopyCatalogs(LibraryFile& target);
    void StoreSymbolAttr(UINT code, Attribute::CSymbolAttr* attributes);
    void BindSymbol(UINT code, CSymbolInfo* info, int depth);
    void FreeTables();
    void Release();

    CString m_strDefaultCatalog;
    CStringList m_catalogNames;
    UINT m_nInsertCount = 0;
    std::unique_ptr<LibraryFile> m_pStorage;
    std::unique_ptr<CFile> m_fileSymbols;
    std::unique_ptr<CFile> m_fileObjects;
    CString m_strPath;
    std::unique_ptr<CFile> m_fileAttributes;
    bool m_bReadWrite = false;
    CStringArray m_fontPaths;
    // Objects referred to from the tables but entered in none; freed at Close.
    std::vector<CNomra32Object*> m_strays;
    // The attribute table could not be read: Save leaves the stream as it is.
    bool m_bAttrUnread = false;
};

} // namespace Nomra

// Makes sure the library's stored classes are registered for creation by name.
extern "C" NOMRALIB32_API void InitNomralib32ExtDLL();
