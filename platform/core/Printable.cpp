/*
 * Cuts the input first and escapes what is left, so the result can be longer than maxLength.
 */
#include "platform/core/Printable.h"

namespace Engine {

std::string Printable(std::string_view text, std::size_t maxLength) {
    static constexpr char hex[] = "0123456789abcdef";
    const bool cut = text.size() > maxLength;
    if (cut) text = text.substr(0, maxLength);
    std::string out;
    // This is a lower bound, since an escape turns one byte into two or four characters.
    out.reserve(text.size() + (cut ? 3 : 0));
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7f) {
            out += ch;
        } else {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        }
    }
    if (cut) out += "...";
    return out;
}

}  // namespace Engine
