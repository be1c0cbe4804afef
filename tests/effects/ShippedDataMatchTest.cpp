// The painted lists fit the shipped data tables: one picture per row, each showing the item its row names.
#include "core/jUserDefine.h"
#include "data/FundData.h"
#include "data/InteriorItemData.h"
#include "data/PetItemData.h"
#include "data/RecycleExchangeData.h"
#include "data/SaleItemData.h"
#include "data/SupplyFactoryData.h"
#include "data/SupplyItemData.h"
#include "data/XmlParser.h"
#include "effects/DoughPainter.h"
#include "effects/FactoryPainter.h"
#include "effects/InteriorPainter.h"
#include "effects/ItemIconPainter.h"
#include "effects/MaterialPainter.h"
#include "effects/SpriteCounts.h"
#include "platform/xml/LibXml.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

class ShippedData : public ::testing::Test {
protected:
    // The parser needs its XML library installed and its root folder set before the first read.
    // The paths in the test are relative to that root and have no extension.
    void SetUp() override
    {
        LibXml::install();
        XmlParser::setResourceRoot(DF_ASSETS_DIR);
    }

    template <class Record>
    static std::vector<std::string> titles(const std::string& path)
    {
        // Keeps the rows in file order, because a row's place is what ties it to its picture.
        // Works for any record type with a title.
        std::vector<std::string> out;
        for (const Record& r : XmlParser::read<Record>(path))
            out.push_back(r.title);
        return out;
    }

    // Row i's title holds the word the painter drew picture i for.
    static void expectPicturesMatch(const std::vector<std::string>& rows, int painted,
                                    const std::function<std::string_view(int)>& keyword)
    {
        // An empty table would pass the loop below without a single comparison. The ASSERT leaves
        // only this helper, so the lists after it are still checked.
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(static_cast<int>(rows.size()), painted);
        // The word only has to occur somewhere in the title, so a title may say more than the
        // painter's word. Pictures count from 0, while the message counts rows from 1 as the data
        // files do.
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_NE(rows[i].find(keyword(static_cast<int>(i))), std::string::npos)
                << "row " << i + 1 << " \"" << rows[i] << "\" is painted as \"" << keyword(static_cast<int>(i)) << "\"";
    }
};

TEST_F(ShippedData, EveryListMatchesItsTableRowForRow)
{
    // Default counts are the ones paintAll() works with when it is given none, so a row added to a
    // shipped table fails here until the count and the painter follow.
    const SpriteCounts counts;
    expectPicturesMatch(titles<SupplyItemData>("Xml/SupplyItemData"), counts.supplyItems, MaterialPainter::keyword);
    expectPicturesMatch(titles<SaleItemData>("Xml/SaleItemData"), counts.saleProducts, DoughPainter::keyword);
    // Factories have no count of their own: there is one for each supply material, so both tables
    // must have the same length.
    expectPicturesMatch(titles<SupplyFactoryData>("Xml/SupplyFactoryData"), counts.supplyItems,
                        FactoryPainter::keyword);
    expectPicturesMatch(titles<FundData>("Xml/FundData"), counts.funds, ItemIconPainter::fundKeyword);
    expectPicturesMatch(titles<RecycleExchangeData>("Xml/RecycleExchangeData"), counts.exchanges,
                        ItemIconPainter::exchangeKeyword);
    expectPicturesMatch(titles<InteriorItemData>("Xml/InteriorItemData_Tile"), counts.tiles,
                        InteriorPainter::tileKeyword);
    expectPicturesMatch(titles<InteriorItemData>("Xml/InteriorItemData_Table"), counts.tableStyles,
                        InteriorPainter::tableKeyword);
    // The number of pets is written out here, so a new pet means changing this line as well as the
    // painter.
    expectPicturesMatch(titles<PetItemData>("Xml/PetItemData"), 3, ItemIconPainter::petKeyword);
    // These names come from a list in the code, not from an XML table; it is copied into a vector
    // to fit the same helper.
    expectPicturesMatch({jUserDefine::recycleItemsName.begin(), jUserDefine::recycleItemsName.end()},
                        counts.recycleKinds, ItemIconPainter::recycleKeyword);
}

}
