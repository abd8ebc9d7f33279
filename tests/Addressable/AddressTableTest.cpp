/*
 * Checks name-to-address lookup at two levels: a small hand-made table for exact matching, order,
 * missing names and duplicates, then the generated table through its utility. The utility tests
 * walk the full generated list for self-consistency and compare chosen entries with the named
 * constants. Lookups come in a throwing and a non-throwing form, and both are held to their own
 * answer for unknown names.
 */
#include "Addressable/AddressTable.h"

#include <gtest/gtest.h>

#include "Addressable/AddressableAssetAddress.h"
#include "Addressable/AddressableAssetAddressUtility.h"
#include "Addressable/KeyNotFoundException.h"

using game::AddressableAssetAddressUtility;
using game::AddressTable;
using game::KeyNotFoundException;

namespace {

// Built once and shared by the tests of the table itself; being const, it cannot be altered by one
// test for the next. The entry order matters, since the first and last names are checked.
const AddressTable& Table() {
    static const AddressTable table{
        {"Map_WorldCSV", "Assets/Project/Repository/Params/Map_World.csv"},
        {"StringUITable_zhCN", "StringUITable_zh-CN"},
        {"Building_Apartment_thumbnail", "Assets/Project/UI/Thumbnail/Building_Apartment_thumbnail.png"},
        {"Englishen", "English (en)"},
    };
    return table;
}

TEST(AddressTable, AnswersTheAddressOfANameExactly) {
    EXPECT_EQ(Table().At("Map_WorldCSV"), "Assets/Project/Repository/Params/Map_World.csv");
    EXPECT_EQ(Table().At("StringUITable_zhCN"), "StringUITable_zh-CN");
    EXPECT_TRUE(Table().Contains("Englishen"));
    // Letter case, blanks and the address itself are not names.
    for (const char* name : {"map_worldcsv", "MAP_WORLDCSV", "Map_WorldCSV ", "StringUITable_zh-CN", "", "Building_Apartment"})
        EXPECT_FALSE(Table().Contains(name)) << name;
    // Table order is kept for iteration.
    EXPECT_EQ(Table().begin()->first, "Map_WorldCSV");
    EXPECT_EQ((Table().end() - 1)->first, "Englishen");
}

TEST(AddressTable, AMissingNameFailsNamingTheKey) {
    for (const char* name : {"Building_Unknown_thumbnail", ""}) {
        try {
            Table().At(name);
            // Reached only if At returns normally; without it a lookup that failed to throw would
            // pass unnoticed.
            ADD_FAILURE() << "no error for " << name;
        } catch (const KeyNotFoundException& e) {
            EXPECT_EQ(e.Key(), name);
            // The message has to hold the key in single quotes, such as
            // 'Building_Unknown_thumbnail', so a log shows which name was asked for.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + name + "'"), std::string::npos);
        }
    }
    EXPECT_EQ(Table().size(), 4u);
    // A repeated name is refused at construction, so neither "x" nor "y" silently wins. The extra
    // parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_THROW((AddressTable{{"A", "x"}, {"A", "y"}}), std::invalid_argument);
}

TEST(AddressableAssetAddressUtility, UsesTheGeneratedTable) {
    const auto& list = game::AddressableAssetAddress::AddressList();
    // Covers each generated entry, so a duplicate name or an entry the lookup misses would show up
    // here without naming it.
    for (const auto& [name, address] : list) {
        EXPECT_TRUE(AddressableAssetAddressUtility::IsValueExist(name));
        EXPECT_EQ(AddressableAssetAddressUtility::GetValueByName(name), address);
        EXPECT_EQ(AddressableAssetAddressUtility::FindValueByName(name), address);
    }
    EXPECT_FALSE(AddressableAssetAddressUtility::IsValueExist("No_Such_Asset_Name"));
    EXPECT_THROW(AddressableAssetAddressUtility::GetValueByName("No_Such_Asset_Name"), KeyNotFoundException);
    EXPECT_THROW(AddressableAssetAddressUtility::GetValueByName(""), KeyNotFoundException);
    // The lookup for assets that may not ship answers empty instead.
    EXPECT_EQ(AddressableAssetAddressUtility::FindValueByName("No_Such_Asset_Name"), "");
    EXPECT_EQ(AddressableAssetAddressUtility::FindValueByName(""), "");
}

TEST(AddressableAssetAddressUtility, TheGeneratedConstantsAndTheMapAgree) {
    using game::AddressableAssetAddress;
    const std::pair<std::string_view, std::string_view> entries[] = {
        {"Map_WorldCSV", AddressableAssetAddress::Map_WorldCSV},
        {"StringUITable_zhCN", AddressableAssetAddress::StringUITable_zhCN},
        {"BuildingDataListSO", AddressableAssetAddress::BuildingDataListSO},
        {"Building_Apartment_thumbnail", AddressableAssetAddress::Building_Apartment_thumbnail},
    };
    for (const auto& [name, constant] : entries) {
        EXPECT_EQ(AddressableAssetAddressUtility::GetValueByName(name), constant) << name;
    }
    // Literal addresses are needed as well: the loop above would still pass if a constant and its
    // table entry had both changed to the same wrong value.
    EXPECT_EQ(AddressableAssetAddressUtility::GetValueByName("Map_WorldCSV"),
              "Assets/Project/Repository/Params/Map_World.csv");
    EXPECT_EQ(AddressableAssetAddressUtility::GetValueByName("StringUITable_zhCN"), "StringUITable_zh-CN");
    EXPECT_FALSE(AddressableAssetAddressUtility::IsValueExist("map_worldcsv"));
}

}  // namespace
