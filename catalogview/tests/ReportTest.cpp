// The catalog report: the walk over a branch, the entries it makes, the page
// engine (with items of fixed height that record where they were drawn), the
// preview's paging and settings, and printing to PDF files read back with
// poppler's tools.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CatalogFixture.h"
#include "catalogview/ReportProfile.h"
#include "catalogview/RptFormattedTextItem.h"
#include "catalogview/RptFrame.h"
#include "catalogview/RptPropertySheet.h"
#include "catalogview/resource.h"
#include "ui/AfxRes.h"
#include "ui/UiHooks.h"
#include "uictl/PrintInfo.h"
#include "uictl/PaintDC.h"
#include "catalogview/RptRowItem.h"
#include "catalogview/RptSymbolItem.h"
#include "catalogview/RptView.h"
#include "gdi/Bitmap.h"
#include "nomralib32/catalogs/CtlgRef.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "testsupport/Command.h"
#include "testsupport/Output.h"

namespace {

using Nomra::CCtlgItem;

// An A4 page in report units with the printable area the whole page.
const CRect kA4Printable(0, 0, 2100, 2970);
const CSize kA4(2100, 2970);

// The report's settings as the settings sheet stores them.
void PutSetting(const ReportProfile::Value& value, int nValue)
{
    AfxGetApp()->WriteProfileInt(ReportProfile::kSection, value.name, nValue);
}

CCtlgItem* Item(UINT code, BYTE kind, BYTE level, const char* name, const char* comment = "")
{
    return new CCtlgItem(code, kind, level, name, comment);
}

// An entry of fixed height: held like a caption, or drawn like a symbol box.
// It notes the page it was drawn on (when visible, in the pass that draws).
class CFakeItem : public CRptItem {
public:
    CFakeItem(int nHeight, bool bHeld, std::vector<int>* pPages, const int* pPage)
        : CRptItem(0), m_nHeight(nHeight), m_bHeld(bHeld), m_pPages(pPages), m_pPage(pPage)
    {
    }
    int Draw(CDC*, RECT* pRect, int nMode, BOOL, BOOL bVisible) override
    {
        if (m_bFirstCall)
            m_rcFirst = *pRect;
        m_bFirstCall = false;
        if (pRect->top + m_nHeight >= pRect->bottom)
            return RPT_NOFIT;
        pRect->top += m_nHeight;
        const bool bDraws = !m_bHeld || nMode == RPT_MODE_REPLAY;
        if (bDraws && bVisible)
            m_pPages->push_back(*m_pPage);
        return m_bHeld && nMode == RPT_MODE_LAYOUT ? RPT_HELD : RPT_DRAWN;
    }
    bool m_bFirstCall = true;
    RECT m_rcFirst{};
    int m_nHeight;
    bool m_bHeld;
    std::vector<int>* m_pPages;
    const int* m_pPage;
};

// A view on a tree of the test's own, with an A4 printer and no document.
class ReportTest : public cvtest::CatalogFixture {
protected:
    ReportTest()
    {
        m_memory.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(800, 1130, 1, 32, nullptr);
        m_memory.SelectObject(&m_bitmap);
        CRptView::SetReportMapping(&m_memory);
    }
    ~ReportTest() override { delete m_pView; }

