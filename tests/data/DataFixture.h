/*
 * Builds the static state that data tests share and takes it down again around each test. The
 * store is installed in Services before the user data component is added, and it is withdrawn
 * there before it is freed.
 */
#pragma once
// A scene on a driven clock with a fresh SQLite save in a temp folder, the saved-state door and clean game data.
#include "core/jUserDefine.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "engine/Services.h"
#include "platform/sqlite/SqliteSaveStore.h"
#include "support/SceneFixture.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class DataFixture : public SceneFixture {
protected:
    DataFixture()
    {
        // mkdtemp replaces the six X characters in place, so the string needs a writable buffer
        // and afterwards holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "df-data-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "cannot make a temp folder";
        folder = pattern;
        clock.setDeviceNow(startTime);
        SqliteSaveStore::Options options;
        options.now = startTime;
        store = std::make_unique<SqliteSaveStore>(folder / "save.db", options);
        Services::install(store.get(), nullptr, nullptr, nullptr);
        jDataManager::reset();
        jUserDefine::resetRunState();
        userData = scene.createRoot("UserData")->addComponent<jUserData>();
    }

    ~DataFixture() override
    {
        Services::clear();
        jDataManager::reset();
        jUserDefine::resetRunState();
        store.reset();
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Empty both for a missing key and for a value of another type: an int32_t read as int64_t
    // gives nothing.
    template <class T>
    std::optional<T> stored(std::string_view key) const
    {
        std::optional<SaveValue> value = store->load(key);
        if (!value || !std::holds_alternative<T>(*value))
            return std::nullopt;
        return std::get<T>(*value);
    }

    const DateTime startTime = *DateTime::parse("2024-05-01 10:00:00");
    std::filesystem::path folder;
    std::unique_ptr<SqliteSaveStore> store;
    jUserData* userData = nullptr;
};
