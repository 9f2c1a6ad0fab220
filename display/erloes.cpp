#include "display/erloes.hpp"

#include "runtime/amount.hpp"

namespace tarifolux {

std::optional<Cents> erloes(const Module1& record, std::string_view transferCaption) {
    const auto transfer = textToAmount(transferCaption);
    if (!transfer) {
        return std::nullopt;
    }
    return roundedSumInCents({*transfer, -record.einstellsumme, -record.provision, -record.versand});
}

}  // namespace tarifolux
