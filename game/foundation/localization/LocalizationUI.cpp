/*
 * Puts the stored language into an interface tree: label fonts are exchanged first, then each
 * component below the node runs its own replacement. The font half picks a name map and a folder
 * for the language, loads the fonts the labels need and assigns them in batches. Both halves
 * gather their targets up front as Refs and ask each Ref again before use, because frames pass in
 * between and an object may be gone by then. The routines run over several frames, so a caller
 * that needs the finished interface has to await them.
 */
#include "game/foundation/localization/LocalizationUI.h"

#include <memory>
#include <vector>

#include "framework/core/AvailableLanguage.h"
#include "framework/core/Debug.h"
#include "framework/core/OptionsPlayerPrefs.h"
#include "framework/core/scene/ResourceLoader.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

namespace {

// The language option is stored as an int, so the enum values are cast once here to compare with
// it and to key the font table.
constexpr int JAPANESE = static_cast<int>(SystemLanguage::Japanese);
constexpr int ENGLISH = static_cast<int>(SystemLanguage::English);
constexpr int KOREAN = static_cast<int>(SystemLanguage::Korean);
constexpr int TRADITIONAL_CHINESE = static_cast<int>(SystemLanguage::ChineseTraditional);

using FontMap = std::map<std::string, std::string, std::less<>>;

/// The label's font name as authored: the font asset's name.
std::string FontName(const Engine::FontAsset& font) { return font.Name(); }

} // namespace

const std::map<int, FontMap>& LocalizationUI::fontDic() {
    // Built on the first call and kept for the whole run, so pointers into it stay valid across
    // frame waits. A font name without an entry is not replaced.
    static const std::map<int, FontMap> table = {
        {JAPANESE, {{std::string(DEFAULT_FONT_NAME), std::string(DEFAULT_FONT_NAME)}}},
        {ENGLISH, {{std::string(DEFAULT_FONT_NAME), std::string(DEFAULT_FONT_NAME)}}},
        {KOREAN, {{std::string(DEFAULT_FONT_NAME), "MO-UDShinGoHangKo2-Ult"}}},
        {TRADITIONAL_CHINESE, {{std::string(DEFAULT_FONT_NAME), "MO-UDShinGoSCGb4-Bol"}}},
    };
    return table;
}

std::string LocalizationUI::FontFolder(int language) {
    // English is written with the Japanese font, so it shares its folder.
    const std::string folder = language == ENGLISH ? AvailableLanguage::GetFolderName(JAPANESE)
                                                   : AvailableLanguage::GetFolderName(language);
    // The closing slash lets the font name be appended directly: for Korean the result is
    // "Fonts/", the Korean folder, "/" and then "MO-UDShinGoHangKo2-Ult".
    return std::string(RESOURCE_PATH_ZUNT_FONTS) + folder + "/";
}

Engine::Routine LocalizationUI::ReplaceRoutine(Engine::Ref<Engine::SceneObject> node, bool forceUpdateFont) {
    if (!node) co_return;
    co_await ReplaceFontRoutine(node, forceUpdateFont);
    co_await ReplaceDataRoutine(node);
}

