// What an editor asks of the host it runs in, whatever the plug-in format: the
// user's edits of host parameters (so that the host records automation and
// groups undo steps), a new window size, and the host's own file dialog. Each
// plug-in shell gives its editor one of these; the GUI kit talks only to it.
#pragma once

#include <cstdint>

namespace vst2 {
struct VstFileSelect;
}

namespace plugin {

class EditorHost {
public:
    virtual ~EditorHost() = default;

    // Controls tagged at or above this are the editor's own (command buttons,
    // keys) and never reach the host.
    virtual int32_t hostParameterCount() const = 0;
    // A gesture on parameter `index` starts; performEdit may follow any number
    // of times; endEdit closes it.
    virtual void beginEdit(int32_t index) = 0;
    // The user set parameter `index` to `value` (0..1): the plug-in takes it
    // and the host hears of it.
    virtual void performEdit(int32_t index, float value) = 0;
    virtual void endEdit(int32_t index) = 0;
    // Asks the host to give the editor's window a new size; false when it cannot.
    virtual bool resizeWindow(int32_t, int32_t) { return false; }
    // The host's own file dialog, where it has one; false sends the editor to
    // the kit's dialog. Closing releases what the host's dialog allocated and
    // answers true when nothing is left to release.
    virtual bool openHostFileSelector(vst2::VstFileSelect&) { return false; }
    virtual bool closeHostFileSelector(vst2::VstFileSelect&) { return true; }
};

}  // namespace plugin
