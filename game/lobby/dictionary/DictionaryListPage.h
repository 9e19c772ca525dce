#pragma once

#include <memory>
#include <vector>

#include "game/lobby/dictionary/DictionaryFish.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// One list page of the encyclopedia: up to nine species.
class DictionaryListPage : public Engine::Component {
public:
    static constexpr int CELL_MAX = 9;

    /// Its cells in order.
    std::vector<Engine::Ref<DictionaryFish>> fishList;

    /// Cell i shows the i-th species; the cells past the list are hidden.
    void SetData(const DictionaryFish::SubmitFish& onSubmitFish, const std::vector<std::shared_ptr<const MasterFish>>& fish);
};

} // namespace ZUNT::VR::Morv