Engine::Routine LocalizationUI::ReplaceFontRoutine(Engine::Ref<Engine::SceneObject> node, bool forceUpdateFont) {
    const int language = OptionsPlayerPrefs::Language();
    // Labels are authored with the Japanese font, so there is nothing to exchange unless forced,
    // and the routine ends without waiting a frame.
    if (language == JAPANESE && !forceUpdateFont) co_return;

    const FontMap* map = nullptr;
    if (auto it = fontDic().find(language); it != fontDic().end()) {
        map = &it->second;
    } else {
        Debug::LogError(Debug::From{"LocalizationUI"}, "Lanugage is invalid. {0}", AvailableLanguage::LanguageName(language));
        // The lookup that just failed was for the default language itself, so trying it again as
        // the fallback could not succeed.
        if (language == AvailableLanguage::DEFAULT_LANGUAGE) co_return;
        auto fallback = fontDic().find(AvailableLanguage::DEFAULT_LANGUAGE);
        if (fallback == fontDic().end()) {
            Debug::LogError(Debug::From{"LocalizationUI"}, "Default lanugage is invalid. {0}",
                            AvailableLanguage::LanguageName(AvailableLanguage::DEFAULT_LANGUAGE));
            co_return;
        }
        map = &fallback->second;
    }
    const std::string folder = FontFolder(language);

    // Refs instead of raw pointers: a label destroyed during one of the waits below then reads as
    // null and is skipped.
    std::vector<Engine::Ref<Engine::UI::Text>> labels;
    if (Engine::SceneObject* root = node.Get())
        for (Engine::UI::Text* label : root->GetComponentsInChildren<Engine::UI::Text>(true)) labels.emplace_back(label);
    co_await Engine::NextFrame();
    if (labels.empty()) co_return;

    // Each distinct font is loaded once, one load at a time; a failed load leaves its labels alone.
    std::map<std::string, std::shared_ptr<Engine::FontAsset>, std::less<>> replacements;
    for (const Engine::Ref<Engine::UI::Text>& ref : labels) {
        Engine::UI::Text* label = ref.Get();
        if (!label) continue;
        if (!label->font) {
            Debug::LogError(Debug::From{"LocalizationUI"}, "Font is null.");
            continue;
        }
        const std::string name = FontName(*label->font);
        if (replacements.count(name)) continue;
        auto mapped = map->find(name);
        if (mapped == map->end()) {
            // A null entry marks a font with no mapping, so further labels using it are passed
            // over by the count test above without another lookup or load.
            replacements.emplace(name, nullptr);
            continue;
        }
        ResourceLoader* loader = ResourceLoader::Instance();
        ResourceLoader::ResourcePtr resource =
            loader ? loader->LoadAsync<Engine::FontAsset>(folder + mapped->second, ResourceLoader::ResourceLoadType::Temporary)
                   : nullptr;
        while (resource && !resource->isReady && !resource->failed) co_await Engine::NextFrame();
        // A failed load, or no loader at all, is stored as null as well. It is therefore not tried
        // again in this pass, and the assignment loop skips its labels.
        replacements.emplace(name, resource && resource->isReady ? resource->GetAsset<Engine::FontAsset>() : nullptr);
    }
    co_await Engine::NextFrame();

    // Counts assignments, not labels visited. From 50, the 50th assignment leaves 0 and the 51st
    // gives -1, which resets the counter and waits; 120 replaced labels thus wait twice, after the
    // 51st and the 102nd.
    int counter = MAX_REPLACE_COUNT;
    for (const Engine::Ref<Engine::UI::Text>& ref : labels) {
        Engine::UI::Text* label = ref.Get();
        if (!label || !label->font) continue;
        // The name is read again because the font may have changed during the waits; one that was
        // not collected above has no entry and is left as it is.
        auto it = replacements.find(FontName(*label->font));
        if (it == replacements.end() || !it->second) continue;
        label->font = it->second;
        if (--counter < 0) {
            counter = MAX_REPLACE_COUNT;
            co_await Engine::NextFrame();
        }
    }
}

Engine::Routine LocalizationUI::ReplaceDataRoutine(Engine::Ref<Engine::SceneObject> node) {
    std::vector<Engine::Ref<LocalizationUI>> components;
    if (Engine::SceneObject* root = node.Get())
        for (LocalizationUI* component : root->GetComponentsInChildren<LocalizationUI>(true)) components.emplace_back(component);
    if (components.empty()) co_return;
    co_await Engine::NextFrame();
    // Components run one after another, so one that waits for a load holds back those behind it.
    // One destroyed meanwhile is skipped.
    for (const Engine::Ref<LocalizationUI>& ref : components)
        if (LocalizationUI* component = ref.Get()) co_await component->ReplaceRoutine();
}

} // namespace ZUNT::VR::Morv
