/*
 * Opens shared libraries at run time by name, checking the error for one that is absent and a call
 * into one that is present.
 */
#include "platform/engine/OnDemandLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(OnDemandLibraryTest, AMissingLibraryIsNamedInTheErrorEveryTimeItIsAskedFor) {
    engine::OnDemandLibrary library("libkalo-not-installed.so.0");

    const std::string first = library.Open();
    EXPECT_NE(first.find("cannot load libkalo-not-installed.so.0"), std::string::npos) << first;
    EXPECT_EQ(library.Open(), first);
}

TEST(OnDemandLibraryTest, AFunctionOfAnOpenedLibraryIsCalledThroughItsDeclaredType) {
    engine::OnDemandLibrary library("libm.so.6");

    ASSERT_EQ(library.Open(), "");
    // The lookup goes by name alone, so the type given here must match the real signature of cos.
    const auto cosine = engine::Bound<double (*)(double)>(library, "cos");
    EXPECT_DOUBLE_EQ(cosine(0.5), std::cos(0.5));
}

}  // namespace