    CRptView* MakeView(Nomra::CCtlgTree* pTree, int nStart = 0, CSize paper = kA4)
    {
        delete m_pView;
        pTree->AssignRunningIndexes();
        pTree->ResolveReferences();
        m_pView = static_cast<CRptView*>(RUNTIME_CLASS(CRptView)->CreateObject());
        m_pView->m_pTree = pTree;
        m_pView->m_nStartIndex = nStart;
        m_pView->SetPageGeometry(CRect(0, 0, paper.cx, paper.cy), paper, CSize(0, 0));
        m_pView->SetUpReport();
        return m_pView;
    }
    // The captions and text lines of the entries in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (INT_PTR i = 0; i < m_pView->GetItemCount(); ++i) {
            CRptItem* pItem = m_pView->GetItem(i);
            if (auto* pText = dynamic_cast<CRptFormattedTextItem*>(pItem))
                texts.push_back("~" + std::string(pText->m_strText.GetString()));
            else if (auto* pString = dynamic_cast<CRptStringItem*>(pItem))
                texts.push_back(pString->m_strCaption.GetString());
            else if (dynamic_cast<CRptRowItem*>(pItem))
                texts.push_back("row");
        }
        return texts;
    }
    // Replaces the entries with fixed-height ones: 'h' held of 100, 'b' drawn of
    // 300, 'H' held taller than a page, 'B' drawn taller than a page.
    void FakeItems(const std::string& kinds)
    {
        m_pView->RebuildReport();
        for (INT_PTR i = 0; i < m_pView->GetItemCount(); ++i)
            delete m_pView->GetItem(i);
        m_pView->m_arItems.RemoveAll();
        m_pages.clear();
        for (char c : kinds) {
            const bool bTall = c == 'H' || c == 'B';
            const int nHeight = bTall ? 5000 : (c == 'h' ? 100 : 300);
            m_pView->m_arItems.Add(new CFakeItem(nHeight, c == 'h' || c == 'H', &m_pages, &m_nPage));
        }
        m_pView->m_nItemCount = int(m_pView->m_arItems.GetSize());
    }
    // Lays out every page on dc; the first item index of each page.
    std::vector<int> Paginate(CDC* pDC)
    {
        std::vector<int> starts;
        m_pView->m_nNextPageStart = 0;
        for (m_nPage = 0; m_nPage < 100 && m_pView->m_nNextPageStart < m_pView->m_nItemCount; ++m_nPage) {
            m_pView->m_nPageCounter = m_nPage;
            m_pView->m_nPageStart = m_pView->m_nNextPageStart;
            starts.push_back(m_pView->m_nPageStart);
            m_pView->DrawPage(pDC);
        }
        return starts;
    }

    CDC m_memory;
    CBitmap m_bitmap;
    CRptView* m_pView = nullptr;
    std::vector<int> m_pages;
    int m_nPage = 0;
};

// Root > A > reference to T;  T > t1, t2. A second reference inside T points
// back to A, so following references goes round in a circle.
std::unique_ptr<Nomra::CCtlgTree> LinkedTree()
{
    auto tree = std::make_unique<Nomra::CCtlgTree>("Каталог");
    tree->Add(Item(1, CCtlgItem::kindNode, 0, "Корень"));
    tree->Add(Item(2, CCtlgItem::kindNode, 1, "Осадочные"));
    tree->Add(new Nomra::CCtlgRef(3, CCtlgItem::kindRef, 2, "Ссылка", "", 4, 0));
    tree->Add(Item(4, CCtlgItem::kindNode, 1, "Магматические"));
    tree->Add(Item(5, CCtlgItem::kindTerminal, 2, "Гранит"));
    tree->Add(new Nomra::CCtlgRef(6, CCtlgItem::kindRef, 2, "Назад", "", 2, 0));
    return tree;
}

} // namespace

TEST_F(ReportTest, WalkFollowsReferencesOnceAroundACircle)
{
    PutSetting(ReportProfile::kSymbolBoxes, 0);
    PutSetting(ReportProfile::kFullDescription, 0);
    PutSetting(ReportProfile::kAttr, 0);
    auto tree = LinkedTree();
    MakeView(tree.get(), 1);
    // A's reference lends T's children; among them the reference back to A
    // lends A's children, whose reference is on the path already and ends the walk.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"[     2] Осадочные", "[     5] Гранит"}));
    PutSetting(ReportProfile::kFollowLinks, 0);
    MakeView(tree.get(), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"[     1] Корень", "[     2] Осадочные", "[     4] Магматические",
                                                 "[     5] Гранит"}));
    PutSetting(ReportProfile::kAllIds, 0);
    MakeView(tree.get(), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Корень", "Осадочные", "Магматические", "[     5] Гранит"}));
}

