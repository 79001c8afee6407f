// The framework's database classes (DAO) over SQLite: the library's companion
// database is an SQLite file at the path where the original kept a Jet file.
// A real Jet or ACE file is recognised by its header and refused.
//
//     CDaoDatabase db;
//     db.Open(path, FALSE, TRUE, "");          // throws CDaoException*
//     CDaoQueryDef q(&db);
//     q.Create(nullptr, "select Id from vw_CropSymbol where Id=?;");
//     q.SetParamValue(0, COleVariant(LONG(12)));
//     CDaoRecordset rs(&db);
//     rs.Open(&q);
//     for (; !rs.IsEOF(); rs.MoveNext()) { COleVariant v = rs.GetFieldValue("Id"); ... }
//
// Values are bound as parameters; query texts are never built from data.
#pragma once

#include <memory>
#include <vector>

#include "com/ComUtil.h"
#include "framework/CString.h"
#include "framework/Exception.h"
#include "framework/Object.h"

// Recordset types; the default type of these classes is a dynaset.
enum {
    dbOpenTable = 1,
    dbOpenDynaset = 2,
    dbOpenSnapshot = 4,
};
constexpr int AFX_DAO_USE_DEFAULT_TYPE = -1;

// A field or parameter value. Texts cross as cp1251 (the system's code page).
class COleVariant : public _variant_t {
public:
    COleVariant() = default;
    COleVariant(const VARIANT& v) : _variant_t(v) {}
    COleVariant(LONG v) : _variant_t(v) {}
    COleVariant(DOUBLE v) : _variant_t(v) {}
    COleVariant(LPCSTR s) : _variant_t(s) {}
    COleVariant(const CString& s) : _variant_t(static_cast<LPCSTR>(s)) {}
};

class CDaoException : public CException {
    DECLARE_DYNAMIC(CDaoException)
public:
    enum {
        noError = 0,
        dbNotOpen,            // the database is not open
        notJetDatabase,       // a Jet or ACE file: not read by this build
        notADatabase,         // neither SQLite nor Jet
        queryFailed,          // SQLite refused the query text or the parameters
        fieldNotFound,
        unsupportedType,
    };
    CDaoException(int nError, const CString& description)
        : m_nAfxDaoError(nError), m_strDescription(description)
    {
    }
    [[noreturn]] static void Throw(int nError, const CString& description);

    int m_nAfxDaoError;
    CString m_strDescription;

protected:
    CString MessageText() const override { return m_strDescription; }
};

class CDaoDatabase : public CObject {
    DECLARE_DYNAMIC(CDaoDatabase)
public:
    CDaoDatabase();
    ~CDaoDatabase() override;
    CDaoDatabase(const CDaoDatabase&) = delete;
    CDaoDatabase& operator=(const CDaoDatabase&) = delete;

    // Opens the file (cp1251 path). bExclusive is accepted and has no effect;
    // bReadOnly opens without write access; the connect string must be empty.
    // Throws CDaoException* when the file is missing, a Jet file or no database.
    virtual void Open(LPCSTR lpszName, BOOL bExclusive = FALSE, BOOL bReadOnly = FALSE,
                      LPCSTR lpszConnect = "");
    virtual void Close();
    BOOL IsOpen() const;

    struct Impl;
    Impl* GetImpl() const { return m_pImpl.get(); }

private:
    std::unique_ptr<Impl> m_pImpl;
    CString m_strName;
};

class CDaoQueryDef : public CObject {
    DECLARE_DYNAMIC(CDaoQueryDef)
public:
    explicit CDaoQueryDef(CDaoDatabase* pDatabase);
    ~CDaoQueryDef() override;

    // A temporary query (lpszName NULL) on SQL text whose parameters are '?'.
    virtual void Create(LPCSTR lpszName = nullptr, LPCSTR lpszSQL = nullptr);
    virtual void Close();
    BOOL IsOpen() const { return m_bOpen; }
    // The value of the parameter at nIndex (0-based).
    void SetParamValue(int nIndex, const COleVariant& value);

    CDaoDatabase* m_pDatabase;

private:
    friend class CDaoRecordset;
    CString m_strSQL;
    std::vector<COleVariant> m_params;
    BOOL m_bOpen = FALSE;
};

class CDaoRecordset : public CObject {
    DECLARE_DYNAMIC(CDaoRecordset)
public:
    explicit CDaoRecordset(CDaoDatabase* pDatabase = nullptr);
    ~CDaoRecordset() override;
    CDaoRecordset(const CDaoRecordset&) = delete;
    CDaoRecordset& operator=(const CDaoRecordset&) = delete;

    // Runs SQL text without parameters, or a query definition with its values.
    // The recordset stands on its first row (or at EOF when there is none).
    virtual void Open(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE, LPCSTR lpszSQL = nullptr,
                      int nOptions = 0);
    virtual void Open(CDaoQueryDef* pQueryDef, int nOpenType = dbOpenDynaset, int nOptions = 0);
    virtual void Close();
    BOOL IsEOF() const;
    BOOL IsBOF() const;
    void MoveNext();

    short GetFieldCount() const;
    // The value of the named field (case-insensitive) or of the field at nIndex.
    COleVariant GetFieldValue(LPCSTR lpszName);
    COleVariant GetFieldValue(int nIndex);

    CDaoDatabase* m_pDatabase;

private:
    struct Cursor;
    void Run(const CString& sql, const std::vector<COleVariant>& params);
    std::unique_ptr<Cursor> m_pCursor;
};

// Ends the database engine (closing nothing that is still open is the caller's part).
void AfxDaoTerm();
