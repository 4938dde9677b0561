/*
 * Embeds a synth's existing editor in an LV2 host window and links it back to the host.
 * instantiate collects the host's features, recovers the synth's binding from the descriptor and
 * builds an X11EditorUi, which asks the binding for an editor over the plug-in instance and opens
 * it in the parent window. The host then drives the editor through the idle interface. Each user
 * edit arrives through the EditorHost methods: the binding applies it to the core, converts it to
 * a port value, and the UI writes that to the host, with gesture starts and ends reported as
 * touch. The descriptor and its binding live in one static, so the first call fixes them.
 */
#include "X11EditorUi.h"

#include <lv2/atom/atom.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cstring>
#include <type_traits>

#include "AEffGUIEditor.h"

namespace lv2bundle {

namespace {

// Each feature stays null when the host does not give it; instantiate insists on parent and
// instance.
struct HostFeatures {
    void* parent = nullptr;
    LV2_Handle instance = nullptr;
    const LV2UI_Resize* resize = nullptr;
    const LV2UI_Touch* touch = nullptr;
    const LV2_Options_Option* options = nullptr;
    const LV2_URID_Map* map = nullptr;
};

HostFeatures findFeatures(const LV2_Feature* const* features) {
    HostFeatures found;
    // A null list counts as no features and the list ends at a null entry; unknown URIs are
    // skipped and a repeated one replaces the earlier one.
    for (; features && *features; ++features) {
        const char* uri = (*features)->URI;
        void* data = (*features)->data;
        if (std::strcmp(uri, LV2_UI__parent) == 0) found.parent = data;
        else if (std::strcmp(uri, LV2_INSTANCE_ACCESS_URI) == 0) found.instance = data;
        else if (std::strcmp(uri, LV2_UI__resize) == 0) found.resize = static_cast<const LV2UI_Resize*>(data);
        else if (std::strcmp(uri, LV2_UI__touch) == 0) found.touch = static_cast<const LV2UI_Touch*>(data);
        else if (std::strcmp(uri, LV2_OPTIONS__options) == 0) found.options = static_cast<const LV2_Options_Option*>(data);
        else if (std::strcmp(uri, LV2_URID__map) == 0) found.map = static_cast<const LV2_URID_Map*>(data);
    }
    return found;
}

// The display scale the host gives through the options feature (ui:scaleFactor
// as a float), or 0 when it gives none.
double hostScaleFactor(const HostFeatures& features) {
    // Both are needed because option keys and types are URIDs.
    if (!features.options || !features.map) return 0.0;
    const LV2_URID key = features.map->map(features.map->handle, LV2_UI__scaleFactor);
    const LV2_URID floatType = features.map->map(features.map->handle, LV2_ATOM__Float);
    // The array ends at an entry whose key is 0; only a float-typed scaleFactor exactly the size
    // of a float is read, so a double-typed one gives 0.
    for (const LV2_Options_Option* option = features.options; option->key != 0; ++option)
        if (option->key == key && option->type == floatType && option->size == sizeof(float) && option->value)
            return *static_cast<const float*>(option->value);
    return 0.0;
}

// One open editor in the host's window, and the host as the editor sees it.
class X11EditorUi : public plugin::EditorHost {
public:
    // binding_ is a reference to the binding the descriptor carries, which is static data.
    X11EditorUi(const EditorUiBinding& binding, const HostFeatures& features, LV2UI_Write_Function write,
                LV2UI_Controller controller)
        : binding_(binding), features_(features), write_(write), controller_(controller) {}

    // Runs after any open attempt, including a failed one, so an editor that was made is always
    // closed; holder_ itself is destroyed after this body.
    ~X11EditorUi() override {
        if (holder_) holder_->editor().close();
    }

    // False when there is no editor or no window could be opened.
    bool open(LV2UI_Widget* widget) {
        // This object becomes the editor's host, so the editor's edits come back to beginEdit,
        // performEdit and endEdit.
        holder_ = binding_.createEditor(features_.instance, *this);
        if (!holder_) return false;
        // A host factor of 0 (none given) or one outside 1..3 leaves the editor's own scale in
        // place.
        AEffGUIEditor& editor = holder_->editor();
        // The host's factor comes before the user's remembered choice.
        if (const double factor = hostScaleFactor(features_); factor >= 1.0 && factor <= 3.0)
            editor.useScaleFactor(factor);
        vst2::ERect* rect = nullptr;
        // The size is read before the window opens and applied after; any failure returns false,
        // and the destructor then closes the editor.
        if (!editor.getRect(&rect) || !rect || !editor.open(features_.parent) || !editor.getFrame()) return false;
        *widget = editor.getFrame()->getSystemWindow();
        // Width and height are edge differences, e.g. left 0 and right 600 gives 600; without
        // ui:resize this does nothing and its false is ignored.
        resizeWindow(rect->right - rect->left, rect->bottom - rect->top);
        return true;
    }

