/*
 * Fills the chorus panel with an off kick button and two on/off buttons, and turns any change of
 * the off button into values of 0 for both chorus buttons.
 */
#include "synth_b/editor/UIChorus.h"

#include "CControl.h"
#include "synth_b/instrument/CorvelControl.h"

namespace synth_b {

UIChorus::UIChorus(Corvel6Core* core, plugin::EditorHost* host, CBitmap* background, CCoord x, CCoord y,
                   const char* panelTitle)
    : UI(core, host, background, x, y, panelTitle),
      offTag(control ? control->findOutputIndex("chorus_off_switch") : -1),
      chorusITag(control ? control->findOutputIndex("chorus_I_switch") : -1),
      chorusIITag(control ? control->findOutputIndex("chorus_II_switch") : -1) {}

void UIChorus::createControls() {
    addKickButton("chorus_off_switch", {above("     Chorus", kTopPanelColour, kAlignLeft), above("off", kTopPanelColour)});
    addOnOffButton("chorus_I_switch", {above(" ", kTopPanelColour), above("1", kTopPanelColour)});
    addOnOffButton("chorus_II_switch", {above(" ", kTopPanelColour), above("2", kTopPanelColour)});
}

void UIChorus::valueChanged(CControl* changed) {
    if (!changed || changed->getTag() != offTag || offTag < 0) {
        UI::valueChanged(changed);
        return;
    }
    // The off button's own value is never sent; a chorus tag of -1 is dropped inside sendToPlugin.
    sendToPlugin(chorusITag, 0.0f);
    sendToPlugin(chorusIITag, 0.0f);
    changed->setDirty(true);
}

}  // namespace synth_b
