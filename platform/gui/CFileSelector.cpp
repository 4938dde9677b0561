/*
 * Builds a load or save dialog from a VstFileSelect request. It takes the title and an extension
 * filter from the request, lays out its child views relative to its own size, and opens a starting
 * folder. run shows it as the frame's modal view and waits until accept or cancel sets finished.
 * openFolder fills the list with sorted folders, then files that pass the filter. chooseEntry
 * either opens a folder or copies a file name into the field. accept resolves the field against
 * the current folder and either opens a folder or records the result. Return, Enter and Escape map
 * to accept and cancel.
 */
#include "CFileSelector.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "CDrawContext.h"
#include "CFrame.h"
#include "CTextEdit.h"
#include "DialogButton.h"
#include "FileListView.h"
#include "KeyCodes.h"

namespace fs = std::filesystem;

namespace {

// These are the preferred size; centred shrinks it to fit the frame.
constexpr CCoord kWidth = 420;
constexpr CCoord kHeight = 340;
// Tags tell the child controls apart in valueChanged. The list is recognised by pointer instead.
constexpr int32_t kOkTag = 1;
constexpr int32_t kCancelTag = 2;
constexpr int32_t kUpTag = 3;
constexpr int32_t kDownTag = 4;
constexpr int32_t kNameTag = 5;

// For example, a 400x600 frame gives a 400x340 panel at left 0, top 130.
CRect centred(const CRect& frameSize) {
    const CCoord width = std::min(kWidth, frameSize.width());
    const CCoord height = std::min(kHeight, frameSize.height());
    const CCoord left = (frameSize.width() - width) / 2;
    const CCoord top = (frameSize.height() - height) / 2;
    return CRect(left, top, left + width, top + height);
}

std::string lower(std::string text) {
    // Passing a negative char to tolower is undefined, so each byte goes through unsigned char
    // first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The request's fields are fixed-size arrays that may fill their whole capacity without a
// terminating zero. strnlen stops at the capacity.
std::string fixedString(const char* field, size_t capacity) {
    return std::string(field, strnlen(field, capacity));
}

}  // namespace

CFileSelector::CFileSelector(const CRect& frameSize, const vst2::VstFileSelect& request)
    : DialogPanel(centred(frameSize)), saving(request.command == vst2::kVstFileSave) {
    title = fixedString(request.title, sizeof request.title);
    if (title.empty()) title = saving ? "Save" : "Open";
    // A null fileTypes pointer, or a non-positive count, adds no types.
    for (int32_t i = 0; request.fileTypes && i < request.nbFileTypes; ++i) {
        const vst2::VstFileType& type = request.fileTypes[i];
        std::string extension = fixedString(type.unixType, sizeof type.unixType);
        // unixType is preferred and dosType is the fallback. A type with neither is left out of
        // both the filter and its description.
        if (extension.empty()) extension = fixedString(type.dosType, sizeof type.dosType);
        if (extension.empty()) continue;
        // Extensions are stored lowercased for matching, while the shown text keeps the original
        // case. A type named "Patch" with "FXP" shows "Patch (*.FXP)" and stores "fxp".
        extensions.push_back(lower(extension));
        if (!filterText.empty()) filterText += ", ";
        filterText += fixedString(type.name, sizeof type.name) + " (*." + extension + ")";
    }
    // With no usable types, extensions stays empty and matchesFilter accepts every file.
    if (filterText.empty()) filterText = "All files";

    const CCoord w = size.width();
    const CCoord h = size.height();
    // Child rectangles are in panel coordinates. The list leaves a column on its right for the two
    // scroll buttons.
    list = new FileListView(CRect(10, kDialogCaptionHeight + 28, w - 40, h - 92), this);
    addView(list);
    addView(new DialogButton(CRect(w - 34, kDialogCaptionHeight + 28, w - 10, kDialogCaptionHeight + 52), this, kUpTag, "^"));
    addView(new DialogButton(CRect(w - 34, h - 116, w - 10, h - 92), this, kDownTag, "v"));
    nameField = new CTextEdit(CRect(80, h - 84, w - 10, h - 66), this, kNameTag);
    nameField->setFontColor(kBlackCColor);
    nameField->setBackColor(kWhiteCColor);
    nameField->setFrameColor(MakeCColor(120, 120, 120));
    nameField->setHoriAlign(kLeftText);
    addView(nameField);
    okButton = new DialogButton(CRect(w - 172, h - 32, w - 92, h - 10), this, kOkTag, saving ? "Save" : "Open");
    cancelButton = new DialogButton(CRect(w - 84, h - 32, w - 10, h - 10), this, kCancelTag, "Cancel");
    addView(okButton);
    addView(cancelButton);

    std::error_code error;
    std::string start = request.initialPath ? request.initialPath : "";
    // The working directory is used when initialPath is null, empty or not a directory. The
    // error_code overloads keep failures from throwing.
    if (start.empty() || !fs::is_directory(start, error)) start = fs::current_path(error).string();
    // "/" is the last resort when even the working directory cannot be read.
    openFolder(start.empty() ? "/" : start);
}

std::string CFileSelector::run(CFrame* frame, const vst2::VstFileSelect& request) {
    // With no frame, nothing is shown and the answer is empty.
    if (!frame) return {};
    CFileSelector dialog(frame->getViewSize(), request);
    // runModal also returns if the platform stops waiting. In that case finished may still be
    // false and the result is empty.
    frame->runModal(&dialog, [&dialog] { return dialog.isFinished(); });
    return dialog.getResult();
}

// For example, "song.TAR.GZ" checks "gz". When a filter is set, a name with no dot, or one ending
// in a dot, never matches.
bool CFileSelector::matchesFilter(const std::string& name) const {
    if (extensions.empty()) return true;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string extension = lower(name.substr(dot + 1));
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

void CFileSelector::openFolder(const std::string& path) {
    std::error_code error;
    // A path that cannot be resolved, or is not a directory, leaves the current listing and folder
    // unchanged.
    fs::path canonical = fs::weakly_canonical(fs::path(path), error);
    if (error || !fs::is_directory(canonical, error)) return;
    std::vector<FileListEntry> folders;
    std::vector<FileListEntry> files;
    // Iteration stops at the first error; the entries read so far are still shown.
    for (fs::directory_iterator it(canonical, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Names starting with a dot are hidden.
        if (name.empty() || name[0] == '.') continue;
        std::error_code statError;
        // If the entry's type cannot be read, it counts as a file and goes through the filter.
        if (it->is_directory(statError))
            folders.push_back({name, true});
        else if (matchesFilter(name))
            files.push_back({name, false});
    }
    // The comparison is byte-wise, so uppercase names sort before lowercase ones ("Zeta" before
    // "alpha").
    auto byName = [](const FileListEntry& a, const FileListEntry& b) { return a.name < b.name; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    std::vector<FileListEntry> entries;
    // ".." heads the list everywhere except the root.
    if (canonical.has_parent_path() && canonical != canonical.root_path()) entries.push_back({"..", true});
    entries.insert(entries.end(), folders.begin(), folders.end());
    entries.insert(entries.end(), files.begin(), files.end());
    // folder changes only once the new listing has been built.
    folder = canonical.string();
    list->setEntries(std::move(entries));
    setDirty(true);
}

void CFileSelector::chooseEntry(int32_t index) {
    const auto& entries = list->getEntries();
    if (index < 0 || index >= static_cast<int32_t>(entries.size())) return;
    // The entry is copied because openFolder replaces the list's entries, which would leave a
    // reference dangling.
    const FileListEntry entry = entries[static_cast<size_t>(index)];
    if (entry.isFolder) {
        openFolder((fs::path(folder) / entry.name).string());
        return;
    }
    nameField->setText(entry.name.c_str());
    // A single click only fills the name; a double click also accepts it.
    if (list->lastClickWasDouble()) accept();
}

void CFileSelector::accept() {
    const std::string& name = nameField->getText();
    if (name.empty()) return;
    // An absolute name is used as it is. A relative one, such as "sub/a.fxp", is joined to the
    // current folder.
    const fs::path chosen = fs::path(name).is_absolute() ? fs::path(name) : fs::path(folder) / name;
    std::error_code error;
    // OK on a folder name opens that folder and clears the field instead of finishing.
    if (fs::is_directory(chosen, error)) {
        openFolder(chosen.string());
        nameField->setText("");
        return;
    }
    // Loading needs a file that is there; saving may name a new one.
    if (!saving && !fs::is_regular_file(chosen, error)) return;
    result = chosen.string();
    finished = true;
}

void CFileSelector::cancel() {
    // An empty result is what run returns for a cancel.
    result.clear();
    finished = true;
}

CRect CFileSelector::getOkRect() const { return okButton->getFrameRect(); }
CRect CFileSelector::getCancelRect() const { return cancelButton->getFrameRect(); }

// Text is placed from size.left and size.top, because this drawing uses the panel's position in
// the frame.
void CFileSelector::draw(CDrawContext* context) {
    drawFrame(context, title);

    context->setFont(kNormalFont);
    context->setFontColor(kBlackCColor);
    const CCoord l = size.left;
    const CCoord t = size.top;
    const CCoord h = size.height();
    // Long folder paths keep their end, which says where one is.
    std::string shown = folder;
    // Each pass swaps the first four characters for "...", a net loss of one character, until the
    // text fits in the width less 80 or only four characters remain.
    while (shown.size() > 4 && measureText(*kNormalFont, shown.c_str()).h > size.width() - 80)
        shown = "..." + shown.substr(4);
    context->drawString("Folder:", CRect(l + 10, t + kDialogCaptionHeight + 6, l + 70, t + kDialogCaptionHeight + 22), kLeftText);
    context->drawString(shown.c_str(), CRect(l + 70, t + kDialogCaptionHeight + 6, size.right - 10, t + kDialogCaptionHeight + 22),
                        kLeftText);
    context->drawString("File name:", CRect(l + 10, t + h - 84, l + 78, t + h - 66), kLeftText);
    context->drawString("Type:", CRect(l + 10, t + h - 60, l + 78, t + h - 42), kLeftText);
    context->drawString(filterText.c_str(), CRect(l + 80, t + h - 60, size.right - 10, t + h - 42), kLeftText);
}

int32_t CFileSelector::onKeyDown(vst2::VstKeyCode& key) {
    // 1 means the key was used; -1 leaves it unhandled.
    if (key.virt == VKEY_RETURN || key.virt == VKEY_ENTER) {
        accept();
        return 1;
    }
    if (key.virt == VKEY_ESCAPE) {
        cancel();
        return 1;
    }
    return -1;
}

void CFileSelector::valueChanged(CControl* control) {
    switch (control->getTag()) {
        case kOkTag: accept(); break;
        case kCancelTag: cancel(); break;
        // Paging moves by one row fewer than is visible, so one row stays in view. With 10 visible
        // rows, it scrolls 9.
        case kUpTag: list->scrollBy(-list->visibleRows() + 1); break;
        case kDownTag: list->scrollBy(list->visibleRows() - 1); break;
        case kNameTag: break;  // the field keeps the name until OK
        default:
            if (control == list) chooseEntry(list->getSelected());
            break;
    }
}
