// The stored record of a formatted text: class "CBasicText3", schema 1, the
// markup text and the face name as archived strings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeTextDevice.h"
#include "framework/Archive.h"
#include "framework/Array.h"
#include "framework/MemFile.h"
#include "rendercore/BasicText3.h"
#include "testsupport/ArchiveBytes.h"

namespace {

using Bytes = std::vector<BYTE>;

using testsupport::StoreObject;

// The caller owns the returned object; a record that is refused leaves as a thrown CException
// pointer instead.
CBasicText3* Load(Bytes bytes)
{
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CBasicText3* text = nullptr;
    ar >> text;
    return text;
}

Bytes Golden()
{
    // New-class tag FFFF, schema 1 and name length 11, each word low byte first. The two strings
    // that follow carry one-byte lengths, so the whole is 6 + 11 + 1 + 6 + 1 + 15 = 40 bytes.
    Bytes b = {0xFF, 0xFF, 0x01, 0x00, 0x0B, 0x00};
    for (char c : std::string("CBasicText3"))
        b.push_back(BYTE(c));
    b.push_back(6);
    for (char c : std::string("H_2O \xC5"))   // the last one is a Cyrillic capital
        b.push_back(BYTE(c));
    b.push_back(15);
    for (char c : std::string("Times New Roman"))
        b.push_back(BYTE(c));
    return b;
}

TEST(BasicText3Record, StoresTheMarkupAndTheFace)
{
    CBasicText3 text("H_2O \xC5", CString("Times New Roman"));
    FakeTextDevice dev;
    text.SetSize(dev, 20);
    text.SetAngle(30);      // size, angle and layout state are not stored
    EXPECT_EQ(StoreObject(&text), Golden());
}

TEST(BasicText3Record, LoadsByNameAndStoresTheSameBytes)
{
    std::unique_ptr<CBasicText3> text(Load(Golden()));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->IsKindOf(RUNTIME_CLASS(CBasicText3)));
    EXPECT_EQ(text->GetText(), CString("H_2O \xC5"));
    EXPECT_STREQ(text->GetBaseFont().lfFaceName, "Times New Roman");
    EXPECT_EQ(StoreObject(text.get()), Golden());

    // It draws in its stored face from the first character on.
    FakeTextDevice dev;
    text->SetSize(dev, 20);
    text->PaintText(dev, 0, 0, 0, 0);
    ASSERT_FALSE(dev.texts.empty());
    for (const DrawnText& t : dev.texts)
        EXPECT_STREQ(t.font.lfFaceName, "Times New Roman") << t.text;
    EXPECT_EQ(dev.texts[0].text, "H");
}

TEST(BasicText3Record, CutRecordsAreRefused)
{
    const Bytes golden = Golden();
    // 3 ends inside the schema word, 17 right after the class name, 19 after the markup's length
    // and the first of its six characters; 39 lacks only the face name's last character.
    for (size_t n : {size_t(3), size_t(17), size_t(19), golden.size() - 1}) {
        Bytes cut(golden.begin(), golden.begin() + long(n));
        bool refused = false;
        try {
            std::unique_ptr<CBasicText3> text(Load(cut));
        } catch (CException* e) {
            // The exception is caught by pointer, so leaving the handler does not free it; Delete
            // does.
            e->Delete();
            refused = true;
        }
        EXPECT_TRUE(refused) << n;
    }
}

TEST(BasicText3Record, AnotherClassIsRefused)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CObArray other;
        // This record is complete, so the refusal has to come from the stored class not being the
        // requested one, not from missing bytes.
        ar << static_cast<const CObject*>(&other);
        ar.Close();
    }
    Bytes bytes(file.GetData(), file.GetData() + file.GetLength());
    bool refused = false;
    try {
        std::unique_ptr<CBasicText3> text(Load(bytes));
    } catch (CException* e) {
        e->Delete();
        refused = true;
    }
    EXPECT_TRUE(refused);
}

} // namespace
