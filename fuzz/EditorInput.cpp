#include "EditorInput.h"

#include <filesystem>
#include <string>

#include "AEffGUIEditor.h"
#include "CFileSelector.h"
#include "CFrame.h"
#include "vst2/AudioEffect.h"

namespace fuzzhost {
namespace {

// Dialogs get a few gestures each input, then give up (which cancels them).
constexpr int kMaxModalGestures = 12;

FuzzedDataProvider* gInput = nullptr;
int gModalGestures = 0;

CFrame* openFrame(vst2::AEffect* effect) {
    auto* plugin = static_cast<vst2::AudioEffect*>(effect->object);
    auto* editor = dynamic_cast<AEffGUIEditor*>(plugin->getEditor());
    return editor ? editor->getFrame() : nullptr;
}

// Mostly inside the frame, now and then on or past its edges.
CPoint anyPoint(const CFrame& frame, FuzzedDataProvider& in) {
    const CRect& size = frame.getViewSize();
    if (in.ConsumeIntegralInRange(0, 15) == 0)
        return CPoint(in.ConsumeIntegralInRange<int>(-50, 5000), in.ConsumeIntegralInRange<int>(-50, 5000));
    return CPoint(in.ConsumeIntegralInRange<int>(0, static_cast<int>(size.getWidth())),
                  in.ConsumeIntegralInRange<int>(0, static_cast<int>(size.getHeight())));
}

CButtonState anyButtons(FuzzedDataProvider& in) {
    static constexpr int32_t kButtons[] = {kLButton, kLButton, kLButton, kRButton, kMButton, kLButton | kDoubleClick};
    static constexpr int32_t kModifiers[] = {0, 0, 0, kShift, kControl, kAlt, kApple, kShift | kControl};
    return CButtonState(in.PickValueInArray(kButtons) | in.PickValueInArray(kModifiers));
}

void gesture(CFrame& frame, FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 7)) {
        case 0: {
            CPoint where = anyPoint(frame, in);
            frame.onWheel(where, in.ConsumeFloatingPointInRange(-5.f, 5.f), CButtonState(in.ConsumeBool() ? kControl : 0));
            return;
        }
        case 1: {
            vst2::VstKeyCode key{in.ConsumeIntegralInRange<int32_t>(0, 127), in.ConsumeIntegral<unsigned char>(),
                                 in.ConsumeIntegralInRange<unsigned char>(0, 15)};
            if (in.ConsumeBool()) frame.onKeyDown(key);
            else frame.onKeyUp(key);
            return;
        }
        default: {
            // A press, a drag through a few points and (almost always) a release.
            CButtonState buttons = anyButtons(in);
            CPoint where = anyPoint(frame, in);
            frame.onMouseDown(where, buttons);
            for (int moves = in.ConsumeIntegralInRange(0, 4); moves > 0; --moves) {
                where = in.ConsumeBool() ? anyPoint(frame, in)
                                         : CPoint(where.h + in.ConsumeIntegralInRange(-40, 40),
                                                  where.v + in.ConsumeIntegralInRange(-40, 40));
                frame.onMouseMoved(where, buttons);
            }
            if (in.ConsumeIntegralInRange(0, 15)) frame.onMouseUp(where, buttons);
            return;
        }
    }
}

// The kit's file dialog is left alone: driven at random it could walk to any
// folder and save over a file there.
bool modalStep(CFrame& frame) {
    if (!gInput || gInput->remaining_bytes() == 0 || gModalGestures >= kMaxModalGestures) return false;
    if (dynamic_cast<CFileSelector*>(frame.getModalView())) return false;
    ++gModalGestures;
    gesture(frame, *gInput);
    frame.idle();
    return true;
}

}  // namespace

void beginEditorInput(FuzzedDataProvider& in) {
    gInput = &in;
    gModalGestures = 0;
    CFrame::setModalHandler(modalStep);
}

void endEditorInput() {
    CFrame::setModalHandler(nullptr);
    gInput = nullptr;
}

void driveEditor(vst2::AEffect* effect, FuzzedDataProvider& in) {
    CFrame* frame = openFrame(effect);
    if (!frame) return;
    // A zoom chosen at random is remembered in a scratch file, not the user's.
    static const std::string settings = (std::filesystem::temp_directory_path() / "fuzz_editor_scale").string();
    frame->getEditor()->setScaleSettingsPath(settings);
    gesture(*frame, in);
}

}  // namespace fuzzhost
