/*
 * Builds each test's plug-in with its editor open off screen, and drives it like a user.
 * recordingHost answers the plug-in's host callbacks and logs every automation call into one
 * process-wide HostCalls. EditorInstance owns the plug-in and opens its editor. EditorFixture
 * clears that log and deletes the bank file beside the executable both before and after each test.
 * The mouse helpers send press, move and release to the frame's input entry points.
 * answerBoxesWith installs a modal handler that records each message box and clicks one of its
 * buttons.
 */
#include "EditorFixture.h"

#include "os/PluginPath.h"

namespace editor_test {

// recordingHost is a plain function with no context pointer, so the log it writes lives in this
// function-local static. SetUp replaces it with an empty one before each test.
HostCalls& hostCalls() {
    static HostCalls calls;
    return calls;
}

intptr_t recordingHost(vst2::AEffect*, int32_t opcode, int32_t index, intptr_t, void*, float opt) {
    switch (opcode) {
        case vst2::audioMasterVersion: return 2400;
        // The log keeps the parameter index and the value passed in opt. Returning 1 reports the
        // call as handled.
        case vst2::audioMasterAutomate: hostCalls().automated.emplace_back(index, opt); return 1;
        default: return 0;
    }
}

// Integer division truncates, so a rect from 72 to 98 gives 85.
CPoint centreOf(const CRect& r) { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

EditorInstance::EditorInstance() : effect(std::make_unique<synth_a::MarloxVST>(recordingHost)) {
    // If the editor is not a MarloxEditor, ui stays null and nothing is opened; SetUp's assertion
    // then reports it.
    ui = dynamic_cast<synth_a::MarloxEditor*>(effect->getEditor());
    if (ui) reopen();
}

// Only the plug-in is destroyed here; ui is a raw pointer and is not deleted through it.
EditorInstance::~EditorInstance() { effect.reset(); }

// Closes an open editor first, so the call works whether the window is open or closed. It runs one
// idle pass before callers inspect the controls, and returns false only when the off-screen
// opening fails.
bool EditorInstance::reopen() {
    if (ui->isOpen()) ui->close();
    if (!ui->openOffscreen()) return false;
    ui->idle();
    return true;
}

std::filesystem::path EditorFixture::bankPath() {
    // The marker's address lies inside the test executable, so moduleFilePath names that file and
    // folderOf gives the folder the bank file sits in.
    static const char marker = 0;
    return std::filesystem::path(os::folderOf(os::moduleFilePath(&marker))) / "default.qv7ps";
}

void EditorFixture::SetUp() {
    hostCalls() = HostCalls();
    // Removes any bank left by an earlier run, so no test sees another's saved programs.
    std::filesystem::remove(bankPath());
    instance = std::make_unique<EditorInstance>();
    ASSERT_NE(instance->ui, nullptr) << "the plug-in creates its editor";
    ASSERT_TRUE(instance->ui->isOpen());
    ASSERT_TRUE(frame().isOffscreen());
}

void EditorFixture::TearDown() {
    // The modal handler is a CFrame-wide setting, and the one answerBoxesWith installs captures
    // this fixture. It is cleared before the instance goes away so the next test cannot reach it.
    CFrame::setModalHandler(nullptr);
    instance.reset();
    std::filesystem::remove(bankPath());
}

void EditorFixture::press(CPoint where) { frame().onMouseDown(where, CButtonState(kLButton)); }
void EditorFixture::release(CPoint where) { frame().onMouseUp(where, CButtonState(kLButton)); }
void EditorFixture::click(CPoint where) {
    press(where);
    release(where);
}
void EditorFixture::clickCentre(const CRect& frameRect) { click(centreOf(frameRect)); }
// Only one move event is sent, so the control sees a single jump from the start point to the end
// point.
void EditorFixture::drag(CPoint from, CPoint to) {
    press(from);
    frame().onMouseMoved(to, CButtonState(kLButton));
    release(to);
}

// ASSERT_NE inside a void helper returns only from the helper; the test goes on but is marked
// failed.
void EditorFixture::pressCommand(int32_t tag) {
    CControl* button = editor().commandControl(tag);
    ASSERT_NE(button, nullptr) << tag;
    clickCentre(button->getFrameRect());
}

void EditorFixture::answerBoxesWith(MessageBoxResult choice) {
    CFrame::setModalHandler([this, choice](CFrame& f) {
        // Any modal view that is not a message box is left alone; returning false reports it as
        // unhandled.
        auto* box = dynamic_cast<CMessageBox*>(f.getModalView());
        if (!box) return false;
        shown.push_back({box->getCaption(), box->getText(), box->getButtons() == MessageBoxButtons::okCancel});
        // A box with only an OK button is always answered OK. Otherwise the button matching the
        // chosen result is clicked.
        const CRect button = box->getButtonRect(box->getButtons() == MessageBoxButtons::ok ? MessageBoxResult::ok : choice);
        CPoint where = centreOf(button);
        f.onMouseDown(where, CButtonState(kLButton));
        f.onMouseUp(where, CButtonState(kLButton));
        return true;
    });
}

}  // namespace editor_test
