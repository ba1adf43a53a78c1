// The native entry points the phone's host calls: the library-load hook and
// the renderer's surface-creation method.
#include "app/SurfaceEntry.hpp"

#include "engine/Director.hpp"

#include <jni.h>

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    engine::Director::instance().setJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_cloudbreaker_game_CloudbreakerRenderer_nativeInit(JNIEnv* /*env*/, jobject /*thiz*/,
                                                                                  jint width, jint height)
{
    onSurfaceCreated(width, height);
}

} // extern "C"
