/*
 * Guards a label's font size: a value below 1 logs a warning with the label's name and changes
 * nothing.
 */
#include "platform/engine/TextLabel.h"

#include "platform/engine/Log.h"

namespace engine {

void TextLabel::SetFontSize(int size) {
    if (size < 1) {
        Log::Warning("text label '" + Name() + "': font size " + std::to_string(size) +
                     " refused, it must be at least 1");
        return;
    }
    m_fontSize = size;
}

}  // namespace engine
