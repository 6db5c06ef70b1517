#pragma once

#include <string>
#include <string_view>

namespace app {

// The commit the program was built from, "-dirty" after it when the tree had changes; empty when it was
// not built from git. Written by the build (cmake/WriteBuildCommit.cmake).
std::string_view BuildCommit();

// "kalogame <version>", and "(commit <id>)" after it when the commit is known.
std::string VersionText();

}  // namespace app