TEST_F(ReportTest, DescriptionLinesAtEveryLineFeed)
{
    PutSetting(ReportProfile::kAttr, 0);
    struct Case {
        const char* comment;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"ab\r\ncd", {"~ab", "~cd"}},
        {"ab\ncd", {"~ab", "~cd"}},  // a bare line feed keeps the line's last character
        {"ab\r\n\r\ncd\r\n", {"~ab", "~", "~cd"}},
        {"\n", {"~"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        Nomra::CCtlgTree tree("t");
        tree.Add(Item(1, CCtlgItem::kindNode, 0, "Узел", c.comment));
        MakeView(&tree);
        std::vector<std::string> expected{"[     1] Узел"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(Texts(), expected) << c.comment;
    }
}

TEST_F(ReportTest, TerminalItemIsOneSymbolEntryWithItsBoxAndTexts)
{
    Nomra::CCtlgTree tree("t");
    tree.Add(Item(7, CCtlgItem::kindTerminal, 0, "Песок", "Мелкий"));
    MakeView(&tree);
    ASSERT_EQ(m_pView->GetItemCount(), 1);
    auto* pSymbol = dynamic_cast<CRptSymbolItem*>(m_pView->GetItem(0));
    ASSERT_NE(pSymbol, nullptr);
    EXPECT_STREQ(pSymbol->m_strCaption, "[     7] Песок");
    EXPECT_STREQ(pSymbol->m_strDescription, "Мелкий");
    // The box is 135 high from 25 below the top; the next entry starts 20 below it.
    RECT rc{100, 100, 1800, 2800};
    EXPECT_EQ(pSymbol->Draw(&m_memory, &rc, RPT_MODE_LAYOUT, TRUE, FALSE), RPT_DRAWN);
    EXPECT_EQ(rc.top, 100 + 160 + 20);
    RECT tight{100, 100, 1800, 260};
    EXPECT_EQ(pSymbol->Draw(&m_memory, &tight, RPT_MODE_LAYOUT, TRUE, FALSE), RPT_NOFIT);
}

TEST_F(ReportTest, HeldRunsMoveToTheNextPageWithTheirBox)
{
    Nomra::CCtlgTree tree("t");
    tree.Add(Item(1, CCtlgItem::kindNode, 0, "x"));
    MakeView(&tree);
    // The layout rectangle of A4 is 2970 - 254 - 254 high, less the page number.
    // Eight boxes fill 2400; the held pair then does not fit with its box.
    FakeItems("bbbbbbbbhhbb");
    std::vector<int> starts = Paginate(&m_memory);
    EXPECT_EQ(starts, (std::vector<int>{0, 8}));
    // The held pair was drawn on page 1 together with the box after it.
    EXPECT_EQ(m_pages, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}));
    // Captions at the end of the report are printed.
    FakeItems("bhh");
    Paginate(&m_memory);
    EXPECT_EQ(m_pages, (std::vector<int>{0, 0, 0}));
}

