/*
 * Checks the shape of a unit id against its network's rule, without looking anything up.
 * IsUnitIdOfForm picks the rule: two networks share DigitsAround with different separators and
 * lengths, the third uses IsPlacementName. Lengths are inclusive bounds, and the whole id must
 * match.
 */
#include "platform/services/adnetworks/UnitIdForm.h"

#include <algorithm>
#include <cctype>

namespace services {

namespace {
constexpr std::string_view kNetworkAPrefix = "ca-app-pub-";
constexpr size_t kNetworkAPublisherDigits = 16;
constexpr size_t kNetworkAUnitDigits = 10;
constexpr size_t kNetworkFLeastDigits = 15;
constexpr size_t kNetworkFMostDigits = 16;
constexpr size_t kNetworkUMostLength = 64;

bool IsDigit(char c) {
    // The cast matters: isdigit is undefined for a negative char, which a non-ASCII byte can be.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool AllDigits(std::string_view text, size_t least, size_t most) {
    return text.size() >= least && text.size() <= most && std::all_of(text.begin(), text.end(), IsDigit);
}

// Two runs of digits around the only `separator`.
bool DigitsAround(std::string_view id, char separator, size_t leftLeast, size_t leftMost, size_t rightLeast,
                  size_t rightMost) {
    // Finds the first separator; a second one falls into the right-hand part and fails AllDigits
    // there.
    const size_t at = id.find(separator);
    return at != std::string_view::npos && AllDigits(id.substr(0, at), leftLeast, leftMost) &&
           AllDigits(id.substr(at + 1), rightLeast, rightMost);
}

bool IsPlacementName(std::string_view id) {
    const auto isNameCharacter = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
    };
    // The empty check must come before id[0] is read. "level_1" passes, "1level" and "_level" do
    // not.
    return !id.empty() && id.size() <= kNetworkUMostLength &&
           std::isalpha(static_cast<unsigned char>(id[0])) != 0 &&
           std::all_of(id.begin(), id.end(), isNameCharacter);
}
}  // namespace

bool IsUnitIdOfForm(AdNetwork network, std::string_view unitId) {
    switch (network) {
        case AdNetwork::A:
            // The prefix is tested first, so the substr after it stays in range. A valid id has 11
            // + 16 + 1 + 10 = 38 characters.
            return unitId.starts_with(kNetworkAPrefix) &&
                   DigitsAround(unitId.substr(kNetworkAPrefix.size()), '/', kNetworkAPublisherDigits,
                                kNetworkAPublisherDigits, kNetworkAUnitDigits, kNetworkAUnitDigits);
        case AdNetwork::F:
            return DigitsAround(unitId, '_', kNetworkFLeastDigits, kNetworkFMostDigits, kNetworkFLeastDigits,
                                kNetworkFMostDigits);
        case AdNetwork::U:
            return IsPlacementName(unitId);
    }
    return false;
}

}  // namespace services
