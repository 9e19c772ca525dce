/*
 * Loads the text table for the current language, trying the English folder next and keeping the
 * common table's rows if neither can be read.
 */
#include "game/foundation/masterdata/MasterLocalizedDataCollection.h"

#include "framework/core/AvailableLanguage.h"
#include "framework/core/Debug.h"

namespace ZUNT::VR::Morv {

namespace {
constexpr std::string_view FALLBACK_FOLDER = "en";

} // namespace

std::string MasterLocalizedDataCollection::LanguagePath(std::string_view folderName) {
    return std::string(ASSET_PATH) + std::string(folderName) + "/master_LocalizedData";
}

void MasterLocalizedDataCollection::OnLoad() {
    std::string folder = ZUNT::VR::AvailableLanguage::GetFolderName();
    RecordList rows;
    auto result = ReadList(LanguagePath(folder), rows, true);
    // When the current folder is already "en", a retry would read the same path, so it is skipped.
    if (result != Zunt::Master::Detail::ListReadResult::Ok && folder != FALLBACK_FOLDER) {
        // A language packaged without its texts reads English rather than nothing.
        DEBUG_LOG_ERROR("The text table of language folder \"{0}\" is missing or malformed; using \"{1}\"", folder, FALLBACK_FOLDER);
        folder = FALLBACK_FOLDER;
        result = ReadList(LanguagePath(folder), rows, true);
    }
    if (result == Zunt::Master::Detail::ListReadResult::Ok) {
        list = std::move(rows);
        // Records the folder actually read, which is "en" after a fallback, not the language that
        // was asked for.
        loadedFolder = folder;
    } else {
        DEBUG_LOG_ERROR("No text table could be read; texts fall back to the common table");
        loadedFolder.clear();
    }
    // Runs last, unlike in the grouped tables, so that the base step sees the rows chosen above.
    MasterCollectionBase::OnLoad();
}

} // namespace ZUNT::VR::Morv