// A printer's device origin is the corner of its printable area: the page is
// moved back by the physical offsets. The preview moves it right and down.
TEST_F(ReportTest, LayoutOnPrinterAndScreenOffsets)
{
    Nomra::CCtlgTree tree("t");
    tree.Add(Item(1, CCtlgItem::kindNode, 0, "x"));
    MakeView(&tree);
    PutSetting(ReportProfile::kPageNumbers, 0);
    m_pView->SetPageGeometry(CRect(0, 0, 1980, 2850), kA4, CSize(60, 80));
    m_pView->LoadSettings();
    FakeItems("b");
    CDC printer;
    ASSERT_TRUE(printer.CreatePrinterDC("/dev/null", PRINTER_PDF, 2480, 3508, 300));
    CRptView::SetReportMapping(&printer);
    m_pView->m_nPageStart = 0;
    m_pView->DrawPage(&printer);
    auto* pItem = static_cast<CFakeItem*>(m_pView->GetItem(0));
    EXPECT_EQ(CRect(pItem->m_rcFirst), CRect(317 - 60, 254 - 80, 2100 - 317 - 60, 2970 - 254 - 80));
    FakeItems("b");
    m_pView->m_nPageStart = 0;
    m_pView->DrawPage(&m_memory);
    pItem = static_cast<CFakeItem*>(m_pView->GetItem(0));
    EXPECT_EQ(CRect(pItem->m_rcFirst), CRect(317 + 50, 254 + 50, 2100 - 317 + 50, 2970 - 254 + 50));
    // A printable area narrower than the margins leave widens them.
    m_pView->SetPageGeometry(CRect(0, 0, 1500, 2000), kA4, CSize(400, 300));
    m_pView->LoadSettings();
    EXPECT_EQ(m_pView->m_nLeftMargin, 400);
    EXPECT_EQ(m_pView->m_nRightMargin, 317);
    EXPECT_EQ(m_pView->m_nTopMargin, 300);
    EXPECT_EQ(m_pView->m_nBottomMargin, 2970 - 2000 - 300);
}

TEST_F(ReportTest, PaginationAlwaysAdvances)
{
    Nomra::CCtlgTree tree("t");
    tree.Add(Item(1, CCtlgItem::kindNode, 0, "x"));
    MakeView(&tree);
    const struct {
        const char* kinds;
        std::vector<int> starts;
    } cases[] = {
        {"B", {0}},          // taller than a page: a page of its own, clipped
        {"bBb", {0, 1, 2}},
        {"hHb", {0, 1, 2}},  // a held run that began the page, then one that never fits
        {"Hb", {0, 1}},
    };
    for (const auto& c : cases) {
        FakeItems(c.kinds);
        EXPECT_EQ(Paginate(&m_memory), c.starts) << c.kinds;
    }
    // A description with empty lines lays out like any other.
    Nomra::CCtlgTree empty("t");
    empty.Add(Item(1, CCtlgItem::kindNode, 0, "Узел", "a\r\n\r\n\r\nb"));
    MakeView(&empty);
    EXPECT_EQ(Paginate(&m_memory).size(), 1u);
    EXPECT_EQ(m_pView->m_nNextPageStart, m_pView->GetItemCount());
}

namespace {

// A table of 3 rows over 5 columns, one item a cell.
std::unique_ptr<Nomra::CCtlgTree> TableTree()
{
    auto tree = std::make_unique<Nomra::CCtlgTree>("t");
    auto* pTable = new Nomra::CCtlgTable(1, CCtlgItem::kindTable, 0, "Таблица", "");
    auto* pRows = new Nomra::CCtlgTableAxe("Возраст");
    auto* pColumns = new Nomra::CCtlgTableAxe("Состав");
    for (const char* s : {"K", "J", "T"})
        pRows->Add(s);
    for (const char* s : {"a", "b", "c", "d", "e"})
        pColumns->Add(s);
    pTable->SetAxis(0, pRows);
    pTable->SetAxis(1, pColumns);
    UINT code = 100;
    for (int k = 0; k < 3; ++k)
        for (int x = 0; x < 5; ++x)
            pTable->InsertTableItem(Item(code++, CCtlgItem::kindTerminal, 1, "знак"), k, x, 0, 0);
    tree->Add(pTable);
    return tree;
}

} // namespace

