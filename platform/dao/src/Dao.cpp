/*
 * Puts DAO-style database, query and recordset objects on top of SQLite. A query definition only
 * stores SQL text and parameter values; work starts when a recordset's Open hands both to Run,
 * which prepares the statement, binds the values and steps to the first row. From then on MoveNext
 * steps that statement and GetFieldValue reads columns of the row it stands on. SQL, paths and
 * messages are cp1251 on the caller's side and UTF-8 in SQLite, while text values travel as UTF-16
 * BSTRs. The recordset borrows the connection from its CDaoDatabase, which must be open when Run
 * starts.
 */
#include "dao/Dao.h"

#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <string>

#include "framework/Codepage.h"

IMPLEMENT_DYNAMIC(CDaoException, CException)
IMPLEMENT_DYNAMIC(CDaoDatabase, CObject)
IMPLEMENT_DYNAMIC(CDaoQueryDef, CObject)
IMPLEMENT_DYNAMIC(CDaoRecordset, CObject)

namespace {

// UTF-8 from SQLite into UTF-16; a malformed sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(const unsigned char* s, int n)
{
    std::u16string out;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(size_t(n));
    for (int i = 0; i < n;) {
        unsigned c = s[i];
        // The lead byte gives the sequence length; 0 marks a byte that cannot start one. For D0
        // 96, D0 >> 5 is 6, so len is 2, and the bits 10 and 16 (hex) join to U+0416.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t u = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            ok = (s[i + k] & 0xC0) == 0x80;
            u = (u << 6) | (s[i + k] & 0x3F);
        }
        // Only the lead byte is skipped, so decoding resumes at the very next byte: C3 28 gives
        // U+FFFD and then "(".
        if (!ok || u > 0x10FFFF) {
            out.push_back(u'\xFFFD');
            ++i;
            continue;
        }
        if (u >= 0x10000) {
            // Above U+FFFF a surrogate pair is needed: U+1F600 leaves F600, which splits into D83D
            // and DE00.
            u -= 0x10000;
            out.push_back(char16_t(0xD800 + (u >> 10)));
            out.push_back(char16_t(0xDC00 + (u & 0x3FF)));
        } else {
            out.push_back(char16_t(u));
        }
        i += len;
    }
    return out;
}

