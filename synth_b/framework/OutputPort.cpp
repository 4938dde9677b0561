#include "synth_b/framework/OutputPort.h"

#include "synth_b/framework/Connection.h"
#include "synth_b/framework/InputPort.h"

namespace synth_b {

// The nodes belong to the inputs. An output that goes away before its
// listeners leaves them unconnected, reading their own values.
OutputPort::~OutputPort() {
    for (ListenerNode* node = listeners; node; node = node->next) {
        InputPort* input = node->connection->input;
        input->connection = nullptr;
        input->value = &input->ownValue;
    }
}

void OutputPort::link(ListenerNode* node) {
    node->next = listeners;
    listeners = node;
    node->nextNotified = nullptr;
    if (node->input->callback) {
        node->nextNotified = notified;
        notified = node;
        notify = true;
    }
}

void OutputPort::unlink(ListenerNode* node) {
    for (ListenerNode** link = &listeners; *link; link = &(*link)->next) {
        if (*link != node) continue;
        *link = node->next;
        for (ListenerNode** chain = &notified; *chain; chain = &(*chain)->nextNotified) {
            if (*chain != node) continue;
            *chain = node->nextNotified;
            if (cursor == node) cursor = node->nextNotified;
            break;
        }
        if (notify) refreshNotify();
        return;
    }
}

// The cursor lives in the port so that a callback which unlinks the next node
// (removeListener advances it) does not leave the walk on a freed node.
//
// A signal output gets here only on a write where some input is due (emit
// checks nextDue). An input is called when the writes since its last call or
// reset reach its divider; ">=" rather than "==" lets an input whose due
// count was overwritten by a reset from another thread catch up on the next
// walk instead of never being called again.
void OutputPort::notifyListeners() {
    cursor = notified;
    if (!signal) {
        while (cursor) {
            ListenerNode* node = cursor;
            cursor = node->nextNotified;
            node->input->fire(value);
        }
        return;
    }
    walking = true;
    while (cursor) {
        ListenerNode* node = cursor;
        cursor = node->nextNotified;
        InputPort* input = node->input;
        // Divider 0 (or less) means "never".
        if (input->divider > 0 && writes - input->countBase >= static_cast<uint32_t>(input->divider))
            input->fire(value);
    }
    walking = false;
    nextDue = writes;  // none due until one is scheduled
    for (ListenerNode* node = notified; node; node = node->nextNotified)
        if (node->input->divider > 0)
            scheduleDue(node->input->countBase + static_cast<uint32_t>(node->input->divider));
}

bool OutputPort::isAhead(const ListenerNode* node) const {
    for (const ListenerNode* n = cursor; n; n = n->nextNotified)
        if (n == node) return true;
    return false;
}

void OutputPort::refreshNotify() { notify = notified != nullptr; }

}  // namespace synth_b