TEST_F(ReportTest, TableBandsOfTheColumnsThatFitTheWidth)
{
    auto tree = TableTree();
    MakeView(tree.get());
    // A4 less the default margins and the two row-axis columns: 1377, two columns.
    EXPECT_EQ(m_pView->GetColumnsPerBand(), 2);
    std::vector<int> cells;
    for (INT_PTR i = 0; i < m_pView->GetItemCount(); ++i)
        if (auto* pRow = dynamic_cast<CRptRowItem*>(m_pView->GetItem(i)))
            cells.push_back(pRow->GetCellCount());
    EXPECT_EQ(cells, (std::vector<int>{2, 2, 2, 2, 2, 2, 1, 1, 1}));
    auto* pFirst = dynamic_cast<CRptRowItem*>(m_pView->GetItem(1));
    ASSERT_NE(pFirst, nullptr);
    EXPECT_STREQ(pFirst->m_arHeadings[1], "b");
    EXPECT_TRUE(pFirst->m_bFirstRow);
    // Paper too narrow for one column: one column a band, no division by zero.
    MakeView(tree.get(), 0, CSize(800, 2970));
    EXPECT_EQ(m_pView->GetColumnsPerBand(), 1);
    EXPECT_EQ(m_pView->GetItemCount(), 1 + 15);
    Paginate(&m_memory);
    EXPECT_EQ(m_pView->m_nNextPageStart, m_pView->GetItemCount());
}

TEST_F(ReportTest, SettingsChangeRebuildsOnlyWhenTheContentChanges)
{
    auto tree = LinkedTree();
    MakeView(tree.get());
    CRptItem* pFirst = m_pView->GetItem(0);
    PutSetting(ReportProfile::kTopMargin, 500);
    PutSetting(ReportProfile::kPageNumbers, 0);
    m_pView->m_nPageCounter = 3;
    m_pView->ApplyPrintSettings(FALSE, 2, 1);
    EXPECT_EQ(m_pView->GetItem(0), pFirst);
    EXPECT_EQ(m_pView->m_nTopMargin, 500);
    EXPECT_EQ(m_pView->m_nPageCounter, 0);
    EXPECT_EQ(m_pView->m_nFromPage, 2);
    EXPECT_EQ(m_pView->m_nToPage, 2);
    PutSetting(ReportProfile::kSymbolBoxes, 0);
    m_pView->ApplyPrintSettings(TRUE, 5, 7);
    EXPECT_EQ(m_pView->m_nFromPage, -1);
    EXPECT_EQ(m_pView->m_nToPage, -1);
    EXPECT_FALSE(m_pView->GetItem(0) == pFirst && m_pView->m_bSymbolBoxes);
    EXPECT_FALSE(m_pView->m_bSymbolBoxes);
}

// ---- The report window on a library, printed --------------------------------------------

