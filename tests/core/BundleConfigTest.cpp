/*
 * Checks the bundle list: assets are kept by place in an array sized on construction, bundles by
 * name in a map.
 */
#include "core/update/BundleConfig.h"

#include <gtest/gtest.h>

namespace {

TEST(BundleConfigTest, CountMakesThatManyEmptyAssetPlacesAndNoBundles) {
    BundleConfig config(3);
    EXPECT_TRUE(config.bundleDic.empty());
    ASSERT_EQ(config.assetInfos.size(), 3u);
    for (const AssetInfo& info : config.assetInfos) {
        EXPECT_TRUE(info.assetName.empty());
        EXPECT_TRUE(info.dependencies.empty());
    }
    EXPECT_TRUE(BundleConfig(0).assetInfos.empty());
    // Turned into an unsigned size, -1 would ask for an enormous array, so it has to be refused
    // first.
    EXPECT_THROW(BundleConfig(-1), std::invalid_argument);
}

TEST(BundleConfigTest, SettersStoreByNameAndByPlaceAndRefusePlacesOutside) {
    BundleConfig config(2);
    config.SetAssetInfo(1, AssetInfo{"Card.prefab", "ui", {"common"}});
    EXPECT_EQ(config.assetInfos[1].assetName, "Card.prefab");
    EXPECT_EQ(config.assetInfos[1].dependencies, std::vector<std::string>{"common"});
    EXPECT_TRUE(config.assetInfos[0].assetName.empty());
    // With two places 0 and 1 are valid, so 2 is the first one outside.
    EXPECT_THROW(config.SetAssetInfo(2, AssetInfo{}), std::out_of_range);
    EXPECT_THROW(config.SetAssetInfo(-1, AssetInfo{}), std::out_of_range);

    config.SetBundleInfo("ui", BundleInfo{"ui", "", 1, {}});
    // The same key replaces the whole record, and the name inside the record may differ from the
    // key.
    config.SetBundleInfo("ui", BundleInfo{"ui_v2", "note", 2, {"common"}});
    ASSERT_EQ(config.bundleDic.size(), 1u);
    EXPECT_EQ(config.bundleDic["ui"].bundleName, "ui_v2");
    EXPECT_EQ(config.bundleDic["ui"].reservedNumber, 2);
}

} // namespace
