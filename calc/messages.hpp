#pragma once

// The two "UPS" boxes of the amount checks, word for word: every blank counts.

#include <string>
#include <string_view>

#include "runtime/services.hpp"

namespace tarifolux {

inline constexpr std::string_view kBoxTitle = "UPS";
inline constexpr std::string_view kStoppLine = "   Stopp ...  ";
inline constexpr std::string_view kWrongCharacterLine = "   mindestens ein Zeichen ist falsch   ";
inline constexpr std::string_view kUnderOneEuroLine = "   mindestens 1 Euro eingeben  ";

// The prompt of a box: the first line, a carriage return, the message line.
std::string boxPrompt(std::string_view messageLine);

// The wrong-character box.
void m_sgbox(MessageBoxService& boxes);

// The under-1-euro box.
void f_aultbox(MessageBoxService& boxes);

}  // namespace tarifolux