namespace {

using testsupport::Errors;
using testsupport::OutputPath;

// What the program prints on its standard output; its errors are dropped.
std::string Output(const std::vector<std::string>& argv)
{
    return testsupport::RunCommand(argv, Errors::Discard).output;
}

// The word boxes of a PDF page as pdftotext -bbox lists them.
std::string PageWords(const std::string& pdf, int nPage)
{
    const std::string page = std::to_string(nPage);
    return Output({"pdftotext", "-bbox", "-f", page, "-l", page, pdf, "-"});
}

// The box (xMin, yMin, xMax, yMax, in points) of the word whose entry begins at
// or before at; false without one.
bool WordBox(const std::string& words, size_t at, double box[4])
{
    size_t start = words.rfind("<word ", at);
    return start != std::string::npos &&
           std::sscanf(words.c_str() + start, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &box[0],
                       &box[1], &box[2], &box[3]) == 4;
}

int PdfPages(const std::string& pdf)
{
    std::string info = Output({"pdfinfo", pdf});
    size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The report window of the sample library's default catalog; a printer of A4
// at 300 dpi whose printable area is the whole sheet.
class ReportWindowTest : public cvtest::CatalogFixture {
protected:
    ~ReportWindowTest() override { AfxGetPropertySheetHooks().onModal = nullptr; }

    CRptView* OpenReport()
    {
        AfxGetUiHooks().defaultPage = [](AFX_PAGE_GEOMETRY& page) {
            page = AfxDefaultPdfPage();
            return TRUE;
        };
        m_pDoc = Open(NOMRA_SAMPLE_LIBRARY);
        if (!m_pDoc)
            return nullptr;
        CNomraFrame* pCatalog = FrameOf(m_pDoc);
        pCatalog->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        for (CMDIChildWnd* pChild : m_pMainFrame->GetMDIChildren())
            if (auto* pReport = dynamic_cast<CRptFrame*>(pChild)) {
                m_pReport = pReport;
                return dynamic_cast<CRptView*>(pReport->GetActiveView());
            }
        return nullptr;
    }
    // Prints the report into a PDF file of the test output folder.
    int Print(CRptView* pView, const std::string& name)
    {
        m_pdf = OutputPath(name);
        std::remove(m_pdf.c_str());
        CPrintInfo info;
        info.m_strOutput = m_pdf.c_str();
        return AfxPrintView(pView, &info);
    }

    // An off-screen image for the preview's pages.
    CDC& Screen()
    {
        if (!m_screen.GetSafeHdc()) {
            m_screen.CreateCompatibleDC(nullptr);
            m_screenBitmap.CreateBitmap(900, 1200, 1, 32, nullptr);
            m_screen.SelectObject(&m_screenBitmap);
        }
        return m_screen;
    }

    CNomraDoc* m_pDoc = nullptr;
    CRptFrame* m_pReport = nullptr;
    std::string m_pdf;
    CBitmap m_screenBitmap;
    CDC m_screen;
};

} // namespace

TEST_F(ReportWindowTest, WholeSampleCatalogPrintsToPdf)
{
    CRptView* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    EXPECT_STREQ(m_pReport->GetTitle(), "Предварительный просмотр");
    EXPECT_EQ(m_pReport->m_pTree, FrameOf(m_pDoc)->m_pCtlgTree);
    ASSERT_GT(pView->GetItemCount(), 10);
    // The preview's pages, counted by paging forward.
    int nPreviewPages = 1;
    CDC& screen = Screen();
    for (;;) {
        pView->OnPrepareDC(&screen);
        pView->DrawPage(&screen);
        if (pView->m_nNextPageStart >= pView->GetItemCount() || nPreviewPages > 500)
            break;
        pView->SendMessage(WM_COMMAND, ID_RPT_NEXTPAGE);
        ++nPreviewPages;
    }
    const int nPages = Print(pView, "report-sample.pdf");
    EXPECT_EQ(nPages, nPreviewPages);
    EXPECT_EQ(PdfPages(m_pdf), nPages);
    // After printing the preview is back at page 1.
    EXPECT_EQ(pView->m_nPageCounter, 0);
    EXPECT_EQ(pView->m_nPageStart, 0);
    // The names of the catalog, Cyrillic, are in the text of the PDF.
    std::string text = Output({"pdftotext", "-enc", "UTF-8", m_pdf, "-"});
    Nomra::CCtlgTree* pTree = m_pReport->m_pTree;
    ASSERT_NE(pTree, nullptr);
    int nFound = 0;
    for (INT_PTR i = 0; i < pTree->GetSize() && i < 12; ++i) {
        CString name = pTree->GetAt(i)->m_strName;
        testsupport::CommandOptions cp1251;
        cp1251.input = name.GetString();
        std::string utf8 = testsupport::RunCommand({"iconv", "-f", "CP1251", "-t", "UTF-8"}, cp1251).output;
        if (!utf8.empty() && text.find(utf8) != std::string::npos)
            ++nFound;
        else
            ADD_FAILURE() << "not in the PDF: " << utf8;
    }
    EXPECT_GT(nFound, 0);
    // Pictures of the first pages for a person to look at.
    Output({"pdftoppm", "-png", "-r", "60", "-f", "1", "-l", "3", m_pdf, OutputPath("report-sample")});
}

TEST_F(ReportWindowTest, PrintedPageStartsAtTheMargins)
{
    CRptView* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    ASSERT_GT(Print(pView, "report-margins.pdf"), 0);
    // The first entry is the root's caption, in points at the left and top
    // margins of 31.7 and 25.4 mm.
    const std::string words = PageWords(m_pdf, 1);
    double box[4];
    ASSERT_TRUE(WordBox(words, words.find("<word ") + 1, box));
    const double xMin = box[0], yMin = box[1];
    const double mm = 72.0 / 25.4;
    EXPECT_NEAR(xMin / mm, 31.7, 0.5);
    EXPECT_NEAR(yMin / mm, 25.4, 0.5);
}

TEST_F(ReportWindowTest, PagesThreeToFourOnlyAreSent)
{
    CRptView* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    const int nAll = Print(pView, "report-all.pdf");
    ASSERT_GE(nAll, 4);
    const std::string all = m_pdf;
    pView->ApplyPrintSettings(FALSE, 3, 4);
    EXPECT_EQ(Print(pView, "report-3-4.pdf"), 2);
    EXPECT_EQ(PdfPages(m_pdf), 2);
    // The two sheets are pages 3 and 4 of the whole report.
    EXPECT_EQ(Output({"pdftotext", "-f", "1", "-l", "2", m_pdf, "-"}), Output({"pdftotext", "-f", "3", "-l", "4", all, "-"}));
}

TEST_F(ReportWindowTest, PreviewPagesForwardAndBack)
{
    CRptView* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    CDC& screen = Screen();
    auto show = [&] {
        pView->OnPrepareDC(&screen);
        pView->DrawPage(&screen);
    };
    show();
    EXPECT_FALSE(UpdateOf(ID_RPT_PREVPAGE).m_bEnabled);
    std::vector<int> starts{pView->m_nPageStart};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(UpdateOf(ID_RPT_NEXTPAGE).m_bEnabled);
        pView->SendMessage(WM_COMMAND, ID_RPT_NEXTPAGE);
        show();
        starts.push_back(pView->m_nPageStart);
    }
    pView->SendMessage(WM_COMMAND, ID_RPT_PREVPAGE);
    show();
    pView->SendMessage(WM_COMMAND, ID_RPT_PREVPAGE);
    show();
    EXPECT_EQ(pView->m_nPageCounter, 1);
    EXPECT_EQ(pView->m_nPageStart, starts[1]);
    EXPECT_TRUE(UpdateOf(ID_RPT_PREVPAGE).m_bEnabled);
    // The last page has no next.
    while (pView->m_nNextPageStart < pView->GetItemCount()) {
        pView->SendMessage(WM_COMMAND, ID_RPT_NEXTPAGE);
        show();
    }
    EXPECT_FALSE(UpdateOf(ID_RPT_NEXTPAGE).m_bEnabled);
    // The report window closes without closing the library.
    m_pReport->SendMessage(WM_CLOSE);
    EXPECT_NE(FrameOf(m_pDoc), nullptr);
}

