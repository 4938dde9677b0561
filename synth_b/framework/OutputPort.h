#pragma once

#include <cstdint>
#include <string>

namespace synth_b {

class GravoObject;
struct Connection;
struct InputPort;

// One entry of an output's listener list. Entries whose input has a callback
// are also chained among themselves (nextNotified), newest first, so that a
// notification walk visits only inputs it may call.
struct ListenerNode {
    Connection* connection;
    ListenerNode* next;
    ListenerNode* nextNotified = nullptr;
    InputPort* input = nullptr;  // connection->input, one load nearer
};

// A named float output written by its owner. Listeners are kept newest first;
// `notify` is set while at least one listening input has a callback, so that an
// output nobody reacts to costs one store per write.
struct OutputPort {
    std::string name;
    const char* label = nullptr;  // display text of control outputs; not owned
    ListenerNode* listeners = nullptr;
    // The listeners whose input has a callback, in the same order. Signal
    // outputs are emitted every sample; their walks skip inputs that only
    // read the value.
    ListenerNode* notified = nullptr;
    ListenerNode* cursor = nullptr;  // next node of a notification walk in progress
    bool notify = false;
    bool signal = false;  // written every sample by the process loop
    bool walking = false;  // a signal walk is in progress
    GravoObject* owner = nullptr;
    float value = 0.0f;
    // Divider counting of a signal output, kept per output instead of per
    // input so that the writes in between cost one increment: `writes` counts
    // the writes made while notify is set (wrapping), each listening input
    // remembers the count at its last call or reset (InputPort::countBase),
    // and `nextDue` is the count at which the earliest of them is due.
    uint32_t writes = 0;
    uint32_t nextDue = 0;

    OutputPort(std::string portName, const char* portLabel, bool isSignal, GravoObject* portOwner)
        : name(std::move(portName)), label(portLabel), signal(isSignal), owner(portOwner) {}
    ~OutputPort();  // leaves every listening input reading its own value
    OutputPort(const OutputPort&) = delete;
    OutputPort& operator=(const OutputPort&) = delete;

    // Calls the listening inputs' callbacks, newest connection first; for a
    // signal output only on every divider-th write of each input.
    void notifyListeners();
    // Lets an input of divider d that restarted counting at `base` be called
    // at write base + d (keeps the earliest of all due counts).
    void scheduleDue(uint32_t due) {
        if (due - writes - 1 < nextDue - writes - 1) nextDue = due;
    }
    // Whether a walk in progress has yet to reach this node.
    bool isAhead(const ListenerNode* node) const;
    // Enters a node at the front of the listeners (and of the notified
    // listeners when its input has a callback).
    void link(ListenerNode* node);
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
    if (!output->notify) return;
    if (output->signal && ++output->writes != output->nextDue) return;
    output->notifyListeners();
}

}  // namespace synth_b
