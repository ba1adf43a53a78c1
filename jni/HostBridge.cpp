#include "HostBridge.hpp"

namespace {

// One virtual machine per process, for the life of the library.
JavaVM* g_hostVm = nullptr;

} // namespace

JavaVM* hostJavaVM()
{
    return g_hostVm;
}

void keepHostJavaVM(JavaVM* vm)
{
    g_hostVm = vm;
}