TEST_F(ReportWindowTest, PreviewShowsThePaperBelowAndRightOfTheCorner)
{
    CRptView* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    m_pReport->MoveWindow(0, 0, 900, 1200);
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(AfxPaintWindowToBitmap(pView, dc, bitmap));
    dc.SavePng(OutputPath("report-preview.png").c_str());
    // 5 mm of workspace above and left of the paper, then white paper.
    const COLORREF workspace = GetSysColor(COLOR_APPWORKSPACE);
    EXPECT_EQ(dc.GetPixel(100, 8), workspace);
    EXPECT_EQ(dc.GetPixel(8, 100), workspace);
    EXPECT_EQ(dc.GetPixel(100, 30), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(30, 100), RGB(255, 255, 255));
}

TEST_F(ReportWindowTest, PageNumberInTheTopRightCorner)
{
    AfxGetApp()->WriteProfileInt("Report", "PageNumVPos", 0);
    AfxGetApp()->WriteProfileInt("Report", "PageNumHPos", 2);
    AfxGetApp()->WriteProfileInt("Report", "FirstPageNum", 7);
    CRptView* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    ASSERT_GT(Print(pView, "report-number.pdf"), 0);
    const std::string words = PageWords(m_pdf, 1);
    double number[4], first[4];
    ASSERT_NE(words.find(">7</word>"), std::string::npos);
    ASSERT_TRUE(WordBox(words, words.find(">7</word>"), number));
    const double mm = 72.0 / 25.4;
    EXPECT_NEAR(number[2] / mm, 210 - 31.7, 0.7);
    EXPECT_NEAR(number[1] / mm, 25.4, 1.0);
    // The first entry starts below the number.
    ASSERT_TRUE(WordBox(words, words.find("<word ") + 1, first));
    EXPECT_GE(first[1], number[3] - 0.5);
}

