// A fixture for an editor of a plug-in object made in the test's own process,
// opened in a real X11 host window and driven through the plug-in's
// dispatcher, as a host drives it. Skips when there is no display.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "X11TestHost.h"
#include "vst2/Vst2Abi.h"

template <class Plugin>
class X11DispatcherTest : public ::testing::Test {
protected:
    struct HostWindow {
        int16_t x, y;
        uint16_t width, height;
        bool whiteBackground = true;
    };
    explicit X11DispatcherTest(HostWindow window) : window_(window) {}

    // The plug-in under test, made after the host window stands.
    virtual std::unique_ptr<Plugin> makePlugin() = 0;

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        host = std::make_unique<X11TestHost>(window_.x, window_.y, window_.width, window_.height,
                                             window_.whiteBackground);
        ASSERT_TRUE(host->ok());
        plugin = makePlugin();
    }
    void TearDown() override {
        plugin.reset();
        host.reset();
    }
    intptr_t dispatch(int32_t opcode, void* ptr = nullptr) {
        vst2::AEffect* effect = plugin->getAeffect();
        return effect->dispatcher(effect, opcode, 0, 0, ptr, 0.f);
    }
    template <typename Condition>
    bool idleUntil(Condition condition) {
        return idleEditorUntil([&] { dispatch(vst2::effEditIdle); }, condition);
    }

    std::unique_ptr<X11TestHost> host;
    std::unique_ptr<Plugin> plugin;

private:
    HostWindow window_;
};
