#pragma once

#include <string>
#include <string_view>

#include "platform/engine/LoadResult.h"

namespace engine {

class Template;

// Templates parsed in this process, shared by every engine in it: a level's file is parsed once and
// each later load copies the parsed tree. A file whose text has changed since is parsed again; faults
// are not kept, so a mended file loads.
LoadResult<Template> ParseTemplateOnce(std::string_view text, const std::string& file);

}  // namespace engine
