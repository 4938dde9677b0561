#include "synth_b/core/EditorFeed.h"

#include <cmath>

#include "synth_b/instrument/CorvelControl.h"

namespace synth_b {

namespace {

// The message outputs an editor shows as controls (the preset buttons).
constexpr ControlIndex kShownMessages[] = {kImportCc, kExportCc};

}  // namespace

// Connecting calls back with the current values; they are cleared again, as
// an editor shows every value when its window opens anyway.
EditorFeed::EditorFeed(ObjectContext* ctx, CorvelControl& control)
    : GravoObject(ctx, ObjectKind::Passive), control_(control), values_(control.outputCount()) {
    auto listen = [this, &control](int32_t index, InputCallback callback) {
        const char* name = control.getOutput(index)->name.c_str();
        addInput(name, callback, index, 1);
        connect(this, &control, name, name);
    };
    for (int32_t i = 0; i < kLabelledControlCount; ++i) listen(i, &EditorFeed::onControlValue);
    for (ControlIndex message : kShownMessages) listen(message, &EditorFeed::onControlValue);
    listen(kKeypress, &EditorFeed::onNote);
    listen(kKeyrelease, &EditorFeed::onNote);
    values_.clear();
}

// The feed dies with the core, after processing has stopped. Disconnecting
// fires the callbacks once more, which only post.
EditorFeed::~EditorFeed() { disconnectAllInputs(); }

// Any thread: three-way and bipolar controls run from -1 to +1, the editor's
// controls from 0 to 1.
void EditorFeed::onControlValue(GravoObject* owner, float value, int32_t index) {
    auto* feed = static_cast<EditorFeed*>(owner);
    feed->values_.post(index, hostValueFromControl(feed->control_.kindOf(index), value));
}

// Any thread (the one that received the note).
void EditorFeed::onNote(GravoObject* owner, float value, int32_t tag) {
    if (!std::isfinite(value)) return;
    auto* feed = static_cast<EditorFeed*>(owner);
    const auto kind = tag == kKeypress ? PluginChange::Kind::KeyDown : PluginChange::Kind::KeyUp;
    feed->notes_.tryPush({kind, 0, value});
}

}  // namespace synth_b
