#pragma once

#include "GtkRunLoopFrame.h"
#include "PluginInstance.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <string>

// A VST3 bundle's shared object loaded the way a Linux host loads it: dlopen, then
// ModuleEntry and GetPluginFactory; ModuleExit and dlclose when it goes. The factory
// gets the host's context with GTK's run loop, as Linux hosts give it.
class Vst3Module
{
public:
    explicit Vst3Module (const std::string& bundlePath);
    ~Vst3Module();

    Vst3Module (const Vst3Module&) = delete;
    Vst3Module& operator= (const Vst3Module&) = delete;

    // Null when loading failed; problem() tells why.
    Steinberg::IPluginFactory* factory() const { return pluginFactory; }
    const std::string& problem() const { return error; }

private:
    GtkRunLoopFrame runLoop { [] (int, int) {} };
    HostApplication context { &runLoop };
    void* handle = nullptr;
    bool entered = false;
    Steinberg::IPluginFactory* pluginFactory = nullptr;
    std::string error;
};
