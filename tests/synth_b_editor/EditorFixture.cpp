/*
 * Tests talk to the plug-in through a recording host callback that reads and writes one shared
 * EditorHost: it logs each automation, and it answers file-selector requests with whatever path
 * the test put in fileSelectorAnswer. SetUp resets that host, builds the plug-in with the
 * callback, opens the editor off screen and runs one idle pass. controlNamed finds a control by
 * searching every panel for the tag that indexOf gives. midi hands one message to processEvents as
 * a single-event list.
 */
#include "EditorFixture.h"

#include <cstring>

#include "MidiTestEvents.h"

namespace synth_b::test {

EditorHost& editorHost() {
    // A function-local static, so the plug-in's callback and the tests share one host; SetUp
    // overwrites it so nothing recorded leaks from one test into the next.
    static EditorHost host;
    return host;
}

intptr_t editorHostCallback(vst2::AEffect*, int32_t opcode, int32_t index, intptr_t, void* ptr, float opt) {
    EditorHost& host = editorHost();
    switch (opcode) {
        case vst2::audioMasterVersion: return 2400;
        // Each automation is appended in order with its index and value, so tests can count
        // repeated messages as well as check which values were sent.
        case vst2::audioMasterAutomate: host.automated.emplace_back(index, opt); return 1;
        case vst2::audioMasterCanDo:
            // Answers 1 only for "openFileSelector", and only when the test set hasFileSelector;
            // WithoutAHostSelectorTheEditorsOwnDialogSaves relies on the 0 to bring up the
            // editor's own dialog.
            return host.hasFileSelector && std::strcmp(static_cast<const char*>(ptr), "openFileSelector") == 0 ? 1
                                                                                                                : 0;
        case vst2::audioMasterOpenFileSelector: {
            if (!host.hasFileSelector) return 0;
            auto* select = static_cast<vst2::VstFileSelect*>(ptr);
            host.selectorCommand = select->command;
            host.selectorTitle = select->title;
            // Records the first file type's dosType, or an empty string when the request lists no
            // types.
            host.selectorDosType = select->nbFileTypes > 0 ? select->fileTypes[0].dosType : "";
            // The prepared answer goes into returnPath, limited to sizeReturnPath - 1 characters;
            // an empty answer gives an empty path, which the preset tests use as a cancelled
            // dialog.
            vst2::copyString(select->returnPath, host.fileSelectorAnswer.c_str(), select->sizeReturnPath - 1);
            return 1;
        }
        case vst2::audioMasterCloseFileSelector: return 1;
        default: return 0;
    }
}

void EditorFixture::SetUp() {
    // The host is reset before the plug-in is built, so anything the plug-in sends while it is
    // being built is recorded in the fresh host.
    editorHost() = EditorHost();
    plugin = std::make_unique<VstCorvel6>(editorHostCallback);
    editor = dynamic_cast<Editor*>(plugin->getEditor());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->openOffscreen());
    // The frame exists only after the editor has opened, so this check must follow openOffscreen.
    ASSERT_NE(frame(), nullptr);
    editor->idle();
}

// setModalHandler is called on CFrame itself, not on this test's frame, so a handler installed by
// a test would still be in place for later tests unless it is cleared here.
void EditorFixture::TearDown() { CFrame::setModalHandler(nullptr); }

void EditorFixture::reopen() {
    editor->close();
    ASSERT_TRUE(editor->openOffscreen());
    editor->idle();
}

CControl* EditorFixture::controlNamed(const char* name) const {
    // The tag of a control is its control output index, so the name-to-index lookup also gives the
    // tag; the first panel that holds it wins, and nullptr means no panel does.
    const int32_t tag = indexOf(name);
    for (int32_t i = 0; i < editor->panelCount(); ++i)
        if (CControl* found = editor->panel(i)->findControl(tag)) return found;
    return nullptr;
}

void EditorFixture::midi(int status, int data1, int data2) {
    vst2::VstMidiEvent event = testsupport::midiEvent(status, data1, data2);
    vst2::VstEvents events{};
    events.numEvents = 1;
    // The event lives on this stack frame, so the pointer stays valid only for the processEvents
    // call below.
    events.events[0] = reinterpret_cast<vst2::VstEvent*>(&event);
    plugin->processEvents(&events);
}

}  // namespace synth_b::test
