/*
 * Builds one audio effect the way a VST3 host does. It finds the factory's first audio effect
 * class, creates and initialises its component and edit controller against a HostApplication,
 * connects their connection points, sets up processing and activates it. The destructor undoes
 * these steps in reverse, and because releaseAndClear nulls each pointer, a partly built instance
 * also tears down. HostApplication answers queries for itself and, when it was given one, for the
 * host's run loop.
 */
#include "PluginInstance.h"

#include <cstring>

using namespace Steinberg;

namespace
{
// The SDK's class and interface ids are plain byte arrays; the factory takes them
// as strings.
FIDString idString (const TUID id) { return reinterpret_cast<FIDString> (id); }

// Taking the pointer by reference lets it be nulled, so later null checks skip objects already
// released.
template <typename Interface>
void releaseAndClear (Interface*& object)
{
    if (object != nullptr)
        object->release();
    object = nullptr;
}
} // namespace

tresult PLUGIN_API HostApplication::getName (Vst::String128 name)
{
    const char text[] = "ORB GTK test host";
    // sizeof counts the terminating zero, so the name ends with a 0 TChar; each ASCII byte widens
    // to one UTF-16 unit.
    for (size_t i = 0; i < sizeof (text); ++i)
        name[i] = (Vst::TChar) text[i];
    return kResultTrue;
}

tresult PLUGIN_API HostApplication::createInstance (TUID, TUID, void** object)
{
    *object = nullptr;
    return kNotImplemented;
}

tresult PLUGIN_API HostApplication::queryInterface (const TUID interfaceId, void** object)
{
    if (FUnknownPrivate::iidEqual (interfaceId, FUnknown_iid) || FUnknownPrivate::iidEqual (interfaceId, Vst::IHostApplication_iid))
    {
        addRef();
        *object = static_cast<Vst::IHostApplication*> (this);
        return kResultTrue;
    }

    // IRunLoop is offered only when one was given. Its count is raised because the caller releases
    // what it receives.
    if (runLoop != nullptr && FUnknownPrivate::iidEqual (interfaceId, Linux::IRunLoop_iid))
    {
        runLoop->addRef();
        *object = runLoop;
        return kResultTrue;
    }

    *object = nullptr;
    return kNoInterface;
}

PluginInstance::PluginInstance (IPluginFactory& factory)
{
    if (! create (factory) && error.empty())
        error = "the plug-in could not be set up";
}

bool PluginInstance::create (IPluginFactory& factory)
{
    PClassInfo info {};
    bool found = false;
    // The loop stops at the first class whose info reads and whose category equals
    // kVstAudioEffectClass, and info keeps that class's data.
    for (int32 i = 0; i < factory.countClasses() && ! found; ++i)
        found = factory.getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0;
    if (! found)
    {
        error = "the factory offers no audio effect";
        return false;
    }

    // If the component was created but failed to initialise, it is not released here; the
    // destructor handles it.
    if (factory.createInstance (idString (info.cid), idString (Vst::IComponent_iid), (void**) &component) != kResultOk
        || component == nullptr || component->initialize (&host) != kResultOk)
    {
        error = "the component could not be made";
        return false;
    }

    TUID controllerId {};
    if (component->getControllerClassId (controllerId) != kResultOk
        || factory.createInstance (idString (controllerId), idString (Vst::IEditController_iid), (void**) &controller) != kResultOk
        || controller == nullptr || controller->initialize (&host) != kResultOk)
    {
        // The controller may exist but have failed to initialise; it is released here, while the
        // component is left for the destructor.
        releaseAndClear (controller);
        error = "the edit controller could not be made";
        return false;
    }

    component->queryInterface (Vst::IConnectionPoint_iid, (void**) &componentPoint);
    controller->queryInterface (Vst::IConnectionPoint_iid, (void**) &controllerPoint);
    // Each point is connected to the other, both ways, only when both exist, and the destructor's
    // disconnect applies the same test.
    if (componentPoint != nullptr && controllerPoint != nullptr)
    {
        componentPoint->connect (controllerPoint);
        controllerPoint->connect (componentPoint);
    }

    if (component->queryInterface (Vst::IAudioProcessor_iid, (void**) &processor) == kResultOk && processor != nullptr)
    {
        // The setup asks for realtime mode, 32-bit samples, at most 512 samples per block and 48
        // kHz.
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, 512, 48000.0 };
        processor->setupProcessing (setup);
    }

    // active records whether activation succeeded, so the destructor deactivates only then; create
    // reports success either way.
    active = component->setActive (true) == kResultOk;
    return true;
}

IPlugView* PluginInstance::createEditorView()
{
    return controller != nullptr ? controller->createView (Vst::ViewType::kEditor) : nullptr;
}

PluginInstance::~PluginInstance()
{
    // Teardown order: deactivate, disconnect and release the connection points, terminate and
    // release the controller, then the processor and the component.
    if (active)
        component->setActive (false);

    if (componentPoint != nullptr && controllerPoint != nullptr)
    {
        componentPoint->disconnect (controllerPoint);
        controllerPoint->disconnect (componentPoint);
    }
    releaseAndClear (componentPoint);
    releaseAndClear (controllerPoint);

    if (controller != nullptr)
        controller->terminate();
    releaseAndClear (controller);

    // processor is a separate reference from queryInterface on the component and is released
    // before the component is terminated.
    releaseAndClear (processor);
    if (component != nullptr)
        component->terminate();
    releaseAndClear (component);
}