TEST_F(ReportWindowTest, ReportClosesWithTheCatalogWindowItWalks)
{
    CRptView* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    auto reports = [this] {
        int n = 0;
        for (CMDIChildWnd* pChild : m_pMainFrame->GetMDIChildren())
            n += dynamic_cast<CRptFrame*>(pChild) != nullptr;
        return n;
    };
    EXPECT_EQ(reports(), 1);
    // The report's entries point into the catalog window's tree.
    FrameOf(m_pDoc)->SendMessage(WM_CLOSE);
    EXPECT_EQ(reports(), 0);
}

TEST_F(ReportWindowTest, SettingsCommandRunsTheSheetAndTakesTheRangeBack)
{
    CRptView* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    const INT_PTR nItems = pView->GetItemCount();
    pView->SendMessage(WM_COMMAND, ID_RPT_NEXTPAGE);
    // Cancel changes nothing.
    AfxGetPropertySheetHooks().onModal = [](CPropertySheet& s) { s.PressButton(IDCANCEL); };
    pView->SendMessage(WM_COMMAND, ID_RPT_SETTINGS);
    EXPECT_EQ(pView->m_nPageCounter, 1);
    // Pages 5 to 3 without symbol boxes.
    AfxGetPropertySheetHooks().onModal = [](CPropertySheet& s) {
        auto& sheet = static_cast<CRptPropertySheet&>(s);
        EXPECT_EQ(sheet.m_page4.m_bAllPages, 1);
        ASSERT_TRUE(s.SetActivePage(0));
        sheet.m_page1.PressButton(IDC_RPT_SYMBOLBOXES);
        ASSERT_TRUE(s.SetActivePage(3));
        sheet.m_page4.PressButton(IDC_RPT_ALLPAGES);
        sheet.m_page4.SetDlgItemText(IDC_RPT_FROMPAGE, "5");
        sheet.m_page4.SetDlgItemText(IDC_RPT_TOPAGE, "3");
        s.PressButton(IDOK);
    };
    pView->SendMessage(WM_COMMAND, ID_RPT_SETTINGS);
    AfxGetPropertySheetHooks().onModal = nullptr;
    EXPECT_EQ(pView->m_nFromPage, 5);
    EXPECT_EQ(pView->m_nToPage, 5);
    EXPECT_EQ(pView->m_nPageCounter, 0);
    EXPECT_FALSE(pView->m_bSymbolBoxes);
    // Terminal items became captions with their description and attribute lines.
    EXPECT_GT(pView->GetItemCount(), nItems);
    EXPECT_EQ(dynamic_cast<CRptSymbolItem*>(pView->GetItem(pView->GetItemCount() - 1)), nullptr);
}

TEST_F(ReportWindowTest, ScrollingMovesThePaper)
{
    CRptView* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    m_pReport->MoveWindow(0, 0, 600, 400);
    pView->SendMessage(WM_VSCROLL, WPARAM(SB_PAGEDOWN), 0);
    EXPECT_GT(pView->GetDeviceScrollPosition().y, 0);
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(AfxPaintWindowToBitmap(pView, dc, bitmap));
    dc.SavePng(OutputPath("report-scrolled.png").c_str());
    // The paper's top edge has gone up out of the window.
    EXPECT_EQ(dc.GetPixel(100, 8), RGB(255, 255, 255));
}
