// The kit's own load and save dialog, for hosts that cannot open one: a folder
// listing (folders first, then the files whose extension matches the request's
// file types), a file name field and OK / Cancel, drawn inside the frame as its
// modal view. A click on a folder opens it; a click on a file puts its name in
// the field, a double click chooses it. Linux builds only: on Windows editors
// get the system's file dialog (NativeDialogs.h).
#pragma once

#include <string>

#include "CControlListener.h"
#include "DialogPanel.h"
#include "vst2/Vst2Abi.h"

class CTextEdit;
class DialogButton;
class FileListView;

class CFileSelector : public DialogPanel, public CControlListener {
public:
    CFileSelector(const CRect& frameSize, const vst2::VstFileSelect& request);

    // Shows the dialog in frame and waits. Answers the chosen path, empty when
    // cancelled or when there is no window.
    static std::string run(CFrame* frame, const vst2::VstFileSelect& request);

    void openFolder(const std::string& folder);
    const std::string& getFolder() const { return folder; }
    FileListView* getList() const { return list; }
    CTextEdit* getNameField() const { return nameField; }
    CRect getOkRect() const;
    CRect getCancelRect() const;
    bool isFinished() const { return finished; }
    const std::string& getResult() const { return result; }
    // What the OK button does.
    void accept();
    void cancel();

    void draw(CDrawContext* context) override;
    int32_t onKeyDown(vst2::VstKeyCode& key) override;
    void valueChanged(CControl* control) override;

private:
    bool matchesFilter(const std::string& name) const;
    void chooseEntry(int32_t index);

    bool saving;
    std::string title;
    std::string filterText;
    std::vector<std::string> extensions;
    std::string folder;
    FileListView* list = nullptr;
    CTextEdit* nameField = nullptr;
    DialogButton* okButton = nullptr;
    DialogButton* cancelButton = nullptr;
    bool finished = false;
    std::string result;
};
