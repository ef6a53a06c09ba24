#pragma once
// The application's entry receives the command line after the program name as UTF-8 texts.
// An argument that is not valid text keeps its place as an empty text, so the count always
// matches the command line.
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Strict UTF-16 to UTF-8: an unpaired surrogate makes the whole text empty. No text gives
// an empty text.
std::string ToUtf8(const char16_t *text);
#ifdef _WIN32
std::string ToUtf8(const wchar_t *text);
#endif

bool IsValidUtf8(std::string_view text);

// Both drop the first argument, the program's own path.
std::vector<std::string> EntryArgumentsFromUtf16(int count, const char16_t *const *arguments);
std::vector<std::string> EntryArgumentsFromUtf8(int count, const char *const *arguments);

} // namespace host
