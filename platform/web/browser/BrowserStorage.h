#pragma once

#include <string_view>

#include "platform/web/StorageSyncSchedule.h"

// Exported to the page: the answer to a copy of the data folder, and the page being hidden or left.
extern "C" void kalo_data_folder_copied(int succeeded);
extern "C" void kalo_data_folder_page_hidden();

namespace web {

// The data folder kept in the browser's IndexedDB. data-folder.js mounts it and loads it before the
// game starts; this copies it back a little after each write (StorageSyncSchedule) and at once when
// the page is hidden, where a phone may end it without another word. When the load failed nothing is
// copied back, so that an empty folder never replaces the progress kept in the browser. Needs
// Emscripten; one at a time.
class BrowserStorage {
public:
    // The folder data-folder.js mounts: the game's --data-dir.
    static constexpr std::string_view kDataFolder = "/data";
    // Time for a burst of writes (a score per cube) to end before the folder is copied: short, because a
    // page being left may not finish its last copy, and a level won should be kept by a reload right after.
    static constexpr double kSyncDelaySeconds = 0.25;

    BrowserStorage();
    ~BrowserStorage();
    BrowserStorage(const BrowserStorage&) = delete;
    BrowserStorage& operator=(const BrowserStorage&) = delete;

    // False when the folder could not be loaded from the browser: this visit's progress is not kept.
    bool Loaded() const { return m_loaded; }

private:
    struct Callbacks;
    friend void ::kalo_data_folder_copied(int succeeded);
    friend void ::kalo_data_folder_page_hidden();

    // Starts the copy that is due, or sets a timer for it.
    void Pump();

    StorageSyncSchedule m_schedule{kSyncDelaySeconds};
    bool m_loaded = false;
    bool m_timerSet = false;
    bool m_failing = false;  // the last copy failed; told once until one succeeds
};

}  // namespace web
