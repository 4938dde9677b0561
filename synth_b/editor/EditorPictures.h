#pragma once

#include <cstdint>
#include <vector>

#include "CBitmap.h"

namespace synth_b {

// The control pictures of one open window, each decoded once and shared by
// every control that shows it (36 white keys use 9 pictures, some thirty
// knobs one strip). The controls only read their pictures. Editor thread only.
class EditorPictures {
public:
    EditorPictures() = default;
    EditorPictures(const EditorPictures&) = delete;
    EditorPictures& operator=(const EditorPictures&) = delete;
    ~EditorPictures() { release(); }

    // The picture with this id, with its transparent colour set, carrying one
    // reference for the caller (who forgets it once the control remembers it).
    CBitmap* take(int32_t id, CColor transparent) {
        CBitmap* found = nullptr;
        for (CBitmap* each : loaded)
            if (each->getResourceId() == id) found = each;
        if (!found) {
            found = new CBitmap(id);
            found->setTransparentColor(transparent);
            loaded.push_back(found);
        }
        found->remember();
        return found;
    }

    // Drops this cache's references; controls still showing a picture keep it.
    void release() {
        for (CBitmap* each : loaded) each->forget();
        loaded.clear();
    }

private:
    std::vector<CBitmap*> loaded;
};

}  // namespace synth_b
