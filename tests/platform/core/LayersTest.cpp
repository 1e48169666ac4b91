/*
 * Checks the static table that maps layer names to indices and back, and the masks built from
 * those names. All the tests share that table, so the fixture's teardown puts the single name
 * "Default" back and keeps one test's names from reaching the next.
 */
#include "platform/core/Layers.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
class LayersTest : public testing::Test {
protected:
    void TearDown() override { Layers::SetNames({"Default"}); }
};
} // namespace

TEST_F(LayersTest, OnlyTheDefaultLayerHasANameUntilTheGameNamesThem) {
    EXPECT_EQ(Layers::NameToLayer("Default"), Layers::Default);
    EXPECT_EQ(Layers::LayerToName(Layers::Default), "Default");
    EXPECT_EQ(Layers::LayerToName(1), "");
    EXPECT_EQ(LayerMask::GetMask({"Default", "Anything"}), LayerMask::Only(Layers::Default));
}

TEST_F(LayersTest, TheGamesTableNamesLayersInOrderAndANewTableReplacesTheOld) {
    Layers::SetNames({"Default", "Hud", "", "Hero"});
    struct Case {
        std::string_view name;
        int layer;
    };
    // The empty entry still takes up index 2, so Hero lands on 3. Looking up an empty name gives
    // -1 all the same, and a difference in case alone is enough to miss.
    for (const Case& c :
         {Case{"Default", 0}, Case{"Hud", 1}, Case{"Hero", 3}, Case{"", -1}, Case{"hero", -1}})
        EXPECT_EQ(Layers::NameToLayer(c.name), c.layer) << c.name;
    for (int layer : {2, 4, 31, 32, -1})
        EXPECT_EQ(Layers::LayerToName(layer), "") << layer;
    EXPECT_EQ(LayerMask::GetMask({"Hud", "Hero", "Nothing"}).value, (1u << 1) | (1u << 3));

    Layers::SetNames({"Ground"});
    EXPECT_EQ(Layers::NameToLayer("Hud"), -1) << "a new table replaces the old one whole";
    EXPECT_EQ(Layers::NameToLayer("Ground"), 0);
}

TEST_F(LayersTest, NamesPastTheLastLayerAreDropped) {
    std::vector<std::string> owned;
    for (int i = 0; i < 40; ++i)
        owned.push_back(std::string("L").append(std::to_string(i)));
    // The views point into the strings of owned, so they are taken only once it has stopped
    // growing; a reallocation would leave them dangling.
    Layers::SetNames(std::vector<std::string_view>(owned.begin(), owned.end()));
    EXPECT_EQ(Layers::NameToLayer("L31"), 31);
    EXPECT_EQ(Layers::NameToLayer("L32"), -1);
}
