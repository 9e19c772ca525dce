#pragma once

namespace ZUNT::VR {

/// One state of a plain state machine. The owner (normally the machine that
/// holds the state) is given on construction and never changes; it outlives
/// its states, which it makes up front and owns.
template <class TOwner>
class State {
public:
    explicit State(TOwner& owner) : owner(owner) {}
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    /// Runs when the state becomes current.
    virtual void Enter() {}
    /// Runs when the state stops being current.
    virtual void Exit() {}

protected:
    TOwner& owner;
};

} // namespace ZUNT::VR
