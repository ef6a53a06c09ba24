/*
 * Turns a command line into UTF-8 texts and checks text that should be UTF-8 already. UTF-16
 * arguments go through ToUtf8, which joins surrogate pairs into code points and appends each in
 * encoded form. UTF-8 arguments are only checked by IsValidUtf8, then copied byte for byte or
 * replaced by an empty text. Nothing is shared between calls.
 */
#include "entry_arguments.h"

namespace host {

namespace {

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Picks the shortest form for the code's range: 0x20AC falls below 0x10000 and becomes E2 82 AC.
// Surrogates and values past 0x10FFFF are not caught here, so the caller must keep them out.
void appendUtf8(std::string &out, char32_t code)
{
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
}

} // namespace

std::string ToUtf8(const char16_t *text)
{
    std::string out;
    if (!text)
        return out;
    for (const char16_t *p = text; *p; ++p) {
        char32_t code = *p;
        if (isHighSurrogate(code)) {
            // *p is not the terminator, so p[1] can be read. A high surrogate at the very end
            // meets the zero there and is refused.
            if (!isLowSurrogate(p[1]))
                return {};
            // For D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (char32_t(p[1]) - 0xDC00);
            ++p;
        } else if (isLowSurrogate(code)) {
            return {};
        }
        appendUtf8(out, code);
    }
    return out;
}

#ifdef _WIN32
std::string ToUtf8(const wchar_t *text)
{
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide text is UTF-16 on Windows");
    return ToUtf8(reinterpret_cast<const char16_t *>(text));
}
#endif

bool IsValidUtf8(std::string_view text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *end = p + text.size();
    while (p < end) {
        const unsigned char lead = *p;
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++p;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            // A continuation byte (0x80 to 0xBF), 0xC0, 0xC1 or anything from 0xF5 up cannot start
            // a character.
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (end - p < length)
            return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        // Overlong forms, encoded surrogates and code points past the last plane.
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF
            || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += length;
    }
    return true;
}

std::vector<std::string> EntryArgumentsFromUtf16(int count, const char16_t *const *arguments)
{
    std::vector<std::string> out;
    if (!arguments)
        return out;
    for (int i = 1; i < count; ++i)
        out.push_back(ToUtf8(arguments[i]));
    return out;
}

std::vector<std::string> EntryArgumentsFromUtf8(int count, const char *const *arguments)
{
    std::vector<std::string> out;
    if (!arguments)
        return out;
    for (int i = 1; i < count; ++i) {
        // A null argument becomes an empty text, which passes the check and keeps its place.
        const std::string_view argument = arguments[i] ? arguments[i] : "";
        out.emplace_back(IsValidUtf8(argument) ? std::string(argument) : std::string());
    }
    return out;
}

} // namespace host
