// A user of an editor's tuning entries, off screen: a right click on the bare
// background, a click on an entry of the menu, then the dialogs that follow
// (the kit's file dialog and message boxes), answered in the order given.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "FileListView.h"
#include "GuiKit.h"

namespace tuning_menu_test {

inline void clickAt(CFrame& frame, const CRect& r) {
    CPoint where((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    frame.onMouseDown(where, CButtonState(kLButton));
    frame.onMouseUp(where, CButtonState(kLButton));
}

class TuningMenuUser {
public:
    TuningMenuUser() {
        CFrame::setModalHandler([this](CFrame& frame) { return answerDialog(frame); });
    }
    ~TuningMenuUser() { CFrame::setModalHandler(nullptr); }
    TuningMenuUser(const TuningMenuUser&) = delete;
    TuningMenuUser& operator=(const TuningMenuUser&) = delete;

    // The next file dialog opens this file's folder and picks it; an empty
    // path cancels it.
    TuningMenuUser& pick(const std::string& path) { return add({Step::File, path, MessageBoxResult::ok}); }
    // The next message box is answered so.
    TuningMenuUser& answer(MessageBoxResult choice) { return add({Step::Box, "", choice}); }

    // A right click at a bare background point of the editor's window, then a
    // click on the entry with this label. False when there is no such entry.
    bool choose(AEffGUIEditor& editor, CPoint bareBackground, const std::string& label) {
        CFrame& frame = *editor.getFrame();
        frame.onMouseDown(bareBackground, CButtonState(kRButton));
        frame.onMouseUp(bareBackground, CButtonState(kRButton));
        COptionMenu* menu = editor.getBackgroundMenu();
        if (!menu || !menu->isPopupOpen()) return false;
        for (int32_t i = 0; i < menu->getNbEntries(); ++i) {
            if (menu->getEntry(i) != label) continue;
            clickAt(frame, menu->getPopupEntryRect(i));
            return true;
        }
        menu->closePopup(-1);
        return false;
    }

    bool allAnswered() const { return steps.empty(); }
    // The texts of the message boxes shown, in order.
    std::vector<std::string> boxes;

private:
    struct Step {
        enum Kind { File, Box } kind;
        std::string path;
        MessageBoxResult choice;
    };
    TuningMenuUser& add(Step step) {
        steps.push_back(std::move(step));
        return *this;
    }

    bool answerDialog(CFrame& frame) {
        auto* dialog = dynamic_cast<CFileSelector*>(frame.getModalView());
        auto* box = dynamic_cast<CMessageBox*>(frame.getModalView());
        if (box) boxes.push_back(box->getText());
        const bool expected = !steps.empty() && ((dialog && steps.front().kind == Step::File) ||
                                                 (box && steps.front().kind == Step::Box));
        if (!expected) {
            ADD_FAILURE() << (dialog ? "an unexpected file dialog" : box ? "an unexpected box: " + box->getText()
                                                                         : std::string("an unknown modal view"));
            return false;
        }
        const Step step = steps.front();
        steps.pop_front();
        if (box) {
            clickAt(frame, box->getButtonRect(step.choice));
        } else if (step.path.empty()) {
            clickAt(frame, dialog->getCancelRect());
        } else {
            const std::filesystem::path path(step.path);
            dialog->openFolder(path.parent_path().string());
            const auto& entries = dialog->getList()->getEntries();
            for (size_t i = 0; i < entries.size(); ++i)
                if (entries[i].name == path.filename().string())
                    clickAt(frame, dialog->getList()->getEntryFrameRect(static_cast<int32_t>(i)));
            clickAt(frame, dialog->getOkRect());
        }
        return true;
    }

    std::deque<Step> steps;
};

}  // namespace tuning_menu_test
