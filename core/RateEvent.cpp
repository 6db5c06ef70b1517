/*
 * Opens the store page whose address is two stored strings joined, a details address and a package
 * id. SetStorePage checks both new values before it stores either, so Run works from the defaults
 * or from a pair accepted together, and a refused call changes nothing.
 */
#include "core/RateEvent.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Log.h"
#include "platform/services/DeviceBridge.h"

namespace KaloGame {

namespace {

bool IsAsciiLetter(char c) {
    // The cast is required: isalpha is undefined for negative values other than EOF, and a plain
    // char may be negative.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsNamePart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsPackageId(std::string_view id) {
    size_t names = 0;
    while (true) {
        // On the last name find gives npos and substr takes the whole rest. "com.kalo.game" counts
        // three names and passes, "kalo" counts one and fails, and "com." leaves an empty name and
        // fails.
        const size_t dot = id.find('.');
        const std::string_view name = id.substr(0, dot);
        if (name.empty() || !IsAsciiLetter(name.front()) ||
            !std::all_of(name.begin(), name.end(), IsNamePart)) {
            return false;
        }
        ++names;
        if (dot == std::string_view::npos) {
            return names >= 2;
        }
        id.remove_prefix(dot + 1);
    }
}

}  // namespace

std::string RateEvent::StorePageAddress() {
    return s_detailsAddress + s_packageId;
}

bool RateEvent::SetStorePage(std::string_view detailsAddress, std::string_view packageId) {
    if (!IsPackageId(packageId)) {
        engine::Log::Error("RateEvent: \"" + std::string(packageId) +
                           "\" is not a package id; the store page stays " + StorePageAddress());
        return false;
    }
    const std::string address = std::string(detailsAddress) + std::string(packageId);
    if (!services::IsOpenableUrl(address)) {
        engine::Log::Error("RateEvent: \"" + address + "\" is not a web address; the store page stays " +
                           StorePageAddress());
        return false;
    }
    s_detailsAddress = detailsAddress;
    s_packageId = packageId;
    return true;
}

void RateEvent::Run() {
    services::DeviceBridge::Instance().OpenUrl(StorePageAddress());
}

}  // namespace KaloGame
