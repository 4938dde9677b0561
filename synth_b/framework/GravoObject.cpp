/*
 * Implements GravoObject's port lists, name lookups, activation and allocation-free wiring.
 * connect() fills the Connection kept inside the input, then has the source link the input's
 * listener node into its output (addListener) and the target repoint and fire the input
 * (connectTo). disconnect() runs the same two hooks in reverse through removeListener and
 * disconnectTo.
 */
#include "synth_b/framework/GravoObject.h"

#include <algorithm>

#include "synth_b/framework/ObjectContext.h"

namespace synth_b {

namespace {
// Reserving this many up front means the first 16 ports of each direction are added without the
// vectors reallocating.
constexpr size_t kInitialPortCapacity = 16;
}

GravoObject::GravoObject(ObjectContext* ctx, ObjectKind objectKind)
    : GoObject(ctx, objectKind), name_("GravoObject_" + std::to_string(id)) {
    inputs_.reserve(kInitialPortCapacity);
    outputs_.reserve(kInitialPortCapacity);
}

// Only ports whose owner is this object are freed; ports taken over from inner objects are left to
// those objects.
GravoObject::~GravoObject() {
    for (InputPort* port : inputs_)
        if (port->owner == this) delete port;
    for (OutputPort* port : outputs_)
        if (port->owner == this) delete port;
}

void GravoObject::addListener(Connection* conn) {
    // The node lives inside the input, so linking needs no allocation.
    ListenerNode* node = &conn->input->listenerNode;
    node->connection = conn;
    node->input = conn->input;
    conn->output->link(node);
}

void GravoObject::removeListener(Connection* conn) { conn->output->unlink(&conn->input->listenerNode); }

void GravoObject::connectTo(Connection* conn) {
    InputPort* input = conn->input;
    input->connection = conn;
    // From now on the input reads the source's value directly, with no copy.
    input->value = &conn->output->value;
    // Reloaded before firing so that the callback already sees the new pointer.
    reloadCachedPointers();
    input->fire(conn->output->value);
}

void GravoObject::disconnectTo(Connection* conn) {
    InputPort* input = conn->input;
    input->connection = nullptr;
    input->value = &input->ownValue;
    reloadCachedPointers();
    input->fire(input->ownValue);
}

InputPort* GravoObject::findInput(std::string_view portName) const {
    int index = findInputIndex(portName);
    return index < 0 ? nullptr : inputs_[index];
}

OutputPort* GravoObject::findOutput(std::string_view portName) const {
    int index = findOutputIndex(portName);
    return index < 0 ? nullptr : outputs_[index];
}

// Linear search; with duplicate names the lowest index wins.
int GravoObject::findInputIndex(std::string_view portName) const {
    for (size_t i = 0; i < inputs_.size(); ++i)
        if (inputs_[i]->name == portName) return static_cast<int>(i);
    return -1;
}

int GravoObject::findOutputIndex(std::string_view portName) const {
    for (size_t i = 0; i < outputs_.size(); ++i)
        if (outputs_[i]->name == portName) return static_cast<int>(i);
    return -1;
}

void GravoObject::start() {
    // activityChanges moves only when an inactive object becomes active; schedule is still called
    // each time and enters the object once.
    if (!active) ++context->activityChanges;
    active = 1;
    context->schedule(this);
}

void GravoObject::markRateDependent() {
    rateDependent = 1;
    context->noteRateDependent(this);
}

// No range check on index.
void GravoObject::setInput(int index, float v) {
    InputPort* input = getInput(index);
    input->ownValue = v;
    input->fire(v);
}

void GravoObject::setInput(std::string_view portName, float v) {
    int index = findInputIndex(portName);
    if (index >= 0) setInput(index, v);
}

void GravoObject::disconnectAllInputs() {
    for (InputPort* input : inputs_) disconnect(input);
}

InputPort* GravoObject::addInput(std::string portName, InputCallback cb, int32_t tag,
                                 int32_t divider) {
    auto* port = new InputPort(std::move(portName), this, cb, tag, divider);
    inputs_.push_back(port);
    return port;
}

OutputPort* GravoObject::addOutput(std::string portName, const char* label, bool signal) {
    auto* port = new OutputPort(std::move(portName), label, signal, this);
    outputs_.push_back(port);
    return port;
}

void GravoObject::declarePorts(std::initializer_list<PortDeclaration> ports) {
    for (const PortDeclaration& port : ports) {
        // A null name ends the list, so later entries are ignored.
        if (!port.name) break;
        if (port.isInput)
            addInput(port.name, port.callback, port.tag, port.divider);
        else
            addOutput(port.name, nullptr, port.signal);
    }
}

void GravoObject::releaseTakenOverPorts() {
    // Keeps only the ports this object declared.
    std::erase_if(inputs_, [this](InputPort* p) { return p->owner != this; });
    std::erase_if(outputs_, [this](OutputPort* p) { return p->owner != this; });
}

Connection* connect(GravoObject* target, GravoObject* source, std::string_view outputName,
                    std::string_view inputName) {
    return connect(target, target->findInput(inputName), source, source->findOutput(outputName));
}

Connection* connect(GravoObject* target, InputPort* input, GravoObject* source, OutputPort* output) {
    // A missing port returns null before anything is touched, so an existing connection stays.
    if (!input || !output) return nullptr;
    // The old source is dropped first; its callback fires with the own value before the new
    // source's value.
    disconnect(input);
    // The record is the input's own link storage, so the returned pointer stays valid as long as
    // the input and is reused by its next connect.
    Connection* conn = &input->link;
    *conn = Connection{source, output, target, input};
    source->addListener(conn);
    target->connectTo(conn);
    return conn;
}

void disconnect(InputPort* input) {
    Connection* old = input->connection;
    if (!old) return;
    // Unlinked from the source before the target is repointed.
    old->source->removeListener(old);
    old->target->disconnectTo(old);
    input->connection = nullptr;
}

}  // namespace synth_b
