/*
 * Keeps the save store and the preferences in two function-local statics, each made on first use,
 * and hands out plain references to them. Setting a slot releases its old object, so a reference
 * taken earlier may dangle.
 */
#include "engine/storage/StorageServices.h"

namespace eng {

namespace {

std::shared_ptr<SaveStore>& SavesSlot() {
    static std::shared_ptr<SaveStore> store = std::make_shared<SaveStore>();
    return store;
}

std::shared_ptr<Preferences>& PrefsSlot() {
    static std::shared_ptr<Preferences> prefs = std::make_shared<Preferences>();
    return prefs;
}

}  // namespace

SaveStore& StorageServices::Saves() {
    return *SavesSlot();
}

void StorageServices::SetSaves(std::shared_ptr<SaveStore> store) {
    SavesSlot() = store ? std::move(store) : std::make_shared<SaveStore>();
}

Preferences& StorageServices::Prefs() {
    return *PrefsSlot();
}

void StorageServices::SetPrefs(std::shared_ptr<Preferences> prefs) {
    PrefsSlot() = prefs ? std::move(prefs) : std::make_shared<Preferences>();
}

}  // namespace eng
