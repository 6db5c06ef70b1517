#pragma once

#include <string>

#include "platform/engine/UiGraphic.h"

namespace engine {

// Where the text sits inside the label's rect.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A line or block of text drawn in its rect. The text is kept byte for byte (UTF-8).
class TextLabel final : public UiGraphic {
public:
    static constexpr int kDefaultFontSize = 32;

    const std::string& Text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    // In canvas units; a size below 1 is refused with a warning and left unchanged.
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    TextAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment alignment) { m_alignment = alignment; }

private:
    std::string m_text;
    int m_fontSize = kDefaultFontSize;
    TextAlignment m_alignment = TextAlignment::Center;
};

}  // namespace engine
