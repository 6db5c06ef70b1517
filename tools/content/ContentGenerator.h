#pragma once

namespace content {

class ContentFolder;

// Writes every generated resource: the materials, the 50 level templates, the three theme templates, the
// skin table and its sprites. The same files on every run.
void GenerateContent(ContentFolder& folder);

}  // namespace content