std::string Utf16ToUtf8(const OLECHAR* s, UINT n)
{
    std::string out;
    for (UINT i = 0; i < n; ++i) {
        char32_t u = s[i];
        // A valid pair is joined and ++i consumes its second half; a surrogate without its partner
        // becomes U+FFFD, so the output never holds an encoded surrogate.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
            u = 0x10000 + ((u - 0xD800) << 10) + (s[++i] - 0xDC00);
        else if (u >= 0xD800 && u < 0xE000)
            u = 0xFFFD;
        if (u < 0x80) {
            out.push_back(char(u));
        } else if (u < 0x800) {
            out.push_back(char(0xC0 | (u >> 6)));
            out.push_back(char(0x80 | (u & 0x3F)));
        } else if (u < 0x10000) {
            out.push_back(char(0xE0 | (u >> 12)));
            out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(char(0x80 | (u & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (u >> 18)));
            out.push_back(char(0x80 | ((u >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(char(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

CString SqliteMessage(sqlite3* db)
{
    // SQLite leaves the handle null when it cannot allocate a connection, hence the fixed text.
    return CString(cp1251::FromUtf8(db ? sqlite3_errmsg(db) : "out of memory").c_str());
}

// The first bytes of a Jet (Access 97..2003) or ACE (2007 and later) file.
bool IsJetFile(const std::string& path)
{
    // A file that cannot be opened counts as "not Jet", which leaves the error to sqlite3_open_v2
    // in Open.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    // 4 bytes before the signature plus its 15 characters; a shorter file cannot match.
    char head[19] = {};
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return n == sizeof head &&
           (std::memcmp(head + 4, "Standard Jet DB", 15) == 0 ||
            std::memcmp(head + 4, "Standard ACE DB", 15) == 0);
}

} // namespace

void CDaoException::Throw(int nError, const CString& description)
{
    // Thrown by pointer in the MFC manner: handlers catch CDaoException* and call Delete() on it.
    throw new CDaoException(nError, description);
}

// ---- Database

struct CDaoDatabase::Impl {
    sqlite3* db = nullptr;
    // close_v2 accepts null and puts off the real close while statements are unfinalized, so a
    // recordset may still release its cursor after the database was closed.
    ~Impl() { sqlite3_close_v2(db); }
};

CDaoDatabase::CDaoDatabase() = default;
CDaoDatabase::~CDaoDatabase() { Close(); }

void CDaoDatabase::Open(LPCSTR lpszName, BOOL /*bExclusive*/, BOOL bReadOnly, LPCSTR lpszConnect)
{
    // The old connection goes first, so after a failed Open the object is closed, not still on the
    // previous file.
    Close();
    CString name = lpszName ? lpszName : "";
    if (lpszConnect && *lpszConnect)
        CDaoException::Throw(CDaoException::notADatabase,
                             "Строка подключения не поддерживается: " + CString(lpszConnect));
    std::string path = cp1251::ToUtf8(static_cast<LPCSTR>(name));
    // Checked before SQLite sees the file, so that an Access database gets its own error code and
    // message.
    if (IsJetFile(path))
        CDaoException::Throw(CDaoException::notJetDatabase,
                             "Файл " + name +
                                 " - база данных Microsoft Access (Jet); "
                                 "эта программа читает базу библиотеки в формате SQLite");
    auto impl = std::make_unique<Impl>();
    // Neither mode includes SQLITE_OPEN_CREATE, so a missing file is an error and no empty
    // database appears in its place.
    int flags = bReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    // A failed open usually still yields a handle; it supplies the message here, and impl closes
    // it as the exception unwinds.
    if (sqlite3_open_v2(path.c_str(), &impl->db, flags, nullptr) != SQLITE_OK)
        CDaoException::Throw(CDaoException::notADatabase,
                             "Не удалось открыть базу данных " + name + ": " + SqliteMessage(impl->db));
    // SQLite reads the header on first use: ask now so a foreign file fails here.
    if (sqlite3_exec(impl->db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        CDaoException::Throw(CDaoException::notADatabase,
                             "Файл " + name + " не является базой данных: " + SqliteMessage(impl->db));
    // Published only after both checks passed, so IsOpen() means SQLite could read the file.
    m_pImpl = std::move(impl);
    m_strName = name;
}

void CDaoDatabase::Close()
{
    m_pImpl.reset();
    m_strName.Empty();
}

BOOL CDaoDatabase::IsOpen() const { return m_pImpl != nullptr; }

// ---- Query definition

CDaoQueryDef::CDaoQueryDef(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase) {}
CDaoQueryDef::~CDaoQueryDef() = default;

void CDaoQueryDef::Create(LPCSTR /*lpszName*/, LPCSTR lpszSQL)
{
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        CDaoException::Throw(CDaoException::dbNotOpen, "База данных не открыта");
    // The text is only stored; SQLite first parses it in CDaoRecordset::Run, so syntax errors
    // surface there.
    m_strSQL = lpszSQL ? lpszSQL : "";
    m_params.clear();
    m_bOpen = TRUE;
}

void CDaoQueryDef::Close()
{
    m_bOpen = FALSE;
    m_params.clear();
}

void CDaoQueryDef::SetParamValue(int nIndex, const COleVariant& value)
{
    if (nIndex < 0 || nIndex > 999)
        CDaoException::Throw(CDaoException::queryFailed, "Неверный номер параметра");
    // Slots skipped over stay VT_EMPTY and are bound as NULL: setting index 2 first gives three
    // parameters, with 0 and 1 NULL.
    if (size_t(nIndex) >= m_params.size())
        m_params.resize(size_t(nIndex) + 1);
    m_params[size_t(nIndex)] = value;
}

// ---- Recordset

struct CDaoRecordset::Cursor {
    sqlite3_stmt* stmt = nullptr;
    bool eof = true;
    bool bof = true;
    ~Cursor() { sqlite3_finalize(stmt); }
};

CDaoRecordset::CDaoRecordset(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase) {}
CDaoRecordset::~CDaoRecordset() = default;

void CDaoRecordset::Open(int /*nOpenType*/, LPCSTR lpszSQL, int /*nOptions*/)
{
    // No values are passed, so text containing a '?' fails the parameter count check in Run.
    Run(lpszSQL ? lpszSQL : "", {});
}

void CDaoRecordset::Open(CDaoQueryDef* pQueryDef, int /*nOpenType*/, int /*nOptions*/)
{
    if (!pQueryDef || !pQueryDef->IsOpen())
        CDaoException::Throw(CDaoException::queryFailed, "Запрос не создан");
    // Nothing of the query definition is kept after Run, so it may be changed or destroyed while
    // the recordset is being read.
    Run(pQueryDef->m_strSQL, pQueryDef->m_params);
}

namespace {

// Binds one value at SQLite's 1-based index and returns its result code; Run turns anything but
// SQLITE_OK into queryFailed.
int Bind(sqlite3_stmt* stmt, int index, const COleVariant& v)
{
    switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return sqlite3_bind_null(stmt, index);
    case VT_I2:
        return sqlite3_bind_int(stmt, index, v.iVal);
    case VT_I4:
    case VT_INT:
        return sqlite3_bind_int(stmt, index, v.lVal);
    case VT_UI1:
        return sqlite3_bind_int(stmt, index, v.bVal);
    case VT_BOOL:
        // True is bound as -1, the VARIANT_TRUE value, so it matches columns that store -1 for
        // yes, not 1.
        return sqlite3_bind_int(stmt, index, v.boolVal ? -1 : 0);
    case VT_R4:
        return sqlite3_bind_double(stmt, index, v.fltVal);
    case VT_R8:
        return sqlite3_bind_double(stmt, index, v.dblVal);
    case VT_BSTR: {
        // The length comes from the BSTR, so embedded zeros survive, and a null BSTR is bound as
        // empty text, not as NULL.
        std::string s = Utf16ToUtf8(v.bstrVal, SysStringLen(v.bstrVal));
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because s dies at the end
        // of this block.
        return sqlite3_bind_text(stmt, index, s.data(), int(s.size()), SQLITE_TRANSIENT);
    }
    default:
        return SQLITE_MISMATCH;
    }
}

} // namespace

void CDaoRecordset::Run(const CString& sql, const std::vector<COleVariant>& params)
{
    Close();
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        CDaoException::Throw(CDaoException::dbNotOpen, "База данных не открыта");
    sqlite3* db = m_pDatabase->GetImpl()->db;
    auto cursor = std::make_unique<Cursor>();
    std::string text = cp1251::ToUtf8(static_cast<LPCSTR>(sql));
    // Blank or comment-only text prepares without error but yields no statement, so the null check
    // is needed too.
    if (sqlite3_prepare_v2(db, text.c_str(), int(text.size()), &cursor->stmt, nullptr) != SQLITE_OK ||
        !cursor->stmt)
        CDaoException::Throw(CDaoException::queryFailed, "Ошибка запроса: " + SqliteMessage(db));
    // SQLite would silently treat an unbound parameter as NULL; comparing the counts turns a
    // forgotten value into an error.
    if (int(params.size()) != sqlite3_bind_parameter_count(cursor->stmt))
        CDaoException::Throw(CDaoException::queryFailed, "Число параметров не совпадает с запросом");
    for (size_t i = 0; i < params.size(); ++i)
        if (Bind(cursor->stmt, int(i) + 1, params[i]) != SQLITE_OK)
            CDaoException::Throw(CDaoException::queryFailed, "Неверное значение параметра");
    // Must come before MoveNext, which works on m_pCursor.
    m_pCursor = std::move(cursor);
    MoveNext();
    // MoveNext has just cleared bof; copying eof makes both flags true for an empty result and
    // both false on a first row.
    m_pCursor->bof = m_pCursor->eof;
}

void CDaoRecordset::Close() { m_pCursor.reset(); }

// Without a cursor both flags read true, so a loop over a closed recordset does not run.
BOOL CDaoRecordset::IsEOF() const { return !m_pCursor || m_pCursor->eof; }
BOOL CDaoRecordset::IsBOF() const { return !m_pCursor || m_pCursor->bof; }

void CDaoRecordset::MoveNext()
{
    if (!m_pCursor)
        CDaoException::Throw(CDaoException::dbNotOpen, "Набор записей не открыт");
    m_pCursor->bof = false;
    int rc = sqlite3_step(m_pCursor->stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        // Set before throwing, so after a read error the recordset reports EOF and a field read is
        // refused.
        m_pCursor->eof = true;
        CDaoException::Throw(CDaoException::queryFailed,
                             "Ошибка чтения записи: " + SqliteMessage(sqlite3_db_handle(m_pCursor->stmt)));
    }
    m_pCursor->eof = rc != SQLITE_ROW;
}

short CDaoRecordset::GetFieldCount() const
{
    return m_pCursor ? short(sqlite3_column_count(m_pCursor->stmt)) : 0;
}

COleVariant CDaoRecordset::GetFieldValue(LPCSTR lpszName)
{
    if (!m_pCursor)
        CDaoException::Throw(CDaoException::dbNotOpen, "Набор записей не открыт");
    CString name = lpszName ? lpszName : "";
    int n = sqlite3_column_count(m_pCursor->stmt);
    for (int i = 0; i < n; ++i) {
        CString column = cp1251::FromUtf8(sqlite3_column_name(m_pCursor->stmt, i)).c_str();
        // The first match wins when a query returns the same column name twice.
        if (column.CompareNoCase(name) == 0)
            return GetFieldValue(i);
    }
    CDaoException::Throw(CDaoException::fieldNotFound, "Нет поля " + name);
}

COleVariant CDaoRecordset::GetFieldValue(int nIndex)
{
    // Column values exist only while the statement stands on a row, so EOF is refused as well.
    if (!m_pCursor || m_pCursor->eof)
        CDaoException::Throw(CDaoException::dbNotOpen, "Нет текущей записи");
    sqlite3_stmt* st = m_pCursor->stmt;
    if (nIndex < 0 || nIndex >= sqlite3_column_count(st))
        CDaoException::Throw(CDaoException::fieldNotFound, "Неверный номер поля");
    switch (sqlite3_column_type(st, nIndex)) {
    case SQLITE_NULL: {
        COleVariant v;
        // VT_NULL sets a database NULL apart from a default-constructed, VT_EMPTY value.
        v.vt = VT_NULL;
        return v;
    }
    case SQLITE_INTEGER: {
        sqlite3_int64 i = sqlite3_column_int64(st, nIndex);
        // LONG holds 32 bits: 2147483647 comes back as VT_I4, 2147483648 as VT_R8. Doubles are
        // exact for whole numbers up to 2^53.
        if (i >= INT32_MIN && i <= INT32_MAX)
            return COleVariant(LONG(i));
        return COleVariant(DOUBLE(i));
    }
    case SQLITE_FLOAT:
        return COleVariant(DOUBLE(sqlite3_column_double(st, nIndex)));
    case SQLITE_TEXT: {
        const unsigned char* s = sqlite3_column_text(st, nIndex);
        // The byte count is asked for after sqlite3_column_text, so it measures the UTF-8 form
        // just fetched.
        std::u16string u = Utf8ToUtf16(s, sqlite3_column_bytes(st, nIndex));
        COleVariant v;
        v.vt = VT_BSTR;
        // The variant owns this BSTR and frees it on destruction.
        v.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(u.data()), UINT(u.size()));
        return v;
    }
    default:
        CDaoException::Throw(CDaoException::unsupportedType, "Поле двоичного типа не читается");
    }
}

// Every database must be closed and every recordset released first, since an open cursor keeps its
// connection alive even after CDaoDatabase::Close.
void AfxDaoTerm() { sqlite3_shutdown(); }
