#include "runtime/amount.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

#include "runtime/text.hpp"

namespace tarifolux {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// from_chars reports both overflow and underflow as out of range. The number
// is at least 1, and its failure an overflow, when its first significant digit
// has a place value of at least 10^0 once the exponent is applied.
bool atLeastOne(std::string_view mantissa, long long exponent) {
    const auto point = mantissa.find('.');
    const auto integerDigits =
        static_cast<long long>(point == std::string_view::npos ? mantissa.size() : point);
    long long index = 0;
    for (char c : mantissa) {
        if (c == '.') {
            continue;
        }
        if (c != '0') {
            return integerDigits - 1 - index + exponent >= 0;
        }
        ++index;
    }
    return false;
}

// Reads the exponent digits, saturating far beyond anything an amount can hold.
long long exponentValue(std::string_view digits, bool negative) {
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > 1'000'000'000) {
            value = 1'000'000'000;
            break;
        }
    }
    return negative ? -value : value;
}

}  // namespace

std::optional<Amount> textToAmount(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) {
        return std::nullopt;
    }

    // The same number in the form from_chars reads: a point for the comma.
    std::string number;
    number.reserve(text.size());
    std::size_t i = 0;
    if (text[i] == '-') {
        number += '-';
        ++i;
    }
    const std::size_t mantissaStart = number.size();
    std::size_t digits = 0;
    bool comma = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++digits;
            number += c;
        } else if (c == ',' && !comma) {
            comma = true;
            number += '.';
        } else {
            break;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    const std::size_t mantissaEnd = number.size();
    long long exponent = 0;
    if (i < text.size()) {
        if (text[i] != 'E' && text[i] != 'e') {
            return std::nullopt;
        }
        number += 'e';
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negative = text[i] == '-';
            number += text[i];
            ++i;
        }
        const std::size_t exponentStart = i;
        while (i < text.size() && isDigit(text[i])) {
            number += text[i];
            ++i;
        }
        if (i == exponentStart || i != text.size()) {
            return std::nullopt;
        }
        exponent = exponentValue(text.substr(exponentStart), negative);
    }

    Amount value = 0;
    const char* end = number.data() + number.size();
    const auto [ptr, ec] = std::from_chars(number.data(), end, value);
    if (ec == std::errc::result_out_of_range && ptr == end) {
        const std::string_view mantissa(number.data() + mantissaStart, mantissaEnd - mantissaStart);
        if (atLeastOne(mantissa, exponent)) {
            return std::nullopt;
        }
        return number.front() == '-' ? -0.0f : 0.0f;
    }
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::string amountToText(Amount value) {
    if (value == 0) {
        return "0";  // also for a negative zero
    }
    char buffer[32];
    const auto [ptr, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    std::string text(buffer, ec == std::errc{} ? ptr : buffer);
    for (char& c : text) {
        if (c == '.') {
            c = ',';
        } else if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

std::optional<Amount> roundToAmount(double value) {
    const auto rounded = static_cast<Amount>(value);
    if (!std::isfinite(rounded)) {
        return std::nullopt;
    }
    return rounded;
}

}  // namespace tarifolux
