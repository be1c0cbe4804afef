#pragma once
// Save export and import for the player: dated copies in the documents folder, checked before they replace the save.
#include "engine/ISaveTransfer.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class SqliteSaveStore;

class SaveTransfer final : public ISaveTransfer {
public:
    // Exports without a path of their own go to `documents` ("doughfactory-save-<stamp>.db").
    SaveTransfer(SqliteSaveStore& store, std::filesystem::path documents);

    Answer exportSave(const std::string& path) override;
    std::string newestExport() const override;
    Answer checkImport(const std::string& path) override;
    Answer importSave(const std::string& path) override;

    // Told the path of every copy written, where the player still has to be handed it (the browser's download).
    void setAfterExport(std::function<void(const std::string&)> afterExport) { afterExport_ = std::move(afterExport); }

    // The import asked for, handed out once: the app replaces the save between frames and starts again.
    std::optional<std::filesystem::path> takePendingImport();

    // $XDG_DOCUMENTS_DIR, else ~/Documents when it exists, else the home folder.
    static std::filesystem::path documentsFolder();

private:
    std::filesystem::path datedName() const;

    SqliteSaveStore& store_;
    std::filesystem::path documents_;
    std::optional<std::filesystem::path> pending_;
    std::function<void(const std::string&)> afterExport_;
};
