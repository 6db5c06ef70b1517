/*
 * Checks one line against JSON's grammar in a single forward pass, keeping decoded strings and
 * string arrays of the outermost object. The scanner holds the text and a position; its steps
 * return false at the first mismatch and leave the position where they stopped, so a failed read
 * is given up, not resumed. Read drives the scanner and fills member slots that are reused from
 * call to call, and the lookups then search those slots. Look members up after a Read that
 * returned true; the pointers handed out hold only until the next Read.
 */
#include "tools/report/FlatJsonLine.h"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "platform/engine/JsonValues.h"
#include "platform/engine/NumberText.h"

namespace report {

namespace {

// Reads JSON text from `at`, which each step moves past what it read.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    void SkipSpace() {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\r' ||
                                        m_text[m_at] == '\n')) {
            ++m_at;
        }
    }
    bool AtEnd() const { return m_at >= m_text.size(); }
    // The end reads as '\0', which none of the callers look for, so they need no end check of
    // their own.
    char Peek() const { return AtEnd() ? '\0' : m_text[m_at]; }
    // Space is skipped even when the character doesn't match, but the mismatched character stays
    // unread, so a caller can go on to try another.
    bool Take(char c) {
        SkipSpace();
        if (Peek() != c) {
            return false;
        }
        ++m_at;
        return true;
    }

    bool ReadString(std::string& out) {
        out.clear();
        if (!Take('"')) {
            return false;
        }
        while (!AtEnd()) {
            // Text is copied in runs, each up to the next quote or backslash, so a string without
            // escapes takes one append.
            size_t plain = m_at;
            while (plain < m_text.size() && m_text[plain] != '"' && m_text[plain] != '\\') {
                // JSON allows no raw control characters in a string. The cast matters where char
                // is signed: bytes of UTF-8 text above 0x7F would be negative and be refused here.
                if (static_cast<unsigned char>(m_text[plain]) < 0x20) {
                    return false;
                }
                ++plain;
            }
            if (plain == m_text.size()) {
                return false;
            }
            out.append(m_text.substr(m_at, plain - m_at));
            m_at = plain + 1;
            if (m_text[plain] == '"') {
                return true;
            }
            if (!ReadEscape(out)) {
                return false;
            }
        }
        return false;
    }

    // Any value, checked and passed over; nesting deeper than the parser allows is refused too.
    bool SkipValue(int depth) {
        SkipSpace();
        const char c = Peek();
        if (c == '"') {
            return ReadString(m_scratch);
        }
        if (c == '{' || c == '[') {
            // The depth counts containers open inside the outermost object. SkipValue and
            // SkipContainer call each other, so this limit also bounds the recursion.
            return depth < engine::kMaxJsonDepth && SkipContainer(depth + 1);
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            return SkipNumber();
        }
        for (const std::string_view word : {"true", "false", "null"}) {
            // Only the word itself is matched: "truex" passes here with the x left unread, and the
            // caller then fails to find its comma or bracket.
            if (m_text.substr(m_at, word.size()) == word) {
                m_at += word.size();
                return true;
            }
        }
        return false;
    }

