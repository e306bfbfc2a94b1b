/*
 * Loads the bundle's x86-64 Linux shared object and walks the VST3 module entry sequence. It
 * records the first step that fails in error and stops there. The factory is fetched only after
 * ModuleEntry succeeds. The destructor undoes the steps in reverse: it releases the factory, then
 * calls ModuleExit, then dlclose.
 */
#include "Vst3Module.h"

#include <dlfcn.h>

namespace
{
using ModuleEntryFunction = bool (*) (void*);
using ModuleExitFunction = bool (*)();
using GetFactoryFunction = Steinberg::IPluginFactory* (*)();

template <typename Function>
Function lookUp (void* handle, const char* name)
{
    return reinterpret_cast<Function> (dlsym (handle, name));
}
} // namespace

Vst3Module::Vst3Module (const std::string& bundlePath)
{
    const auto library = bundlePath + "/Contents/x86_64-linux/ORB.so";
    // RTLD_NOW resolves every symbol at load time, so a missing dependency shows up here as a
    // dlopen error rather than later inside a call.
    handle = dlopen (library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        const char* reason = dlerror();
        error = "dlopen " + library + ": " + (reason != nullptr ? reason : "unknown error");
        return;
    }

    const auto entry = lookUp<ModuleEntryFunction> (handle, "ModuleEntry");
    const auto getFactory = lookUp<GetFactoryFunction> (handle, "GetPluginFactory");
    if (entry == nullptr || getFactory == nullptr)
    {
        error = "the module exports no ModuleEntry or GetPluginFactory";
        return;
    }

    // Remembered so that the destructor calls ModuleExit only for a module that was entered.
    entered = entry (handle);
    if (! entered)
    {
        error = "ModuleEntry failed";
        return;
    }

    pluginFactory = getFactory();
    if (pluginFactory == nullptr)
    {
        error = "GetPluginFactory returned no factory";
        return;
    }

    Steinberg::IPluginFactory3* factory3 = nullptr;
    if (pluginFactory->queryInterface (Steinberg::IPluginFactory3_iid, (void**) &factory3) == Steinberg::kResultOk
        && factory3 != nullptr)
    {
        // Releasing the IPluginFactory3 view balances the reference that queryInterface added,
        // leaving pluginFactory's reference in place.
        factory3->setHostContext (&context);
        factory3->release();
    }
}

Vst3Module::~Vst3Module()
{
    if (pluginFactory != nullptr)
        pluginFactory->release();

    if (entered)
        if (const auto exit = lookUp<ModuleExitFunction> (handle, "ModuleExit"))
            exit();

    if (handle != nullptr)
        dlclose (handle);
}
