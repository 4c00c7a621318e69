// Text from files and stored settings may hold any bytes. These helpers make such text safe to
// show: in a JSON report (which must be valid UTF-8) or inside a one-line error message (where a
// NUL would cut the line short and a newline would split it).
#pragma once

#include <string>
#include <string_view>

namespace sy {

// True when `text` is well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(std::string_view text);

// Valid UTF-8 passes through unchanged; each byte that is not part of a well-formed sequence
// becomes the four characters \xHH, so a report shows the bytes instead of refusing them.
std::string escapeInvalidUtf8(std::string_view text);

// As escapeInvalidUtf8, and control characters (NUL, newline, tab, DEL...) become \xHH too:
// for names quoted in a message, which must stay whole and on one line.
std::string escapeForMessage(std::string_view text);

}  // namespace sy
