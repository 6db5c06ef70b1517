/*
 * Checks how a waterfall order string becomes a list of entries, each pointing at a network's
 * adapter with a unit index. Adapters supplies plain adapters, ParseWaterfall builds the entries
 * from them, and WaterfallText writes the entries back as text so that a whole list compares in
 * one line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdBase.h"
#include "ads/TestAdapter.h"
#include "ads/Waterfall.h"

namespace {

using adstest::PassingAdapter;
using KaloGame::AdBase;
using KaloGame::Advertiser;

std::vector<std::unique_ptr<AdBase>> Adapters(std::initializer_list<Advertiser> networks) {
    std::vector<std::unique_ptr<AdBase>> adapters;
    for (const Advertiser network : networks) {
        adapters.push_back(std::make_unique<PassingAdapter>(network));
    }
    return adapters;
}

TEST(WaterfallTest, OrderStringsNameNetworksAndUnitsCountedFromOne) {
    const auto all = Adapters({Advertiser::NetworkA, Advertiser::NetworkF, Advertiser::NetworkU});
    const struct {
        const char* order;
        const char* entries;
    } cases[] = {
        {"a2,u,x1,f1", "NetworkA_1,NetworkU_0,NetworkF_0"},
        {"a1,a2,f1,f2,u", "NetworkA_0,NetworkA_1,NetworkF_0,NetworkF_1,NetworkU_0"},
        {"f3", "NetworkF_2"},
        {"a0,a-3,a,ax,a2x", "NetworkA_0,NetworkA_0,NetworkA_0,NetworkA_0,NetworkA_0"},
        {"A2,U", "NetworkA_1,NetworkU_0"},
        {"a1,,u, f1,", "NetworkA_0,NetworkU_0"},
        {"a99999999999", "NetworkA_0"},
        {"a2,a2", "NetworkA_1,NetworkA_1"},
        {"", ""},
    };
    // Units count from one in the string and from zero in the entry, so "a2" gives NetworkA_1. A
    // missing, zero, negative, malformed or overflowing number gives unit 0; "x1" names no network
    // and disappears, as do empty parts. The number of units is not checked here: "f3" gives
    // NetworkF_2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        EXPECT_EQ(KaloGame::WaterfallText(KaloGame::ParseWaterfall(c.order, all)), c.entries);
    }
}

TEST(WaterfallTest, EntriesPointAtTheNetworksAdapterAndNetworksWithoutOneAreDropped) {
    const auto someNetworks = Adapters({Advertiser::NetworkU, Advertiser::NetworkA});
    const std::vector<KaloGame::AdShow> entries = KaloGame::ParseWaterfall("f1,a2,f2,u", someNetworks);
    // No adapter for F exists, so only "a2" and "u" remain. The adapters were passed as U then A,
    // so "a2" has to find its adapter by network and not by position.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].AdBase, someNetworks[1].get());
    EXPECT_EQ(entries[1].AdBase, someNetworks[0].get());
}

TEST(WaterfallTest, RemovingANetworkKeepsTheOthersInOrder) {
    const auto all = Adapters({Advertiser::NetworkA, Advertiser::NetworkF, Advertiser::NetworkU});
    std::vector<KaloGame::AdShow> entries = KaloGame::ParseWaterfall("a2,u,x1,f1", all);
    const Advertiser banned[] = {Advertiser::NetworkF};
    KaloGame::RemoveNetworks(entries, banned);
    EXPECT_EQ(KaloGame::WaterfallText(entries), "NetworkA_1,NetworkU_0");
}

TEST(WaterfallTest, BlankMeansEmptyOrOnlyWhiteSpace) {
    EXPECT_TRUE(KaloGame::IsBlank(""));
    EXPECT_TRUE(KaloGame::IsBlank(" \t\n"));
    EXPECT_FALSE(KaloGame::IsBlank(" u "));
}

}  // namespace