private:
    bool ReadEscape(std::string& out) {
        if (AtEnd()) {
            return false;
        }
        const char c = m_text[m_at++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                return ReadUnicode(out);
            default:
                return false;
        }
    }

    bool ReadHex(uint32_t& value) {
        if (m_at + 4 > m_text.size()) {
            return false;
        }
        // from_chars stops quietly at the first character that isn't a hex digit, so "12G4" would
        // give 0x12; checking the stop position insists on all four.
        const auto [stop, error] = std::from_chars(m_text.data() + m_at, m_text.data() + m_at + 4, value, 16);
        if (error != std::errc() || stop != m_text.data() + m_at + 4) {
            return false;
        }
        m_at += 4;
        return true;
    }

    bool ReadUnicode(std::string& out) {
        uint32_t code = 0;
        if (!ReadHex(code)) {
            return false;
        }
        // Characters above 0xFFFF come as two escapes, a high half and then a low one, each
        // carrying ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. A half without
        // its partner is refused.
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t low = 0;
            if (m_text.substr(m_at, 2) != "\\u") {
                return false;
            }
            m_at += 2;
            if (!ReadHex(low) || low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return false;
        }
        // Encoded as UTF-8 in one to four bytes by size: 0xE9 becomes C3 A9.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    size_t SkipDigits() {
        const size_t start = m_at;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
            ++m_at;
        }
        return m_at - start;
    }

    // JSON's number grammar, and within a double's range as the parser requires.
    bool SkipNumber() {
        const size_t start = m_at;
        m_at += Peek() == '-' ? 1 : 0;
        // A leading zero ends the whole part, so "012" leaves "12" unread and the caller refuses
        // it.
        if (Peek() == '0') {
            ++m_at;
        } else if (SkipDigits() == 0) {
            return false;
        }
        if (Peek() == '.') {
            ++m_at;
            if (SkipDigits() == 0) {
                return false;
            }
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++m_at;
            m_at += Peek() == '+' || Peek() == '-' ? 1 : 0;
            if (SkipDigits() == 0) {
                return false;
            }
        }
        return engine::ParseDouble(m_text.substr(start, m_at - start)).has_value();
    }

    bool SkipContainer(int depth) {
        // The caller has already seen the opening bracket, so it is taken unchecked. After a comma
        // another value is required, which refuses a trailing comma.
        const char open = m_text[m_at++];
        const char close = open == '{' ? '}' : ']';
        if (Take(close)) {
            return true;
        }
        do {
            // Keys and skipped strings share one scratch buffer; nested values may overwrite it
            // because nothing reads it back.
            if (open == '{' && (!ReadString(m_scratch) || !Take(':'))) {
                return false;
            }
            if (!SkipValue(depth)) {
                return false;
            }
        } while (Take(','));
        return Take(close);
    }

    std::string_view m_text;
    size_t m_at = 0;
    std::string m_scratch;
};

}  // namespace

bool FlatJsonLine::Read(std::string_view line) {
    m_count = 0;
    Scanner scan(line);
    if (!scan.Take('{')) {
        return false;
    }
    if (!scan.Take('}')) {
        do {
            // Slots are added only when a line has more members than any before it; otherwise old
            // ones are filled again, string buffers included.
            if (m_count == m_members.size()) {
                m_members.emplace_back();
            }
            Member& member = m_members[m_count++];
            // The slot may still hold an earlier line's items, so these two are reset by hand. The
            // key and text are cleared by ReadString, and old text left in a non-string member is
            // hidden by its type.
            member.items.clear();
            member.allStrings = true;
            if (!scan.ReadString(member.key) || !scan.Take(':')) {
                return false;
            }
            scan.SkipSpace();
            if (scan.Peek() == '"') {
                member.type = Type::String;
                if (!scan.ReadString(member.text)) {
                    return false;
                }
            } else if (scan.Peek() == '[') {
                member.type = Type::Array;
                scan.Take('[');
                // An empty array keeps no items and stays all strings, so Strings returns an empty
                // list for it, not null.
                if (!scan.Take(']')) {
                    do {
                        scan.SkipSpace();
                        if (scan.Peek() == '"') {
                            member.items.emplace_back();
                            if (!scan.ReadString(member.items.back())) {
                                return false;
                            }
                        } else {
                            // One item of another kind hides the whole array from Strings, but the
                            // rest is still read to check its grammar.
                            member.allStrings = false;
                            if (!scan.SkipValue(1)) {
                                return false;
                            }
                        }
                    } while (scan.Take(','));
                    if (!scan.Take(']')) {
                        return false;
                    }
                }
            } else {
                member.type = Type::Other;
                if (!scan.SkipValue(0)) {
                    return false;
                }
            }
        } while (scan.Take(','));
        if (!scan.Take('}')) {
            return false;
        }
    }
    // Anything but space after the closing brace makes the line invalid, such as a second object.
    scan.SkipSpace();
    return scan.AtEnd();
}

const FlatJsonLine::Member* FlatJsonLine::Find(std::string_view key) const {
    // Searched from the back so that the last of several equal keys is found, and only over the
    // slots in use, as those beyond hold earlier lines.
    for (size_t i = m_count; i > 0; --i) {
        if (m_members[i - 1].key == key) {
            return &m_members[i - 1];
        }
    }
    return nullptr;
}

const std::string* FlatJsonLine::String(std::string_view key) const {
    const Member* member = Find(key);
    return member != nullptr && member->type == Type::String ? &member->text : nullptr;
}

const std::vector<std::string>* FlatJsonLine::Strings(std::string_view key) const {
    const Member* member = Find(key);
    return member != nullptr && member->type == Type::Array && member->allStrings ? &member->items : nullptr;
}

}  // namespace report
