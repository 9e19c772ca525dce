#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/foundation/masterdata/MasterCollectionBase.h"

namespace ZUNT::VR::Morv {

/// One text of one language; "<br>" inside it marks a line break.
struct MasterLocalizedData : Zunt::Master::IMasterElement<std::string> {
    static constexpr std::string_view CLASS_NAME = "MasterLocalizedData";

    std::string id;
    std::string value;

    std::string GetKey() const override { return id; }

    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("id", &MasterLocalizedData::id), Zunt::Field("value", &MasterLocalizedData::value));
    }
};

/// The text table. It is found at the common path "MasterData/master_LocalizedData"
/// and then takes the rows of the current language's folder
/// ("MasterData/<folder>/master_LocalizedData"); Destroy after a language change
/// makes the next lookup read the new language.
class MasterLocalizedDataCollection
    : public Zunt::Master::MasterCollectionBase<MasterLocalizedDataCollection, MasterLocalizedData, std::string> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterLocalizedDataCollection";

    /// The path of a language folder's text table.
    static std::string LanguagePath(std::string_view folderName);
    /// The folder whose rows are loaded (empty before the first load).
    const std::string& LoadedFolder() const { return loadedFolder; }

protected:
    void OnLoad() override;

private:
    std::string loadedFolder;
};

} // namespace ZUNT::VR::Morv
