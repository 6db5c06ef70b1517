#pragma once

#include "platform/services/DeviceBridge.h"

namespace testsupport {

// The process-wide device bridge, emptied for one test and emptied again after it.
class FreshDeviceBridge {
public:
    FreshDeviceBridge() { engine::DeviceBridge::ResetForTests(); }
    ~FreshDeviceBridge() { engine::DeviceBridge::ResetForTests(); }
    FreshDeviceBridge(const FreshDeviceBridge&) = delete;
    FreshDeviceBridge& operator=(const FreshDeviceBridge&) = delete;

    engine::DeviceBridge& operator*() const { return engine::DeviceBridge::Instance(); }
    engine::DeviceBridge* operator->() const { return &engine::DeviceBridge::Instance(); }
};

}  // namespace testsupport
