// The editor a core pushes its changes into, attached and detached while the
// core lives (a window of a host's user interface comes and goes while the
// instrument plays on). Pushes come from any thread and never wait; detaching
// waits for a push already inside, so a detached editor may be destroyed at
// once.
#pragma once

#include <atomic>
#include <thread>

#include "synth_a/core/EditorLink.h"

namespace synth_a {

class AttachedEditor {
public:
    void attach(EditorLink& editor) { editor_.store(&editor); }

    void detach(EditorLink& editor) {
        EditorLink* expected = &editor;
        editor_.compare_exchange_strong(expected, nullptr);
        while (pushesInside_.load() != 0) std::this_thread::yield();
    }

    // Sequentially consistent on both sides: either detach sees this push
    // inside and waits, or this push sees the editor gone.
    template <typename Push>
    void push(Push&& push) {
        pushesInside_.fetch_add(1);
        if (EditorLink* editor = editor_.load()) push(*editor);
        pushesInside_.fetch_sub(1);
    }

private:
    std::atomic<EditorLink*> editor_{nullptr};
    std::atomic<int> pushesInside_{0};
};

}  // namespace synth_a