    // Only reached after open succeeded, since instantiate drops a UI whose open failed, so
    // holder_ is set; 0 tells the host the UI is still open.
    int idle() {
        holder_->editor().idle();
        return 0;
    }

    int32_t hostParameterCount() const override { return binding_.parameterCount; }
    void beginEdit(int32_t index) override { touch(index, true); }
    void performEdit(int32_t index, float value) override {
        // Out-of-range indices are dropped, which also keeps the cast to a port index
        // non-negative.
        if (index < 0 || index >= binding_.parameterCount) return;
        // The core gets the host value first; the port then gets the same edit in the control's
        // own scale, as a float with format 0, a plain control value.
        binding_.applyEdit(features_.instance, index, value);
        const float portValue = binding_.portValue(index, value);
        write_(controller_, static_cast<uint32_t>(index), sizeof portValue, 0, &portValue);
    }
    void endEdit(int32_t index) override { touch(index, false); }
    // False when the host gave no resize feature or its ui_resize returned nonzero.
    bool resizeWindow(int32_t width, int32_t height) override {
        return features_.resize && features_.resize->ui_resize(features_.resize->handle, width, height) == 0;
    }

private:
    // Touch is optional; without it, gesture starts and ends go unreported.
    void touch(int32_t index, bool grabbed) {
        if (features_.touch && index >= 0 && index < binding_.parameterCount)
            features_.touch->touch(features_.touch->handle, static_cast<uint32_t>(index), grabbed);
    }

    const EditorUiBinding& binding_;
    HostFeatures features_;
    LV2UI_Write_Function write_;
    LV2UI_Controller controller_;
    // Null until open, and it stays null when no editor was made.
    std::unique_ptr<EditorHolder> holder_;
};

// A UI descriptor with its synth's binding behind it, so that instantiate
// finds the binding from the descriptor the host hands back.
struct BoundDescriptor {
    // The host sees only this member and hands a pointer to it back to instantiate.
    LV2UI_Descriptor descriptor;
    const EditorUiBinding* binding;
};
// Standard layout puts the first member at the struct's own address, which the cast in instantiate
// relies on.
static_assert(std::is_standard_layout_v<BoundDescriptor>);

LV2UI_Handle instantiate(const LV2UI_Descriptor* descriptor, const char*, const char*, LV2UI_Write_Function write,
                         LV2UI_Controller controller, LV2UI_Widget* widget, const LV2_Feature* const* features) {
    const HostFeatures found = findFeatures(features);
    // Without a parent window there is nothing to embed in, and without the instance nothing to
    // edit.
    if (!found.parent || !found.instance) return nullptr;
    const EditorUiBinding& binding = *reinterpret_cast<const BoundDescriptor*>(descriptor)->binding;
    // No exception may cross the C interface to the host; any exception thrown while building or
    // opening becomes a null handle.
    try {
        auto ui = std::make_unique<X11EditorUi>(binding, found, write, controller);
        // On failure the unique_ptr deletes the UI; on success the host owns the raw handle until
        // cleanup.
        return ui->open(widget) ? ui.release() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// The destructor closes the editor before the holder goes.
void cleanup(LV2UI_Handle ui) { delete static_cast<X11EditorUi*>(ui); }

// Changes reach the editor through the core; the host's port echo is not needed.
void portEvent(LV2UI_Handle, uint32_t, uint32_t, uint32_t, const void*) {}

int idle(LV2UI_Handle ui) { return static_cast<X11EditorUi*>(ui)->idle(); }

// Only the idle interface is offered; any other URI gets null.
const void* extensionData(const char* uri) {
    static const LV2UI_Idle_Interface idleInterface = {idle};
    return std::strcmp(uri, LV2_UI__idleInterface) == 0 ? &idleInterface : nullptr;
}

}  // namespace

const LV2UI_Descriptor* editorUiDescriptor(const char* uiUri, const EditorUiBinding& binding) {
    // Built on the first call only: later calls get the same descriptor whatever they pass, and
    // the URI pointer is stored, not copied.
    static const BoundDescriptor bound{{uiUri, instantiate, cleanup, portEvent, extensionData}, &binding};
    return &bound.descriptor;
}

}  // namespace lv2bundle
