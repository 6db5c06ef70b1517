/*
 * Links writes in the data folder to asynchronous copies into IndexedDB. Write notices, timers,
 * the page being hidden and finished copies all lead to Pump, the one place that starts a copy or
 * sets a timer. JavaScript answers through two exported C functions that carry no object, so
 * g_storage leads them to the instance. After a failed load neither the write listener nor the
 * page listeners are installed, which leaves the schedule empty.
 */
#include "platform/web/browser/BrowserStorage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <array>
#include <cmath>
#include <string>

#include "platform/engine/DataWrites.h"
#include "platform/engine/Log.h"

namespace web {

namespace {

// Null outside the object's lifetime: timers, copy answers and page events can still arrive after
// the destructor, and the callbacks then do nothing.
BrowserStorage* g_storage = nullptr;

// What data-folder.js found: 1 when the folder was loaded from the browser.
EM_JS(int, kalo_data_folder_loaded, (), {
    var folder = Module.kaloDataFolder;
    return folder && folder.loaded ? 1 : 0;
});

// Why data-folder.js could not load the folder, cut to fit `size` bytes.
EM_JS(void, kalo_data_folder_error, (char* out, int size), {
    var folder = Module.kaloDataFolder;
    stringToUTF8(folder ? folder.error : 'the page did not mount the data folder', out, size);
});

// Copies the folder's changes to IndexedDB; the answer comes back through kalo_data_folder_copied.
EM_JS(void, kalo_data_folder_copy, (), {
    FS.syncfs(
        false, function(error) {
            if (error) {
                console.warn('kalogame: the data folder could not be saved in the browser', error);
            }
            Module._kalo_data_folder_copied(error ? 0 : 1);
        });
});

// Listened to in JavaScript rather than through html5.h, where taking one visibility callback away
// takes every one (the input's too).
EM_JS(void, kalo_data_folder_watch_page, (), {
    var hidden = function() {
        Module._kalo_data_folder_page_hidden();
    };
    document.addEventListener(
        'visibilitychange', function() {
            // The event comes for showing as well as hiding, and only hiding calls for an urgent
            // copy.
            if (document.hidden) {
                hidden();
            }
        });
    window.addEventListener('pagehide', hidden);
});

double NowSeconds() {
    return emscripten_get_now() / 1000.0;
}

constexpr int kErrorBytes = 512;

std::string LoadError() {
    std::array<char, kErrorBytes> text{};
    kalo_data_folder_error(text.data(), kErrorBytes);
    return text.data();
}

}  // namespace

struct BrowserStorage::Callbacks {
    static void Due(void* /*unused*/) {
        if (g_storage != nullptr) {
            // A timer may fire too early for the current due time, because an urgent copy does not
            // cancel it and a later write sets a later time. Clearing the flag first lets Pump set
            // another.
            g_storage->m_timerSet = false;
            g_storage->Pump();
        }
    }

    static void Copied(bool succeeded) {
        if (g_storage == nullptr) {
            return;
        }
        BrowserStorage& storage = *g_storage;
        // Only changes are logged, so repeated failures give one warning. The test needs the
        // previous result, hence m_failing is updated after it.
        if (!succeeded && !storage.m_failing) {
            engine::Log::Warning("browser storage: the data folder could not be saved; trying again");
        } else if (succeeded && storage.m_failing) {
            engine::Log::Info("browser storage: the data folder is saved again");
        }
        storage.m_failing = !succeeded;
        // Finished has to come before Pump, because Start refuses while a copy counts as running.
        // After a failure it also sets a due time, for which Pump then sets the retry timer.
        storage.m_schedule.Finished(succeeded, NowSeconds());
        storage.Pump();
    }

    static void PageHidden() {
        if (g_storage != nullptr) {
            g_storage->m_schedule.Urgent(NowSeconds());
            g_storage->Pump();
        }
    }
};

BrowserStorage::BrowserStorage() : m_loaded(kalo_data_folder_loaded() != 0) {
    g_storage = this;
    if (!m_loaded) {
        engine::Log::Warning("browser storage: " + LoadError() +
                             "; this visit's progress is kept only until the page closes");
        return;
    }
    engine::SetDataWrittenListener([this] {
        m_schedule.Written(NowSeconds());
        Pump();
    });
    kalo_data_folder_watch_page();
}

BrowserStorage::~BrowserStorage() {
    if (m_loaded) {
        // The listener captured `this`, so it must not outlive the object.
        engine::SetDataWrittenListener({});
    }
    g_storage = nullptr;
}

void BrowserStorage::Pump() {
    const double now = NowSeconds();
    // Start has already marked the copy as running, so no second one begins until
    // kalo_data_folder_copied reports back.
    if (m_schedule.Start(now)) {
        kalo_data_folder_copy();
        return;
    }
    const auto due = m_schedule.Due();
    if (due && !m_timerSet) {
        m_timerSet = true;
        // Rounded up so that the wait does not end before the due time: 0.1234 s left becomes 124
        // ms, where 123 would wake Pump too soon and cost another timer.
        emscripten_async_call(&Callbacks::Due, nullptr, static_cast<int>(std::ceil((*due - now) * 1000.0)));
    }
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void kalo_data_folder_copied(int succeeded) {
    web::BrowserStorage::Callbacks::Copied(succeeded != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void kalo_data_folder_page_hidden() {
    web::BrowserStorage::Callbacks::PageHidden();
}
