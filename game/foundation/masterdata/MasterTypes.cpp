/*
 * Names a fish service type; an integer that matches no enumerator also reaches the final return.
 */
#include "game/foundation/masterdata/MasterTypes.h"

namespace ZUNT::VR::Morv {

const char* ToString(FishServiceType type) {
    switch (type) {
    case FishServiceType::River: return "River";
    case FishServiceType::Sea: return "Sea";
    case FishServiceType::None: break;
    }
    return "None";
}

} // namespace ZUNT::VR::Morv
