#pragma once

#include <cstdint>
#include <string>

#include "synth_b/framework/Connection.h"
#include "synth_b/framework/OutputPort.h"

namespace synth_b {

class GravoObject;

// Called when an input is written (setInput), connected, disconnected, or when
// its source output is emitted. Receives the object that declared the input,
// the value and the input's tag.
using InputCallback = void (*)(GravoObject* owner, float value, int32_t tag);

// Adapts a member function `void T::method(float value, int32_t tag)` to an
// InputCallback, so that modules can write ordinary member functions:
//   addInput("frq", memberCallback<Saw, &Saw::onFrequency>, 0, 32);
template <class T, void (T::*Method)(float, int32_t)>
void memberCallback(GravoObject* owner, float value, int32_t tag) {
    (static_cast<T*>(owner)->*Method)(value, tag);
}

// A named float input. Modules read it through `value` (one dereference), which
// points at `ownValue` while unconnected and straight at the source output's
// value while connected; nothing is copied along a connection.
struct InputPort {
    std::string name;
    Connection* connection = nullptr;  // &link while connected, null otherwise
    Connection link{};                 // storage of this input's connection
    ListenerNode listenerNode{};       // its entry in the source output's listeners
    float ownValue = 0.0f;
    InputCallback callback = nullptr;
    GravoObject* owner = nullptr;      // passed to the callback
    int32_t tag = 0;
    // A callback fed by a signal output runs on every divider-th write only
    // (never when divider is 0). The writes since the last call are the
    // source's write count minus countBase (see OutputPort).
    int32_t divider = 0;
    uint32_t countBase = 0;
    const float* value = &ownValue;

    InputPort(std::string portName, GravoObject* portOwner, InputCallback cb, int32_t cbTag,
              int32_t cbDivider)
        : name(std::move(portName)), callback(cb), owner(portOwner), tag(cbTag),
          divider(cbDivider) {}
    ~InputPort();
    InputPort(const InputPort&) = delete;
    InputPort& operator=(const InputPort&) = delete;

    float read() const { return *value; }

    // Runs the callback, if any, and restarts the divider count.
    void fire(float v) {
        if (callback) {
            callback(owner, v, tag);
            restartCount();
        }
    }

    // Counts the source's writes from now on (from zero).
    void restartCount();
};

}  // namespace synth_b
