// Master-data tables (resources/MasterData/master_*.json). The input's first line
// names the table ("Fish", "LocalizedData", ...); the rest is the table's file. It
// is loaded as the game loads it, each record must survive its own round trip,
// and the formulas that read the table run on every record.
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/AvailableLanguage.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/FishUtils.h"
#include "game/foundation/PlayerLevelUtils.h"
#include "game/foundation/masterdata/MasterAnnotationCollection.h"
#include "game/foundation/masterdata/MasterAreaTargetCollection.h"
#include "game/foundation/masterdata/MasterAvatarItemCollection.h"
#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterCompetitionCollection.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterEventAreaCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterFishActivityCollection.h"
#include "game/foundation/masterdata/MasterFishAreaCollection.h"
#include "game/foundation/masterdata/MasterFishSizeTableCollection.h"
#include "game/foundation/masterdata/MasterFishingPlayerCollection.h"
#include "game/foundation/masterdata/MasterHelpCollection.h"
#include "game/foundation/masterdata/MasterLocalizedDataCollection.h"
#include "game/foundation/masterdata/MasterNavigatorSpeechCollection.h"
#include "game/foundation/masterdata/MasterNavigatorSpeechActionCollection.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/masterdata/MasterRegionCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/masterdata/MasterRodAbilityCollection.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "game/foundation/masterdata/MasterSystemStringsCollection.h"
#include "game/foundation/RecordJson.h"
#include "platform/engine/Resources.h"

using namespace ZUNT::VR::Morv;

