#pragma once

#include <cstdint>

namespace Engine {

class Object;

/// Shared liveness record of one engine object. Refs keep it alive after the
/// object is gone so that they read as null instead of dangling. Main thread
/// only, so the count is a plain integer.
struct ControlBlock {
    Object* object = nullptr;
    uint32_t refs = 0;   // weak references held by Refs
    bool owned = true;   // the object itself still holds the block
};

/// Base of everything a Ref can point at: scene objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique within the process; never reused.
    int64_t GetInstanceID() const { return instanceId; }
    /// True once Destroy has been requested (the object still works until the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested; }

    ControlBlock* GetControlBlock() const { return block; }

protected:
    bool destroyRequested = false;
    friend class World;

private:
    ControlBlock* block;
    int64_t instanceId;
};

} // namespace Engine
