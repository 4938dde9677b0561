#include "synth_b/framework/OutputPort.h"

#include "synth_b/framework/Connection.h"
#include "synth_b/framework/InputPort.h"

namespace synthb {

// The nodes belong to the inputs. An output that goes away before its
// listeners leaves them unconnected, reading their own values.
OutputPort::~OutputPort() {
    for (ListenerNode* node = listeners; node; node = node->next) {
        InputPort* input = node->connection->input;
        input->connection = nullptr;
        input->value = &input->ownValue;
    }
}

void OutputPort::unlink(ListenerNode* node) {
    for (ListenerNode** link = &listeners; *link; link = &(*link)->next) {
        if (*link != node) continue;
        *link = node->next;
        if (cursor == node) cursor = node->next;
        if (notify) refreshNotify();
        return;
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
