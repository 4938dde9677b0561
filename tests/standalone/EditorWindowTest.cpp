// The applications with their editors, under an X server of the test's own:
// each opens a top-level window with the synth's name, and closing it (as a
// window manager does) quits the application, which saves its state.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "AppCores.h"
#include "ChildProcess.h"
#include "JackTestServer.h"
#include "PluginFiles.h"

namespace standalonetest {
namespace {

using namespace std::chrono_literals;

// One XCB connection to the display named by the DISPLAY environment variable, closed when the
// Display is destroyed.
class Display {
public:
    Display() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~Display() { xcb_disconnect(connection_); }
    bool usable() const { return !xcb_connection_has_error(connection_); }

    // A top-level window with this title, or 0.
    xcb_window_t findWindow(const std::string& title) {
        xcb_window_t found = 0;
        // Only direct children of the root window are searched; XCB replies are freed with free.
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root()), nullptr);
        if (!tree) return 0;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        // The search stops at the first child whose title matches.
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i)
            if (titleOf(children[i]) == title) found = children[i];
        std::free(tree);
        return found;
    }

    // What a window manager sends when the user closes the window.
    void askToClose(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        // Sending with an empty event mask delivers the message to the client that created the
        // window; the flush is needed because XCB buffers requests.
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

private:
    // The root window of the first screen.
    xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root; }

    std::string titleOf(xcb_window_t window) {
        // WM_NAME is asked for as STRING, up to 64 32-bit units (256 bytes); a title stored under
        // another type gives an empty value and so never matches.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 64), nullptr);
        if (!reply) return "";
        std::string title(static_cast<const char*>(xcb_get_property_value(reply)),
                          static_cast<size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
        return title;
    }

    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        // XCB_NONE is returned when interning the atom fails.
        const xcb_atom_t value = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return value;
    }

    xcb_connection_t* connection_;
};

TEST(StandaloneEditorWindow, OpensTheEditorAndQuitsWhenItsWindowIsClosed) {
    testsupport::ScratchFolder scratch("standalone-editor-test");
    JackTestServer server;
    std::string error;
    // Without a JACK server the test is skipped rather than failed.
    if (!server.start(48000, 256, scratch.path(), error)) GTEST_SKIP() << error;
    Display display;
    ASSERT_TRUE(display.usable()) << "no X display";
    // XDG_CONFIG_HOME points every app at this folder, where the app is expected to save its state
    // as config/<app>/state.
    const std::string config = scratch.path() + "/config";
    const struct {
        const char* app;
        const char* title;
    } apps[] = {{"qv7", "Marlox v2"}, {"velmo6", "Velmo 6"}};
    for (const auto& [app, title] : apps) {
        SCOPED_TRACE(app);
        const std::string messages = scratch.file(std::string(app) + ".stderr");
        ChildProcess process(std::string(STANDALONE_DIR) + "/" + app, {}, scratch.path(),
                             {"XDG_CONFIG_HOME=" + config}, messages);
        xcb_window_t window = 0;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // The window is looked for every 20 ms for up to 10 s, since the app needs time to open
        // it.
        while (!(window = display.findWindow(title)) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        ASSERT_NE(window, 0u) << "no window titled " << title;
        display.askToClose(window);
        // Closing the window must end the app cleanly with code 0 within 10 s.
        EXPECT_EQ(process.waitForExit(10s), 0);
        // A new core of the same app must accept the state file the app saved on quitting.
        EXPECT_TRUE(coreTakesState(app, testsupport::readFile(config + "/" + app + "/state")));
    }
}

}  // namespace
}  // namespace standalonetest
