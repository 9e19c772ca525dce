/*
 * Ties each object to a control block, which the destructor frees only when no references remain.
 */
#include "platform/engine/Object.h"

namespace Engine {

namespace {
int64_t nextInstanceId = 1;
}

Object::Object() : block(new ControlBlock{this, 0, true}), instanceId(nextInstanceId++) {}

Object::~Object() {
    block->object = nullptr;
    block->owned = false;
    if (block->refs == 0) delete block;
}

} // namespace Engine
