#include "synth_b/framework/OutputPort.h"

#include "synth_b/framework/Connection.h"
#include "synth_b/framework/InputPort.h"

namespace synthb {

OutputPort::~OutputPort() {
    while (listeners) {
        ListenerNode* next = listeners->next;
        delete listeners;
        listeners = next;
    }
}

// The cursor lives in the port so that a callback which unlinks the next node
// (removeListener advances it) does not leave the walk on a freed node.
void OutputPort::notifyListeners() {
    cursor = listeners;
    while (cursor) {
        ListenerNode* node = cursor;
        cursor = node->next;
        InputPort* input = node->connection->input;
        if (!input->callback) continue;
        if (signal) {
            // Count only towards a positive divider: 0 means "never".
            if (input->divider <= 0 || ++input->counter != input->divider) continue;
        }
        input->fire(value);
    }
}

void OutputPort::refreshNotify() {
    notify = false;
    for (ListenerNode* node = listeners; node; node = node->next) {
        if (node->connection->input->callback) {
            notify = true;
            return;
        }
    }
}

}  // namespace synthb
