// COleStreamFile: a CFile over one stream of a compound file, so that archives
// read and write streams as they do files. The file owns the stream it wraps.
// Failures of the stream throw CFileException*.
#pragma once

#include <memory>

#include "framework/File.h"
#include "storage/Stream.h"

class COleStreamFile : public CFile {
    DECLARE_DYNAMIC(COleStreamFile)
public:
    explicit COleStreamFile(std::unique_ptr<storage::Stream> stream);
    ~COleStreamFile() override;

    ULONGLONG GetPosition() const override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetLength() const override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    void Flush() override {}
    void Close() override;
    void Abort() override;

private:
    storage::Stream& Live() const;

    std::unique_ptr<storage::Stream> m_stream;
};
