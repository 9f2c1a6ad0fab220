#include "runtime/cents.hpp"

#include <array>
#include <cmath>
#include <cstdlib>

namespace tarifolux {

namespace {

// A number held exactly as a sum of doubles that do not overlap, smallest
// first: each addition keeps the rounding error of every step as a further
// part, so nothing is lost (Shewchuk's expansion sum, as in Python's fsum).
class ExactSum {
public:
    void add(double x) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            double y = parts_[i];
            if (std::fabs(x) < std::fabs(y)) {
                std::swap(x, y);
            }
            const double high = x + y;
            const double low = y - (high - x);
            if (low != 0) {
                parts_[kept++] = low;
            }
            x = high;
        }
        parts_[kept++] = x;
        size_ = kept;
    }

    // The largest part carries the sign of the whole.
    int sign() const {
        for (std::size_t i = size_; i-- > 0;) {
            if (parts_[i] != 0) {
                return parts_[i] > 0 ? 1 : -1;
            }
        }
        return 0;
    }

    // Near the sum: the parts added up from the smallest. The largest part
    // alone will not do, as it is zero where the largest terms cancel.
    double approximate() const {
        double sum = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            sum += parts_[i];
        }
        return sum;
    }

private:
    // Every addition adds at most one part.
    std::array<double, 16> parts_{};
    std::size_t size_ = 0;
};

// Far beyond any listing, and well inside what a double holds as whole cents.
constexpr double kLargestCents = 1e14;

constexpr std::size_t kMostTerms = 12;

}  // namespace

std::optional<Cents> roundedSumInCents(std::initializer_list<Amount> terms) {
    // Each term and the two checks below add at most one part each.
    if (terms.size() > kMostTerms) {
        return std::nullopt;
    }
    ExactSum cents;
    for (const Amount term : terms) {
        if (!std::isfinite(term)) {
            return std::nullopt;
        }
        // A float has 24 significant bits and 100 takes 7: the product is exact.
        cents.add(static_cast<double>(term) * 100.0);
    }
    const double near = std::round(cents.approximate());
    if (!(std::fabs(near) <= kLargestCents)) {
        return std::nullopt;
    }
    // The whole number nearest to the sum is near, or one beside it; the
    // exact remainder decides, a tie going away from zero.
    const int sign = cents.sign();
    ExactSum remainder = cents;
    remainder.add(-near);
    ExactSum aboveHalf = remainder;
    aboveHalf.add(-0.5);
    ExactSum belowHalf = remainder;
    belowHalf.add(0.5);
    Cents rounded = static_cast<Cents>(near);
    if (aboveHalf.sign() > 0 || (aboveHalf.sign() == 0 && sign > 0)) {
        ++rounded;
    } else if (belowHalf.sign() < 0 || (belowHalf.sign() == 0 && sign < 0)) {
        --rounded;
    }
    return rounded;
}

std::string centsToText(Cents cents) {
    std::string text = cents < 0 ? "-" : "";
    const auto magnitude = static_cast<std::uint64_t>(cents < 0 ? -cents : cents);
    text += std::to_string(magnitude / 100);
    const auto fraction = static_cast<unsigned>(magnitude % 100);
    if (fraction != 0) {
        text += ',';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) {
            text += static_cast<char>('0' + fraction % 10);
        }
    }
    return text;
}

}  // namespace tarifolux
