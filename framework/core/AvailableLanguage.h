#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace ZUNT::VR {

/// The platform's numbering of system languages, for the languages the game knows.
enum class SystemLanguage : int {
    English = 10,
    Japanese = 22,
    Korean = 23,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
};

/// The languages the game offers and their resource folder names.
class AvailableLanguage {
public:
    static constexpr int DEFAULT_LANGUAGE = static_cast<int>(SystemLanguage::English);
    /// The offered languages, in menu order.
    static constexpr std::array<int, 4> AVAILABLE_LANGUAGE_LIST = {
        static_cast<int>(SystemLanguage::Japanese),
        static_cast<int>(SystemLanguage::ChineseTraditional),
        static_cast<int>(SystemLanguage::Korean),
        static_cast<int>(SystemLanguage::English),
    };
    /// Every language with a folder, offered or not.
    static const std::map<int, std::string>& ALL_LANGUAGE_FOLDER_KVS();
    /// The offered languages' folders (Simplified Chinese has a folder but is not offered).
    static const std::map<int, std::string>& LanguageFolderKvs();

    static bool IsAvailable(int language);
    /// The folder of an offered language; any other gives the default's, "en".
    static std::string GetFolderName(int language);
    /// The folder of the stored language option.
    static std::string GetFolderName();
    /// The path with every "/<current folder>/" replaced by "/ja/".
    static std::string ChangeToJapaneseFolderPath(std::string_view path);

    /// The language's name as log lines give it ("English"), or its number for unnamed ones.
    static std::string LanguageName(int language);
};

} // namespace ZUNT::VR
