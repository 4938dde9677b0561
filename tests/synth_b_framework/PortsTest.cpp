#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Probe.h"
#include "synth_b/scheduler/ProcessContext.h"

namespace synth_b::test {
namespace {

using Log = std::vector<std::string>;

struct PortsTest : ::testing::Test {
    ProcessContext ctx;
    Log log;
};

TEST_F(PortsTest, ConnectReadsTheSourceAndReplacingFiresOwnValueThenNewSource) {
    Probe a(&ctx, "a"), b(&ctx, "b"), target(&ctx, "t", &log);
    emit(a.message("out"), 1.0f);
    emit(b.message("out"), 2.0f);
    InputPort* in = target.listen("in");
    target.setInput("in", 5.0f);
    EXPECT_EQ(log, (Log{"t:in=5"}));

    Connection* first = connect(&target, &a, "out", "in");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(in->connection, first);
    EXPECT_EQ(in->read(), 1.0f);
    Connection* second = connect(&target, &b, "out", "in");
    EXPECT_EQ(in->connection, second);
    EXPECT_EQ(in->read(), 2.0f);
    EXPECT_EQ(log, (Log{"t:in=5", "t:in=1", "t:in=5", "t:in=2"}));
    EXPECT_EQ(a.findOutput("out")->listeners, nullptr);  // old link removed

    disconnect(in);
    EXPECT_EQ(in->connection, nullptr);
    EXPECT_EQ(in->read(), 5.0f);
    EXPECT_EQ(b.findOutput("out")->listeners, nullptr);
}

TEST_F(PortsTest, EitherSideOfAConnectionMayGoFirst) {
    // A listener destroyed before its source leaves the source's list; a source
    // destroyed first leaves its listeners reading their own values. Under
    // AddressSanitizer either order used to touch freed memory.
    Probe source(&ctx, "s");
    OutputPort* out = source.message("out");
    {
        Probe target(&ctx, "t", &log);
        target.listen("in");
        connect(&target, &source, "out", "in");
    }
    EXPECT_EQ(out->listeners, nullptr);
    emit(out, 1.0f);

    Probe target(&ctx, "t", &log);
    InputPort* in = target.listen("in");
    target.setInput("in", 7.0f);
    {
        Probe shortLived(&ctx, "gone");
        emit(shortLived.message("out"), 3.0f);
        connect(&target, &shortLived, "out", "in");
        EXPECT_EQ(in->read(), 3.0f);
    }
    EXPECT_EQ(in->connection, nullptr);
    EXPECT_EQ(in->read(), 7.0f);
}

TEST_F(PortsTest, MissingNamesReturnNullAndKeepTheExistingConnection) {
    Probe source(&ctx, "s"), target(&ctx, "t", &log);
    source.message("out");
    InputPort* in = target.listen("in");
    Connection* conn = connect(&target, &source, "out", "in");
    log.clear();
    EXPECT_EQ(connect(&target, &source, "out", "nope"), nullptr);
    EXPECT_EQ(connect(&target, &source, "nope", "in"), nullptr);
    EXPECT_EQ(in->connection, conn);
    EXPECT_TRUE(log.empty());
}

TEST_F(PortsTest, SetInputOnAConnectedInputFiresButTheSourceIsStillRead) {
    Probe source(&ctx, "s"), target(&ctx, "t", &log);
    emit(source.message("out"), 3.0f);
    InputPort* in = target.listen("in");
    connect(&target, &source, "out", "in");
    target.setInput("in", 7.0f);
    EXPECT_EQ(log.back(), "t:in=7");
    EXPECT_EQ(in->read(), 3.0f);
    target.setInput("unknown", 9.0f);  // no such input: nothing happens
    EXPECT_EQ(log.size(), 2u);
    disconnect(in);
    EXPECT_EQ(in->read(), 7.0f);
}

TEST_F(PortsTest, NotifyFollowsListenersWithCallbacks) {
    Probe source(&ctx, "s"), quiet(&ctx, "q"), loud(&ctx, "l", &log), other(&ctx, "o");
    OutputPort* out = source.message("out");
    other.message("out");
    InputPort* quietIn = quiet.plainInput("in");
    InputPort* loudIn = loud.listen("in");
    connect(&quiet, &source, "out", "in");
    EXPECT_FALSE(out->notify);
    connect(&loud, &source, "out", "in");
    EXPECT_TRUE(out->notify);
    connect(&loud, &other, "out", "in");  // moves the listener with a callback away
    EXPECT_FALSE(out->notify);
    connect(&loud, &source, "out", "in");
    EXPECT_TRUE(out->notify);
    disconnect(quietIn);
    EXPECT_TRUE(out->notify);
    disconnect(loudIn);
    EXPECT_FALSE(out->notify);
    EXPECT_EQ(out->listeners, nullptr);
}

TEST_F(PortsTest, MessagesReachListenersNewestFirst) {
    Probe source(&ctx, "s"), x(&ctx, "x", &log), y(&ctx, "y", &log), z(&ctx, "z", &log);
    OutputPort* out = source.message("note");
    for (Probe* p : {&x, &y, &z}) {
        p->listen("note");
        connect(p, &source, "note", "note");
    }
    log.clear();
    emit(out, 0.5f);
    EXPECT_EQ(log, (Log{"z:note=0.5", "y:note=0.5", "x:note=0.5"}));
    EXPECT_EQ(out->value, 0.5f);
}

TEST_F(PortsTest, SignalOutputsCallBackOnEveryDividerthWrite) {
    struct Case {
        int divider;
        size_t calls;
    };
    for (Case c : {Case{32, 2}, Case{1, 64}, Case{0, 0}, Case{48, 1}}) {
        Probe source(&ctx, "s"), target(&ctx, "t", &log);
        OutputPort* out = source.signal("sig");
        target.listen("frq", c.divider);
        connect(&target, &source, "sig", "frq");
        log.clear();
        std::vector<float> seen;
        target.onCallback = [&](Probe*, const std::string&, float v) { seen.push_back(v); };
        for (int i = 1; i <= 64; ++i) emit(out, static_cast<float>(i));
        EXPECT_EQ(seen.size(), c.calls) << "divider " << c.divider;
        if (c.divider == 32) {
            EXPECT_EQ(seen, (std::vector<float>{32.0f, 64.0f}));
        }
    }
}

TEST_F(PortsTest, SetInputRestartsTheDividerCount) {
    Probe source(&ctx, "s"), target(&ctx, "t", &log);
    OutputPort* out = source.signal("sig");
    target.listen("frq", 4);
    connect(&target, &source, "sig", "frq");
    for (int i = 0; i < 3; ++i) emit(out, 1.0f);
    target.setInput("frq", 0.0f);
    log.clear();
    for (int i = 0; i < 3; ++i) emit(out, 1.0f);
    EXPECT_TRUE(log.empty());
    emit(out, 1.0f);
    EXPECT_EQ(log.size(), 1u);
}

// Listeners of one signal output count their writes independently: each is
// called on its own divider-th write since its last call, connection or
// setInput, whatever the other listeners do. Checked against a per-write
// count over enough writes for every schedule to repeat.
TEST_F(PortsTest, ListenersOfOneSignalCountTheirOwnDividers) {
    Probe source(&ctx, "s"), target(&ctx, "t", &log);
    OutputPort* out = source.signal("sig");
    const std::vector<int> dividers = {3, 4, 0, 1, 5, 2};
    for (size_t i = 0; i < dividers.size(); ++i) target.listen("in" + std::to_string(i), dividers[i]);
    // The divider-2 input joins late; the divider-4 input is written directly.
    const int joinAt = 20, setAt = 7;
    for (size_t i = 0; i + 1 < dividers.size(); ++i)
        connect(&target, &source, "sig", "in" + std::to_string(i));
    std::vector<int> counts(dividers.size(), 0);
    std::vector<std::pair<int, int>> calls, expected;  // (write, input)
    int write = 0;
    bool emitting = false;  // connect and setInput call back too; not counted here
    target.onCallback = [&](Probe*, const std::string& port, float) {
        if (emitting) calls.emplace_back(write, std::stoi(port.substr(2)));
    };
    for (write = 1; write <= 100; ++write) {
        if (write == joinAt) {
            connect(&target, &source, "sig", "in5");
            counts[5] = 0;
        }
        if (write == setAt) {
            target.setInput("in1", 0.0f);
            counts[1] = 0;
        }
        emitting = true;
        emit(out, static_cast<float>(write));
        emitting = false;
        // Newest connection first, as the walk calls them.
        for (int i = static_cast<int>(dividers.size()) - 1; i >= 0; --i) {
            if (i == 5 && write < joinAt) continue;
            if (dividers[i] > 0 && ++counts[i] == dividers[i]) {
                expected.emplace_back(write, i);
                counts[i] = 0;
            }
        }
    }
    EXPECT_EQ(calls, expected);
}

// A listener's callback that restarts the count of a listener the same write
// has yet to reach: that write still counts for it, as it would with a count
// raised listener by listener.
TEST_F(PortsTest, RestartByAnEarlierListenerCountsTheCurrentWrite) {
    Probe source(&ctx, "s"), target(&ctx, "t");
    OutputPort* out = source.signal("sig");
    target.listen("b", 3);
    target.listen("a", 4);
    connect(&target, &source, "sig", "b");
    connect(&target, &source, "sig", "a");  // newest: reached first
    std::vector<std::pair<std::string, int>> calls;
    int write = 0;
    target.onCallback = [&](Probe*, const std::string& port, float v) {
        if (v < 0.0f) return;  // the setInput below
        calls.emplace_back(port, write);
        if (port == "a") target.setInput("b", -1.0f);
    };
    for (write = 1; write <= 12; ++write) emit(out, static_cast<float>(write));
    using Calls = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(calls, (Calls{{"b", 3}, {"a", 4}, {"b", 6}, {"a", 8}, {"b", 10}, {"a", 12}}));
}

// A callback that rewires the output it is being called from must not leave
// the notification walk on a freed listener node.
TEST_F(PortsTest, CallbackMayDisconnectTheNextListener) {
    Probe source(&ctx, "s"), first(&ctx, "first", &log), second(&ctx, "second", &log);
    OutputPort* out = source.message("m");
    InputPort* firstIn = first.listen("m");
    connect(&first, &source, "m", "m");
    second.listen("m");
    connect(&second, &source, "m", "m");  // newest: called first
    second.onCallback = [&](Probe*, const std::string&, float v) {
        if (v == 1.0f) disconnect(firstIn);
    };
    log.clear();
    emit(out, 1.0f);
    EXPECT_EQ(log, (Log{"second:m=1", "first:m=0"}));  // "first" only saw its own value
    log.clear();
    emit(out, 2.0f);
    EXPECT_EQ(log, (Log{"second:m=2"}));
}

TEST_F(PortsTest, ObjectDestroyedEarlyLeavesNoListenerBehind) {
    Probe source(&ctx, "s");
    OutputPort* out = source.message("m");
    {
        Probe panel(&ctx, "panel", &log);
        panel.listen("m");
        connect(&panel, &source, "m", "m");
        panel.disconnectAllInputs();
    }
    EXPECT_EQ(out->listeners, nullptr);
    EXPECT_FALSE(out->notify);
    emit(out, 1.0f);
}

TEST_F(PortsTest, DeclarePortsKeepsListOrderAndStopsAtAnUnnamedEntry) {
    struct Declaring : Probe {
        using Probe::Probe;
        void declare() {
            declarePorts({PortDeclaration::input("frq", [](GravoObject*, float, int32_t) {}, 1, 0),
                          PortDeclaration::input("amp"), PortDeclaration::output("sig", true),
                          PortDeclaration::input("zro"), PortDeclaration::input(nullptr),
                          PortDeclaration::input("never")});
        }
    } probe(&ctx, "p");
    probe.declare();
    ASSERT_EQ(probe.inputCount(), 3);
    EXPECT_EQ(probe.getInput(0)->name, "frq");
    EXPECT_EQ(probe.getInput(0)->tag, 1);
    EXPECT_EQ(probe.getInput(2)->name, "zro");
    ASSERT_EQ(probe.outputCount(), 1);
    EXPECT_TRUE(probe.getOutput(0)->signal);
}

}  // namespace
}  // namespace synth_b::test
