/*
 * Turns an order string into the ad units to try. WaterfallTokens cuts the string at commas and
 * reads a network and a unit index from each piece, and ParseWaterfall pairs each token with that
 * network's adapter. The resulting list can then be thinned by network or written out as text. Its
 * entries hold plain pointers to the caller's adapters, so they must not outlive them.
 */
#include "ads/Waterfall.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "ads/AdBase.h"

namespace KaloGame {

namespace {

// The rest of the token counts units from 1; what does not read as a number counts as 0, and no
// index is below 0.
int UnitIndex(std::string_view digits) {
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops at the first character that is no digit, so the end is checked too: "12"
    // gives 11, while "2x", an empty text and an overflowing number give 0.
    const bool isNumber = error == std::errc() && end == digits.data() + digits.size() && !digits.empty();
    return isNumber && number > 0 ? number - 1 : 0;
}

AdBase* AdapterOf(Advertiser network, std::span<const std::unique_ptr<AdBase>> ads) {
    const auto found = std::find_if(ads.begin(), ads.end(),
                                    [&](const auto& adapter) { return adapter->Advertiser() == network; });
    return found == ads.end() ? nullptr : found->get();
}

// The lambda takes unsigned char because tolower is undefined for negative char values.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::vector<WaterfallToken> WaterfallTokens(std::string_view cs) {
    std::vector<WaterfallToken> tokens;
    size_t begin = 0;
    // For "a1,f2" begin runs 0, 3, 6 and the loop ends past size 5. After a trailing comma begin
    // equals the size, which gives one last empty token that is skipped.
    while (begin <= cs.size()) {
        const size_t comma = std::min(cs.find(',', begin), cs.size());
        const std::string token = Lower(cs.substr(begin, comma - begin));
        begin = comma + 1;
        if (token.empty()) {
            continue;
        }
        if (const std::optional<Advertiser> network = AdvertiserOfLetter(token.front())) {
            tokens.push_back({*network, UnitIndex(std::string_view(token).substr(1))});
        }
    }
    return tokens;
}

std::vector<AdShow> ParseWaterfall(std::string_view cs, std::span<const std::unique_ptr<AdBase>> ads) {
    std::vector<AdShow> entries;
    for (const WaterfallToken& token : WaterfallTokens(cs)) {
        // The unit index is passed on unchecked; whether the adapter has such a unit shows only
        // when the ad is requested.
        if (AdBase* adapter = AdapterOf(token.network, ads)) {
            entries.push_back({adapter, token.unitIndex});
        }
    }
    return entries;
}

void RemoveNetworks(std::vector<AdShow>& entries, std::span<const Advertiser> disabled) {
    std::erase_if(entries, [&](const AdShow& entry) {
        return std::find(disabled.begin(), disabled.end(), entry.AdBase->Advertiser()) != disabled.end();
    });
}

std::string WaterfallText(std::span<const AdShow> entries) {
    std::string text;
    for (const AdShow& entry : entries) {
        if (!text.empty()) {
            text += ',';
        }
        text += ValueName(entry.AdBase->Advertiser());
        text += '_';
        text += std::to_string(entry.IdIdx);
    }
    return text;
}

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace KaloGame
