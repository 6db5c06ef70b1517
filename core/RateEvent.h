#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/AEvent.h"
#include "core/GEventAttribute.h"

namespace KaloGame {

// Opens the app's page in the app store: the store's details-page address with the app's package id
// appended, handed to the device's open-URL operation.
class RateEvent final : public AEvent {
public:
    static constexpr std::string_view kDefaultStoreDetailsAddress =
        "https://play.google.com/store/apps/details?id=";
    static constexpr std::string_view kDefaultPackageId = "com.kalo.game";

    // The address Run() opens.
    static std::string StorePageAddress();
    // For the app's configuration. The package id goes into the address as it is, so it must be a
    // package id (two or more dot-separated names of letters, digits and '_', each starting with a
    // letter); anything else is refused with an error naming the value, and the old setting stays.
    static bool SetStorePage(std::string_view detailsAddress, std::string_view packageId);

protected:
    void Run() override;

private:
    static inline std::string s_detailsAddress{kDefaultStoreDetailsAddress};
    static inline std::string s_packageId{kDefaultPackageId};
};

template <>
inline constexpr std::optional<GEventAttribute> GEvent<RateEvent>{GEventAttribute("Rate")};

}  // namespace KaloGame
