// The storage part of the service hub: the save store and the preferences the
// game reaches, each behind a swappable pointer so a test can put in its own.
// The files themselves go to DataFolder, which tests point at a temporary folder.
#pragma once

#include <memory>

#include "engine/storage/Preferences.h"
#include "engine/storage/SaveStore.h"

namespace eng {

class StorageServices {
public:
    static SaveStore& Saves();
    // Null puts back the store of the data folder.
    static void SetSaves(std::shared_ptr<SaveStore> store);
    static Preferences& Prefs();
    // Null puts back the preferences of the data folder.
    static void SetPrefs(std::shared_ptr<Preferences> prefs);
};

}  // namespace eng
