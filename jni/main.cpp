// The native entry points the phone's host calls: the library-load hook and
// the renderer's surface-creation method.
#include "app/SurfaceEntry.hpp"

#include <jni.h>

extern "C" {

// Nothing in the game calls back into Java, so the virtual machine is not
// kept; the hook only tells the host which interface version it needs.
JNIEXPORT jint JNI_OnLoad(JavaVM* /*vm*/, void* /*reserved*/)
{
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_cloudbreaker_game_CloudbreakerRenderer_nativeInit(JNIEnv* /*env*/, jobject /*thiz*/,
                                                                                  jint width, jint height)
{
    onSurfaceCreated(width, height);
}

} // extern "C"
