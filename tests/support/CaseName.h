#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testsupport {

// Base of the cases of a parameterised test: the case's name is its test-name suffix (with CaseName)
// and what the case prints as, so test names stay readable and the same from build to build.
struct NamedCase {
    const char* name;

    friend std::ostream& operator<<(std::ostream& out, const NamedCase& c) { return out << c.name; }
};

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

}  // namespace testsupport
