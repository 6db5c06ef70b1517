/*
 * Checks a boolean that is kept in the preference store as 1 or 0. SetValue() stores first and
 * then tells the listener, while Init() loads the flag or, with nothing stored, adopts and stores
 * the default.
 */
#include "analytics/BoolAttrValue.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/engine/PreferenceStore.h"
#include "support/EngineFixture.h"

namespace {

using KaloGame::BoolAttrValue;

class BoolAttrValueTest : public testsupport::EngineTest {
protected:
    engine::PreferenceStore& prefs() { return engine->GetPreferences(); }
};

TEST_F(BoolAttrValueTest, EveryWriteStoresOneOrZeroThenNotifiesEvenWithoutAChange) {
    BoolAttrValue flag("Flag", false);
    std::vector<std::pair<bool, int>> heard;  // the value told, and what the store held at that moment
    // Reading the store inside the callback proves the order: a notification sent before the first
    // write would record -1.
    flag.onChanged = [&](bool value) { heard.emplace_back(value, prefs().GetInt("Flag", -1)); };
    flag.SetValue(true);
    flag.SetValue(true);
    flag.SetValue(false);
    EXPECT_EQ(heard, (std::vector<std::pair<bool, int>>{{true, 1}, {true, 1}, {false, 0}}));
    EXPECT_FALSE(flag.Value());
}

TEST_F(BoolAttrValueTest, InitWithNothingStoredTakesTheDefaultAndStoresIt) {
    for (const bool defaultValue : {true, false}) {
        // The previous round stored its default, which Init() would otherwise find.
        prefs().DeleteKey("Flag");
        BoolAttrValue flag("Flag", defaultValue);
        EXPECT_FALSE(flag.Value()) << "false until Init";
        flag.Init();
        EXPECT_EQ(flag.Value(), defaultValue);
        EXPECT_EQ(prefs().GetInt("Flag", -1), defaultValue ? 1 : 0);
    }
}

TEST_F(BoolAttrValueTest, WritesWithoutAListenerStillStore) {
    // onChanged is left unset, so SetValue() has to cope without a listener.
    BoolAttrValue flag("Flag", false);
    flag.SetValue(true);
    EXPECT_EQ(prefs().GetInt("Flag", -1), 1);
}

}  // namespace
