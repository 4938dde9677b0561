// Builds without the GUI kit have no editor window: the application says so
// and plays on without one.
#include "EditorWindow.h"

namespace standalone {

EditorWindow::~EditorWindow() = default;

bool EditorWindow::open(std::unique_ptr<vst2::AEffEditor>, const std::string&, std::string& error) {
    error = "this build has no editor";
    return false;
}

bool EditorWindow::idle() { return false; }

}  // namespace standalone