namespace {

/// What the game does with a loaded table beyond reading it.
template <class C>
void UseTable(const C&) {}

// Both ends of the scale, points just inside them and the middle are tried on each fish; results
// are dropped, as only completing the calls matters. This overload has to stand above Load: the
// call there depends on a template parameter, and argument-dependent lookup does not search this
// unnamed namespace, so an overload declared later would be passed over for the empty template.
void UseTable(const MasterFishCollection& fish) {
    for (const auto& row : fish) {
        for (float scale : {0.0f, 0.05f, 0.5f, 0.95f, 1.0f}) {
            FishUtils::GetFishWeight(*row, scale);
            FishUtils::GetFishLength(*row, scale);
            FishUtils::GetModelScale(*row, scale);
            FishInfo info(row->id, 0, scale, scale, std::nullopt);
            info.GetWeight();
            info.GetShadowScale();
            info.GetFishingPoint();
        }
    }
}

// The chosen length scale is fed into the weight choice for the same row, so the two calls must
// keep this order.
void UseTable(const MasterFishSizeTableCollection& sizes) {
    for (const auto& row : sizes) {
        const float length = FishUtils::ChoiceFishLengthScale(*row);
        FishUtils::ChoiceFishWeightScale(length, *row);
    }
}

// GetLevel takes only points, so the table itself goes unused here. The values cover a negative
// total, zero, the first point, ordinary totals, 1048576 and the largest 32-bit int.
void UseTable(const MasterPlayerLevelCollection&) {
    for (int points : {-1, 0, 1, 100, 1 << 20, 2147483647}) PlayerLevelUtils::GetLevel(points);
}

template <class C>
void Load(const MorvFuzz::ScratchFolder& root, std::string_view json) {
    using Record = typename C::Record;
    // The world lives until Load returns, so reading the table, the round trips and the formulas
    // all run inside it.
    MorvFuzz::QuietWorld q;
    // The folder is shared by all inputs of the process, so it is emptied first; a file written
    // for an earlier input's table must not take part in this run.
    root.Clear();
    root.Write(C::Path() + ".json", json);
    // This table has a second path that depends on the language folder, so the same text is
    // written to both places.
    if constexpr (std::is_same_v<C, MasterLocalizedDataCollection>)
        root.Write(C::LanguagePath(ZUNT::VR::AvailableLanguage::GetFolderName()) + ".json", json);
    auto table = C::Instance();
    // A table that does not load ends the run quietly; malformed input is expected and is no
    // failure.
    if (!table) return;
    for (const auto& record : *table) {
        // The round trip compares texts, not fields: the record is written, read into a fresh
        // record and written again, and both texts must match. FromJson must return true and the
        // report must be Ok as well, so a problem that is only reported also fails.
        const std::string written = Zunt::RecordJson::ToJson(*record);
        Record again;
        Zunt::JsonReadReport report;
        MorvFuzz::Require(Zunt::RecordJson::FromJson(written, again, report) && report.Ok(), "a written record reads back");
        MorvFuzz::Require(Zunt::RecordJson::ToJson(again) == written, "a record reads back as it was written");
        // This goes through the collection's keyed lookup instead of the iteration above. It asks
        // only for some record under the key, so two records sharing a key still pass.
        MorvFuzz::Require(C::Get(record->GetKey()) != nullptr, "every record is found by its key");
    }
    UseTable(*table);
}

// A plain function pointer lets the loaders of unrelated collection types sit in one array and be
// picked by a name known only at run time.
struct Table {
    std::string_view name;  // the file name after "master_"
    void (*load)(const MorvFuzz::ScratchFolder&, std::string_view);
};

// Six is the length of "Master", so a class name "MasterFish" gives "Fish". The name is a view
// into CLASS_NAME, not a copy, and substr throws if the class name has fewer than six characters.
#define TABLE(C) Table{std::string_view(C::Record::CLASS_NAME).substr(6), &Load<C>}
// The position of an entry matters for unknown names, which are mapped by hash modulo the number
// of entries: adding or moving one changes the table such an input reaches.
const Table TABLES[] = {
    TABLE(MasterAnnotationCollection),
    TABLE(MasterAreaTargetCollection),
    TABLE(MasterAvatarItemCollection),
    TABLE(MasterBaitCollection),
    TABLE(MasterCompetitionCollection),
    TABLE(MasterEventAreaCollection),
    TABLE(MasterEventCollection),
    TABLE(MasterFishActivityCollection),
    TABLE(MasterFishAreaCollection),
    TABLE(MasterFishCollection),
    TABLE(MasterFishSizeTableCollection),
    TABLE(MasterFishingPlayerCollection),
    TABLE(MasterHelpCollection),
    TABLE(MasterLocalizedDataCollection),
    TABLE(MasterNavigatorSpeechActionCollection),
    TABLE(MasterNavigatorSpeechCollection),
    TABLE(MasterPlayerLevelCollection),
    TABLE(MasterRegionCollection),
    TABLE(MasterRodAbilityCollection),
    TABLE(MasterRodCollection),
    TABLE(MasterShopItemCollection),
    TABLE(MasterSystemStringsCollection),
};
#undef TABLE

} // namespace

MORV_FUZZ_TARGET(master_table) {
    static const MorvFuzz::ScratchFolder root("master-tables");
    // The comma expression turns SetRoot into a static initialiser, so it runs once, on the first
    // input, and after the folder it points to exists.
    static const bool rooted = (Engine::Resources::SetRoot(root.path.string()), true);
    (void)rooted;
    const std::string_view input = MorvFuzz::Text(data, size);
    const size_t newline = input.find('\n');
    const std::string_view name = input.substr(0, newline);
    // For "Fish\n[]" the newline is at 4, giving the name "Fish" and the text "[]". Without a
    // newline the whole input is the name and the text is empty; the check is needed because npos
    // + 1 wraps to 0 and would make the whole input the text too.
    const std::string_view json = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    const Table* chosen = nullptr;
    for (const Table& t : TABLES)
        if (t.name == name) chosen = &t;
    // An unknown name still picks a table, so that no input is wasted.
    if (!chosen) chosen = &TABLES[std::hash<std::string_view>{}(name) % std::size(TABLES)];
    chosen->load(root, json);
    return 0;
}
