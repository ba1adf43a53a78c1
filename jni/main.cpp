// The native entry points the phone's host calls: the library-load hook and
// the renderer's surface-creation method.
#include "HostBridge.hpp"

#include "app/SurfaceEntry.hpp"

#include <jni.h>

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    keepHostJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_cloudbreaker_game_CloudbreakerRenderer_nativeInit(JNIEnv* /*env*/, jobject /*thiz*/,
                                                                                  jint width, jint height)
{
    onSurfaceCreated(width, height);
}

} // extern "C"
