// CDbfRecordset: one dBASE III table (.dbf) with its memo file (.dbt), read or
// written one record at a time. Record numbers are 1-based.
#pragma once

#include "framework/Types.h"

#include "dbfaccess/DBVariant.h"
#include "dbfaccess/DbfAccessApi.h"
#include "dbfaccess/DbfField.h"
#include "dbfaccess/Encoder.h"

class CString;
class CDbfReadCache;

class DBFACCESS_API CDbfRecordset {
public:
    CDbfRecordset();
    // A copy gets its own descriptors, record buffer and file descriptors.
    CDbfRecordset(const CDbfRecordset& other);
    CDbfRecordset& operator=(const CDbfRecordset& other);
    // Frees descriptors and record buffer; closes descriptors left open.
    virtual ~CDbfRecordset();

    bool Open(const char* path, CEncoder* encoder);
    void SetFieldsCount(LONG n);
    int SetField(int index, CDbfField& field);
    void GetField(int index, CDbfField& field);
    bool Create(const char* path, CEncoder* encoder);
    void Close();

    int IsOpen();
    int IsBOF();
    int IsEOF();
    LONG GetRecordCount();
    LONG GetFieldsCount();
    unsigned char GetFieldType(int index);
    unsigned char GetFieldType(const char* name);
    int GetFieldLength(short index);
    const char* GetFieldName(LONG index);
    void GetFieldName(LONG index, char* dst, int len);
    int FieldExists(const char* name);

    void Move(LONG n);
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrev();
    void SetAbsolutePosition(LONG n);

    int GetFieldValue(short index, CDBVariant& value);
    int GetFieldValue(const char* name, CDBVariant& value);
    void PutFieldValue(short index, CDBVariant& value);
    int FlushRecord(LONG n);
    // One argument per field in order: 'C' const char*, 'N' without decimals
    // int, 'N' with decimals double; other types take none.
    int PutRecord(LONG n, ...);

private:
    bool ReadHeader();
    bool ReadField(const unsigned char* raw, int index);
    bool WriteHeader();
    bool ReadRecord(LONG n);
    bool WriteRecord(LONG n);
    CString ReadMemo(LONG block);
    LONG WriteMemo(const CString& text);
    bool CreateMemo(const char* path);
    void FreeFields();

    void CopyFrom(const CDbfRecordset& other);
    void FreeRecord();
    bool MakeRecord();
    int FindField(const char* name);
    void CloseFiles();

    BYTE m_bReserved;
    int m_nWriteMode;
    CDbfField* m_pFields;
    int m_nFieldsCount;
    int m_hFile;
    char m_chVersion;
    char m_szDate[9];
    int m_nRecordCount;
    int m_nHeaderLength;
    int m_nRecordLength;
    BYTE* m_pRecord;
    int m_nCurrent;
    CEncoder* m_pEncoder;
    int m_hMemo;
    int m_nNextFreeBlock;
    // Read-ahead window for records read in order; owned, made on first use.
    CDbfReadCache* m_pReadCache;
};
