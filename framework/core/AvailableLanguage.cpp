/*
 * Maps language numbers to resource folder names and moves resource paths over to the Japanese
 * folder. The full folder table is filtered by the offered list into a second table, and folder
 * lookups use that second one, so a language that has a folder but is not offered falls back to
 * English. The path rewrite replaces the folder of the stored language option.
 */
#include "framework/core/AvailableLanguage.h"

#include <algorithm>

#include "framework/core/Debug.h"
#include "framework/core/OptionsPlayerPrefs.h"

namespace ZUNT::VR {

const std::map<int, std::string>& AvailableLanguage::ALL_LANGUAGE_FOLDER_KVS() {
    static const std::map<int, std::string> table = {
        {static_cast<int>(SystemLanguage::Japanese), "ja"},
        {static_cast<int>(SystemLanguage::ChineseTraditional), "zh-tw"},
        {static_cast<int>(SystemLanguage::Korean), "ko"},
        {static_cast<int>(SystemLanguage::English), "en"},
        {static_cast<int>(SystemLanguage::ChineseSimplified), "zh-cn"},
    };
    return table;
}

const std::map<int, std::string>& AvailableLanguage::LanguageFolderKvs() {
    // Built once, on first use; a listed language without a folder is left out.
    static const std::map<int, std::string> table = [] {
        std::map<int, std::string> offered;
        for (int language : AVAILABLE_LANGUAGE_LIST)
            if (auto it = ALL_LANGUAGE_FOLDER_KVS().find(language); it != ALL_LANGUAGE_FOLDER_KVS().end())
                offered.emplace(language, it->second);
        return offered;
    }();
    return table;
}

bool AvailableLanguage::IsAvailable(int language) {
    return std::find(AVAILABLE_LANGUAGE_LIST.begin(), AVAILABLE_LANGUAGE_LIST.end(), language) !=
           AVAILABLE_LANGUAGE_LIST.end();
}

std::string AvailableLanguage::GetFolderName(int language) {
    if (auto it = LanguageFolderKvs().find(language); it != LanguageFolderKvs().end()) return it->second;
    DEBUG_LOG_INFO("{0} folder name does not exist", LanguageName(language));
    // at() throws on a missing key, so the default language must stay in both the offered list and
    // the full table.
    return LanguageFolderKvs().at(DEFAULT_LANGUAGE);
}

std::string AvailableLanguage::GetFolderName() { return GetFolderName(OptionsPlayerPrefs::Language()); }

std::string AvailableLanguage::ChangeToJapaneseFolderPath(std::string_view path) {
    const std::string from = "/" + GetFolderName() + "/";
    const std::string to = "/ja/";
    std::string out;
    size_t start = 0;
    for (size_t at = path.find(from); at != std::string_view::npos; at = path.find(from, start)) {
        out.append(path.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    // The tail after the last match; without a match start is still 0 and the whole path is
    // copied. With Korean stored, "ui/ko/a" becomes "ui/ja/a".
    out.append(path.substr(start));
    return out;
}

std::string AvailableLanguage::LanguageName(int language) {
    switch (static_cast<SystemLanguage>(language)) {
    case SystemLanguage::English: return "English";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::Korean: return "Korean";
    case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    }
    return std::to_string(language);
}

} // namespace ZUNT::VR
