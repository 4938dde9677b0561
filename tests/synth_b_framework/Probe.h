#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "synth_b/framework/GravoObject.h"

namespace synth_b::test {

// A framework object whose ports are declared by the test and whose input
// callbacks append "<object>:<input>=<value>" to a shared log.
class Probe : public GravoObject {
public:
    Probe(ObjectContext* ctx, std::string label, std::vector<std::string>* log = nullptr,
          ObjectKind kind = ObjectKind::Passive)
        : GravoObject(ctx, kind), label_(std::move(label)), log_(log) {}

    const char* getTypeName() const override { return "Probe"; }

    // The input's index doubles as its tag, so the log can name the input.
    InputPort* listen(const std::string& port, int32_t divider = 1) {
        return addInput(port, &Probe::record, inputCount(), divider);
    }
    InputPort* plainInput(const std::string& port) { return addInput(port); }
    OutputPort* message(const std::string& port) { return addOutput(port, nullptr, false); }
    OutputPort* signal(const std::string& port) { return addOutput(port, nullptr, true); }

    void controlStep() override {
        if (onControlStep) onControlStep();
    }
    void updateSampleRate() override { ++rateUpdates; }

    std::function<void()> onControlStep;
    int rateUpdates = 0;
    std::function<void(Probe*, const std::string&, float)> onCallback;

private:
    static void record(GravoObject* owner, float value, int32_t tag) {
        auto* self = static_cast<Probe*>(owner);
        const std::string& port = self->getInput(tag)->name;
        if (self->log_) self->log_->push_back(self->label_ + ":" + port + "=" + fmt(value));
        if (self->onCallback) self->onCallback(self, port, value);
    }
    static std::string fmt(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    std::string label_;
    std::vector<std::string>* log_;
};

}  // namespace synth_b::test
