#pragma once

#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <string>

// The host application object a plug-in is initialised with: a name, and the host's
// run loop when given one, which Linux hosts hand the plug-in's factory so that the
// plug-in's own messages run on the host's loop also while no view is open (it
// makes no messages or attribute lists for the plug-in).
class HostApplication : public Steinberg::Vst::IHostApplication
{
public:
    explicit HostApplication (Steinberg::Linux::IRunLoop* hostRunLoop = nullptr) : runLoop (hostRunLoop) {}

    Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 name) override;
    Steinberg::tresult PLUGIN_API createInstance (Steinberg::TUID classId, Steinberg::TUID interfaceId, void** object) override;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** object) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return ++references; }
    Steinberg::uint32 PLUGIN_API release() override { return --references; }

private:
    Steinberg::Linux::IRunLoop* runLoop;
    Steinberg::uint32 references = 1;
};

// One instance of the factory's audio effect as a host makes it: the component and
// its edit controller, both initialised, connected to each other, set up for 48 kHz
// and active (no audio flows). Torn down in the reverse order.
class PluginInstance
{
public:
    explicit PluginInstance (Steinberg::IPluginFactory& factory);
    ~PluginInstance();

    PluginInstance (const PluginInstance&) = delete;
    PluginInstance& operator= (const PluginInstance&) = delete;

    // Empty once the instance is ready, else why it is not.
    const std::string& problem() const { return error; }

    // A new view of the plug-in's editor, whose one reference the caller owns; null
    // when the plug-in has none.
    Steinberg::IPlugView* createEditorView();

private:
    bool create (Steinberg::IPluginFactory& factory);

    HostApplication host;
    Steinberg::Vst::IComponent* component = nullptr;
    Steinberg::Vst::IAudioProcessor* processor = nullptr;
    Steinberg::Vst::IEditController* controller = nullptr;
    Steinberg::Vst::IConnectionPoint* componentPoint = nullptr;
    Steinberg::Vst::IConnectionPoint* controllerPoint = nullptr;
    bool active = false;
    std::string error;
};
