// The phone host's side of the bridge between the game and Java: the
// virtual machine the host loaded the library into, kept by the load hook
// for native code that must call back into the host (the activity's own
// dialogs and the like).
#pragma once

#include <jni.h>

// Null until the host has loaded the library.
JavaVM* hostJavaVM();
void keepHostJavaVM(JavaVM* vm);
