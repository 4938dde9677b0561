#pragma once

#include <cstdint>
#include <string>

namespace synthb {

class GravoObject;
struct Connection;

// One entry of an output's listener list.
struct ListenerNode {
    Connection* connection;
    ListenerNode* next;
};

// A named float output written by its owner. Listeners are kept newest first;
// `notify` is set while at least one listening input has a callback, so that an
// output nobody reacts to costs one store per write.
struct OutputPort {
    std::string name;
    const char* label = nullptr;  // display text of control outputs; not owned
    ListenerNode* listeners = nullptr;
    ListenerNode* cursor = nullptr;  // next node of a notification walk in progress
    bool notify = false;
    bool signal = false;  // written every sample by the process loop
    GravoObject* owner = nullptr;
    float value = 0.0f;

    OutputPort(std::string portName, const char* portLabel, bool isSignal, GravoObject* portOwner)
        : name(std::move(portName)), label(portLabel), signal(isSignal), owner(portOwner) {}
    ~OutputPort();  // leaves every listening input reading its own value
    OutputPort(const OutputPort&) = delete;
    OutputPort& operator=(const OutputPort&) = delete;

    // Calls the listening inputs' callbacks, newest connection first; for a
    // signal output only on every divider-th write of each input.
    void notifyListeners();
    // Recomputes `notify` from the remaining listeners.
    void refreshNotify();
    // Takes node out of the listener list (a walk in progress steps past it).
    void unlink(ListenerNode* node);
};

// Writes an output and pushes the value to every listener with a callback.
// Called from the process loop for the outputs that announce themselves, and
// from any thread-confined caller for messages and control values.
inline void emit(OutputPort* output, float value) {
    output->value = value;
    if (output->notify) output->notifyListeners();
}

}  // namespace synthb
