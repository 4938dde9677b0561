// A tiny instrument with an editor built from the kit, as a plug-in would build
// one: a few controls bound to its parameters, plus command controls. The tests
// drive it off screen and in an X11 window; the recording host callback keeps
// what the plug-in told its host.
#pragma once

#include <string>
#include <vector>

#include "GuiKit.h"
#include "vst2/AudioEffectX.h"

struct HostRecord {
    std::vector<int32_t> beginEdits;
    std::vector<int32_t> endEdits;
    std::vector<std::pair<int32_t, float>> automated;
    bool hasFileSelector = false;
    int32_t fileSelectorCalls = 0;
    std::string fileSelectorAnswer;  // path the host's file selector returns
};

HostRecord& hostRecord();
intptr_t recordingHost(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

enum DemoParameter : int32_t { kGain = 0, kCutoff, kMode, kActive, kWave, kNumDemoParameters };
enum DemoTag : int32_t { kKickTag = 100, kTextTag = 101, kSplashTag = 102 };

class DemoEditor;

class DemoPlugin : public vst2::AudioEffectX {
public:
    explicit DemoPlugin(vst2::HostCallback host);
    void setParameter(int32_t index, float value) override;
    float getParameter(int32_t index) override;
    DemoEditor* demoEditor() const;

private:
    float values[kNumDemoParameters] = {0.f, 0.f, 0.f, 0.f, 0.f};
};

class DemoEditor : public AEffGUIEditor, public CControlListener {
public:
    explicit DemoEditor(DemoPlugin* plugin);
    ~DemoEditor() override;

    bool open(void* parentWindow) override;
    void close() override;
    void setParameter(int32_t index, float value);
    void valueChanged(CControl* control) override;

    CControl* control(int32_t tag) const;
    CParamDisplay* display() const { return valueDisplay; }
    std::vector<std::pair<int32_t, float>> changes;  // (tag, value) as the listener heard them
    std::string committedText;

    static constexpr CRect kKnobRect{20, 20, 40, 40};
    static constexpr CRect kSliderRect{70, 20, 82, 120};
    static constexpr CRect kSwitchRect{100, 20, 116, 50};
    static constexpr CRect kOnOffRect{130, 20, 146, 36};
    static constexpr CRect kMenuRect{160, 20, 240, 36};
    static constexpr CRect kKickRect{260, 20, 280, 40};
    static constexpr CRect kSplashRect{300, 20, 320, 40};
    static constexpr CRect kTextRect{20, 150, 200, 168};
    static constexpr CRect kDisplayRect{20, 180, 120, 196};
    static constexpr CCoord kSliderTop = 20;     // handle top at value 1
    static constexpr CCoord kSliderBottom = 110; // handle top at value 0

private:
    DemoPlugin* plugin;
    CControl* controls[kNumDemoParameters] = {};
    float scales[kNumDemoParameters] = {1.f, 1.f, 1.f, 1.f, 4.f};
    CParamDisplay* valueDisplay = nullptr;
    CBitmap* knobStrip;
    CBitmap* background;
};
