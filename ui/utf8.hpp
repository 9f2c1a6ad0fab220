#pragma once

#include <QString>
#include <string_view>

namespace tarifolux {

// The core's texts are UTF-8 and not terminated; the windows show them as Qt texts.
inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tarifolux
