#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "synth_b/framework/Connection.h"
#include "synth_b/framework/GoObject.h"
#include "synth_b/framework/InputPort.h"
#include "synth_b/framework/ObjectContext.h"
#include "synth_b/framework/OutputPort.h"

namespace synth_b {

// One entry of a port list handed to declarePorts().
struct PortDeclaration {
    const char* name;
    bool isInput;
    InputCallback callback = nullptr;  // inputs
    int32_t tag = 0;                   // inputs with a callback
    int32_t divider = 0;               // inputs with a callback
    bool signal = false;               // outputs

    static PortDeclaration input(const char* n, InputCallback cb = nullptr, int32_t tag = 0,
                                 int32_t divider = 0) {
        return {n, true, cb, tag, divider, false};
    }
    static PortDeclaration output(const char* n, bool isSignal) {
        return {n, false, nullptr, 0, 0, isSignal};
    }
};

// Base of every synth B object: modules, instrument classes, the plug-in, the
// editor and its panels. Carries the identity, the ports and the context.
//
// Construction order of a derived object: this base (id, name, empty ports);
// its ports in a fixed order (the index is part of the interface); defaults,
// usually through setInput so the callbacks derive their state; its cached
// value pointers; finally start() and markRateDependent() where it applies.
//
// Threads: construction, connections and start/stop run on the thread that
// builds the instance or on the audio thread; nothing here locks.
class GravoObject : public GoObject {
public:
    GravoObject(ObjectContext* ctx, ObjectKind objectKind);
    // Frees the name and every port this object declared. Does not free the
    // connections of its outputs' listeners, does not unlink its inputs from
    // their sources and does not leave the scheduling lists: scheduled objects
    // die only with their instance, after processing has stopped. An object
    // that dies earlier calls disconnectAllInputs() first.
    ~GravoObject() override;

    // Connection hooks (connect() calls them in the order removeListener,
    // disconnectTo for an old connection, then addListener, connectTo).
    // Called on the source: links the connection into the output's listeners.
    virtual void addListener(Connection* conn);
    // Called on the target: points the input at the source value, reloads the
    // cached value pointers and fires the input's callback with that value.
    virtual void connectTo(Connection* conn);
    // Called on the source: unlinks the connection from its output.
    virtual void removeListener(Connection* conn);
    // Called on the target: points the input back at its own value, reloads the
    // cached pointers and fires the callback with the own value.
    virtual void disconnectTo(Connection* conn);

    virtual const char* getTypeName() const = 0;

    // First port whose name matches exactly; null when none does.
    virtual InputPort* findInput(std::string_view portName) const;
    virtual OutputPort* findOutput(std::string_view portName) const;
    // By declaration index; the caller guarantees the range.
    virtual InputPort* getInput(int index) const { return inputs_[index]; }
    virtual OutputPort* getOutput(int index) const { return outputs_[index]; }
    // Declaration index, or -1.
    int findInputIndex(std::string_view portName) const;
    int findOutputIndex(std::string_view portName) const;
    int inputCount() const { return static_cast<int>(inputs_.size()); }
    int outputCount() const { return static_cast<int>(outputs_.size()); }
    size_t inputCapacity() const { return inputs_.capacity(); }

    // Control-rate work of kinds 12 and 13, run by the process loop once every
    // control period while the object is active (not per sample).
    virtual void controlStep() {}
    // Recomputes sample-rate-dependent state; called by setSampleRate for
    // rate-dependent objects of the kinds that react to it (13, 16, 17).
    virtual void updateSampleRate() {}

    const std::string& name() const { return name_; }

    // Activates the object and enters it in its kind's list (once).
    void start();
    // Deactivates it; it keeps its place in the list.
    void stop() {
        if (!active) return;
        active = 0;
        ++context->activityChanges;
    }
    void markRateDependent();

    // Writes an input's own value and fires its callback. A connected input
    // keeps reading its source; the written value shows after a disconnect.
    void setInput(int index, float v);
    // Does nothing when no input has that name.
    void setInput(std::string_view portName, float v);

    // Removes every connection that feeds this object's inputs (an object that
    // is destroyed before its sources calls this first).
    void disconnectAllInputs();

protected:
    InputPort* addInput(std::string portName, InputCallback cb = nullptr, int32_t tag = 0,
                        int32_t divider = 0);
    OutputPort* addOutput(std::string portName, const char* label, bool signal);
    void declarePorts(std::initializer_list<PortDeclaration> ports);

    // A composite object lists ports of its inner objects as its own; the inner
    // objects keep owning them (and stay the callbacks' owners).
    void takeOverInput(InputPort* port) { inputs_.push_back(port); }
    void takeOverOutput(OutputPort* port) { outputs_.push_back(port); }
    // Drops the taken-over ports from the lists; a composite calls this in its
    // destructor before its inner objects go.
    void releaseTakenOverPorts();

    // Reloads the value pointers a module keeps in its own fields; called by
    // connectTo/disconnectTo after repointing and before the callback runs, so
    // that the callback already reads the new value.
    virtual void reloadCachedPointers() {}

private:
    std::string name_;
    std::vector<InputPort*> inputs_;
    std::vector<OutputPort*> outputs_;
};

// Connects source's output to target's input. An input that already has a
// source is first disconnected from it (its callback sees its own value, then
// the new source's value). Returns null and changes nothing when either name
// is missing. Structural: run it on the audio thread or while processing is
// suspended.
Connection* connect(GravoObject* target, GravoObject* source, std::string_view outputName,
                    std::string_view inputName);
// The same with ports found beforehand (findInput, findOutput of target and
// source): what a callback that rewires on the audio thread uses, so that it
// looks up no names there.
Connection* connect(GravoObject* target, InputPort* input, GravoObject* source, OutputPort* output);

// Removes the connection feeding `input` (if any) and frees it; the input
// reads its own value again.
void disconnect(InputPort* input);

}  // namespace synth_b
