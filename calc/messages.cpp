#include "calc/messages.hpp"

namespace tarifolux {

std::string boxPrompt(std::string_view messageLine) {
    std::string prompt(kStoppLine);
    prompt += '\r';
    prompt += messageLine;
    return prompt;
}

void m_sgbox(MessageBoxService& boxes) {
    boxes.msgBox(boxPrompt(kWrongCharacterLine), kBoxTitle);
}

void f_aultbox(MessageBoxService& boxes) {
    boxes.msgBox(boxPrompt(kUnderOneEuroLine), kBoxTitle);
}

}  // namespace tarifolux
