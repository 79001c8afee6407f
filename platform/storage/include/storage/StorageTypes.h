// Result codes, open modes and element kinds of the compound-file layer.
// The values are those of OLE structured storage, so code written against
// IStorage/IStream reads the same here.
#pragma once

#include <string>

#include "framework/Types.h"

namespace storage {

typedef LONG HRESULT;

inline bool Succeeded(HRESULT hr) { return hr >= 0; }
inline bool Failed(HRESULT hr) { return hr < 0; }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);
constexpr HRESULT STG_E_INVALIDFUNCTION = HRESULT(0x80030001u);
constexpr HRESULT STG_E_FILENOTFOUND = HRESULT(0x80030002u);
constexpr HRESULT STG_E_PATHNOTFOUND = HRESULT(0x80030003u);
constexpr HRESULT STG_E_TOOMANYOPENFILES = HRESULT(0x80030004u);
constexpr HRESULT STG_E_ACCESSDENIED = HRESULT(0x80030005u);
constexpr HRESULT STG_E_INSUFFICIENTMEMORY = HRESULT(0x80030008u);
constexpr HRESULT STG_E_INVALIDPOINTER = HRESULT(0x80030009u);
constexpr HRESULT STG_E_WRITEFAULT = HRESULT(0x8003001Du);
constexpr HRESULT STG_E_READFAULT = HRESULT(0x8003001Eu);
constexpr HRESULT STG_E_SHAREVIOLATION = HRESULT(0x80030020u);
constexpr HRESULT STG_E_LOCKVIOLATION = HRESULT(0x80030021u);
constexpr HRESULT STG_E_FILEALREADYEXISTS = HRESULT(0x80030050u);
constexpr HRESULT STG_E_INVALIDPARAMETER = HRESULT(0x80030057u);
constexpr HRESULT STG_E_MEDIUMFULL = HRESULT(0x80030070u);
constexpr HRESULT STG_E_INVALIDHEADER = HRESULT(0x800300FBu);
constexpr HRESULT STG_E_INVALIDNAME = HRESULT(0x800300FCu);
constexpr HRESULT STG_E_UNIMPLEMENTEDFUNCTION = HRESULT(0x800300FEu);
constexpr HRESULT STG_E_INVALIDFLAG = HRESULT(0x800300FFu);
constexpr HRESULT STG_E_REVERTED = HRESULT(0x80030102u);
constexpr HRESULT STG_E_CANTSAVE = HRESULT(0x80030103u);
constexpr HRESULT STG_E_DOCFILECORRUPT = HRESULT(0x80030109u);

// Open and create modes (STGM_*): access in the low bits, sharing in 0x70.
constexpr DWORD STGM_READ = 0x00000000;
constexpr DWORD STGM_WRITE = 0x00000001;
constexpr DWORD STGM_READWRITE = 0x00000002;
constexpr DWORD STGM_SHARE_DENY_NONE = 0x00000040;
constexpr DWORD STGM_SHARE_DENY_READ = 0x00000030;
constexpr DWORD STGM_SHARE_DENY_WRITE = 0x00000020;
constexpr DWORD STGM_SHARE_EXCLUSIVE = 0x00000010;
constexpr DWORD STGM_DIRECT = 0x00000000;
constexpr DWORD STGM_TRANSACTED = 0x00010000;
constexpr DWORD STGM_FAILIFTHERE = 0x00000000;
constexpr DWORD STGM_CREATE = 0x00001000;

// Commit flags (STGC_*). Every commit here is safe (new file, then rename),
// so the flags change nothing; they are accepted for callers' sake.
constexpr DWORD STGC_DEFAULT = 0;
constexpr DWORD STGC_OVERWRITE = 1;
constexpr DWORD STGC_ONLYIFCURRENT = 2;
constexpr DWORD STGC_CONSOLIDATE = 8;

// Element kinds (STGTY_*).
constexpr DWORD STGTY_STORAGE = 1;
constexpr DWORD STGTY_STREAM = 2;

// Seek origins (STREAM_SEEK_*).
constexpr DWORD STREAM_SEEK_SET = 0;
constexpr DWORD STREAM_SEEK_CUR = 1;
constexpr DWORD STREAM_SEEK_END = 2;

// One element of a storage as EnumElements reports it.
struct STATSTG {
    std::u16string name;
    DWORD type = 0;
    ULONGLONG size = 0;
};

// A short English text for a result code ("access denied", "file is corrupt"...).
const char* ErrorText(HRESULT hr);

// Element names: 1 to 31 UTF-16 units, none of '/', '\\', ':', '!' or NUL.
bool IsValidName(const std::u16string& name);

// The order of names in a compound file: shorter names first, names of equal
// length by their upper-cased UTF-16 units. 0 means "the same element".
int CompareNames(const std::u16string& a, const std::u16string& b);

// Upper case of one UTF-16 unit as the format folds names (Latin, Greek,
// Cyrillic and fullwidth Latin letters; other units are left as they are).
char16_t UpcaseUnit(char16_t c);

} // namespace storage
